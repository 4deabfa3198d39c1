#include "ui/dialogs/CUnwrappedMeshDialog.h"

#include "assets/CAssets.h"
#include "model/generation/CGenerator.h"
#include "model/tree/CTreeModel.h"
#include "ui/dialogs/FormButtonBox.h"
#include "ui/dialogs/MainWindowWidget.h"
#include "ui/widgets/CDoubleSpinBox.h"
#include "ziz/core/ZizSysApp.h"

#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>

namespace
{
CUnwrappedMeshDialog* g_pUnwrappedMeshDialogSingleton = nullptr;

const char* const c_aszGeometryRows[7] = {"Branches", "SubD branches", "Caps", "Fronds",
                                          "Leaves", "Facing leaves", "Meshes"};

QHBoxLayout* MakeHorzLayout(QWidget* a, QWidget* b)
{
    auto* pLayout = new QHBoxLayout();
    pLayout->setContentsMargins(0, 0, 0, 0);
    pLayout->setSpacing(5);
    pLayout->addWidget(a, 1);
    pLayout->addWidget(b, 1);
    return pLayout;
}

QWidget* MakeUnwrapControl(QWidget* pParent)
{
    auto* pField = new QWidget(pParent);
    auto* pAction = new QComboBox(pField);
    pAction->addItems({"Stacked", "Unwrapped"});
    auto* pScale = new QSlider(Qt::Horizontal, pField);
    pScale->setRange(0, 1000);
    pScale->setValue(1000);
    pField->setLayout(MakeHorzLayout(pAction, pScale));
    return pField;
}

QFormLayout* NewFormLayout(QWidget* pParent)
{
    auto* pLayout = new QFormLayout(pParent);
    pLayout->setLabelAlignment(Qt::AlignRight);
    pLayout->setContentsMargins(5, 5, 5, 5);
    pLayout->setHorizontalSpacing(5);
    pLayout->setVerticalSpacing(5);
    return pLayout;
}

// The largest renderbuffer side of the current OpenGL context; 8192 without a context or with an
// answer too small to be a real limit.
int RenderbufferLimit()
{
    QOpenGLContext* pContext = QOpenGLContext::currentContext();
    if (pContext == nullptr)
        return 8192;
    GLint nSize = 0;
    pContext->functions()->glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &nSize);
    return nSize >= 128 ? nSize : 8192;
}
} // namespace

void Ui_UnwrappedMeshDialog::setupUi(QDialog* pDialog)
{
    pDialog->setObjectName("UnwrappedMeshDialog");
    pDialog->resize(633, 315);
    pDialog->setWindowTitle("Export Unwrapped Mesh");
    auto* pTop = new QVBoxLayout(pDialog);
    pTop->setSpacing(5);
    pTop->setContentsMargins(5, 5, 5, 5);
    m_pMainLayout = new QHBoxLayout();
    m_pMainLayout->setSpacing(5);
    pTop->addLayout(m_pMainLayout);
    m_pOptions = new QGroupBox("Options", pDialog);
    m_pOptions->setObjectName("m_pOptions");
    QFormLayout* pForm = NewFormLayout(m_pOptions);
    auto* pLayoutRow = new QWidget(m_pOptions);
    m_pTypeAtlas = new QRadioButton("Atlas", pLayoutRow);
    m_pTypeUDIM = new QRadioButton("UDIM", pLayoutRow);
    pLayoutRow->setLayout(MakeHorzLayout(m_pTypeAtlas, m_pTypeUDIM));
    pForm->addRow("Layout", pLayoutRow);
    m_pSizeLabel = new QLabel("Size", m_pOptions);
    m_pSize = new CDoubleSpinBox(m_pOptions);
    m_pSize->setDecimals(0);
    m_pSize->setRange(128, 8192);
    m_pSize->setValue(512);
    pForm->addRow(m_pSizeLabel, m_pSize);
    m_pAtlasFavor = new QWidget(m_pOptions);
    auto* pFavor = new QHBoxLayout(m_pAtlasFavor);
    pFavor->setContentsMargins(0, 0, 0, 0);
    m_pAtlasFavorSlider = new QSlider(Qt::Horizontal, m_pAtlasFavor);
    m_pAtlasFavorSlider->setRange(0, 100);
    m_pAtlasFavorSlider->setValue(25);
    pFavor->addWidget(new QLabel("surface", m_pAtlasFavor));
    pFavor->addWidget(m_pAtlasFavorSlider);
    pFavor->addWidget(new QLabel("texture", m_pAtlasFavor));
    pForm->addRow("Area to favor", m_pAtlasFavor);
    auto* pControlBy = new QWidget(m_pOptions);
    auto* pControlLayout = new QVBoxLayout(pControlBy);
    pControlLayout->setContentsMargins(0, 0, 0, 0);
    m_pControlGeometryType = new QRadioButton("Geometry type", pControlBy);
    m_pControlMaterial = new QRadioButton("Material", pControlBy);
    m_pControlGenerator = new QRadioButton("Generator", pControlBy);
    for (QRadioButton* p : {m_pControlGeometryType, m_pControlMaterial, m_pControlGenerator})
        pControlLayout->addWidget(p);
    pForm->addRow("Control by", pControlBy);
    m_pControls = new QGroupBox("Control", pDialog);
    m_pMainLayout->addWidget(m_pOptions, 1);
    m_pMainLayout->addWidget(m_pControls, 3);
    pTop->addWidget(NewFormButtonBox(pDialog, QDialogButtonBox::Ok | QDialogButtonBox::Cancel));
}

CUnwrappedMeshDialog* CUnwrappedMeshDialog::Get(bool bRecreate)
{
    if (bRecreate || g_pUnwrappedMeshDialogSingleton == nullptr)
    {
        delete g_pUnwrappedMeshDialogSingleton;
        g_pUnwrappedMeshDialogSingleton = new CUnwrappedMeshDialog(GetMainWindowWidget());
    }
    return g_pUnwrappedMeshDialogSingleton;
}

CUnwrappedMeshDialog::CUnwrappedMeshDialog(QWidget* pParent) : CClickAwayDialog(pParent), m_pUi(new Ui_UnwrappedMeshDialog)
{
    m_pUi->setupUi(this);
    for (QRadioButton* p : {m_pUi->m_pControlGeometryType, m_pUi->m_pControlMaterial, m_pUi->m_pControlGenerator})
        connect(p, &QRadioButton::clicked, this, &CUnwrappedMeshDialog::RefillControls);
    for (QRadioButton* p : {m_pUi->m_pTypeAtlas, m_pUi->m_pTypeUDIM})
        connect(p, &QRadioButton::clicked, this, &CUnwrappedMeshDialog::UpdateType);
    m_pUi->m_pTypeAtlas->setChecked(true);
    m_pUi->m_pControlGeometryType->setChecked(true);
}

CUnwrappedMeshDialog::~CUnwrappedMeshDialog()
{
    if (g_pUnwrappedMeshDialogSingleton == this)
        g_pUnwrappedMeshDialogSingleton = nullptr;
    delete m_pUi;
}

void CUnwrappedMeshDialog::SetTreeModel(CTreeModel* pModel)
{
    const bool bFirst = m_pTreeModel == nullptr;
    m_pTreeModel = pModel;
    if (bFirst)
        UpdateType();
    if (ZizSysApp::m_pZizSysApp)
        ZizSysApp::m_pZizSysApp->MakeOpenGLCurrent();
    m_pUi->m_pSize->setMaximum(RenderbufferLimit());
    RefillControls();
}

void CUnwrappedMeshDialog::UpdateType()
{
    const int nSize = static_cast<int>(m_pUi->m_pSize->value());
    const bool bAtlas = m_pUi->m_pTypeAtlas->isChecked();
    m_pUi->m_pSizeLabel->setText(bAtlas ? "Size" : "Tile Size");
    m_pUi->m_pSize->setValue(bAtlas ? nSize * 4 : nSize / 4);
}

void CUnwrappedMeshDialog::AddRow(const QString& strLabel)
{
    m_pControlLayout->addRow(strLabel, MakeUnwrapControl(m_pUi->m_pControls));
}

void CUnwrappedMeshDialog::RefillControls()
{
    delete m_pUi->m_pControls;
    m_pUi->m_pControls = new QGroupBox("Control", this);
    m_pUi->m_pMainLayout->addWidget(m_pUi->m_pControls);
    m_pUi->m_pMainLayout->setStretch(0, 1);
    m_pUi->m_pMainLayout->setStretch(1, 3);
    m_pControlLayout = NewFormLayout(m_pUi->m_pControls);
    auto* pAction = new QLabel("Action", m_pUi->m_pControls);
    auto* pScale = new QLabel("Scale", m_pUi->m_pControls);
    pAction->setAlignment(Qt::AlignHCenter);
    pScale->setAlignment(Qt::AlignHCenter);
    m_pControlLayout->addRow(static_cast<QWidget*>(nullptr), MakeHorzLayout(pAction, pScale));
    auto* pLine = new QFrame(m_pUi->m_pControls);
    pLine->setFrameShape(QFrame::HLine);
    pLine->setFrameShadow(QFrame::Sunken);
    m_pControlLayout->addRow(pLine);
    const int nMode = GetControlBy();
    if (nMode == 0)
        for (const char* szRow : c_aszGeometryRows)
            AddRow(szRow);
    else if (nMode == 1 && m_pTreeModel)
    {
        std::vector<SAssetInfo> vMaterials;
        m_pTreeModel->GetAssets()->GetMaterialAssets(vMaterials);
        for (const SAssetInfo& s : vMaterials)
            AddRow(QString::fromStdString(s.m_strName));
    }
    else if (nMode == 2 && m_pTreeModel)
    {
        // The index map is rebuilt: a generator no longer listed does not keep an old row.
        m_mapGeneratorIndex.clear();
        std::vector<CGenerator*> vGenerators;
        m_pTreeModel->GetAllDescendantsOf(m_pTreeModel->GetStartGenerator(), vGenerators);
        for (size_t i = 0; i < vGenerators.size(); ++i)
        {
            m_mapGeneratorIndex[vGenerators[i]] = static_cast<int>(i);
            AddRow(QString::fromStdString(vGenerators[i]->GetName()));
        }
    }
}

int CUnwrappedMeshDialog::GetControlBy()
{
    if (m_pUi->m_pControlGenerator->isChecked())
        return 2;
    return m_pUi->m_pControlGeometryType->isChecked() ? 0 : 1;
}

int CUnwrappedMeshDialog::GetGeneratorIndex(CGenerator* pGenerator)
{
    // A generator without a row gets the defaults (an index no row has), not the first row.
    auto it = m_mapGeneratorIndex.find(pGenerator);
    return it == m_mapGeneratorIndex.end() ? -1 : it->second;
}

int CUnwrappedMeshDialog::GetRowCount() const
{
    return m_pControlLayout ? std::max(0, m_pControlLayout->rowCount() - 2) : 0;
}

QWidget* CUnwrappedMeshDialog::RowField(int nIndex) const
{
    if (nIndex < 0 || nIndex >= GetRowCount())
        return nullptr;
    QLayoutItem* pItem = m_pControlLayout->itemAt(nIndex + 2, QFormLayout::FieldRole);
    return pItem ? pItem->widget() : nullptr;
}

bool CUnwrappedMeshDialog::GetUnwrapByIndex(int nIndex)
{
    QWidget* pField = RowField(nIndex);
    auto* pAction = pField ? pField->findChild<QComboBox*>() : nullptr;
    return pAction != nullptr && pAction->currentIndex() == 1;
}

float CUnwrappedMeshDialog::GetScaleByIndex(int nIndex)
{
    QWidget* pField = RowField(nIndex);
    auto* pScale = pField ? pField->findChild<QSlider*>() : nullptr;
    return pScale ? static_cast<float>(pScale->value() / 1000.0) : 1.0f;
}

void CUnwrappedMeshDialog::SetScaleByIndex(int nIndex, float fScale)
{
    QWidget* pField = RowField(nIndex);
    if (auto* pScale = pField ? pField->findChild<QSlider*>() : nullptr)
        pScale->setValue(static_cast<int>(std::clamp(fScale, 0.0f, 1.0f) * 1000.0f));
}

int CUnwrappedMeshDialog::GetSize()
{
    return static_cast<int>(m_pUi->m_pSize->value());
}

bool CUnwrappedMeshDialog::IsAtlas()
{
    return m_pUi->m_pTypeAtlas->isChecked();
}

int CUnwrappedMeshDialog::GetFavor() const
{
    return m_pUi->m_pAtlasFavorSlider->value();
}

void CUnwrappedMeshDialog::SetAtlas(bool bAtlas)
{
    const QSignalBlocker cAtlas(m_pUi->m_pTypeAtlas);
    const QSignalBlocker cUDIM(m_pUi->m_pTypeUDIM);
    m_pUi->m_pTypeAtlas->setChecked(bAtlas);
    m_pUi->m_pTypeUDIM->setChecked(!bAtlas);
    m_pUi->m_pSizeLabel->setText(bAtlas ? "Size" : "Tile Size");
}

void CUnwrappedMeshDialog::SetSize(int nSize)
{
    m_pUi->m_pSize->setValue(nSize);
}

void CUnwrappedMeshDialog::UpdateForGameExport(int nSize, bool bFavorTexture)
{
    m_pUi->m_pAtlasFavorSlider->setValue(bFavorTexture ? 100 : 50);
    m_pUi->m_pTypeAtlas->setChecked(true);
    m_pUi->m_pSize->setValue(nSize);
    m_pUi->m_pControlMaterial->setChecked(true);
    RefillControls();
}

// The atlas preview pane. Least form: the pane shows and hides and the adjustments handed in come
// back, but no layout is computed or drawn.
#include "ui/export/CCombinedExportDialog.h"
#include "ui/export/CombinedExportDialogForm.h"
#include "ui/widgets/CNoWheelComboBox.h"

#include <QCoreApplication>
#include <QTimer>

void CCombinedExportDialog::ShowAtlas()
{
    const int w = m_pUi->m_pSplitter->widget(0)->width();
    if (m_pUi->m_pShowAtlas->isChecked())
    {
        if (m_pUi->m_pAtlas->isVisible())
            return;
        m_pUi->m_pAtlas->show();
        const int a = w >= 400 ? w : 400;
        resize(w + a, height());
        updateGeometry();
        m_pUi->m_pSplitter->updateGeometry();
        m_pUi->m_pSplitter->setSizes({w, a});
        if (isVisible())
            AdjustPosition(true, false);
        AtlasNeedsRecompute();
        return;
    }
    if (!m_pUi->m_pAtlas->isVisible())
        return;
    m_pUi->m_pAtlas->hide();
    m_pUi->m_pSplitter->updateGeometry();
    updateGeometry();
    QCoreApplication::processEvents();
    resize(w, height());
    if (isVisible())
        AdjustPosition(true, false);
}

void CCombinedExportDialog::AtlasNeedsRecompute()
{
    if (!m_pUi->m_pShowAtlas->isChecked() || !m_pUi->m_pGame->isChecked())
        return;
    if (m_pAtlasTimer == nullptr)
    {
        m_pAtlasTimer = new QTimer(this);
        m_pAtlasTimer->setInterval(500);
        m_pAtlasTimer->setSingleShot(true);
        connect(m_pAtlasTimer, &QTimer::timeout, this, &CCombinedExportDialog::RecomputeAtlas);
    }
    m_pAtlasTimer->start();
}

void CCombinedExportDialog::RecomputeAtlas()
{
    m_pUi->m_pAtlasChoice->clear();
    m_pUi->m_pAtlasChoice->addItem("Default");
}

void CCombinedExportDialog::AtlasNameChanged(int)
{
}

void CCombinedExportDialog::AtlasToolChanged()
{
}

void CCombinedExportDialog::AtlasToolButton(bool)
{
}

void CCombinedExportDialog::SetAtlasAdjustments(std::map<std::string, SAtlasTransform>& mapAdjustments)
{
    if (&mapAdjustments != &m_mapAtlasAdjustments)
        m_mapAtlasAdjustments = mapAdjustments;
}

void CCombinedExportDialog::GetAtlasAdjustments(std::map<std::string, SAtlasTransform>& mapAdjustments)
{
    mapAdjustments = m_mapAtlasAdjustments;
}

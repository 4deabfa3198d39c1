#include "export/manager/CExportManager.h"

#include "export/geometry/CTreeGeometry.h"
#include "export/manager/ExportTextureSteps.h"
#include "generators/root/CStartNode.h"
#include "model/generation/CGenerator.h"
#include "model/tree/CTreeModel.h"
#include "ui/dialogs/CExportProgressDialog.h"
#include "ui/dialogs/MainWindowWidget.h"
#include "ziz/core/ZizSysApp.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>

#include <cmath>
#include <cstdio>

CExportManager* CExportManager::m_pGlobalManager = nullptr;

namespace
{
bool IsGuiSuppressed()
{
    return ZizSysApp::m_pZizSysApp == nullptr || ZizSysApp::m_pZizSysApp->IsGuiSuppressed();
}

bool IsIntegration()
{
    return ZizSysApp::m_pZizSysApp != nullptr && ZizSysApp::m_pZizSysApp->IsBrenvo();
}

void RedrawActiveDisplay()
{
    if (ZizSysApp::m_pZizSysApp)
        ZizSysApp::m_pZizSysApp->RedrawActiveDisplaySystem();
}

// The lightmap size the model's root node asks for: 16 shifted left by its resolution index.
int LightmapResolutionOf(CTreeModel* pModel)
{
    CGenerator* pStart = pModel ? pModel->GetStartGenerator() : nullptr;
    auto* pNode = pStart ? dynamic_cast<CStartNode*>(pStart->GetTemplateNode()) : nullptr;
    return pNode ? pNode->GetLightmapResolution() : 128;
}
} // namespace

CExportManager* CExportManager::Get()
{
    if (m_pGlobalManager == nullptr)
        m_pGlobalManager = new CExportManager();
    return m_pGlobalManager;
}

CExportManager::CExportManager() : QThread(nullptr)
{
}

CExportManager::~CExportManager() = default;

void CExportManager::OpenProgressDialog()
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    ++m_nCursorsPushed;
    m_pProgressDialog = new CExportProgressDialog(GetMainWindowWidget());
    connect(this, SIGNAL(finished()), this, SLOT(Done()), Qt::UniqueConnection);
    m_pProgressDialog->show();
    m_pProgressDialog->ClearState();
    m_pProgressDialog->m_pBar->setValue(0);
    m_pProgressDialog->repaint();
}

void CExportManager::CloseProgressDialog()
{
    if (IsGuiSuppressed() || m_pProgressDialog == nullptr)
        return;
    m_pProgressDialog->AllowClose(true);
    m_pProgressDialog->close();
    delete m_pProgressDialog;
    m_pProgressDialog = nullptr;
}

bool CExportManager::Start(CTreeModel* pModel, SExportOptions& sOptions, const QString& strFilename,
                           std::map<std::string, SAtlasTransform>& mapAtlasTransforms,
                           std::map<std::string, std::string>& mapAnalyticsFields)
{
    gettimeofday(&m_tLastEventPump, nullptr);
    if (!IsGuiSuppressed())
        OpenProgressDialog();
    m_pModel = pModel;
    m_pGeometry = new CTreeGeometry(pModel, sOptions);
    m_strFilename = strFilename;
    if (sOptions.m_bAnimationGrowth && pModel->m_sTimelineData.m_bGrowth)
        PrepareGrowth();

    pModel->GatherExportData(*m_pGeometry);
    m_pGeometry->PreProcessMaterials(nullptr);
    const bool bBillboardOnly = sOptions.m_nGroupingLod == SExportOptions::LOD_BILLBOARD_ONLY;
    if (sOptions.m_bGameExport && sOptions.m_bIncludeLightmapUVs)
    {
        SetProgress("Generating lightmap UVs", 0.0f);
        ComputeLightmap(m_pGeometry);
    }
    const bool bUnwrap = sOptions.m_bGameExport ? sOptions.m_nAtlasInclude != 0 : sOptions.m_bTextureUnwrapUVs;
    if (bUnwrap && !bBillboardOnly)
        UnwrapExportGeometry(*m_pGeometry, strFilename.toUtf8().toStdString(), nullptr, mapAtlasTransforms);

    const bool bResult = Run();
    if (m_nCursorsPushed > 0)
    {
        QGuiApplication::restoreOverrideCursor();
        --m_nCursorsPushed;
    }
    const QFileInfo cInfo(strFilename);
    std::vector<CTreeGeometry*> vGeometries = {m_pGeometry};
    std::vector<std::string> vNames = {cInfo.completeBaseName().toStdString()};
    Summary(vGeometries, vNames, cInfo.absolutePath(), "." + cInfo.suffix());
    Analytics(vGeometries, mapAnalyticsFields);
    Done();
    return bResult;
}

void CExportManager::PrepareGrowth()
{
    m_pModel->SetTimelineCurrentFrame(static_cast<unsigned>(m_pModel->m_sTimelineData.m_uiEndFrame));
    m_pModel->m_bNeedsCompleteInvalidation = true;
    m_pModel->Compute();
    m_pModel->AutoCompute(true);
    if (m_pModel->m_bCollisionPending)
    {
        m_pModel->NewCollision();
        m_pModel->FinishNewCollision();
        if (m_pModel->m_sTimelineData.m_bGrowth)
            m_pModel->ComputeGrowth();
    }
}

void CExportManager::ComputeLightmap(CTreeGeometry* pGeometry)
{
    pGeometry->m_nLightmapSize = LightmapResolutionOf(pGeometry->m_pModel);
    if (pGeometry->m_sOptions.m_nGroupingLod == SExportOptions::LOD_BILLBOARD_ONLY)
        pGeometry->m_nLightmapSize = 16;
    else
        ComputeExportLightmapUVs(*pGeometry, pGeometry->m_nLightmapSize);
}

bool CExportManager::Run()
{
    const std::string strFile = m_strFilename.toUtf8().toStdString();
    const bool bExisted = QFileInfo::exists(m_strFilename);
    const bool bWritten = m_pGeometry->Export(strFile, false);
    if (bWritten || WasCancelled())
        return true;
    // A failed exporter may have left part of a file it created; a file that was there before
    // is not ours to delete.
    if (!bExisted)
        QFile::remove(m_strFilename);
    if (!IsGuiSuppressed())
        ZizSysApp::m_pZizSysApp->MessageBoxError(QString("Something went wrong when exporting\n\n%1").arg(m_strFilename),
                                                 ZizMessageBox::Ok, ZizMessageBox::Ok);
    else if (IsIntegration())
        ZizSysApp::m_pZizSysApp->PrintToConsole("<error>Something went wrong when exporting '" + strFile + "'\n");
    else
        std::fprintf(stderr, "<verdelune error> Something went wrong when exporting '%s'\n", strFile.c_str());
    return false;
}

void CExportManager::ResetTimeline(CTreeModel* pModel, const SExportOptions& sOptions)
{
    const bool bTimelineWind = sOptions.m_bAnimationWind && sOptions.m_nAnimationWindStrengthFrom == 2;
    if (pModel == nullptr || !(sOptions.m_bAnimationGrowth || bTimelineWind))
        return;
    pModel->SetTimelineCurrentFrame(0);
    RedrawActiveDisplay();
}

void CExportManager::Done()
{
    CloseProgressDialog();
    if (m_pGeometry)
        ResetTimeline(m_pModel, m_pGeometry->m_sOptions);
    delete m_pGeometry;
    m_pGeometry = nullptr;
    // Only a cursor this manager pushed is taken off: others' override cursors stay.
    if (m_nCursorsPushed > 0)
    {
        QGuiApplication::restoreOverrideCursor();
        --m_nCursorsPushed;
    }
    RedrawActiveDisplay();
}

int CExportManager::ProgressBarValue(float fFraction)
{
    if (std::isnan(fFraction) || fFraction >= 1.0f)
        return 10000;
    if (fFraction > 0.0f)
        return static_cast<int>(10000.0f * fFraction);
    return 0;
}

float CExportManager::MillisecondsSincePump()
{
    const float fSeconds = static_cast<float>(m_tNow.tv_usec - m_tLastEventPump.tv_usec) / 1000000.0f +
                           static_cast<float>(m_tNow.tv_sec - m_tLastEventPump.tv_sec);
    return fSeconds * 1000.0f;
}

void CExportManager::PumpEvents()
{
    QCoreApplication::processEvents();
    gettimeofday(&m_tLastEventPump, nullptr);
}

void CExportManager::SetProgress(QString strMessage, float fFraction)
{
    if (IsIntegration())
    {
        ZizSysApp::m_pZizSysApp->PrintToConsole(strMessage.toStdString() + "\n");
        return;
    }
    if (IsGuiSuppressed())
    {
        // A batch run shows each step as one console line.
        static QString s_strLast;
        static int s_nLastPercent = -1;
        const int nPercent = ProgressBarValue(fFraction) / 100;
        if (strMessage != s_strLast || nPercent != s_nLastPercent)
            std::printf("%s (%d%%)\n", strMessage.toLocal8Bit().constData(), nPercent);
        std::fflush(stdout);
        s_strLast = strMessage;
        s_nLastPercent = nPercent;
        return;
    }
    if (m_pProgressDialog == nullptr || !m_pProgressDialog->isVisible())
        return;
    const QString strPrevious = m_pProgressDialog->m_pText->text();
    m_pProgressDialog->m_pText->setText(strMessage);
    m_pProgressDialog->update();
    const float fPrevious = static_cast<float>(m_pProgressDialog->m_pBar->value()) / 10000.0f;
    m_pProgressDialog->m_pBar->setValue(ProgressBarValue(fFraction));
    m_pProgressDialog->m_pBar->update();
    gettimeofday(&m_tNow, nullptr);
    if (fPrevious < 0.00001f || MillisecondsSincePump() > 500.0f || strMessage != strPrevious)
    {
        m_pProgressDialog->update();
        PumpEvents();
    }
}

bool CExportManager::WasCancelled()
{
    if (IsIntegration() || IsGuiSuppressed() || m_pProgressDialog == nullptr || !m_pProgressDialog->isVisible())
        return false;
    gettimeofday(&m_tNow, nullptr);
    if (MillisecondsSincePump() > 250.0f)
        PumpEvents();
    return m_pProgressDialog != nullptr && m_pProgressDialog->WasCancelled();
}

bool CExportManager::IsExporting()
{
    if (IsIntegration() || IsGuiSuppressed())
        return false;
    return m_pProgressDialog != nullptr && m_pProgressDialog->isVisible();
}

const SExportOptions* CExportManager::GetCurrentOptions() const
{
    return m_pGeometry ? &m_pGeometry->m_sOptions : nullptr;
}

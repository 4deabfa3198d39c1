#pragma once

#include "ziz/core/ZizSysApp.h"

// The host of a run without a user interface (a command-line export): console text goes to
// standard output, questions get their default answer, and the export manager serves the
// exporters' progress and cancel questions.
class CBatchSysApp : public ZizSysApp
{
public:
    CBatchSysApp();
    ~CBatchSysApp() override;

    CTreeDocument* m_pActiveDocument = nullptr;

    ZIZ_GUID CreateUuid() override;
    bool IsBrenvo() const override { return false; }
    void ScheduleRedrawPropertyBar(float) override {}
    void ComputeAmbientOcclusion() override {}
    void ClearAmbientOcclusion() override {}
    const SExportOptions* GetCurrentExportOptions() override;
    std::string ExportBlendTexture(CNode*, ZizVec2) override { return {}; }
    std::string ExportBlendedMaterial(std::vector<CNode*>&, ZizVec2) override { return {}; }
    std::string ExportTileTexture(CNode*, ZizVec2, const std::string*) override { return {}; }
    void PrintToConsole(const std::string& text) const override;
    using ZizSysApp::PrintToConsole;
    bool IsGuiSuppressed() const override { return true; }
    ZizProperty* CreateCustomProperty(ZizDataType eType, ZizPropertyContainer* pContainer, const std::string& strName,
                                      bool bSaved) override;
    int MessageBoxInformation(QString text, int, ZizMessageBox::EButton defaultButton) override;
    int MessageBoxQuestion(QString text, int, ZizMessageBox::EButton defaultButton) override;
    int MessageBoxWarning(QString text, int, ZizMessageBox::EButton defaultButton) override;
    int MessageBoxError(QString text, int, ZizMessageBox::EButton defaultButton) override;
    std::string GetExePath() const override;
    int GetMaxTextureResolution() const override { return 8192; }
    float GetTexelDensityTarget() const override { return 0.0f; }
    void ScheduleOnIdle(float) override {}
    void MakeOpenGLCurrent() override {}
    CTreeModel* GetActiveTreeModel(bool) const override;
    CTreeDocument* GetActiveTreeDocument() override { return m_pActiveDocument; }
    void OpenURLInNativeBrowser(const std::string&) const override {}
    void OpenDocsInNativeBrowser(const std::string&) const override {}
    bool RemovePolysFromExport() const override { return false; }
    void RepopulateAssetBars() override {}
    void RefreshAssetPanes() override {}
    void ClearPropertyBar() override {}
    void EnsureAssetShowing(EAssetType, int, bool) override {}
    std::string GetOriginalFilename(CTreeModel* model) const override;
    bool ExporterManagerCancelled() const override;
    bool ExporterManagerRunning() const override;
    void ExporterManagerSetProgress(const char* text, float fraction) const override;
};

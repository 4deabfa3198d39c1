#pragma once

#include "scene/EWindMode.h"
#include "ziz/ZizSysApp.h"

#include <mutex>
#include <string>

// The host of the model tests: it captures the console, answers a wind mode the test chooses
// and hands out one Embree device (or none, when a test asks for that).
class SkinTestHost : public ZizSysApp
{
public:
    static SkinTestHost& Get();

    std::string TakeConsole();
    void SetWindMode(Verdelune::EWindMode eMode) { m_eWindMode = eMode; }
    void ProvideDevice(bool bProvide) { m_bProvideDevice = bProvide; }
    RTCDevice Device();

    Verdelune::EWindMode GetWindMode() override { return m_eWindMode; }
    RTCDevice GetEmbreeDevice() override { return m_bProvideDevice ? Device() : nullptr; }
    void PrintToConsole(const std::string& text) const override;
    using ZizSysApp::PrintToConsole;

    ZIZ_GUID CreateUuid() override;
    bool IsBrenvo() const override { return false; }
    void ScheduleRedrawPropertyBar(float) override {}
    void ComputeAmbientOcclusion() override {}
    void ClearAmbientOcclusion() override {}
    const SExportOptions* GetCurrentExportOptions() override { return nullptr; }
    std::string ExportBlendTexture(CNode*, ZizVec2) override { return {}; }
    std::string ExportBlendedMaterial(std::vector<CNode*>&, ZizVec2) override { return {}; }
    std::string ExportTileTexture(CNode*, ZizVec2, const std::string*) override { return {}; }
    int MessageBoxInformation(QString, int, ZizMessageBox::EButton) override { return 0; }
    int MessageBoxQuestion(QString, int, ZizMessageBox::EButton) override { return 0; }
    int MessageBoxWarning(QString, int, ZizMessageBox::EButton) override { return 0; }
    int MessageBoxError(QString, int, ZizMessageBox::EButton) override { return 0; }
    int GetMaxTextureResolution() const override { return 2048; }
    float GetTexelDensityTarget() const override { return 0.0f; }
    void ScheduleOnIdle(float) override {}
    void MakeOpenGLCurrent() override {}
    CTreeModel* GetActiveTreeModel(bool) const override { return nullptr; }
    CTreeDocument* GetActiveTreeDocument() override { return nullptr; }
    void OpenURLInNativeBrowser(const std::string&) const override {}
    void OpenDocsInNativeBrowser(const std::string&) const override {}
    bool RemovePolysFromExport() const override { return false; }
    void RepopulateAssetBars() override {}
    void RefreshAssetPanes() override {}
    void ClearPropertyBar() override {}
    void EnsureAssetShowing(EAssetType, int, bool) override {}
    std::string GetOriginalFilename(CTreeModel*) const override { return {}; }
    bool ExporterManagerCancelled() const override { return false; }
    bool ExporterManagerRunning() const override { return false; }
    void ExporterManagerSetProgress(const char*, float) const override {}

private:
    SkinTestHost();

    Verdelune::EWindMode m_eWindMode = Verdelune::OFF;
    bool m_bProvideDevice = true;
    RTCDevice m_pDevice = nullptr;
    mutable std::mutex m_mutex;
    mutable std::string m_strConsole;
};

// Sets the host's wind mode for one scope.
class ScopedWindMode
{
public:
    explicit ScopedWindMode(Verdelune::EWindMode eMode) { SkinTestHost::Get().SetWindMode(eMode); }
    ~ScopedWindMode() { SkinTestHost::Get().SetWindMode(Verdelune::OFF); }
};

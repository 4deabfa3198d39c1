#include "tests/support/TestSysApp.h"

#include <QDir>

TestSysApp::TestSysApp() : ZizSysApp(this) {}

TestSysApp& TestSysApp::Get()
{
    static TestSysApp* s_pHost = new TestSysApp; // lives to the end of the run, like the real host
    return *s_pHost;
}

namespace
{
// Installs the host before main, so objects built anywhere in a test find it.
const bool g_bHostInstalled = (TestSysApp::Get(), true);
} // namespace

std::string TestSysApp::TakeConsole()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::string text;
    text.swap(m_strConsole);
    return text;
}

void TestSysApp::Reset()
{
    TakeConsole();
    m_nCreateUuidCalls = 0;
    m_vUndoCalls.clear();
    m_bExportMode = false;
    m_fnAddToUndoBuffer = nullptr;
    m_fnExportProgress = nullptr;
    m_fnExportCancelled = nullptr;
    m_pActiveTreeDocument = nullptr;
    m_pActiveTreeModel = nullptr;
    m_bAltDown = false;
    m_bCtrlDown = false;
    m_nControlScheme = 0;
    m_bRightClickNavigating = false;
    m_bActionKeyDown = false;
    m_fnSaveRamChunkForUndo = nullptr;
    m_fnFindRamChunkForUndo = nullptr;
    m_fnIsPreparingForUndoRedo = nullptr;
    m_fnIsInUndoRedo = nullptr;
    m_fnIsLoading = nullptr;
    m_bOkayToClearNodeEdits = true;
    m_vNodeEditLossQuestions.clear();
    m_bActualFileLoad = false;
    m_abMouseDown[0] = m_abMouseDown[1] = m_abMouseDown[2] = false;
    m_fnCreateCustomProperty = nullptr;
    m_bBrenvo = false;
    m_nProgressUpdates = 0;
    m_nProgressUpdatesBeforeCancel = -1;
    m_nExportCancelQuestions = 0;
    m_nExportQuestionsBeforeCancel = -1;
    m_bVBOsActive = false;
    m_nVBOsActiveAnswers = -1;
    m_bShadersInUse = true;
    m_bLoading = false;
    m_bShiftDown = false;
    m_dTime = 0.0;
    m_vVBOFailures.clear();
    m_fnResizeImageData = nullptr;
    m_bMarkConvertedPaths = false;
    m_strModelFolder.clear();
    m_vCopiedFiles.clear();
    m_nQuestionAnswer = 0;
    m_vQuestions.clear();
    m_vRedrawPropertyBars.clear();
    m_nWindMode = 9;
    m_bProvideEmbreeDevice = false;
    m_bPreparingForUndoRedo = false;
    m_bInUndoRedo = false;
    m_pActiveDisplaySystem = nullptr;
    m_nEditMode = 0;
    m_bUseQuantumComputing = false;
    m_bGuiSuppressed = false;
    m_bExporterRunning = false;
    m_nProgressDialogs = 0;
    m_strExePath.clear();
    m_bWarnAboutNodeEditLosses = true;
    m_nRedrawGenerationEditorCalls = 0;
    m_nRedrawActiveDisplaySystemCalls = 0;
    m_nUpdateActiveToolBarCalls = 0;
    m_vSelectAllCalls.clear();
    m_fnSelectAll = nullptr;
    m_nSelectionChangedCalls = 0;
    m_bSaving = false;
    m_bArtDirectorShowing = false;
    m_vForcedEditModes.clear();
    m_vAssetsShown.clear();
    m_bTakingScreenShot = false;
    m_bBeautyRender = false;
    m_fDisplayScaling = 1.0f;
    m_dTime = 0.0;
    m_vInformationBoxes.clear();
    m_bRecordHintFlags = false;
    m_vOpenedUrls.clear();
    m_vOpenedDocPages.clear();
    m_vPropertyBarFilters.clear();
    TakeHintFlagUpdates();
}

void TestSysApp::UpdateHintFlags(const std::string& strName)
{
    if (!m_bRecordHintFlags)
        return;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_vHintFlagUpdates.push_back(strName);
}

std::vector<std::string> TestSysApp::TakeHintFlagUpdates()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<std::string> vNames;
    vNames.swap(m_vHintFlagUpdates);
    return vNames;
}

void TestSysApp::SelectAll(bool bSelect, bool bModelFirst)
{
    m_vSelectAllCalls.push_back({bSelect, bModelFirst});
    if (m_fnSelectAll)
        m_fnSelectAll(bSelect, bModelFirst);
}

std::string TestSysApp::ConvertPathToRelative(const std::string& path) const
{
    if (!m_strModelFolder.empty())
        return QDir(QString::fromStdString(m_strModelFolder))
            .relativeFilePath(QString::fromStdString(path))
            .toStdString();
    return m_bMarkConvertedPaths ? "relative:" + path : ZizSysApp::ConvertPathToRelative(path);
}

std::string TestSysApp::ConvertPathToAbsolute(const std::string& path) const
{
    if (!m_strModelFolder.empty())
        return QDir(QString::fromStdString(m_strModelFolder)).filePath(QString::fromStdString(path)).toStdString();
    const std::string strMarker = "relative:";
    if (!m_bMarkConvertedPaths)
        return ZizSysApp::ConvertPathToAbsolute(path);
    return path.rfind(strMarker, 0) == 0 ? path.substr(strMarker.size()) : "absolute:" + path;
}

RTCDevice TestSysApp::GetEmbreeDevice()
{
    if (!m_bProvideEmbreeDevice)
        return nullptr;
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_pEmbreeDevice)
        m_pEmbreeDevice = rtcNewDevice(nullptr);
    return m_pEmbreeDevice;
}

bool TestSysApp::VBOsActive()
{
    if (m_nVBOsActiveAnswers == 0)
        m_bVBOsActive = false;
    else if (m_nVBOsActiveAnswers > 0)
        --m_nVBOsActiveAnswers;
    return m_bVBOsActive;
}

void TestSysApp::NotifyThatVBOsFailed(const std::string& reason)
{
    m_vVBOFailures.push_back(reason);
    m_bVBOsActive = false;
}

ZIZ_GUID TestSysApp::CreateUuid()
{
    ++m_nCreateUuidCalls;
    return ZizCreateRandomGuid();
}

void TestSysApp::PrintToConsole(const std::string& text) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_strConsole += text;
}

void TestSysApp::AddToUndoBuffer(ZizSandboxIcon* object, const std::string& description, bool bCreated)
{
    m_vUndoCalls.push_back({object, description, bCreated});
    if (m_fnAddToUndoBuffer)
        m_fnAddToUndoBuffer(object, description);
}

int TestSysApp::SaveRamChunkForUndo(const char* data, unsigned int size)
{
    return m_fnSaveRamChunkForUndo ? m_fnSaveRamChunkForUndo(data, size) : ZizSysApp::SaveRamChunkForUndo(data, size);
}

const char* TestSysApp::FindRamChunkForUndo(int index, unsigned int size) const
{
    return m_fnFindRamChunkForUndo ? m_fnFindRamChunkForUndo(index, size) : ZizSysApp::FindRamChunkForUndo(index, size);
}

bool TestSysApp::OkayToClearNodeEdits(int count)
{
    m_vNodeEditLossQuestions.push_back(count);
    return m_bOkayToClearNodeEdits;
}

ZizProperty* TestSysApp::CreateCustomProperty(ZizDataType type, ZizPropertyContainer* container,
                                              const std::string& name, bool saved)
{
    if (m_fnCreateCustomProperty)
        return m_fnCreateCustomProperty(type, container, name, saved);
    return ZizSysApp::CreateCustomProperty(type, container, name, saved);
}

bool TestSysApp::IsMouseButtonDown(ZizMouseState::EMouseButtonType button)
{
    return button >= 0 && button <= 2 && m_abMouseDown[button];
}

unsigned char* TestSysApp::ResizeImageData(int width, int height, int depth, const unsigned char* pixels, int newWidth,
                                           int newHeight) const
{
    if (!m_fnResizeImageData)
        return ZizSysApp::ResizeImageData(width, height, depth, pixels, newWidth, newHeight);
    return m_fnResizeImageData(width, height, depth, pixels, newWidth, newHeight);
}

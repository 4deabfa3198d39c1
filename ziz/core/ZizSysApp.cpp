#include "ziz/core/ZizSysApp.h"

#include "ziz/core/ZizControlScheme.h"

#include "ziz/core/ZizString.h"
#include "ziz/math/ZizVec2.h"
#include "ziz/math/ZizVec3.h"

#include <cstdarg>
#include <cstddef>
#include <cstring>

ZizSysApp* ZizSysApp::m_pZizSysApp = nullptr;

ZizSysApp::ZizSysApp(ZizSysApp* host)
{
    m_pZizSysApp = host;
}

ZizSysApp::~ZizSysApp() = default;

namespace
{

// The console reads tags between "<" and ">" in what it prints; text substituted for %s (a name,
// a path, a message of a file) must show as it is, so its "<" becomes the HTML entity the console
// shows as "<" without reading a tag. A batch run prints plainly and needs no escaping.
std::string EscapeTags(const char* text)
{
    std::string escaped;
    for (const char* p = text != nullptr ? text : "(null)"; *p != '\0'; ++p)
        escaped += *p == '<' ? std::string("&lt;") : std::string(1, *p);
    return escaped;
}

bool FormatInto(std::string& out, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const bool ok = ZizFormatStringV(out, format, args);
    va_end(args);
    return ok;
}

template <typename T>
bool AppendOne(std::string& out, const std::string& spec, const int* stars, int starCount, T value)
{
    std::string piece;
    bool ok = false;
    if (starCount == 0)
        ok = FormatInto(piece, spec.c_str(), value);
    else if (starCount == 1)
        ok = FormatInto(piece, spec.c_str(), stars[0], value);
    else
        ok = FormatInto(piece, spec.c_str(), stars[0], stars[1], value);
    out += piece;
    return ok;
}

// Formats one conversion at a time so that each %s argument can be escaped; false for a
// conversion it does not know, which the caller then formats plainly.
__attribute__((format(printf, 2, 0))) bool FormatEscaped(std::string& out, const char* format, va_list args)
{
    for (const char* p = format; *p != '\0';)
    {
        if (*p != '%' || p[1] == '%')
        {
            out += *p;
            p += *p == '%' ? 2 : 1;
            continue;
        }
        const char* start = p++;
        int stars[2] = {0, 0};
        int starCount = 0;
        while (std::strchr("-+ #0'", *p) != nullptr && *p != '\0')
            ++p;
        for (int part = 0; part < 2; ++part)
        {
            if (part == 1 && *p != '.')
                break;
            if (part == 1)
                ++p;
            if (*p == '*')
                stars[starCount++] = va_arg(args, int), ++p;
            while (*p >= '0' && *p <= '9')
                ++p;
        }
        std::string length;
        while (std::strchr("hlLjzt", *p) != nullptr && *p != '\0')
            length += *p++;
        if (*p == '\0')
            return false;
        const char conversion = *p++;
        const std::string spec(start, p);
        bool ok = true;
        if (std::strchr("di", conversion) != nullptr)
            ok = length.empty() || length == "h" || length == "hh"
                     ? AppendOne(out, spec, stars, starCount, va_arg(args, int))
                 : length == "l"                   ? AppendOne(out, spec, stars, starCount, va_arg(args, long))
                 : length == "ll" || length == "j" ? AppendOne(out, spec, stars, starCount, va_arg(args, long long))
                                                   : AppendOne(out, spec, stars, starCount, va_arg(args, ptrdiff_t));
        else if (std::strchr("uoxX", conversion) != nullptr)
            ok = length.empty() || length == "h" || length == "hh"
                     ? AppendOne(out, spec, stars, starCount, va_arg(args, unsigned))
                 : length == "l" ? AppendOne(out, spec, stars, starCount, va_arg(args, unsigned long))
                 : length == "ll" || length == "j"
                     ? AppendOne(out, spec, stars, starCount, va_arg(args, unsigned long long))
                     : AppendOne(out, spec, stars, starCount, va_arg(args, size_t));
        else if (std::strchr("fFeEgGaA", conversion) != nullptr)
            ok = length == "L" ? AppendOne(out, spec, stars, starCount, va_arg(args, long double))
                               : AppendOne(out, spec, stars, starCount, va_arg(args, double));
        else if (conversion == 'c' && length.empty())
            ok = AppendOne(out, spec, stars, starCount, va_arg(args, int));
        else if (conversion == 'p')
            ok = AppendOne(out, spec, stars, starCount, va_arg(args, void*));
        else if (conversion == 's' && length.empty())
            ok = AppendOne(out, spec, stars, starCount, EscapeTags(va_arg(args, const char*)).c_str());
        else
            return false;
        if (!ok)
            return false;
    }
    return true;
}

// Formats printf-style and hands the text to the host; nothing without a host or a format.
__attribute__((format(printf, 2, 0))) void FormatToConsole(const ZizSysApp* pHost, const char* format, va_list args)
{
    std::string text;
    if (pHost == nullptr || format == nullptr)
        return;
    va_list copy;
    va_copy(copy, args);
    // A format of "%s" alone hands over a finished message, tags and all; only text put into a
    // message of the caller's is escaped.
    const bool passThrough = std::strcmp(format, "%s") == 0;
    const bool escaped = !passThrough && !pHost->IsGuiSuppressed() && FormatEscaped(text, format, copy);
    va_end(copy);
    if (!escaped)
    {
        text.clear();
        if (!ZizFormatStringV(text, format, args))
            return;
    }
    pHost->PrintToConsole(text);
}
} // namespace

void ZizSysApp::PrintToConsole(const char* format, ...) const
{
    va_list args;
    va_start(args, format);
    FormatToConsole(this, format, args);
    va_end(args);
}

void ZizPrintToConsole(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    FormatToConsole(ZizSysApp::m_pZizSysApp, format, args);
    va_end(args);
}

// The neutral defaults: nothing happens, predicates answer false, pointers null, numbers 0,
// unless the host says otherwise.
void ZizSysApp::SelectionChanged(bool) {}
void ZizSysApp::SelectAll(bool, bool) {}
int ZizSysApp::GetNumSelectedObjects()
{
    return 0;
}
void ZizSysApp::RedrawPropertyBars(bool, bool) {}
void ZizSysApp::RedrawAllDisplaySystems() {}
void ZizSysApp::RedrawActiveDisplaySystem() {}
void ZizSysApp::RedrawGenerationEditor(bool, bool) {}
void ZizSysApp::HideBadSwap() {}
void ZizSysApp::HideNextSwap() {}
void ZizSysApp::RecoverFromBadSwap(bool) {}
void ZizSysApp::UpdateActiveToolBar() {}
void ZizSysApp::MakeActiveWindowGlContextCurrent() {}
void ZizSysApp::MakeInactiveWindowGlContextCurrent() {}
void ZizSysApp::RedrawMaterialPreview() {}
void ZizSysApp::RedrawMeshPreview(bool) {}
void ZizSysApp::UpdateTimeline() {}
bool ZizSysApp::VBOsActive()
{
    return false;
}
void ZizSysApp::NotifyThatVBOsFailed(const std::string&) {}
void ZizSysApp::ShowActiveWindowProperties() {}
void ZizSysApp::SetPropertyBarFilter(const std::string&) {}
void ZizSysApp::SetPropertyBarHighlight(const std::string&) {}
ZizDisplaySystem* ZizSysApp::GetActiveDisplaySystem()
{
    return nullptr;
}
void ZizSysApp::SuppressGuiUpdates(bool) {}
void ZizSysApp::OpenRenameDialogForSelectedObjects() {}
void ZizSysApp::OrganizeSandbox(bool) {}
void ZizSysApp::UpdateMenuStates() {}
float ZizSysApp::GetManHeight()
{
    return 6.0f;
}
void ZizSysApp::StartInteractiveDegradationCompute() {}
int ZizSysApp::GetNumShadowSamples()
{
    return 1;
}
void ZizSysApp::BeginWaitCursor() {}
void ZizSysApp::EndWaitCursor() {}
bool ZizSysApp::IsWarningAboutNodeEditLosses()
{
    return true;
}
bool ZizSysApp::HideSelectionOnEdit()
{
    return true;
}
bool ZizSysApp::UseSlidersOnPropertyBars()
{
    return true;
}
void ZizSysApp::ToggleSliders() {}
bool ZizSysApp::IsUserCausingComputes()
{
    return false;
}
bool ZizSysApp::ShadersInUse()
{
    return true;
}
bool ZizSysApp::ConserveGraphicsMemory()
{
    return false;
}
void ZizSysApp::UpdateNodeManipulators() {}
bool ZizSysApp::IsTakingScreenShot()
{
    return false;
}
void ZizSysApp::EnableMultithreading(bool) {}
bool ZizSysApp::UseBackgroundGradient()
{
    return false;
}
float ZizSysApp::GetControlPointSizeScalar()
{
    return 1.0f;
}
EEditMode ZizSysApp::GetEditMode()
{
    return static_cast<EEditMode>(0);
}
void ZizSysApp::ForceEditMode(EEditMode) {}
void ZizSysApp::ForceGeneratorEditing() {}
void ZizSysApp::ForceNodeEditing() {}
bool ZizSysApp::IsArtDirectorShowing()
{
    return false;
}
bool ZizSysApp::IsBeautyRender()
{
    return false;
}
void ZizSysApp::UpdateHintFlags(const std::string&) {}
void ZizSysApp::KillAllControlPoints() {}
float ZizSysApp::GetDisplayScaling(bool)
{
    return 1.0f;
}
int ZizSysApp::ScaleForDisplayScaling(int value)
{
    return value;
}
float ZizSysApp::ScaleForDisplayScaling(float value)
{
    return value;
}
int ZizSysApp::GetFreeHandMode()
{
    return 6;
}
void ZizSysApp::UpdateMessages() {}
void ZizSysApp::ExportMaterialFromSceneCamera(CSceneCamera*) {}
void ZizSysApp::ExportImageFromSceneCamera(CSceneCamera*) {}
void ZizSysApp::RenderPhotoFromSceneCamera(CSceneCamera*) {}
int ZizSysApp::ResolveNodeGeneratorConflict(const std::string&, const std::string&)
{
    return 3;
}
bool ZizSysApp::OkayToClearNodeEdits(int)
{
    return true;
}
ZizSysApp::EFanVisibility ZizSysApp::GetFanVisibility()
{
    return FAN_ALWAYS;
}
void ZizSysApp::SetFanVisibility(EFanVisibility) {}
int ZizSysApp::OneTimeWarning(EOneTimeWarning)
{
    return 0;
}
int ZizSysApp::GetControlScheme()
{
    return 0;
}
SControlSchemeInput ZizSysApp::CurrentControlInput()
{
    SControlSchemeInput sInput;
    sInput.m_nScheme = GetControlScheme();
    sInput.m_bLeft = IsMouseButtonDown(ZizMouseState::LEFT_BUTTON);
    sInput.m_bMiddle = IsMouseButtonDown(ZizMouseState::MIDDLE_BUTTON);
    sInput.m_bRight = IsMouseButtonDown(ZizMouseState::RIGHT_BUTTON);
    sInput.m_bAlt = IsAltDown();
    sInput.m_bCtrl = IsCtrlDown();
    return sInput;
}
bool ZizSysApp::ShouldBeRotating()
{
    return ZizControlScheme::IsRotating(CurrentControlInput());
}
bool ZizSysApp::ShouldBePanning(bool)
{
    return ZizControlScheme::IsPanning(CurrentControlInput());
}
bool ZizSysApp::ShouldBeZooming(bool)
{
    return ZizControlScheme::IsZooming(CurrentControlInput());
}
bool ZizSysApp::IsRightClickNavigating()
{
    return false;
}
bool ZizSysApp::ShouldReverseWheelZoom()
{
    return ZizControlScheme::ReversesWheelZoom(GetControlScheme());
}
bool ZizSysApp::ShouldReverseZoom()
{
    return ZizControlScheme::ReversesDragZoom(GetControlScheme());
}
void ZizSysApp::PrintToConsole(const std::string&) const {}
bool ZizSysApp::IsGuiSuppressed() const
{
    return false;
}
void ZizSysApp::AddPropertyToFavorites(std::string, std::string) {}
void ZizSysApp::RemovePropertyFromFavorites(std::string, std::string) {}
void ZizSysApp::ClearFavorites(std::string) {}
std::string ZizSysApp::GetPropertyTab()
{
    return {};
}
void ZizSysApp::AddToUndoBuffer(ZizSandboxIcon*, const std::string&, bool) {}
void ZizSysApp::RestorePreviousUndoBuffer() {}
bool ZizSysApp::IsActualFileLoad()
{
    return false;
}
int ZizSysApp::SaveRamChunkForUndo(const char*, unsigned int)
{
    return -1;
}
const char* ZizSysApp::FindRamChunkForUndo(int, unsigned int) const
{
    return nullptr;
}
bool ZizSysApp::IsSaving() const
{
    return false;
}
bool ZizSysApp::IsLoading() const
{
    return false;
}
bool ZizSysApp::IsInUndoRedo() const
{
    return false;
}
bool ZizSysApp::IsPreparingForUndoRedo() const
{
    return false;
}
bool ZizSysApp::IsAutoSaving() const
{
    return false;
}
namespace
{
// A data folder beside the executable's folder, with a trailing slash; empty while the host
// reports no executable folder.
std::string DataFolder(const std::string& strExePath, const char* pszFolder)
{
    return strExePath.empty() ? std::string() : strExePath + "/../" + pszFolder + "/";
}
} // namespace
std::string ZizSysApp::GetExePath() const
{
    return {};
}
void ZizSysApp::SetBrenvoExportResourcePath(const std::string&) {}
const char* ZizSysApp::GetBrenvoExportResourcePath()
{
    return "";
}
std::string ZizSysApp::GetVertexPackingPath() const
{
    return {};
}
std::string ZizSysApp::GetMeshPackingPath() const
{
    return DataFolder(GetExePath(), "mesh_packing");
}
std::string ZizSysApp::GetTexturePackingPath() const
{
    return DataFolder(GetExePath(), "texture_packing");
}
std::string ZizSysApp::GetStandardShadersPath() const
{
    return DataFolder(GetExePath(), "standard_shaders");
}
std::string ZizSysApp::GetRenderModesPath() const
{
    return DataFolder(GetExePath(), "render_modes");
}
std::string ZizSysApp::GetAppDataPath() const
{
    return {};
}
std::string ZizSysApp::ConvertPathToRelative(const std::string&) const
{
    return {};
}
std::string ZizSysApp::ConvertPathToAbsolute(const std::string&) const
{
    return {};
}
bool ZizSysApp::CopyFileTo(const std::string&, const std::string&) const
{
    return false;
}
bool ZizSysApp::LoadImageData(const std::string&, bool, int&, int&, int&, unsigned char*&) const
{
    return false;
}
unsigned char* ZizSysApp::ResizeImageData(int, int, int, const unsigned char*, int, int) const
{
    return nullptr;
}
bool ZizSysApp::BrenvoFullExportMode() const
{
    return false;
}
void ZizSysApp::SetBrenvoFullExportMode(bool) {}
double ZizSysApp::GetTime() const
{
    return 0.0;
}
float ZizSysApp::GetNormalSize()
{
    return 1.0f;
}
bool ZizSysApp::ShouldRuleScriptBeStopped() const
{
    return false;
}
void ZizSysApp::GetCameras(std::vector<Ziz3dCamera*>&) const {}
ZizProperty* ZizSysApp::CreateCustomProperty(ZizDataType, ZizPropertyContainer*, const std::string&, bool)
{
    return nullptr;
}
bool ZizSysApp::IsCtrlDown()
{
    return false;
}
bool ZizSysApp::IsShiftDown()
{
    return false;
}
bool ZizSysApp::IsAltDown()
{
    return false;
}
bool ZizSysApp::IsMouseButtonDown(ZizMouseState::EMouseButtonType)
{
    return false;
}
bool ZizSysApp::IsCharacterDown(char)
{
    return false;
}
bool ZizSysApp::StartProgressDialog(const std::string&, int, bool)
{
    return true;
}
bool ZizSysApp::UpdateProgressDialog(int, const std::string&)
{
    return true;
}
void ZizSysApp::StopProgressDialog() {}
bool ZizSysApp::IsExportMode()
{
    return false;
}
ZizVec3 ZizSysApp::GetLookVector()
{
    return ZizVec3(0.0f, 1.0f, 0.0f);
}
ZizVec3 ZizSysApp::GetClickPoint()
{
    return ZizVec3(0.0f, 0.0f, 0.0f);
}
void ZizSysApp::ShowScriptEditor() {}
bool ZizSysApp::IsUsingLocalCoordinates()
{
    return false;
}
void ZizSysApp::UpdateFreeHand() {}
bool ZizSysApp::IsActionKeyDown()
{
    return false;
}
void ZizSysApp::UpdateFreeHandGUI() {}
RTCDevice ZizSysApp::GetEmbreeDevice()
{
    return nullptr;
}
Verdelune::EWindMode ZizSysApp::GetWindMode()
{
    return static_cast<Verdelune::EWindMode>(9);
}
void ZizSysApp::BreakQuantumCompute() {}
bool ZizSysApp::UseQuantumComputing()
{
    return false;
}
void ZizSysApp::ImportFbxCamera() {}

#include "platform/fbx/FbxGlobalSettings.h"

#include "platform/fbx/FbxManager.h"

FBXSDK_OBJECT_IMPLEMENT(FbxGlobalSettings)
FBXSDK_OBJECT_IMPLEMENT(FbxDocumentInfo)

namespace
{
FbxProperty Int(FbxObject& o, const char* p, int n) { return o.CreateProperty(p, eFbxInt, "int", "Integer", "", n); }
FbxProperty Real(FbxObject& o, const char* p, double d)
{
    return o.CreateProperty(p, eFbxDouble, "double", "Number", "", d);
}
} // namespace

FbxGlobalSettings::FbxGlobalSettings(FbxManager& rManager, const char* pName) : FbxObject(rManager, pName)
{
    Int(*this, "UpAxis", 1);
    Int(*this, "UpAxisSign", 1);
    Int(*this, "FrontAxis", 2);
    Int(*this, "FrontAxisSign", 1);
    Int(*this, "CoordAxis", 0);
    Int(*this, "CoordAxisSign", 1);
    Int(*this, "OriginalUpAxis", -1);
    Int(*this, "OriginalUpAxisSign", 1);
    Real(*this, "UnitScaleFactor", 1.0);
    Real(*this, "OriginalUnitScaleFactor", 1.0);
    CreateProperty("AmbientColor", eFbxDouble3, "ColorRGB", "Color", "");
    CreateProperty("DefaultCamera", eFbxString, "KString", "", "").Set(FbxString("Producer Perspective"));
    CreateProperty("TimeMode", eFbxEnum, "enum", "", "").Set(int(FbxTime::eFrames30));
    CreateProperty("TimeProtocol", eFbxEnum, "enum", "", "").Set(2);
    CreateProperty("SnapOnFrameMode", eFbxEnum, "enum", "", "");
    CreateProperty("TimeSpanStart", eFbxTime, "KTime", "Time", "");
    CreateProperty("TimeSpanStop", eFbxTime, "KTime", "Time", "").Set(FbxTime(FbxTime::c_nTicksPerSecond));
    Real(*this, "CustomFrameRate", -1.0);
    CreateProperty("CurrentTimeMarker", eFbxInt, "int", "Integer", "").Set(-1);
}

void FbxGlobalSettings::SetAxisSystem(const FbxAxisSystem& rAxes)
{
    int a[6];
    rAxes.GetFileAxes(a[0], a[1], a[2], a[3], a[4], a[5]);
    const char* const c_apNames[6] = {"UpAxis", "UpAxisSign", "FrontAxis", "FrontAxisSign", "CoordAxis",
                                      "CoordAxisSign"};
    for (int i = 0; i < 6; ++i)
        FindProperty(c_apNames[i]).Set(a[i]);
}

FbxAxisSystem FbxGlobalSettings::GetAxisSystem() const
{
    FbxAxisSystem cAxes;
    cAxes.SetFromFileAxes(FindProperty("UpAxis").Get<int>(), FindProperty("UpAxisSign").Get<int>(),
                          FindProperty("FrontAxis").Get<int>(), FindProperty("FrontAxisSign").Get<int>(),
                          FindProperty("CoordAxis").Get<int>(), FindProperty("CoordAxisSign").Get<int>());
    return cAxes;
}

void FbxGlobalSettings::SetOriginalUpAxis(const FbxAxisSystem& rAxes)
{
    int nSign = 1;
    const int nUp = int(rAxes.GetUpVector(nSign)) - 1;
    FindProperty("OriginalUpAxis").Set(nUp);
    FindProperty("OriginalUpAxisSign").Set(nSign);
}

void FbxGlobalSettings::SetSystemUnit(const FbxSystemUnit& rUnit)
{
    FindProperty("UnitScaleFactor").Set(rUnit.GetScaleFactor());
}

FbxSystemUnit FbxGlobalSettings::GetSystemUnit() const
{
    const double d = FindProperty("UnitScaleFactor").Get<double>();
    return FbxSystemUnit(d > 0 ? d : 1.0);
}

void FbxGlobalSettings::SetOriginalSystemUnit(const FbxSystemUnit& rUnit)
{
    FindProperty("OriginalUnitScaleFactor").Set(rUnit.GetScaleFactor());
}

void FbxGlobalSettings::SetTimeMode(FbxTime::EMode eMode) { FindProperty("TimeMode").Set(int(eMode)); }
FbxTime::EMode FbxGlobalSettings::GetTimeMode() const { return FbxTime::EMode(FindProperty("TimeMode").Get<int>()); }
void FbxGlobalSettings::SetCustomFrameRate(double dRate) { FindProperty("CustomFrameRate").Set(dRate); }
double FbxGlobalSettings::GetCustomFrameRate() const { return FindProperty("CustomFrameRate").Get<double>(); }

void FbxGlobalSettings::SetTimelineDefaultTimeSpan(const FbxTimeSpan& span)
{
    FindProperty("TimeSpanStart").Set(span.GetStart());
    FindProperty("TimeSpanStop").Set(span.GetStop());
}

void FbxGlobalSettings::GetTimelineDefaultTimeSpan(FbxTimeSpan& span) const
{
    span.Set(FindProperty("TimeSpanStart").Get<FbxTime>(), FindProperty("TimeSpanStop").Get<FbxTime>());
}

void FbxGlobalSettings::SetDefaultCamera(const char* pName) { FindProperty("DefaultCamera").Set(pName); }
FbxString FbxGlobalSettings::GetDefaultCamera() const { return FindProperty("DefaultCamera").Get<FbxString>(); }

void FbxGlobalSettings::SetAmbientColor(const FbxColor& c)
{
    FindProperty("AmbientColor").Set(FbxDouble3(c.mRed, c.mGreen, c.mBlue));
}

FbxDocumentInfo::FbxDocumentInfo(FbxManager& rManager, const char* pName) : FbxObject(rManager, pName)
{
    auto text = [&](const char* p) { return CreateProperty(p, eFbxString, "KString", "", ""); };
    Original_ApplicationVendor.Bind(text("Original|ApplicationVendor"));
    Original_ApplicationName.Bind(text("Original|ApplicationName"));
    Original_ApplicationVersion.Bind(text("Original|ApplicationVersion"));
    Original_FileName.Bind(text("Original|FileName"));
    Original_DateTime_GMT.Bind(CreateProperty("Original|DateTime_GMT", eFbxString, "DateTime", "", ""));
    LastSaved_ApplicationVendor.Bind(text("LastSaved|ApplicationVendor"));
    LastSaved_ApplicationName.Bind(text("LastSaved|ApplicationName"));
    LastSaved_ApplicationVersion.Bind(text("LastSaved|ApplicationVersion"));
    LastSaved_DateTime_GMT.Bind(CreateProperty("LastSaved|DateTime_GMT", eFbxString, "DateTime", "", ""));
}

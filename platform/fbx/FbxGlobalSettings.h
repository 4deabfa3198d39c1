#pragma once

#include "platform/fbx/FbxAxisSystem.h"
#include "platform/fbx/FbxObject.h"
#include "platform/fbx/FbxSystemUnit.h"

// Scene-wide settings: axes, unit, time mode and span, the default camera.
class FbxGlobalSettings : public FbxObject
{
    FBXSDK_OBJECT_DECLARE(FbxGlobalSettings, FbxObject)
public:
    void SetAxisSystem(const FbxAxisSystem& rAxes);
    FbxAxisSystem GetAxisSystem() const;
    void SetOriginalUpAxis(const FbxAxisSystem& rAxes);
    void SetSystemUnit(const FbxSystemUnit& rUnit);
    FbxSystemUnit GetSystemUnit() const;
    void SetOriginalSystemUnit(const FbxSystemUnit& rUnit);
    void SetTimeMode(FbxTime::EMode eMode);
    FbxTime::EMode GetTimeMode() const;
    void SetCustomFrameRate(double dRate);
    double GetCustomFrameRate() const;
    void SetTimelineDefaultTimeSpan(const FbxTimeSpan& span);
    void GetTimelineDefaultTimeSpan(FbxTimeSpan& span) const;
    void SetDefaultCamera(const char* pName);
    FbxString GetDefaultCamera() const;
    void SetAmbientColor(const FbxColor& c);
};

// Who made the file, and when.
class FbxDocumentInfo : public FbxObject
{
    FBXSDK_OBJECT_DECLARE(FbxDocumentInfo, FbxObject)
public:
    FbxString mTitle, mSubject, mAuthor, mKeywords, mRevision, mComment;

    FbxPropertyT<FbxString> Original_ApplicationVendor;
    FbxPropertyT<FbxString> Original_ApplicationName;
    FbxPropertyT<FbxString> Original_ApplicationVersion;
    FbxPropertyT<FbxString> Original_FileName;
    FbxPropertyT<FbxString> Original_DateTime_GMT;
    FbxPropertyT<FbxString> LastSaved_ApplicationVendor;
    FbxPropertyT<FbxString> LastSaved_ApplicationName;
    FbxPropertyT<FbxString> LastSaved_ApplicationVersion;
    FbxPropertyT<FbxString> LastSaved_DateTime_GMT;
};

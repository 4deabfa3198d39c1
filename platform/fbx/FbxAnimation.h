#pragma once

#include "platform/fbx/FbxObject.h"

#include <string>
#include <vector>

class FbxAnimCurve;

// A take: an ordered set of layers and its time span.
class FbxAnimStack : public FbxObject
{
    FBXSDK_OBJECT_DECLARE(FbxAnimStack, FbxObject)
public:
    FbxPropertyT<FbxString> Description;
    FbxPropertyT<FbxTime> LocalStart, LocalStop, ReferenceStart, ReferenceStop;

    FbxTimeSpan GetLocalTimeSpan() const { return FbxTimeSpan(LocalStart.Get(), LocalStop.Get()); }
    void SetLocalTimeSpan(const FbxTimeSpan& span);
    FbxTimeSpan GetReferenceTimeSpan() const { return FbxTimeSpan(ReferenceStart.Get(), ReferenceStop.Get()); }
    void SetReferenceTimeSpan(const FbxTimeSpan& span);
    // The stack's layers (or other members), in order.
    template <class T> int GetMemberCount() const { return GetSrcObjectCount<T>(); }
    template <class T> T* GetMember(int nIndex = 0) const { return GetSrcObject<T>(nIndex); }
};

class FbxAnimLayer : public FbxObject
{
    FBXSDK_OBJECT_DECLARE(FbxAnimLayer, FbxObject)
public:
    FbxPropertyT<FbxDouble> Weight;
};

// Groups the curves that animate one property: one channel per component.
class FbxAnimCurveNode : public FbxObject
{
    FBXSDK_OBJECT_DECLARE(FbxAnimCurveNode, FbxObject)
public:
    // A node with the channels that fit the property's type, connected to it and to the layer.
    static FbxAnimCurveNode* CreateTypedCurveNode(FbxProperty& rProperty, FbxAnimLayer* pLayer);

    bool AddChannel(const char* pName, double dDefault);
    unsigned GetChannelsCount() const { return static_cast<unsigned>(m_vChannels.size()); }
    int GetChannelIndex(const char* pName) const;
    FbxString GetChannelName(int nChannel) const;
    double GetChannelValue(int nChannel) const;
    void SetChannelValue(int nChannel, double dValue);
    FbxProperty GetChannelProperty(int nChannel) const;
    FbxAnimCurve* GetCurve(unsigned nChannel, unsigned nId = 0) const;
    int GetCurveCount(unsigned nChannel) const;
    FbxAnimCurve* CreateCurve(const char* pNodeName, unsigned nChannel);
    bool ConnectToChannel(FbxAnimCurve* pCurve, unsigned nChannel);
    // The property this node animates, or an invalid handle.
    FbxProperty GetAnimatedProperty() const { return GetDstProperty(0); }

private:
    std::vector<std::string> m_vChannels;
};

struct FbxAnimCurveKey
{
    FbxTime m_tTime;
    float m_fValue = 0.0f;
    int m_nInterpolation = 0x04;
};

class FbxAnimCurveDef
{
public:
    enum EInterpolationType
    {
        eInterpolationConstant = 0x00000002,
        eInterpolationLinear = 0x00000004,
        eInterpolationCubic = 0x00000008
    };
};

// A keyed function of time. Keys are kept sorted by time; values between keys are interpolated
// linearly, or held for constant keys. Cubic keys are evaluated as linear ones.
class FbxAnimCurve : public FbxObject
{
    FBXSDK_OBJECT_DECLARE(FbxAnimCurve, FbxObject)
public:
    void KeyModifyBegin() {}
    void KeyModifyEnd() {}
    void KeyClear() { m_vKeys.clear(); }
    int KeyGetCount() const { return static_cast<int>(m_vKeys.size()); }
    // Adds a key at the time (or finds the key already there) and returns its index.
    int KeyAdd(FbxTime tTime, int* pLast = nullptr);
    void KeySet(int nIndex, FbxTime tTime, float fValue,
                FbxAnimCurveDef::EInterpolationType eInterpolation = FbxAnimCurveDef::eInterpolationLinear);
    void KeySetValue(int nIndex, float fValue);
    void KeySetInterpolation(int nIndex, FbxAnimCurveDef::EInterpolationType eInterpolation);
    FbxTime KeyGetTime(int nIndex) const { return m_vKeys[nIndex].m_tTime; }
    float KeyGetValue(int nIndex) const { return m_vKeys[nIndex].m_fValue; }
    FbxAnimCurveDef::EInterpolationType KeyGetInterpolation(int nIndex) const
    {
        return FbxAnimCurveDef::EInterpolationType(m_vKeys[nIndex].m_nInterpolation);
    }
    float Evaluate(FbxTime tTime, int* pLast = nullptr) const;
    bool GetTimeInterval(FbxTimeSpan& span) const;

    double m_dDefault = 0.0;

private:
    std::vector<FbxAnimCurveKey> m_vKeys;
};

// The time spans a file gives a take.
class FbxTakeInfo
{
public:
    FbxString mName;
    FbxString mImportName;
    FbxTimeSpan mLocalTimeSpan;
    FbxTimeSpan mReferenceTimeSpan;
};

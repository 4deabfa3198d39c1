#include "platform/fbx/FbxAnimation.h"

#include "platform/fbx/FbxManager.h"

#include <algorithm>

FBXSDK_OBJECT_IMPLEMENT(FbxAnimStack)
FBXSDK_OBJECT_IMPLEMENT(FbxAnimLayer)
FBXSDK_OBJECT_IMPLEMENT(FbxAnimCurveNode)
FBXSDK_OBJECT_IMPLEMENT(FbxAnimCurve)

FbxAnimStack::FbxAnimStack(FbxManager& rManager, const char* pName) : FbxObject(rManager, pName)
{
    Description.Bind(CreateProperty("Description", eFbxString, "KString", "", ""));
    LocalStart.Bind(CreateProperty("LocalStart", eFbxTime, "KTime", "Time", ""));
    LocalStop.Bind(CreateProperty("LocalStop", eFbxTime, "KTime", "Time", ""));
    ReferenceStart.Bind(CreateProperty("ReferenceStart", eFbxTime, "KTime", "Time", ""));
    ReferenceStop.Bind(CreateProperty("ReferenceStop", eFbxTime, "KTime", "Time", ""));
}

void FbxAnimStack::SetLocalTimeSpan(const FbxTimeSpan& span)
{
    LocalStart.Set(span.GetStart());
    LocalStop.Set(span.GetStop());
}

void FbxAnimStack::SetReferenceTimeSpan(const FbxTimeSpan& span)
{
    ReferenceStart.Set(span.GetStart());
    ReferenceStop.Set(span.GetStop());
}

FbxAnimLayer::FbxAnimLayer(FbxManager& rManager, const char* pName) : FbxObject(rManager, pName)
{
    Weight.Bind(CreateProperty("Weight", eFbxDouble, "Number", "", "A"));
    Weight.Set(100.0);
}

FbxAnimCurveNode::FbxAnimCurveNode(FbxManager& rManager, const char* pName) : FbxObject(rManager, pName) {}

FbxAnimCurveNode* FbxAnimCurveNode::CreateTypedCurveNode(FbxProperty& rProperty, FbxAnimLayer* pLayer)
{
    FbxObject* pOwner = rProperty.GetFbxObject();
    if (!pOwner || !pLayer)
        return nullptr;
    const std::string strName = rProperty.GetName().Str();
    const char* pNodeName = strName == "Lcl Translation" ? "T"
                            : strName == "Lcl Rotation"  ? "R"
                            : strName == "Lcl Scaling"   ? "S"
                                                         : strName.c_str();
    FbxAnimCurveNode* pNode = Create(pOwner->GetFbxManager(), pNodeName);
    const FbxPropertyRecord& r = *rProperty.GetRecord();
    switch (rProperty.GetPropertyDataType())
    {
    case eFbxDouble3:
    case eFbxDouble4:
        pNode->AddChannel("X", r.m_aReal[0]);
        pNode->AddChannel("Y", r.m_aReal[1]);
        pNode->AddChannel("Z", r.m_aReal[2]);
        if (rProperty.GetPropertyDataType() == eFbxDouble4)
            pNode->AddChannel("W", r.m_aReal[3]);
        break;
    default:
        pNode->AddChannel(strName.c_str(), rProperty.Get<double>());
    }
    rProperty.ConnectSrcObject(pNode);
    pLayer->ConnectSrcObject(pNode);
    return pNode;
}

bool FbxAnimCurveNode::AddChannel(const char* pName, double dDefault)
{
    if (!pName || GetChannelIndex(pName) >= 0)
        return false;
    m_vChannels.emplace_back(pName);
    FbxProperty cProperty = CreateProperty(("d|" + m_vChannels.back()).c_str(), eFbxDouble, "Number", "", "A");
    cProperty.Set(dDefault);
    return true;
}

int FbxAnimCurveNode::GetChannelIndex(const char* pName) const
{
    for (size_t i = 0; i < m_vChannels.size(); ++i)
        if (pName && m_vChannels[i] == pName)
            return static_cast<int>(i);
    return -1;
}

FbxString FbxAnimCurveNode::GetChannelName(int nChannel) const
{
    return nChannel >= 0 && nChannel < static_cast<int>(m_vChannels.size()) ? FbxString(m_vChannels[nChannel])
                                                                            : FbxString();
}

FbxProperty FbxAnimCurveNode::GetChannelProperty(int nChannel) const
{
    if (nChannel < 0 || nChannel >= static_cast<int>(m_vChannels.size()))
        return FbxProperty();
    return FindProperty(("d|" + m_vChannels[nChannel]).c_str());
}

double FbxAnimCurveNode::GetChannelValue(int nChannel) const { return GetChannelProperty(nChannel).Get<double>(); }

void FbxAnimCurveNode::SetChannelValue(int nChannel, double dValue) { GetChannelProperty(nChannel).Set(dValue); }

FbxAnimCurve* FbxAnimCurveNode::GetCurve(unsigned nChannel, unsigned nId) const
{
    return GetChannelProperty(static_cast<int>(nChannel)).GetSrcObject<FbxAnimCurve>(static_cast<int>(nId));
}

int FbxAnimCurveNode::GetCurveCount(unsigned nChannel) const
{
    return GetChannelProperty(static_cast<int>(nChannel)).GetSrcObjectCount<FbxAnimCurve>();
}

FbxAnimCurve* FbxAnimCurveNode::CreateCurve(const char*, unsigned nChannel)
{
    if (nChannel >= m_vChannels.size())
        return nullptr;
    FbxAnimCurve* pCurve = FbxAnimCurve::Create(GetFbxManager(), "");
    pCurve->m_dDefault = GetChannelValue(static_cast<int>(nChannel));
    ConnectToChannel(pCurve, nChannel);
    return pCurve;
}

bool FbxAnimCurveNode::ConnectToChannel(FbxAnimCurve* pCurve, unsigned nChannel)
{
    FbxProperty cProperty = GetChannelProperty(static_cast<int>(nChannel));
    return cProperty.IsValid() && cProperty.ConnectSrcObject(pCurve);
}

FbxAnimCurve::FbxAnimCurve(FbxManager& rManager, const char* pName) : FbxObject(rManager, pName) {}

int FbxAnimCurve::KeyAdd(FbxTime tTime, int* pLast)
{
    auto it = std::lower_bound(m_vKeys.begin(), m_vKeys.end(), tTime,
                               [](const FbxAnimCurveKey& k, const FbxTime& t) { return k.m_tTime < t; });
    if (it == m_vKeys.end() || it->m_tTime != tTime)
    {
        FbxAnimCurveKey cKey;
        cKey.m_tTime = tTime;
        cKey.m_fValue = Evaluate(tTime);
        it = m_vKeys.insert(it, cKey);
    }
    const int nIndex = static_cast<int>(it - m_vKeys.begin());
    if (pLast)
        *pLast = nIndex;
    return nIndex;
}

void FbxAnimCurve::KeySet(int nIndex, FbxTime tTime, float fValue, FbxAnimCurveDef::EInterpolationType e)
{
    if (nIndex < 0 || nIndex >= KeyGetCount())
        return;
    m_vKeys[nIndex] = {tTime, fValue, int(e)};
    std::stable_sort(m_vKeys.begin(), m_vKeys.end(),
                     [](const FbxAnimCurveKey& a, const FbxAnimCurveKey& b) { return a.m_tTime < b.m_tTime; });
}

void FbxAnimCurve::KeySetValue(int nIndex, float fValue)
{
    if (nIndex >= 0 && nIndex < KeyGetCount())
        m_vKeys[nIndex].m_fValue = fValue;
}

void FbxAnimCurve::KeySetInterpolation(int nIndex, FbxAnimCurveDef::EInterpolationType e)
{
    if (nIndex >= 0 && nIndex < KeyGetCount())
        m_vKeys[nIndex].m_nInterpolation = int(e);
}

float FbxAnimCurve::Evaluate(FbxTime tTime, int* pLast) const
{
    if (m_vKeys.empty())
        return static_cast<float>(m_dDefault);
    const auto it = std::upper_bound(m_vKeys.begin(), m_vKeys.end(), tTime,
                                     [](const FbxTime& t, const FbxAnimCurveKey& k) { return t < k.m_tTime; });
    if (pLast)
        *pLast = static_cast<int>(it - m_vKeys.begin());
    if (it == m_vKeys.begin())
        return m_vKeys.front().m_fValue;
    const FbxAnimCurveKey& rA = *(it - 1);
    if (it == m_vKeys.end() || rA.m_nInterpolation == FbxAnimCurveDef::eInterpolationConstant)
        return rA.m_fValue;
    const double dSpan = double(it->m_tTime.Get() - rA.m_tTime.Get());
    const double dT = dSpan > 0 ? double(tTime.Get() - rA.m_tTime.Get()) / dSpan : 0.0;
    return static_cast<float>(rA.m_fValue + (it->m_fValue - rA.m_fValue) * dT);
}

bool FbxAnimCurve::GetTimeInterval(FbxTimeSpan& span) const
{
    if (m_vKeys.empty())
        return false;
    span.Set(m_vKeys.front().m_tTime, m_vKeys.back().m_tTime);
    return true;
}

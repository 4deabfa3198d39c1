#include "platform/fbx/FbxProperty.h"

#include "platform/fbx/FbxAnimation.h"
#include "platform/fbx/FbxManager.h"

#include <algorithm>

FbxLongLong FbxProperty::Integer(const FbxPropertyRecord& r)
{
    switch (r.m_eType)
    {
    case eFbxDouble:
    case eFbxDouble2:
    case eFbxDouble3:
    case eFbxDouble4:
        return FbxClampToInteger<FbxLongLong>(r.m_aReal[0]);
    default:
        return r.m_nInteger;
    }
}

double FbxProperty::Real(const FbxPropertyRecord& r)
{
    switch (r.m_eType)
    {
    case eFbxBool:
    case eFbxInt:
    case eFbxEnum:
    case eFbxTime:
    case eFbxLongLong:
        return static_cast<double>(r.m_nInteger);
    default:
        return r.m_aReal[0];
    }
}

void FbxProperty::StoreInteger(FbxPropertyRecord& r, FbxLongLong n)
{
    r.m_nInteger = n;
    r.m_aReal[0] = static_cast<double>(n);
}

void FbxProperty::StoreReal(FbxPropertyRecord& r, double d)
{
    r.m_aReal[0] = d;
    r.m_nInteger = FbxClampToInteger<FbxLongLong>(d);
}

void FbxProperty::StoreReals(FbxPropertyRecord& r, const double* p, int nCount)
{
    for (int i = 0; i < 4; ++i)
        r.m_aReal[i] = i < nCount ? p[i] : 0.0;
}

bool FbxProperty::ConnectSrcObject(FbxObject* pObject)
{
    if (!m_pRecord || !pObject)
        return false;
    auto& v = m_pRecord->m_vSrcObjects;
    if (std::find(v.begin(), v.end(), pObject) != v.end())
        return false;
    v.push_back(pObject);
    pObject->m_vDstProperties.push_back(m_pRecord);
    return true;
}

bool FbxProperty::DisconnectSrcObject(FbxObject* pObject)
{
    if (!m_pRecord || !pObject)
        return false;
    auto& v = m_pRecord->m_vSrcObjects;
    const auto it = std::find(v.begin(), v.end(), pObject);
    if (it == v.end())
        return false;
    v.erase(it);
    auto& vBack = pObject->m_vDstProperties;
    vBack.erase(std::find(vBack.begin(), vBack.end(), m_pRecord));
    return true;
}

int FbxProperty::GetSrcObjectCount() const
{
    return m_pRecord ? static_cast<int>(m_pRecord->m_vSrcObjects.size()) : 0;
}

FbxObject* FbxProperty::GetSrcObject(int nIndex) const
{
    return m_pRecord && nIndex >= 0 && nIndex < GetSrcObjectCount() ? m_pRecord->m_vSrcObjects[nIndex] : nullptr;
}

FbxAnimCurveNode* FbxProperty::GetCurveNode(FbxAnimLayer* pLayer, bool bCreate)
{
    if (!m_pRecord || !pLayer)
        return nullptr;
    for (int i = 0; i < GetSrcObjectCount<FbxAnimCurveNode>(); ++i)
    {
        FbxAnimCurveNode* pNode = GetSrcObject<FbxAnimCurveNode>(i);
        if (pLayer->IsConnectedSrcObject(pNode))
            return pNode;
    }
    if (!bCreate)
        return nullptr;
    FbxAnimCurveNode* pNode = FbxAnimCurveNode::CreateTypedCurveNode(*this, pLayer);
    return pNode;
}

FbxAnimCurve* FbxProperty::GetCurve(FbxAnimLayer* pLayer, bool bCreate)
{
    return GetCurve(pLayer, nullptr, bCreate);
}

FbxAnimCurve* FbxProperty::GetCurve(FbxAnimLayer* pLayer, const char* pChannel, bool bCreate)
{
    FbxAnimCurveNode* pNode = GetCurveNode(pLayer, bCreate);
    if (!pNode)
        return nullptr;
    const int nChannel = pChannel ? pNode->GetChannelIndex(pChannel) : 0;
    if (nChannel < 0 || nChannel >= static_cast<int>(pNode->GetChannelsCount()))
        return nullptr;
    FbxAnimCurve* pCurve = pNode->GetCurve(nChannel);
    if (!pCurve && bCreate)
        pCurve = pNode->CreateCurve(pNode->GetName(), nChannel);
    return pCurve;
}

bool FbxProperty::IsAnimated(FbxAnimLayer* pLayer) const
{
    return const_cast<FbxProperty*>(this)->GetCurveNode(pLayer, false) != nullptr;
}

double FbxProperty::EvaluateDouble(FbxAnimLayer* pLayer, const FbxTime& tTime, int nChannel) const
{
    double dValue = m_pRecord ? (m_pRecord->m_eType >= eFbxDouble2 && m_pRecord->m_eType <= eFbxDouble4
                                     ? m_pRecord->m_aReal[nChannel & 3]
                                     : Real(*m_pRecord))
                              : 0.0;
    FbxAnimCurveNode* pNode = const_cast<FbxProperty*>(this)->GetCurveNode(pLayer, false);
    if (pNode && nChannel < static_cast<int>(pNode->GetChannelsCount()))
        if (FbxAnimCurve* pCurve = pNode->GetCurve(nChannel))
            if (pCurve->KeyGetCount() > 0)
                dValue = pCurve->Evaluate(tTime);
    return dValue;
}

#include "tests/generators/zone/ZoneTestPlant.h"

#include "ziz/properties/CSplineProperty.h"
#include "ziz/properties/ZizMultiProperty.h"
#include "ziz/properties/ZizProperty.h"

VERDELUNE_NODE_CLASS_TABLES_DEFINE(CZoneTestParent)

SZoneTestPlant::SZoneTestPlant() : m_cGenerator(&m_cModel, m_cModel.GetNodeTemplate("Zone"))
{
    TestSysApp::Get();
    const std::vector<SPropertyRec>& vRecs = m_cZone.GetPropertyRecs();
    for (size_t i = 0; i < vRecs.size(); ++i)
        m_cZone.m_aOffsetProperties[i].SetValue(vRecs[i].m_cDefaultValue);
    m_cZone.SetGenerator(&m_cGenerator);
    m_cParent.AddChild(&m_cZone, true);
    m_cParent.m_uiFlags.m_bValidPosition = true;
    m_cZone.SetRelativeStartPercent(0.0f);
    for (int nRecord : {CZoneNode::REC_MAX_DISTANCE, CZoneNode::REC_MIN_DISTANCE, CZoneNode::REC_LEVEL_OF_DETAIL})
        FlatProfile(nRecord, 1.0f);
}

SZoneTestPlant::~SZoneTestPlant()
{
    for (CNode* pChild : m_cZone.GetNodeChildren())
        m_cZone.RemoveChild(pChild, true);
    m_cParent.RemoveChild(&m_cZone, true);
    m_cZone.SetGenerator(nullptr);
}

void SZoneTestPlant::Set(int nRecord, float fValue)
{
    ZizVariant cValue;
    cValue = fValue;
    m_cZone.m_aOffsetProperties[nRecord].SetValue(cValue);
}

void SZoneTestPlant::SetBool(int nRecord, bool bOn)
{
    ZizVariant cValue;
    cValue = bOn;
    m_cZone.m_aOffsetProperties[nRecord].SetValue(cValue);
}

void SZoneTestPlant::FlatProfile(int nRecord, float fValue)
{
    ZizBezierSpline* pCurve = m_cGenerator.GetProfileCurveForDerivedProperty(static_cast<unsigned int>(nRecord));
    ASSERT_NE(pCurve, nullptr);
    *pCurve = ZizBezierSpline::Curve(fValue, 0.3f, fValue, 0.3f);
}

int SZoneTestPlant::AddMesh(const std::vector<std::vector<SMeshCorner>>& vLevels, float fOrigScale)
{
    // Asset ids are chosen here: the library answers the new record's position.
    const int nId = 100 + m_nAssets++;
    Assets().MakeNewMesh("zone mesh " + std::to_string(nId), nId);
    SMeshInfo* pMesh = Assets().GetMesh(static_cast<unsigned int>(nId));
    EXPECT_NE(pMesh, nullptr);
    for (size_t k = 0; k < vLevels.size() && k < 3; ++k)
    {
        SMeshInfo::SLod& sLod = pMesh->m_vLods[k];
        sLod.m_fOrigScale = fOrigScale;
        for (const SMeshCorner& sCorner : vLevels[k])
        {
            SMeshAssetVertex v;
            v.m_vecPosition = sCorner.m_vecPosition;
            v.m_vecNormal = sCorner.m_vecNormal;
            v.m_vecBinormal = ZizVec3(0.0f, 1.0f, 0.0f);
            v.m_vecTangent = ZizVec3(1.0f, 0.0f, 0.0f);
            v.m_vecTexCoords = sCorner.m_vecUv;
            v.m_vecTexCoords2 = sCorner.m_vecUv * 0.5f;
            sLod.m_vIndices.push_back(static_cast<uint32_t>(sLod.m_vVertices.size()));
            sLod.m_vVertices.push_back(v);
        }
    }
    ZizVariant cId;
    cId = nId;
    m_cZone.SetAltGeneratorValue(0, cId);
    return nId;
}

CAssets::SMask* SZoneTestPlant::AddMask(int& nId)
{
    nId = 100 + m_nAssets++;
    Assets().MakeNewMask("zone mask " + std::to_string(nId), nId);
    return Assets().GetMask(static_cast<unsigned int>(nId));
}

void SZoneTestPlant::UseMasks(const std::vector<int>& vIds)
{
    ZizMultiProperty* pMasks = m_cGenerator.m_pMasks;
    ASSERT_NE(pMasks, nullptr);
    for (int nId : vIds)
    {
        pMasks->AddPropertyGroup();
        for (ZizProperty* pChild : pMasks->GetPropertiesInGroup(pMasks->GetNumGroups() - 1))
            pChild->SetAsInt(nId);
    }
}

std::vector<SMeshCorner> TwoTriangles()
{
    return {{ZizVec3(0.0f, 0.0f, 0.0f), ZizVec3(0.0f, 0.0f, 1.0f), ZizVec2(0.0f, 0.0f)},
            {ZizVec3(1.0f, 0.0f, 0.0f), ZizVec3(0.0f, 0.0f, 1.0f), ZizVec2(1.0f, 0.0f)},
            {ZizVec3(1.0f, 1.0f, 0.0f), ZizVec3(0.0f, 0.0f, 1.0f), ZizVec2(1.0f, 1.0f)},
            {ZizVec3(0.0f, 0.0f, 0.0f), ZizVec3(0.0f, 0.0f, 1.0f), ZizVec2(0.0f, 0.0f)},
            {ZizVec3(1.0f, 1.0f, 0.0f), ZizVec3(0.0f, 0.0f, 1.0f), ZizVec2(1.0f, 1.0f)},
            {ZizVec3(0.0f, 1.0f, 0.0f), ZizVec3(0.0f, 0.0f, 1.0f), ZizVec2(0.0f, 1.0f)}};
}

std::vector<SMeshCorner> Tent()
{
    std::vector<SMeshCorner> v = TwoTriangles();
    v.push_back({ZizVec3(2.0f, 0.0f, 0.0f), ZizVec3(1.0f, 0.0f, 0.0f), ZizVec2(2.2f, 2.2f)});
    v.push_back({ZizVec3(2.0f, 1.0f, 0.0f), ZizVec3(1.0f, 0.0f, 0.0f), ZizVec2(2.3f, 2.2f)});
    v.push_back({ZizVec3(2.0f, 0.0f, 1.0f), ZizVec3(1.0f, 0.0f, 0.0f), ZizVec2(2.2f, 2.3f)});
    return v;
}

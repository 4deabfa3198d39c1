#include "model/tree/CTreeModel.h"

#include "generators/root/CStartNode.h"
#include "model/generation/CGenerator.h"
#include "model/generation/CLink.h"
#include "model/generation/CObjectManager.h"
#include "model/node/CNode.h"
#include "scene/CAxis.h"
#include "scene/CCollisionObject.h"
#include "scene/CFan.h"
#include "scene/ZizLight.h"
#include "scene/forces/CForceObject.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/properties/CSplineProperty.h"

#include <algorithm>

std::vector<std::string> CTreeModel::m_vBlendMaskNames;
std::vector<std::string> CTreeModel::m_vBlendMaskFilenames;

namespace
{

// The draw-flag bit of each render stage, in stage order; stages 1, 20 and 21 draw in the second pass.
constexpr unsigned int c_auiStageVisibilityFlags[CTreeModel::c_nNumRenderStages] = {
    4, 4, 4, 4, 4, 4, 8, 1, 2, 1, 2, 16, 128, 256, 32, 512, 512, 512, 4096, 2, 1024, 4};

// A timeline curve owned by the model: only its profile is used, and it starts as the preset.
CSplineProperty* NewTimelineCurve(const std::string& strName, CTreeModel* pModel, ZizBezierSpline::EPreset ePreset)
{
    auto* pCurve = new CSplineProperty(strName, pModel);
    pCurve->m_bProfileCurve = true;
    pCurve->m_bParentCurve = false;
    pCurve->MarkAsDirty();
    pCurve->AllocateProfileSpline();
    pCurve->GetProfileSpline()->SelectPreset(ePreset);
    return pCurve;
}

} // namespace

CTreeModel::CTreeModel()
{
    SetName("Tree Model");
    m_pGrowthCurve = NewTimelineCurve("Growth", this, ZizBezierSpline::PRESET_LINEAR_GROWTH);
    m_sTimelineData.m_pGrowthCurve = m_pGrowthCurve;
    m_pWindStrengthCurve = NewTimelineCurve("Wind Strength", this, ZizBezierSpline::PRESET_MAX);
    m_sTimelineData.m_pWindCurve = m_pWindStrengthCurve;
    BuildDefaultGeometry();
    BuildNodeTemplateVector();
    AddStartNodeAndGenerator();
    m_uiDrawFlags = c_uiDefaultDrawFlags;
    m_pLight = new ZizLight;
    m_pFan = new CFan(this);
    m_pAxis = new CAxis(this);
    for (int i = 0; i < c_nNumRenderStages; ++i)
    {
        m_asRenderStages[i].m_uiVisibilityFlag = c_auiStageVisibilityFlags[i];
        m_asRenderStages[i].m_nDrawPass = (i == 1 || i == 20 || i == 21) ? 1 : 0;
    }
    InitBlendMasks();
}

CTreeModel::~CTreeModel()
{
    // The collision pass reads the generators and nodes that the steps below free.
    StopCollisionThread();
    delete m_pLight;
    m_pLight = nullptr;
    delete m_pFan;
    m_pFan = nullptr;
    delete m_pAxis;
    m_pAxis = nullptr;
    Clear(true, true);
    // The remaining members may release GPU resources; without a host (batch tools) there is no
    // window context to make current.
    if (ZizSysApp::m_pZizSysApp != nullptr)
        ZizSysApp::m_pZizSysApp->MakeActiveWindowGlContextCurrent();
    delete m_pGrowthCurve;
    delete m_pWindStrengthCurve;
    m_pGrowthCurve = m_pWindStrengthCurve = nullptr;
    m_sTimelineData.m_pGrowthCurve = m_sTimelineData.m_pWindCurve = nullptr;
}

ZIZ_GUID CTreeModel::GetClassID() const
{
    return ZIZ_GUID{{0x849E89E6u, 0x4914EE35u, 0x2D9055A5u, 0x913948E4u}};
}

void CTreeModel::ClearStaticMembers()
{
    std::vector<std::string>().swap(m_vBlendMaskNames);
    std::vector<std::string>().swap(m_vBlendMaskFilenames);
}

std::string CTreeModel::GetUserData() const
{
    const auto* pStart = dynamic_cast<const CStartNode*>(m_pStartNode);
    return pStart ? pStart->GetUserData() : std::string();
}

bool CTreeModel::EmbedGeometry() const
{
    if (!m_pStartNode)
        return false;
    const auto& mapRecords = m_pStartNode->GetPropertyRecIndexMap();
    const auto it = mapRecords.find("File:Embed geometry");
    if (it != mapRecords.end() && m_pStartNode->m_pOffsetProperties)
    {
        const int nEdit = m_pStartNode->m_pOffsetProperties[it->second].GetNodeEditIndex();
        // A node edit overrides the generator: 1 means on, any other edit value off.
        if (nEdit >= 0 && nEdit < static_cast<int>(m_pStartNode->m_vNodeEdits.size()))
            return m_pStartNode->m_vNodeEdits[static_cast<size_t>(nEdit)].m_Value.AsInt() == 1;
    }
    CGenerator* pGenerator = m_pStartNode->GetGenerator();
    ZizProperty* pProperty = pGenerator ? pGenerator->GetProperty("File:Embed geometry") : nullptr;
    return pProperty && pProperty->GetAsBool();
}

namespace
{

template <class T> bool Erase(std::vector<T*>& v, const T* p)
{
    const auto it = std::find(v.begin(), v.end(), p);
    if (it == v.end())
        return false;
    v.erase(it);
    return true;
}

} // namespace

void CTreeModel::Clear(bool bGenerators, bool bTemplates)
{
    if (bGenerators)
    {
        for (CGenerator* pGenerator : m_vGenerators)
            pGenerator->DeleteGeneratedNodesFast();
        while (!m_vLinks.empty())
        {
            CLink* pLink = m_vLinks.front();
            pLink->OnDelete();
            Erase(m_vLinks, pLink);
            delete pLink;
        }
        while (!m_vGenerators.empty())
        {
            CGenerator* pGenerator = m_vGenerators.front();
            pGenerator->m_bReleaseReferencesOnDelete = false;
            pGenerator->OnDelete();
            Erase(m_vGenerators, pGenerator);
            delete pGenerator;
        }
        for (CForceObject*& pForce : m_vForces)
        {
            delete pForce;
            pForce = nullptr;
        }
        for (CCollisionObject*& pObject : m_vCollisionObjects)
        {
            delete pObject;
            pObject = nullptr;
        }
        m_vLinks.clear();
        m_vCollisionObjects.clear();
        m_vGenerators.clear();
        m_vActiveGenerators.clear();
        m_vForces.clear();
    }
    if (bTemplates)
    {
        for (CNode*& pTemplate : m_vNodeTemplates)
        {
            pTemplate->OnDelete();
            delete pTemplate;
            pTemplate = nullptr;
        }
        m_vNodeTemplates.clear();
    }
    m_pStartNode = nullptr;
}

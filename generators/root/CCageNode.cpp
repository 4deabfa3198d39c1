#include "ziz/gl/ZizOpenGL.h"

#include "generators/root/CCageNode.h"
#include "generators/root/GeneratorIcon.h"

#include "generators/NodeKindGuid.h"
#include "model/generation/CGenerator.h"
#include "model/node/COffsetProperty.h"
#include "model/skin/CSkin.h"
#include "model/tree/CTreeModel.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/gl/ZizTexture.h"
#include "ziz/properties/CSplineProperty.h"
#include "ziz/properties/ZizProperty.h"

#include <algorithm>
#include <cfloat>
#include <mutex>

VERDELUNE_NODE_CLASS_TABLES_DEFINE(CCageNode)

namespace
{

// Templates of several models may be built at once; the first builds the tables, the others wait.
std::mutex g_mutexBuild;

void FillSubDRecords(std::vector<SPropertyRec>& vRecs)
{
    SPropertyRec& sLevel = vRecs[0];
    sLevel = SPropertyRec();
    sLevel.m_strName = "Subdivision:Level";
    sLevel.m_eType = ZIZ_INT;
    sLevel.m_cDefaultValue = 0;
    sLevel.m_fMin = 0.0f;
    sLevel.m_fMax = 12.0f;
    SPropertyRec& sRelax = vRecs[1];
    sRelax = SPropertyRec();
    sRelax.m_strName = "Subdivision:Relax";
    sRelax.m_cDefaultValue = 0.25f;
    sRelax.m_cDefaultVariance = 0.0f;
    sRelax.m_fMin = 0.0f;
    sRelax.m_fMax = 1.0f;
    sRelax.m_bCurve = true;
    sRelax.m_bCurveValue = true;
    sRelax.m_bShowVariance = false;
    sRelax.m_bProfileCurve = true;
    sRelax.m_eProfilePreset = ZizBezierSpline::PRESET_LINEAR_GROWTH;
    for (SPropertyRec& sRec : vRecs)
    {
        sRec.m_bDirtiesFrame = true;
        sRec.m_bDirtiesSkin = true;
    }
}

} // namespace

CCageNode::CCageNode() : m_vRandom(1)
{
    // The base owns the per-node values and releases them with the node.
    m_pOffsetProperties = new COffsetProperty[c_nNumPropertyRecs];
}

CCageNode::~CCageNode() = default;

ZIZ_GUID CCageNode::GetClassID() const
{
    return MakeNodeKindGuid(0x48aea286a63cc6a5ull, 0x0fb3b8e2120bfd9eull);
}

ZIZ_GUID CCageNode::GetGeneratorGuid() const
{
    return MakeNodeKindGuid(0x43aaae3103612fe7ull, 0xc3eb17b7365687b8ull);
}

std::vector<CNode*> CCageNode::CloneMultiple(unsigned int uiCount)
{
    return NewNodes<CCageNode>(uiCount);
}

void CCageNode::BuildPropertyRecs()
{
    std::lock_guard<std::mutex> cLock(g_mutexBuild);
    if (!m_vPropertyRecs.empty())
        return;
    m_vSeedNames = {"Random Seeds:Cage"};
    m_vPropertyRecs.resize(c_nNumPropertyRecs);
    FillSubDRecords(m_vPropertyRecs);
    m_uiNumPropertyRecs = static_cast<unsigned int>(m_vPropertyRecs.size());
    RebuildPropertyRecIndices(m_vPropertyRecs, m_mapPropertyRecIndices);
    BuildPropertyOrder(GetName());
}

bool CCageNode::BuildPropertyOrder(const std::string& strNodeName)
{
    m_vPropertyOrder.assign(m_uiNumPropertyRecs, 0);
    for (unsigned int i = 0; i < m_uiNumPropertyRecs && i < 2; ++i)
        m_vPropertyOrder[i] = static_cast<int>(i);
    if (m_uiNumPropertyRecs != c_nNumPropertyRecs)
    {
        // A table that disagrees with its order is a build fault; it is reported, and the tests of
        // the tables catch it, rather than ending the program under the user.
        ZizPrintToConsole("<alert>[INTERNAL ERROR - %s]CageNode template does not have matching property order and "
                          "property record vectors.\n",
                          strNodeName.c_str());
        return false;
    }
    COffsetProperty::AssignNodePropertyIndices(m_vPropertyRecs, m_vPropertyOrder);
    return true;
}

void CCageNode::ClearStaticMembers()
{
    std::lock_guard<std::mutex> cLock(g_mutexBuild);
    std::vector<SPropertyRec>().swap(m_vPropertyRecs);
    std::vector<int>().swap(m_vPropertyOrder);
    std::vector<std::string>().swap(m_vSeedNames);
    m_mapPropertyRecIndices.clear();
    m_uiNumPropertyRecs = 0;
}

void CCageNode::Calculate()
{
    if (m_uiFlags.m_bAddingProperties)
        return;
    CNode::Calculate();
    if (!m_uiFlags.m_bHasProperties || m_nFirstRecordProperty < 0)
        return;
    for (int i = 0; i < c_nNumPropertyRecs; ++i)
    {
        ZizProperty* pProperty = GetNodeEditProperty(i);
        if (pProperty != nullptr && pProperty->HasChanged())
        {
            MarkFrameAsDirty();
            if (CTreeModel* pModel = GetTreeModel())
                pModel->NeedsCompute();
            break;
        }
    }
}

bool CCageNode::IsPropertyVisible(ZizProperty* pProperty) const
{
    if (pProperty == nullptr)
        return false;
    const std::string strName = pProperty->GetName();
    return strName.find("Forces:") == std::string::npos && strName != "Common:Number of children";
}

bool CCageNode::IsGeneratorPropertyVisible(ZizProperty* pProperty) const
{
    return pProperty != nullptr && pProperty->GetName().find("Forces:") == std::string::npos;
}

bool CCageNode::Load(ZizXMLInterface* pXml)
{
    const bool bLoaded = CNode::Load(pXml);
    MarkFrameAsDirty();
    return bLoaded;
}

bool CCageNode::IsValid(bool bCheckAncestors) const
{
    if (!m_uiFlags.m_bValidPosition || m_uiFlags.m_bPruned || m_uiFlags.m_bDeleted || IsHidden())
        return false;
    if (m_pGenerator != nullptr && m_pGenerator->IsHidden())
        return false;
    return !bCheckAncestors || HasValidAncestors();
}

void CCageNode::ReportCollectionsContributedTo(std::set<int>& setIds)
{
    CNode::ReportCollectionsContributedTo(setIds);
}

void CCageNode::ComputeFrame()
{
    m_uiFlags.m_bValidPosition = false;
    DestroyCage();
    if (GetNodeParent() != nullptr && FetchStartData(nullptr, nullptr))
        m_uiFlags.m_bValidPosition = true;
}

void CCageNode::ComputeSubD()
{
    if (m_bNeedsBuild)
        OpenSubDivBuild(false);
}

bool CCageNode::ComputeAnchorPoint(float fPercent, float fAngle, int nAnchor, ZizVec3& vecPosition,
                                   ZizMatrix3& matFrame, ZizMatrix3& matAnchor, float& fRadius, float& fDistance,
                                   SWeldHints* pHints, unsigned int uiSeed, CGenerator* pGenerator, bool bFlag)
{
    if (!m_uiFlags.m_bValidPosition)
        return false;
    if (CNode* pParent = GetNodeParent())
        return pParent->ComputeAnchorPoint(fPercent, fAngle, nAnchor, vecPosition, matFrame, matAnchor, fRadius,
                                           fDistance, pHints, uiSeed, pGenerator, bFlag);
    vecPosition = m_vecStartPos;
    matFrame = m_matStart;
    matAnchor = m_matStart;
    fRadius = m_fParentRadiusAtStart;
    fDistance = m_fStartDistance;
    return true;
}

void CCageNode::AppendContributingNode(CNode* pNode)
{
    // Contributors register from the worker threads of the subdivision stage.
#pragma omp critical(AppendContributingNode)
    {
        if (pNode != nullptr && pNode->IsSubDivNode())
        {
            m_vNodeData.emplace_back();
            m_vNodeData.back().m_pNode = pNode;
        }
    }
}

void CCageNode::DestroyCage()
{
    m_uiFlags.m_bHasSkin = false;
    m_vQuadNodes.clear();
    m_vNodeData.clear();
    m_vCageVertices.clear();
    m_vCageQuads.clear();
    m_vQuadFaces.clear();
    m_bNeedsBuild = true;
}

void CCageNode::ClearContributingNodes()
{
    for (SNodeData& sData : m_vNodeData)
    {
        for (int nSkin = 0; nSkin < 2; ++nSkin)
        {
            sData.m_avVertices[nSkin].clear();
            sData.m_avIndices[nSkin].clear();
            if (CSkin* pSkin = sData.m_pNode ? sData.m_pNode->GetSubDivSkin(nSkin) : nullptr)
            {
                pSkin->m_uiNumVertices = 0;
                pSkin->m_uiNumIndices = 0;
                pSkin->m_uiNumQuadIndices = 0;
            }
        }
    }
}

int CCageNode::GetCageLevel() const
{
    int nLevel = m_pOffsetProperties ? m_pOffsetProperties[0].GetAsInt(m_vNodeEdits) : 0;
    if (m_nLevelPropertyIndex != 0)
    {
        ZizProperty* pLevel =
            m_pGenerator ? m_pGenerator->GetDerivedProperty(static_cast<unsigned int>(m_nLevelPropertyIndex)) : nullptr;
        nLevel = pLevel ? pLevel->GetAsInt() : 0;
    }
    // While the user drags a value the cage shows unrefined, so the drag stays interactive.
    const CTreeModel* pModel = GetTreeModel();
    if (pModel && pModel->m_sDegradation.m_bDegraded && ZizSysApp::m_pZizSysApp &&
        ZizSysApp::m_pZizSysApp->IsUserCausingComputes())
        nLevel = 0;
    return std::max(nLevel, 0);
}

float CCageNode::GetCageRelax() const
{
    if (m_nRelaxPropertyIndex != 1)
    {
        ZizProperty* pRelax =
            m_pGenerator ? m_pGenerator->GetDerivedProperty(static_cast<unsigned int>(m_nRelaxPropertyIndex)) : nullptr;
        return pRelax && pRelax->IsSplineProperty() ? static_cast<CSplineProperty*>(pRelax)->m_fValue : 0.0f;
    }
    return m_pOffsetProperties ? m_pOffsetProperties[1].GetAsFloat(m_vNodeEdits) : 0.25f;
}

ZizVec4 CCageNode::QuadColor(const CNode* pContributor)
{
    const bool bTrouble = pContributor != nullptr && pContributor->IsTroubleMaker();
    const CGenerator* pGenerator = pContributor ? pContributor->GetGenerator() : nullptr;
    const bool bSelected =
        pContributor != nullptr && (pContributor->IsSelected() || (pGenerator && pGenerator->IsSelected()));
    if (bSelected)
        return bTrouble ? ZizVec4(1.0f, 1.0f, 0.0f, 1.0f) : ZizVec4(0.0f, 1.0f, 1.0f, 1.0f);
    return bTrouble ? ZizVec4(1.0f, 0.0f, 0.0f, 1.0f) : ZizVec4(0.9f, 1.0f, 1.0f, 1.0f);
}

void CCageNode::DrawImmediateModeExtras(bool bSelected, int nLevel, EHintFlags eHints,
                                        const ZizCameraDescription* pCamera)
{
    if (m_uiFlags.m_bPruned || m_uiFlags.m_bDeleted)
        return;
    const bool bVisible = !IsHidden() && !(m_pGenerator && m_pGenerator->IsHidden());
    if (bVisible && (IsSelected() || (m_pGenerator && m_pGenerator->IsSelected())) && !m_vCageQuads.empty())
    {
        glPushAttrib(GL_ENABLE_BIT | GL_POLYGON_BIT | GL_LINE_BIT | GL_POINT_BIT | GL_CURRENT_BIT);
        glDisable(GL_LIGHTING);
        glLineWidth(2.0f);
        glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
        glEnable(GL_POLYGON_OFFSET_LINE);
        glPolygonOffset(0.0f, -5.0f);
        glBegin(GL_QUADS);
        for (size_t q = 0; q < m_vQuadNodes.size(); ++q)
        {
            const unsigned int uiNode = m_vQuadNodes[q];
            const ZizVec4 vecColor = QuadColor(uiNode < m_vNodeData.size() ? m_vNodeData[uiNode].m_pNode : nullptr);
            glColor4f(vecColor.x, vecColor.y, vecColor.z, vecColor.w);
            for (int c = 0; c < 4; ++c)
            {
                const COSDVertex& v = m_vCageVertices[static_cast<size_t>(m_vCageQuads[4 * q + c])];
                glVertex3f(v.x, v.y, v.z);
            }
        }
        glEnd();
        if (m_bShowProblem)
        {
            glPointSize(12.0f);
            glColor4f(1.0f, 0.0f, 0.0f, 1.0f);
            glBegin(GL_POINTS);
            glVertex3f(m_vecProblemPosition.x, m_vecProblemPosition.y, m_vecProblemPosition.z);
            glEnd();
        }
        glPopAttrib();
    }
    if (bSelected)
        CNode::DrawImmediateModeExtras(true, nLevel, eHints, pCamera);
}

void CCageNode::BindGeneratorIconTexture(const std::vector<ZizProperty*>&)
{
    static ZizTexture texIcon;
    BindGeneratorIcon(texIcon, "generator_cage.tga");
}

#include "generators/root/CCageNode.h"

#include "model/generation/CGenerator.h"
#include "model/node/COffsetProperty.h"
#include "model/skin/CSkin.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/curves/ZizBezierSpline.h"

#include <algorithm>
#include <set>
#include <utility>

namespace
{

constexpr int c_nRelaxPasses = 10;

enum ECageMessage : int
{
    MESSAGE_MISSING_VERTEX = 88,
    MESSAGE_SELF_EDGE = 89,
    MESSAGE_NON_MANIFOLD_EDGE = 90,
    MESSAGE_REPEATED_EDGE = 91,
    MESSAGE_REVERTING_TO_CAGE = 92
};

ZizVec3 CornerVector(const float* pCorner, int nFirst)
{
    return ZizVec3(pCorner[nFirst], pCorner[nFirst + 1], pCorner[nFirst + 2]);
}

void MoveVertex(COSDVertex& v, const ZizVec3& vecBy)
{
    v.x += vecBy.x;
    v.y += vecBy.y;
    v.z += vecBy.z;
}

ZizVec3 Position(const COSDVertex& v)
{
    return ZizVec3(v.x, v.y, v.z);
}

} // namespace

float CCageNode::AddCageFace(CVertexMap& mapVertices, const SFace& sFace, unsigned int uiNode,
                             std::vector<SMergeAccumulator>* pAccumulators)
{
    float fLargestWeight = 0.0f;
    for (const float* pCorner : sFace.m_aafCorners)
    {
        const COSDVertex sPosition{pCorner[0], pCorner[1], pCorner[2]};
        const ZizVec3 vecAfter = CornerVector(pCorner, 9);
        const ZizVec3 vecBefore = CornerVector(pCorner, 12);
        const bool bHasBefore = vecBefore.x != 0.0f || vecBefore.y != 0.0f || vecBefore.z != 0.0f;
        const float fWeight = pCorner[15];
        const auto [it, bNew] = mapVertices.emplace(sPosition, static_cast<int>(m_vCageVertices.size()));
        if (bNew)
        {
            m_vCageVertices.push_back(sPosition);
            if (pAccumulators)
            {
                SMergeAccumulator s;
                s.m_vecAfterSum = vecAfter;
                s.m_nAfterCount = 1;
                s.m_vecBeforeSum = bHasBefore ? vecBefore : ZizVec3();
                s.m_nBeforeCount = bHasBefore ? 1 : 0;
                s.m_fWeight = fWeight;
                pAccumulators->push_back(s);
            }
            fLargestWeight = std::max(fLargestWeight, fWeight);
        }
        else if (pAccumulators)
        {
            SMergeAccumulator& s = (*pAccumulators)[static_cast<size_t>(it->second)];
            s.m_vecAfterSum += vecAfter;
            ++s.m_nAfterCount;
            if (bHasBefore)
            {
                s.m_vecBeforeSum += vecBefore;
                ++s.m_nBeforeCount;
            }
            s.m_fWeight = std::min(s.m_fWeight, fWeight);
        }
        m_vCageQuads.push_back(it->second);
    }
    m_vQuadNodes.push_back(uiNode);
    m_vQuadFaces.push_back(&sFace);
    return fLargestWeight;
}

void CCageNode::GatherCageQuads(const std::vector<const SFace*>& vFaces)
{
    std::map<const CNode*, unsigned int> mapContributors;
    for (size_t i = 0; i < m_vNodeData.size(); ++i)
        mapContributors.emplace(m_vNodeData[i].m_pNode, static_cast<unsigned int>(i));
    CVertexMap mapVertices;
    for (size_t v = 0; v < m_vCageVertices.size(); ++v)
        mapVertices.emplace(m_vCageVertices[v], static_cast<int>(v));
    for (const SFace* pFace : vFaces)
    {
        if (pFace == nullptr || !pFace->m_bActive)
            continue;
        const auto it = mapContributors.find(pFace->m_pOwner);
        if (it != mapContributors.end())
            AddCageFace(mapVertices, *pFace, it->second, nullptr);
    }
}

float CCageNode::MergeContributorFaces(std::vector<SMergeAccumulator>& vAccumulators)
{
    CVertexMap mapVertices;
    float fLargestWeight = 0.0f;
    for (size_t i = 0; i < m_vNodeData.size(); ++i)
    {
        std::vector<SFace>* pFaces = m_vNodeData[i].m_pNode ? m_vNodeData[i].m_pNode->GetFaces() : nullptr;
        if (pFaces == nullptr)
            continue;
        for (const SFace& sFace : *pFaces)
            if (sFace.m_bActive)
                fLargestWeight = std::max(
                    fLargestWeight, AddCageFace(mapVertices, sFace, static_cast<unsigned int>(i), &vAccumulators));
    }
    return fLargestWeight;
}

float CCageNode::RelaxCurveValue(float fWeight)
{
    if (m_pGenerator == nullptr)
        return fWeight;
    if (m_nRelaxPropertyIndex == 1)
    {
        ZizBezierSpline* pCurve = m_pGenerator->GetProfileCurveForDerivedProperty(1);
        if (pCurve == nullptr || m_pOffsetProperties == nullptr)
            return fWeight;
        return m_pOffsetProperties[1].EvaluateProfile(fWeight, pCurve, m_vNodeEdits);
    }
    ZizBezierSpline* pCurve =
        m_pGenerator->GetProfileCurveForDerivedProperty(static_cast<unsigned int>(m_nRelaxPropertyIndex));
    return pCurve ? pCurve->Evaluate(fWeight) : fWeight;
}

void CCageNode::RelaxCage(std::vector<SMergeAccumulator>& vAccumulators, float fLargestWeight)
{
    const int nVertices = static_cast<int>(m_vCageVertices.size());
    if (fLargestWeight > 0.0f)
        for (SMergeAccumulator& s : vAccumulators)
            s.m_fWeight = RelaxCurveValue(s.m_fWeight / fLargestWeight);
    const float fAmount = GetCageRelax();
    if (fAmount <= 0.0f)
        return;
    std::vector<std::set<int>> vNeighbours(static_cast<size_t>(nVertices));
    for (size_t q = 0; q + 3 < m_vCageQuads.size(); q += 4)
        for (int c = 0; c < 4; ++c)
        {
            std::set<int>& setNeighbours = vNeighbours[static_cast<size_t>(m_vCageQuads[q + c])];
            setNeighbours.insert(m_vCageQuads[q + (c + 1) % 4]);
            setNeighbours.insert(m_vCageQuads[q + (c + 3) % 4]);
        }
    std::vector<ZizVec3> vSmoothed(static_cast<size_t>(nVertices));
    for (int nPass = 0; nPass < c_nRelaxPasses; ++nPass)
    {
#pragma omp parallel for schedule(static)
        for (int v = 0; v < nVertices; ++v)
        {
            const std::set<int>& setNeighbours = vNeighbours[static_cast<size_t>(v)];
            ZizVec3 vecSum;
            for (int n : setNeighbours)
                vecSum += Position(m_vCageVertices[static_cast<size_t>(n)]);
            vSmoothed[static_cast<size_t>(v)] = setNeighbours.empty()
                                                    ? Position(m_vCageVertices[static_cast<size_t>(v)])
                                                    : vecSum / static_cast<float>(setNeighbours.size());
        }
#pragma omp parallel for schedule(static)
        for (int v = 0; v < nVertices; ++v)
        {
            COSDVertex& sVertex = m_vCageVertices[static_cast<size_t>(v)];
            const float fScale = vAccumulators[static_cast<size_t>(v)].m_fWeight * fAmount;
            MoveVertex(sVertex, (vSmoothed[static_cast<size_t>(v)] - Position(sVertex)) * fScale);
        }
    }
}

bool CCageNode::CheckCageTopology()
{
    // Directed edges of the quads accepted so far; a quad that fails is left out of the mesh.
    std::set<std::pair<int, int>> setEdges;
    const int nVertices = static_cast<int>(m_vCageVertices.size());
    bool bAnyFailed = false;
    for (size_t q = 0; q + 3 < m_vCageQuads.size(); q += 4)
    {
        bool bFailed = false;
        for (int k = 0; k < 4; ++k)
        {
            const int a = m_vCageQuads[q + k];
            const int b = m_vCageQuads[q + (k + 1) % 4];
            if (a < 0 || b < 0 || a >= nVertices || b >= nVertices)
            {
                ReportNewMessage(static_cast<EMessage>(MESSAGE_MISSING_VERTEX));
                bFailed = true;
                continue;
            }
            if (a == b)
            {
                ReportNewMessage(static_cast<EMessage>(MESSAGE_SELF_EDGE));
                m_vecProblemPosition = Position(m_vCageVertices[static_cast<size_t>(a)]);
                bFailed = true;
            }
            const bool bForward = setEdges.count({a, b}) != 0;
            if (setEdges.count({b, a}) != 0 && bForward)
            {
                ReportNewMessage(static_cast<EMessage>(MESSAGE_NON_MANIFOLD_EDGE));
                bFailed = true;
            }
            if (bForward)
            {
                ReportNewMessage(static_cast<EMessage>(MESSAGE_REPEATED_EDGE));
                bFailed = true;
            }
        }
        // Each quad is judged on its own edges: only the quads that fail are flagged.
        if (bFailed)
        {
            const size_t uiQuad = q / 4;
            if (CNode* pNode = m_vNodeData[m_vQuadNodes[uiQuad]].m_pNode)
                pNode->FlagAsTroubleMaker();
            m_nProblemQuad = static_cast<int>(q);
            bAnyFailed = true;
            continue;
        }
        for (int k = 0; k < 4; ++k)
            setEdges.insert({m_vCageQuads[q + k], m_vCageQuads[q + (k + 1) % 4]});
    }
    return !bAnyFailed;
}

int CCageNode::CapLevelToBudget(int nLevel, size_t uiCageQuads)
{
    int nCapped = nLevel;
    while (nCapped > 0 && static_cast<unsigned long long>(uiCageQuads) << (2 * nCapped) > c_ullMaxRefinedQuads)
        --nCapped;
    if (nCapped < nLevel)
        ZizPrintToConsole("<warning>Subdivision level %d lowered to %d: the refined surface of %d cage quads would "
                          "not fit in memory.\n",
                          nLevel, nCapped, static_cast<int>(uiCageQuads));
    return nCapped;
}

void CCageNode::OpenSubDivBuild(bool bForCollections)
{
    m_bShowProblem = false;
    if (m_vNodeData.empty())
        return;
    m_bNeedsBuild = false;
    m_nProblemQuad = -1;
    int nLevel = GetCageLevel();
    m_pRefinement.reset();
    m_vCageQuads.clear();
    m_vCageVertices.clear();
    m_vQuadNodes.clear();
    m_vQuadFaces.clear();

    std::vector<SMergeAccumulator> vAccumulators;
    const float fLargestWeight = MergeContributorFaces(vAccumulators);
    const int nVertices = static_cast<int>(m_vCageVertices.size());
#pragma omp parallel for schedule(static)
    for (int v = 0; v < nVertices; ++v)
    {
        const SMergeAccumulator& s = vAccumulators[static_cast<size_t>(v)];
        if (s.m_nBeforeCount > 0)
            MoveVertex(m_vCageVertices[static_cast<size_t>(v)],
                       s.m_vecBeforeSum / static_cast<float>(s.m_nBeforeCount));
    }
    RelaxCage(vAccumulators, fLargestWeight);
#pragma omp parallel for schedule(static)
    for (int v = 0; v < nVertices; ++v)
    {
        const SMergeAccumulator& s = vAccumulators[static_cast<size_t>(v)];
        MoveVertex(m_vCageVertices[static_cast<size_t>(v)], s.m_vecAfterSum / static_cast<float>(s.m_nAfterCount));
    }
    if (bForCollections)
        return;

    ZizSysApp* pApp = ZizSysApp::m_pZizSysApp;
    const bool bSpaceHeld = pApp && pApp->IsCharacterDown(' ') && pApp->IsUserCausingComputes();
    if (nLevel == 0 || bSpaceHeld || m_vCageQuads.empty())
    {
        RedistributeCage();
        return;
    }
    if (!CheckCageTopology())
    {
        ReportNewMessage(static_cast<EMessage>(MESSAGE_REVERTING_TO_CAGE));
        RedistributeCage();
        m_bShowProblem = true;
        return;
    }
    nLevel = CapLevelToBudget(nLevel, m_vCageQuads.size() / 4);
    if (nLevel == 0)
    {
        RedistributeCage();
        return;
    }
    m_pRefinement = std::make_unique<CCageRefiner>();
    if (!m_pRefinement->Refine(m_vCageVertices, m_vCageQuads, CageCornerValues(), nLevel))
    {
        ReportNewMessage(static_cast<EMessage>(MESSAGE_REVERTING_TO_CAGE));
        RedistributeCage();
        m_bShowProblem = true;
        return;
    }
    BuildFinalMesh();
}

std::vector<float> CCageNode::CageCornerValues() const
{
    constexpr int w = CCageRefiner::c_nFaceVaryingWidth;
    std::vector<float> vValues(m_vCageQuads.size() * w);
    for (size_t j = 0; j < m_vCageQuads.size(); ++j)
    {
        const size_t uiQuad = j / 4;
        float* pOut = &vValues[j * w];
        pOut[0] = static_cast<float>(m_vQuadNodes[uiQuad]);
        pOut[1] = static_cast<float>(uiQuad);
        const float* pCorner = m_vQuadFaces[uiQuad]->m_aafCorners[j % 4];
        std::copy_n(pCorner + 16, w - 2, pOut + 2);
    }
    return vValues;
}

void CCageNode::RedistributeCage()
{
    std::vector<float> vValues = CageCornerValues();
    BreakUpMesh(m_vCageVertices.data(), static_cast<int>(m_vCageVertices.size()), vValues, m_vCageQuads);
}

void CCageNode::BuildFinalMesh()
{
    if (!m_pRefinement)
        return;
    std::vector<COSDVertex>& vVertices = m_pRefinement->GetVertices();
    BreakUpMesh(vVertices.data(), static_cast<int>(vVertices.size()), m_pRefinement->GetFaceVaryingValues(),
                m_pRefinement->GetFaceVertices());
}

void CCageNode::ComputeCageAndContributeToCollections()
{
    m_vCageVertices.clear();
    m_vCageQuads.clear();
    m_bNeedsBuild = true;
    OpenSubDivBuild(true);
    if (!m_pCageSkin)
        m_pCageSkin = std::make_unique<CSkin>();
    m_pCageSkin->SetNumVertices(static_cast<uint32_t>(m_vCageVertices.size()));
    for (size_t v = 0; v < m_vCageVertices.size(); ++v)
    {
        CSkinVertex sVertex;
        CSkinVertex::SetDefaultValues(&sVertex);
        sVertex.m_sBranchWindData = SBranchWindData();
        sVertex.m_vecPosition = Position(m_vCageVertices[v]);
        m_pCageSkin->m_pVertices[v] = sVertex;
    }
    std::vector<uint32_t> vIndices;
    for (size_t q = 0; q + 3 < m_vCageQuads.size(); q += 4)
        for (int c : {0, 1, 2, 0, 2, 3})
            vIndices.push_back(static_cast<uint32_t>(m_vCageQuads[q + static_cast<size_t>(c)]));
    m_pCageSkin->CopyIndices(vIndices);
    m_vCageVertices.clear();
    m_vCageQuads.clear();
    m_bNeedsBuild = true;
}

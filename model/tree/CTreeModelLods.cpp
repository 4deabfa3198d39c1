#include "model/generation/CGenerator.h"
#include "model/node/CNode.h"
#include "model/tree/CTreeModel.h"
#include "scene/forces/CForceObject.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/curves/CRandom.h"
#include "ziz/properties/CSplineProperty.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace
{

enum ELodGroup : int
{
    LOD_BRANCHES = 0,
    LOD_DECORATIONS = 1,
    LOD_LEAVES = 2,
    LOD_FRONDS = 3,
    LOD_LEGACY = 5,
    LOD_SPINE_ONLY = 6,
    LOD_STITCHES = 7,
    LOD_MESHES = 8,
    c_nLodGroups = 9
};

using LodGroups = std::array<std::vector<CTreeModel::SLodEntry>, c_nLodGroups>;

// The share of LOD nLod between full detail (0) and the coarsest LOD (1).
float LodFraction(int nLod, int nCount)
{
    return static_cast<float>(nLod) / static_cast<float>(nCount - 1);
}

// How many of a weighed group survive where its reduction curve reads fCurve.
int KeptCount(size_t uiCount, float fCurve)
{
    return static_cast<int>(static_cast<float>(uiCount) * fCurve * fCurve);
}

int NodeLevel(const CNode* pNode)
{
    return pNode->GetGenerator() ? pNode->GetGenerator()->GetLevel() : 0;
}

// Copies a root-generator curve; a missing property leaves the model's copy as it was.
void CopyProfileCurve(CGenerator* pRoot, const char* szName, ZizBezierSpline& cOut, float* pValue = nullptr)
{
    ZizProperty* pProperty = pRoot->GetProperty(szName);
    if (!pProperty || !pProperty->IsSplineProperty())
        return;
    auto* pSpline = static_cast<CSplineProperty*>(pProperty);
    if (ZizBezierSpline* pProfile = pSpline->GetProfileSpline())
        cOut = *pProfile;
    if (pValue)
        *pValue = pSpline->m_fValue;
}

template <typename T> void CopyValue(CGenerator* pRoot, const char* szName, T& out)
{
    if (ZizProperty* pProperty = pRoot->GetProperty(szName))
    {
        if constexpr (std::is_same_v<T, bool>)
            out = pProperty->GetAsBool();
        else if constexpr (std::is_same_v<T, int>)
            out = pProperty->GetAsInt();
        else
            out = static_cast<T>(pProperty->GetAsDouble());
    }
}

// Asks every entry of the group on generator level nLevel; fnRemove gets the entry's position.
template <typename F>
void AskLevel(const std::vector<CTreeModel::SLodEntry>& vGroup, int nLevel, int nLod, float fFraction, bool bFirstPass,
              F fnRemove)
{
    for (size_t k = 0; k < vGroup.size(); ++k)
    {
        CNode* pNode = vGroup[k].m_pNode;
        if (NodeLevel(pNode) == nLevel)
            pNode->ComputeLodSkin(nLod, fFraction, fnRemove(k), ZizVec3(), 0.0f, 0.0f, bFirstPass);
    }
}

bool NeverRemoved(size_t)
{
    return false;
}

} // namespace

void CTreeModel::UpdateLodData()
{
    if (!m_pStartNode || !m_pStartNode->GetGenerator() || !ZizSysApp::m_pZizSysApp)
        return;
    CGenerator* pRoot = m_pStartNode->GetGenerator();
    StopCollisionThread();
    m_bLodsDirty = true;
    const int nOldCount = m_nNumLods;

    CopyValue(pRoot, "Dynamic LOD:Number", m_nNumLods);
    CopyProfileCurve(pRoot, "Dynamic LOD:Branches", m_cLodBranchesCurve);
    CopyProfileCurve(pRoot, "Dynamic LOD:Decorations", m_cLodDecorationsCurve);
    CopyProfileCurve(pRoot, "Dynamic LOD:Leaves", m_cLodLeavesCurve);
    CopyProfileCurve(pRoot, "Dynamic LOD:Fronds", m_cLodFrondsCurve);
    CopyProfileCurve(pRoot, "Dynamic LOD:Leaf Settings:Grow scale", m_cLodGrowCurve, &m_fLodGrowScale);
    CopyValue(pRoot, "Dynamic LOD:Enabled", m_bLodsEnabled);
    CopyValue(pRoot, "Dynamic LOD:Leaf Settings:Seed", m_nLodSeed);
    CopyValue(pRoot, "Dynamic LOD:Leaf Settings:Jumble", m_fLodJumble);
    if (!m_bLodsEnabled)
        m_nNumLods = 1;

    if (m_nNumLods != nOldCount)
    {
        ZizSysApp::m_pZizSysApp->MakeActiveWindowGlContextCurrent();
        for (CForceObject* pForce : m_vForces)
            pForce->m_bRebuildMeshList = true;
        m_bVertexBuffersDirty = true;
        for (CGenerator* pGenerator : m_vGenerators)
            pGenerator->ClearVertexBuffers(m_nNumLods);
        m_bSelectionBuffersDirty = true;
    }
    m_bLodsDirty = true;
    ZizSysApp::m_pZizSysApp->RedrawActiveDisplaySystem();
}

void CTreeModel::MakeLodsIfNecessary(bool bForce)
{
    if (m_fCurrentLodValue <= 0.0f && !bForce)
        return;
    if (!m_bLodsDirty || !m_bLodsEnabled || m_nNumLods <= 1)
        return;
    // A sliced compute is still replacing the skins the rebuild would read, and a lookup render
    // only views the current geometry; the rebuild waits for a later draw.
    if (m_bQuantizedComputeActive || m_bRenderingLookup)
        return;
    ZizSysApp::m_pZizSysApp->MakeOpenGLCurrent();
    ComputeLods(false);
    for (CGenerator* pGenerator : m_vGenerators)
        pGenerator->ClearVertexBuffers(m_nNumLods);
    for (int nLod = 0; nLod < m_nNumLods; ++nLod)
        CreateVertexBuffers(nLod, true);
    ComputeAmbientOcclusion();
    m_bLightmapUVsDirty = true;
}

namespace
{

// Files every valid node of the active generators under its LOD group and finds the highest
// generator level of the branches (groups 0 and 6) and of all valid nodes.
bool CollectLodEntries(const std::vector<CGenerator*>& vGenerators, int nCount, LodGroups& aGroups, int& nBranchLevel,
                       int& nTopLevel)
{
    bool bLegacy = false;
    for (CGenerator* pGenerator : vGenerators)
    {
        for (CNode* pNode : pGenerator->GetNodes())
        {
            if (!pNode)
                continue;
            pNode->PrepareForLods(nCount);
            if (!pNode->IsValid(true))
                continue;
            const int nGroup = pNode->GetLodGroup();
            const int nLevel = pGenerator->GetLevel();
            nTopLevel = std::max(nTopLevel, nLevel);
            if (nGroup == LOD_BRANCHES || nGroup == LOD_SPINE_ONLY)
                nBranchLevel = std::max(nBranchLevel, nLevel);
            if (nGroup == LOD_LEGACY)
                bLegacy = true;
            else if (nGroup >= 0 && nGroup < c_nLodGroups && nGroup != 4)
                aGroups[nGroup].push_back({pNode, {}});
        }
    }
    return bLegacy;
}

} // namespace

void CTreeModel::ComputeLods(bool bSkip)
{
    // A running collision pass reads the skins this rebuild replaces.
    StopCollisionThread();
    const int n = m_nNumLods;
    m_bLodsDirty = false;
    m_bLodsComputed = false;
    m_bLightmapUVsDirty = true;
    if (n <= 1 || !m_bLodsEnabled || bSkip)
        return;
    if (!m_bLodVisibilityValid)
    {
        RenderVisibilityLookup(VISIBILITY_LOD);
        m_bLodVisibilityValid = true;
    }

    LodGroups aGroups;
    int nBranchLevel = 0;
    int nTopLevel = 0;
    if (CollectLodEntries(m_vActiveGenerators, n, aGroups, nBranchLevel, nTopLevel))
        ZizSysApp::m_pZizSysApp->PrintToConsole("<error>This model contains legacy generators that do not support LOD "
                                                "generation.  Please consider upgrading these generators.\n");

    float fLeastLeaf = 0.0f;
    float fMostLeaf = 0.0f;
    WeighLodEntries(aGroups, fLeastLeaf, fMostLeaf);

    for (int nLod = 0; nLod < n; ++nLod)
        for (int nLevel = 1; nLevel <= nBranchLevel; ++nLevel)
            AskLevel(aGroups[LOD_SPINE_ONLY], nLevel, nLod, LodFraction(nLod, n), true, NeverRemoved);

    for (int nLod = 0; nLod < n; ++nLod)
    {
        const float f = LodFraction(nLod, n);
        const size_t kB = KeptCount(aGroups[LOD_BRANCHES].size(), m_cLodBranchesCurve.Evaluate(f));
        const size_t kD = KeptCount(aGroups[LOD_DECORATIONS].size(), m_cLodDecorationsCurve.Evaluate(f));
        const size_t kF = KeptCount(aGroups[LOD_FRONDS].size(), m_cLodFrondsCurve.Evaluate(f));
        for (int nLevel = 1; nLevel <= nTopLevel; ++nLevel)
        {
            AskLevel(aGroups[LOD_MESHES], nLevel, nLod, f, true, NeverRemoved);
            AskLevel(aGroups[LOD_STITCHES], nLevel, nLod, f, true, NeverRemoved);
            AskLevel(aGroups[LOD_BRANCHES], nLevel, nLod, f, true, [kB](size_t k) { return k >= kB; });
            AskLevel(aGroups[LOD_DECORATIONS], nLevel, nLod, f, true, [kD](size_t k) { return k >= kD; });
            AskLevel(aGroups[LOD_FRONDS], nLevel, nLod, f, true, [kF](size_t k) { return k >= kF; });
        }
    }

    ComputeLodLeaves(aGroups[LOD_LEAVES], fLeastLeaf, fMostLeaf);

    for (int nLod = 0; nLod < n; ++nLod)
        for (int nLevel = 1; nLevel <= nBranchLevel; ++nLevel)
            AskLevel(aGroups[LOD_STITCHES], nLevel, nLod, LodFraction(nLod, n), false, NeverRemoved);

    FinishLods();
}

void CTreeModel::WeighLodEntries(std::array<std::vector<SLodEntry>, 9>& aGroups, float& fLeast, float& fMost)
{
    CRandom cRandom(static_cast<unsigned int>(std::max(m_nLodSeed, 0)));
    const float j = 0.5f * m_fLodJumble;
    bool bFirstLeaf = true;
    for (int nGroup = LOD_BRANCHES; nGroup <= LOD_FRONDS; ++nGroup)
    {
        const bool bLeaves = nGroup == LOD_LEAVES;
        std::vector<SLodEntry>& vGroup = aGroups[nGroup];
        std::vector<SLodEntry> vKept;
        vKept.reserve(vGroup.size());
        for (SLodEntry& sEntry : vGroup)
        {
            std::vector<CSkin*> vSkins;
            sEntry.m_pNode->GetLodSkins(vSkins);
            sEntry.m_sInfo = ComputeVisibilityInfo(vSkins, bLeaves);
            const float fOpen = sEntry.m_sInfo.m_fAverageOpenness;
            if ((bLeaves || nGroup == LOD_FRONDS) && fOpen < 0.0f)
                continue;
            float fWeight = (fOpen + 0.5f * (sEntry.m_pNode->GetArea() - fOpen)) * sEntry.m_pNode->GetLodWeight();
            if (bLeaves)
            {
                fWeight *= (1.0f - j) + 2.0f * j * cRandom.GetUniform();
                fLeast = bFirstLeaf ? fWeight : std::min(fLeast, fWeight);
                fMost = bFirstLeaf ? fWeight : std::max(fMost, fWeight);
                bFirstLeaf = false;
            }
            sEntry.m_sInfo.m_fAverageOpenness = fWeight;
            vKept.push_back(sEntry);
        }
        std::sort(vKept.begin(), vKept.end(),
                  [](const SLodEntry& a, const SLodEntry& b)
                  { return a.m_sInfo.m_fAverageOpenness > b.m_sInfo.m_fAverageOpenness; });
        vGroup = std::move(vKept);
    }
}

void CTreeModel::ComputeLodLeaves(const std::vector<SLodEntry>& vLeaves, float fLeast, float fMost)
{
    const int n = m_nNumLods;
    std::vector<size_t> vKept(static_cast<size_t>(n));
    for (int nLod = 0; nLod < n; ++nLod)
        vKept[nLod] = KeptCount(vLeaves.size(), m_cLodLeavesCurve.Evaluate(LodFraction(nLod, n)));
    const float fRange = fMost - fLeast;
    for (size_t k = 0; k < vLeaves.size(); ++k)
    {
        const SLodEntry& sEntry = vLeaves[k];
        float fGrow = 1.0f;
        const bool bSurvives = k < vKept[n - 1];
        if (bSurvives)
        {
            fGrow = m_fLodGrowScale;
            if (fRange > 0.0f)
                fGrow *= m_cLodGrowCurve.Evaluate((sEntry.m_sInfo.m_fAverageOpenness - fLeast) / fRange);
        }
        for (int nLod = 0; nLod < n; ++nLod)
        {
            const float f = LodFraction(nLod, n);
            const float fNext = nLod + 1 < n ? LodFraction(nLod + 1, n) : 1.0f;
            const float fScale = bSurvives ? (fGrow - 1.0f) * f + 1.0f : 1.0f;
            const float fNextScale = bSurvives ? (fGrow - 1.0f) * fNext + 1.0f : 1.0f;
            sEntry.m_pNode->ComputeLodSkin(nLod, f, k >= vKept[nLod], sEntry.m_sInfo.m_vecExposedCentre, fScale,
                                           fNextScale, true);
        }
    }
}

void CTreeModel::FinishLods()
{
    const int n = m_nNumLods;
    ZizSysApp::m_pZizSysApp->MakeActiveWindowGlContextCurrent();
    for (CGenerator* pGenerator : m_vActiveGenerators)
        pGenerator->m_bBuffersChanged = true;
    for (CForceObject* pForce : m_vForces)
        pForce->SetLodData(n);
    if (m_bReapplyAoAfterLods)
    {
        m_bReapplyAoAfterLods = false;
        ComputeAmbientOcclusion();
    }
    const int nGenerators = static_cast<int>(m_vGenerators.size());
#pragma omp parallel for schedule(static)
    for (int i = 0; i < nGenerators; ++i)
        m_vGenerators[i]->GetReporter()->ConsolidateMessages();
    m_bLodsComputed = true;
    ZizSysApp::m_pZizSysApp->UpdateMessages();
    ZizSysApp::m_pZizSysApp->RedrawActiveDisplaySystem();
    ZizSysApp::m_pZizSysApp->RedrawGenerationEditor(false, false);
}

namespace
{

// The resolution steps, from full detail to the coarsest; written as the saved values are.
constexpr std::array<float, 4> c_afResolutionSteps = {0.0f, 0.333f, 0.667f, 1.0f};

// Moves fValue one step (nDirection -1 toward full detail, +1 away); false at the ends or off-step.
bool StepResolution(float& fValue, int nDirection)
{
    for (size_t k = 0; k < c_afResolutionSteps.size(); ++k)
    {
        if (fValue != c_afResolutionSteps[k])
            continue;
        const int nNext = static_cast<int>(k) + nDirection;
        if (nNext < 0 || nNext >= static_cast<int>(c_afResolutionSteps.size()))
            return false;
        fValue = c_afResolutionSteps[static_cast<size_t>(nNext)];
        return true;
    }
    return false;
}

} // namespace

void CTreeModel::StepResolutionFromKeyboard(int nDirection)
{
    SetHelperNode(nullptr);
    ZizSysApp::m_pZizSysApp->SelectAll(false, false);
    if (!StepResolution(m_fResolution, nDirection))
        return;
    m_bNeedsCompleteInvalidation = true;
    ZizSysApp::m_pZizSysApp->RedrawActiveDisplaySystem();
}

void CTreeModel::IncreaseResolution()
{
    StepResolutionFromKeyboard(-1);
}

void CTreeModel::DecreaseResolution()
{
    StepResolutionFromKeyboard(+1);
}

void CTreeModel::SetResolutionFromGUI(float fValue)
{
    if (fValue == m_fResolution)
        return;
    StopCollisionThread();
    if (m_bQuantizedComputeActive)
    {
        m_bQuantizedComputeActive = false;
        m_bNeedsCompute = true;
        ZizSysApp::m_pZizSysApp->RedrawActiveDisplaySystem();
    }
    SetHelperNode(nullptr);
    ZizSysApp::m_pZizSysApp->SelectAll(false, false);
    m_bNeedsCompleteInvalidation = true;
    m_bClearDisplayListsPending = true;
    m_fResolution = fValue;
    ZizSysApp::m_pZizSysApp->RedrawActiveDisplaySystem();
}

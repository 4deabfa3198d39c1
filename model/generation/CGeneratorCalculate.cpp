#include "model/generation/CForceGroup.h"
#include "model/generation/algorithms/CGenerationAlgorithm.h"
#include "model/generation/CGenerator.h"
#include "model/node/CNode.h"
#include "model/tree/CTreeModel.h"
#include "ziz/properties/CSplineProperty.h"
#include "ziz/properties/CUvPatchProperty.h"
#include "ziz/properties/ZizMultiProperty.h"
#include "ziz/core/ZizSysApp.h"

#include <omp.h>

namespace
{

bool Changed(const ZizProperty* property)
{
    return property != nullptr && property->HasChanged();
}

} // namespace

struct CGenerator::SReaction
{
    bool m_bSubD = false;
    bool m_bResetCages = false;
    bool m_bRefreshPane = false;
    bool m_bNoRecompute = true;
    bool m_bSeedTouched = false;
    bool m_bDirtyParents = false;
    bool m_bUpdateGui = false;
    bool m_bForces = false;
};

void CGenerator::Calculate()
{
    m_bEditNeedsNoRecompute = false;
    SReaction r;
    r.m_bSubD = AffectsSubD();
    if (Changed(m_pMasks))
    {
        MaskAssetsChangedFromLibrary();
    }
    r.m_bRefreshPane = Changed(m_pMode);
    if (r.m_bRefreshPane)
    {
        ChangeGenerationAlgorithm();
        r.m_bResetCages = r.m_bSubD;
    }
    if (Changed(m_pAnchors))
    {
        MarkParentGeneratorNodeChildrenAsDirty();
    }
    if (m_pGenerationSeed != nullptr)
    {
        ReactToGenerationEdits(r);
    }
    ReactToDerivedEdits(r);
    m_bEditNeedsNoRecompute = r.m_bNoRecompute;
    for (SSeedEntry& seed : m_vSeeds)
    {
        if (Changed(seed.m_pProperty))
        {
            seed.m_bChanged = true;
            m_bEditNeedsNoRecompute = false;
            r.m_bSeedTouched = true;
        }
    }
    if (Changed(m_pForcesSeed) || Changed(m_pAllowForces))
    {
        r.m_bForces = true;
        if (Changed(m_pAllowForces))
        {
            ZizSysApp::m_pZizSysApp->RedrawPropertyBars(false, false);
        }
    }
    else
    {
        for (CForceGroup* pGroup : m_vForceGroups)
        {
            if (pGroup->m_pStrength != nullptr)
            {
                pGroup->m_bEnabled = pGroup->m_pStrength->m_bEnabled;
                r.m_bForces = r.m_bForces || pGroup->m_pStrength->HasChanged();
            }
        }
    }
    if (r.m_bUpdateGui && m_pTemplateNode != nullptr)
    {
        m_pTemplateNode->UpdateGeneratorGui(m_vDerivedProperties);
        ZizSysApp::m_pZizSysApp->SelectionChanged(false);
        ZizSysApp::m_pZizSysApp->RedrawGenerationEditor(false, false);
    }
    if (r.m_bUpdateGui || r.m_bForces || r.m_bSeedTouched || m_bNodeUpdateOwed)
    {
        r.m_bResetCages = r.m_bResetCages || r.m_bSubD;
        UpdateVisibleNodeValues(r.m_bForces, r.m_bUpdateGui);
    }
    if (r.m_bDirtyParents)
    {
        MarkParentGeneratorNodesAsDirty();
    }
    if (m_pMasks != nullptr && (m_pMasks->HasChanged() || AnyMaskChildChanged()))
    {
        NotifyParentGeneratorNodeChildrenThatMasksChanged();
        MarkParentGeneratorNodeChildrenAsDirty();
    }
    if ((r.m_bResetCages || AffectsSubD()) && m_pTreeModel != nullptr)
    {
        m_pTreeModel->ResetCages(this);
    }
    if (m_pTemplateNode != nullptr && m_pTemplateNode->IsBatched() && IsActiveForBatching() && m_pTreeModel != nullptr)
    {
        m_pTreeModel->m_bNeedsCompute = true;
    }
    if ((r.m_bNoRecompute || r.m_bSeedTouched) && m_pTreeModel != nullptr)
    {
        m_pTreeModel->m_bPostCompute = true;
        if (!r.m_bNoRecompute)
        {
            m_pTreeModel->m_bLightEdit = false;
        }
    }
    if (r.m_bForces)
    {
        UpdateForcesGui();
    }
    if (m_pTemplateNode != nullptr && m_pTemplateNode->IsBatched())
    {
        m_bBatchDirty = true;
    }
    m_bEditNeedsNoRecompute = false;
    if (r.m_bRefreshPane)
    {
        ZizSysApp::m_pZizSysApp->RedrawPropertyBars(true, false);
    }
    ZizSysApp::m_pZizSysApp->RedrawActiveDisplaySystem();
}

void CGenerator::ReactToGenerationEdits(SReaction& r)
{
    if (m_bStartGenerator)
    {
        if (Changed(m_pSizeScalar) && !m_vGeneratedNodes.empty() && m_vGeneratedNodes.front() != nullptr)
        {
            CNode* pRoot = m_vGeneratedNodes.front();
            pRoot->SetLocalSizeScalar(EvaluateParentCurve(pRoot, m_pSizeScalar, nullptr, 0.0f));
        }
    }
    else if (Changed(m_pGenerationSeed) && !ZizSysApp::m_pZizSysApp->IsInUndoRedo())
    {
        DestroyGeneratedNodes();
    }
    const ZizProperty* apGeneration[] = {
        m_pFirst,        m_pLast,         m_pActive,        m_pRotation,         m_pPosition,
        m_pClip,         m_pPass,         m_pSeedStyle,     m_pSizeScalar,       m_pSink,
        m_pForceContainersInclude, m_pForceContainersExclude, m_pExtendParent, m_pExtendParentCount,
        m_pClickPlace,   m_pPruning,      m_pKnockout,      m_pProximityRange,   m_pProximityWeight,
        m_pResolution,   m_pMeshAlignment};
    const bool bGenerationChanged = std::any_of(std::begin(apGeneration), std::end(apGeneration), Changed);
    if (bGenerationChanged && m_bHandDrawn)
    {
        if (Changed(m_pSizeScalar))
        {
            ComputeSizeScalarsForHandDrawnNodes();
        }
        if (Changed(m_pSink))
        {
            ComputeSinkForHandDrawnNodes();
        }
    }
    const bool bSeedChanged = Changed(m_pGenerationSeed);
    if (Changed(m_pPass) && m_pTreeModel != nullptr)
    {
        m_pTreeModel->m_bNeedsCompleteInvalidation = true;
    }
    CGenerationAlgorithm* pAlgorithm = GetCurrentAlgorithm();
    pAlgorithm->HandleCalculate();
    const bool bMarkChildren = pAlgorithm->ShouldMarkNodeChildrenAsDirty() || bSeedChanged;
    const bool bMarkParents = pAlgorithm->ShouldMarkParentNodeChildrenAsDirty() || bGenerationChanged;
    r.m_bRefreshPane = r.m_bRefreshPane || pAlgorithm->ShouldRefreshPropertyBars();
    if (bMarkParents)
    {
        MarkParentGeneratorNodeChildrenAsDirty();
        MarkNodesAsDirty(false);
        if (bMarkChildren)
        {
            MarkNodeChildrenAsDirty();
        }
    }
    else if (bMarkChildren)
    {
        MarkNodeChildrenAsDirty();
    }
    if ((bMarkParents || bMarkChildren) && r.m_bSubD)
    {
        r.m_bResetCages = true;
    }
}

void CGenerator::ReactToDerivedEdits(SReaction& r)
{
    if (m_uiNumDerivedProperties == 0)
    {
        return;
    }
    const int nSync = m_pTemplateNode != nullptr ? m_pTemplateNode->GetMaterialSyncIndex() : -1;
    const bool bSyncChanged =
        nSync >= 0 && static_cast<unsigned int>(nSync) < m_uiNumDerivedProperties && Changed(m_vDerivedProperties[nSync]);
    for (unsigned int i = 0; i < m_uiNumDerivedProperties; ++i)
    {
        const SPropertyRec& record = m_vDerivedPropertyRecs[i];
        ZizProperty* pProperty = m_vDerivedProperties[i];
        const bool bChanged = Changed(pProperty);
        if (!bChanged && !record.m_bMultiProperty)
        {
            continue;
        }
        if (!bChanged && !bSyncChanged)
        {
            ReactToMaterialGroupChild(record, pProperty);
            continue;
        }
        r.m_bDirtyParents = r.m_bDirtyParents || record.m_bParentFrame;
        if (!record.m_bFixedFirstPoint)
        {
            r.m_bNoRecompute = false;
            if (m_pTreeModel != nullptr)
            {
                m_pTreeModel->m_bPostCompute = true;
            }
        }
        if (record.m_bFullInvalidation && m_pTreeModel != nullptr)
        {
            m_pTreeModel->m_bNeedsCompleteInvalidation = true;
        }
        if (record.m_bReplacesNodes && !ZizSysApp::m_pZizSysApp->IsLoading())
        {
            MarkParentGeneratorNodeChildrenAsDirty();
        }
        if (r.m_bSubD && !record.m_bStopsHighlighting)
        {
            r.m_bResetCages = true;
        }
        r.m_bUpdateGui = r.m_bUpdateGui || record.m_bSelectionRefresh;
        r.m_bRefreshPane = r.m_bRefreshPane || record.m_bRefreshPaneAfter;
        if (record.m_nSeedIndex == -1)
        {
            ComputeNewValuesForSeedlessProperty(i);
        }
        else if (!HasSeed(record.m_nSeedIndex))
        {
            // A broken record costs only its own values, never the rest of the edit.
            PrintSeedError(record.m_strName);
        }
        else
        {
            r.m_bSeedTouched = true;
            m_vSeeds[record.m_nSeedIndex].m_bChanged = true;
        }
        if (record.m_bPlainEnumeration)
        {
            ZizSysApp::m_pZizSysApp->RedrawPropertyBars(true, false);
        }
        if (record.m_bStopsHighlighting && m_pTreeModel != nullptr)
        {
            m_pTreeModel->StopHighlighting();
            m_pTreeModel->m_bClearDisplayListsPending = true;
        }
    }
}

void CGenerator::ReactToMaterialGroupChild(const SPropertyRec& record, ZizProperty* property)
{
    if (property == nullptr || !property->IsMultiProperty())
    {
        return;
    }
    auto* pGroup = static_cast<ZizMultiProperty*>(property);
    for (unsigned int g = 0; g < pGroup->GetNumGroups(); ++g)
    {
        const std::vector<ZizProperty*> vChildren = pGroup->GetPropertiesInGroup(g);
        for (ZizProperty* pChild : vChildren)
        {
            if (!Changed(pChild))
            {
                continue;
            }
            if (!HasSeed(record.m_nSeedIndex))
            {
                PrintSeedError(record.m_strName);
                return;
            }
            UpdateUvPatchMaterial(record, vChildren);
            m_vSeeds[record.m_nSeedIndex].m_bChanged = true;
            if (record.m_bMeshChild)
            {
                UpdateManyMeshAssetProperty(property, true);
            }
            return;
        }
    }
}

void CGenerator::UpdateVisibleNodeValues(bool forces, bool all)
{
    forces = forces || m_bOwedForceValues;
    all = all || m_bOwedAllValues;
    if (m_pTreeModel != nullptr && m_pTreeModel->m_bComputePaused)
    {
        // The nodes keep their values while paused; the seed marks and these flags remember the
        // update, and the dirty marks make sure a compute comes to run it.
        m_bNodeUpdateOwed = true;
        m_bOwedForceValues = forces;
        m_bOwedAllValues = all;
        MarkAsDirty();
        m_pTreeModel->m_bNeedsCompute = true;
        return;
    }
    PrepareForParallelWork();
    const int nCount = static_cast<int>(m_vVisibleNodes.size());
#pragma omp parallel for schedule(static)
    for (int i = 0; i < nCount; ++i)
    {
        CNode* pNode = m_vVisibleNodes[i];
        if (pNode != nullptr && !pNode->IsHidden())
        {
            ComputeNodeValues(pNode, forces, all);
        }
    }
    for (SSeedEntry& seed : m_vSeeds)
    {
        seed.m_bChanged = false;
    }
    m_bNodeUpdateOwed = false;
    m_bOwedForceValues = false;
    m_bOwedAllValues = false;
}

void CGenerator::RunOwedNodeUpdate()
{
    if (m_bNodeUpdateOwed)
    {
        UpdateVisibleNodeValues(false, false);
    }
}

bool CGenerator::AnyMaskChildChanged() const
{
    for (unsigned int g = 0; g < m_pMasks->GetNumGroups(); ++g)
    {
        for (ZizProperty* pChild : m_pMasks->GetPropertiesInGroup(g))
        {
            if (Changed(pChild))
            {
                return true;
            }
        }
    }
    return false;
}

#include "model/generation/CForceGroup.h"
#include "model/generation/CGenerator.h"
#include "model/node/CNode.h"
#include "model/tree/CTreeModel.h"
#include "ziz/curves/CRandom.h"
#include "ziz/properties/CSplineProperty.h"
#include "ziz/properties/ZizMultiProperty.h"
#include "ziz/core/ZizSysApp.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace
{

constexpr float c_fTwoPi = 6.2831855f;
constexpr float c_fNoPosition = -100.0f;

// (C x value) mod 9999 in wrapping unsigned 32-bit arithmetic: a seed index for a node's source.
unsigned int SeedIndex(unsigned int cumulative, int value)
{
    return (cumulative * static_cast<unsigned int>(value)) % 9999u;
}

// The seed's integer value inside the property's integer clamp; an unbounded side does not clamp.
int ClampedSeedValue(ZizProperty* property)
{
    return property->PeekAsInt();
}

// A node kind keeps one random source per seed name, in one block.
CRandom* NodeRandom(CNode* node, unsigned int seed)
{
    CRandom* pFirst = node->GetRandom();
    return pFirst != nullptr ? pFirst + seed : nullptr;
}

void PrintIndexError(const CGenerator* generator, unsigned int index, unsigned int count)
{
    ZizSysApp::m_pZizSysApp->PrintToConsole(
        "<error>[INTERNAL ERROR - '%s'] property index out of range (%d not int [0, %d)) in generator '%s'\n",
        generator->GetName().c_str(), static_cast<int>(index), static_cast<int>(count),
        generator->GetName().c_str());
}

} // namespace

void CGenerator::ComputeNodeValues(CNode* node, bool forces, bool all)
{
    if (node->IsHidden() || (m_pTreeModel != nullptr && m_pTreeModel->m_bComputePaused))
    {
        return;
    }
    const unsigned int uiCumulative = node->GetCumulativeSeedId();
    for (unsigned int i = 0; i < m_uiNumSeeds; ++i)
    {
        SSeedEntry& seed = m_vSeeds[i];
        if ((all || seed.m_bChanged) && seed.m_pProperty != nullptr)
        {
            if (CRandom* pRandom = NodeRandom(node, i))
            {
                pRandom->m_uiIndex = SeedIndex(uiCumulative, ClampedSeedValue(seed.m_pProperty));
            }
        }
    }
    if (node->IsStartNode() && m_pSizeScalar != nullptr)
    {
        node->SetLocalSizeScalar(EvaluateParentCurve(node, m_pSizeScalar, nullptr, 0.0f));
        node->PropagateInheritedSizeScalar(node->GetEffectiveSizeScalar());
    }
    for (unsigned int i = 0; i < m_uiNumDerivedProperties; ++i)
    {
        const int nSeed = m_vDerivedPropertyRecs[i].m_nSeedIndex;
        if (all || (HasSeed(nSeed) && m_vSeeds[nSeed].m_bChanged))
        {
            ComputeNewValuesForGeneratedNode(node, i);
        }
    }
    if (!forces && !all)
    {
        return;
    }
    const bool bAllowed = m_pAllowForces != nullptr && m_pAllowForces->PeekAsBool() &&
                          !(m_pTemplateNode != nullptr && m_pTemplateNode->IsStartNode());
    const int nForcesSeed = m_pForcesSeed != nullptr ? m_pForcesSeed->PeekAsInt() : 0;
    CRandom& rForceRandom = node->m_cForceRandom;
    rForceRandom.m_uiIndex = SeedIndex(uiCumulative, nForcesSeed);
    for (unsigned int i = 0; i < m_vForceGroups.size(); ++i)
    {
        CSplineProperty* pStrength = m_vForceGroups[i]->m_pStrength;
        if (pStrength == nullptr)
        {
            continue;
        }
        const float fValue = EvaluateParentCurve(node, pStrength, &rForceRandom, 0.0f);
        pStrength->AllocateProfileSpline();
        node->SetForcePropertyValue(i, pStrength->m_bEnabled && bAllowed, fValue, pStrength->GetProfileSpline());
    }
    node->MarkFrameAsDirty();
}

void CGenerator::ComputeNewValuesForGeneratedNode(CNode* node, unsigned int index)
{
    if (index >= m_uiNumDerivedProperties)
    {
        PrintIndexError(this, index, m_uiNumDerivedProperties);
        return;
    }
    const SPropertyRec& record = m_vDerivedPropertyRecs[index];
    ZizProperty* pProperty = m_vDerivedProperties[index];
    CRandom* pRandom = nullptr;
    if (record.m_nSeedIndex != -1)
    {
        if (!HasSeed(record.m_nSeedIndex))
        {
            PrintSeedError(record.m_strName);
            return;
        }
        pRandom = NodeRandom(node, static_cast<unsigned int>(record.m_nSeedIndex));
    }
    if (pProperty == nullptr)
    {
        return;
    }
    if (record.m_bMultiProperty && !record.IsCurve())
    {
        ApplyMultiMaterial(node, index, record, pProperty, pRandom);
        return;
    }
    auto* pCurve = record.IsCurve() && pProperty->IsSplineProperty() ? static_cast<CSplineProperty*>(pProperty)
                                                                          : nullptr;
    ApplyPropertyValue(node, index, record, pProperty, pCurve, pRandom);
}

void CGenerator::PrintSeedError(const std::string& recordName)
{
    ZizSysApp::m_pZizSysApp->PrintToConsole(
        "<error>[INTERNAL ERROR] '%s' seed reference greater than the number of reported seeds.\n",
        recordName.c_str());
}

void CGenerator::ComputeNewValuesForSeedlessProperty(unsigned int index)
{
    if (index >= m_uiNumDerivedProperties)
    {
        PrintIndexError(this, index, m_uiNumDerivedProperties);
        return;
    }
    for (CNode* pNode : m_vVisibleNodes)
    {
        if (pNode != nullptr)
        {
            ComputeNewValuesForGeneratedNode(pNode, index);
        }
    }
}

void CGenerator::ApplyPropertyValue(CNode* node, unsigned int index, const SPropertyRec& record,
                                    ZizProperty* property, CSplineProperty* curve, CRandom* random)
{
    if (curve == nullptr)
    {
        node->SetOffsetPropertyValue(index, property->PeekValue());
    }
    else if (record.m_bAngleCurve)
    {
        // Kept as stored models have it: a parent factor of 0 leaves only the rounding term.
        const float fBase = curve->EvaluateParentValue(0.0f, node->GetRelativeStartPercent(),
                                                       node->GetAngleStartPercent(), 0.0f, nullptr, nullptr);
        const float fDraw = random != nullptr ? random->GetUniform() : 0.0f;
        node->SetOffsetPropertyValueAsFloat(index, fBase * fDraw);
    }
    else
    {
        const float fValue = EvaluateParentCurve(node, curve, random, static_cast<float>(index));
        if (curve->m_bRound)
        {
            ZizVariant cValue;
            cValue = static_cast<int>(std::clamp(std::trunc(fValue), static_cast<float>(INT_MIN), 2147483520.0f));
            node->SetOffsetPropertyValue(index, cValue);
        }
        else
        {
            node->SetOffsetPropertyValueAsFloat(index, fValue);
        }
    }
    if (curve != nullptr && record.m_bVarianceIsAltValue)
    {
        ZizVariant cValue;
        cValue = curve->m_fVariance;
        node->SetAltGeneratorValue(record.m_nAltIndex, cValue);
    }
    if (!m_bEditNeedsNoRecompute)
    {
        if (record.m_bDirtiesFrame)
        {
            node->MarkFrameAsDirty();
        }
        if (record.m_bDirtiesSkin)
        {
            node->MarkSkinAsDirty();
        }
    }
    if (record.m_bResamplesHandDrawn && !ZizSysApp::m_pZizSysApp->IsLoading() && property->HasChanged())
    {
        // The per-node update runs on many threads; the model's handle list is shared.
#pragma omp critical(killcontrolpoints)
        if (m_pTreeModel != nullptr)
        {
            m_pTreeModel->KillControlPoints(node, true);
        }
        node->ResampleHandDrawn();
    }
}

float CGenerator::EvaluateParentCurve(CNode* node, CSplineProperty* curve, CRandom* random, float noiseOffset)
{
    if (!curve->m_bParentCurve)
    {
        return curve->m_fValue;
    }
    float fFactor = 1.0f;
    const size_t nLevels = curve->m_vParentSplines.size();
    if (nLevels > 0 && node != nullptr)
    {
        CNode* pLevel = node;
        for (size_t k = 0; pLevel != nullptr; ++k)
        {
            CGenerator* pMaker = pLevel->GetGenerator();
            if (pMaker == nullptr || pMaker->GetLevel() == 0)
            {
                break;
            }
            const float p = curve->m_bRelative ? pLevel->GetRelativeStartPercentForParentCurve()
                                               : pLevel->GetAbsoluteStartPercent();
            if (p > c_fNoPosition)
            {
                fFactor *= curve->m_vParentSplines[k].Evaluate(p);
            }
            pLevel = pLevel->GetNodeParent();
            if (k + 1 >= nLevels)
            {
                break;
            }
        }
    }
    float o = noiseOffset;
    if (curve->m_fCohesion != 0.0f && node != nullptr)
    {
        CNode* pParent = node->GetNodeParent();
        const float fParentSeed = pParent != nullptr ? static_cast<float>(pParent->GetCumulativeSeedId()) : 0.0f;
        const float fGenerationSeed =
            m_pGenerationSeed != nullptr ? static_cast<float>(m_pGenerationSeed->PeekAsInt()) : 0.0f;
        o = (fGenerationSeed / 1000.0f + fParentSeed / 1000.0f) + o;
    }
    float x = 0.0f;
    float y = 0.0f;
    if (node != nullptr)
    {
        const float r = node->GetRelativeStartPercent();
        const float a = node->GetAngleStartPercent();
        if (m_nLevel == 1)
        {
            x = r * std::cos(c_fTwoPi * a);
            y = r * std::sin(c_fTwoPi * a);
        }
        else
        {
            x = r;
            y = a;
        }
    }
    return curve->EvaluateParentValue(fFactor, x, y, o, random, &m_cNoise);
}

float CGenerator::EvaluatePruneCurve(CNode* node, CSplineProperty* curve, float t) const
{
    const size_t nLevels = curve->m_vParentSplines.size();
    if (nLevels == 0 || node == nullptr)
    {
        return 1.0f;
    }
    float fFactor = curve->m_vParentSplines[0].Evaluate(t);
    CNode* pPrevious = node;
    for (size_t k = 1; k < nLevels && pPrevious != nullptr; ++k)
    {
        fFactor *= curve->m_vParentSplines[k].Evaluate(std::clamp(pPrevious->GetRelativeStartPercent(), 0.0f, 1.0f));
        pPrevious = pPrevious->GetNodeParent();
    }
    return fFactor;
}

float CGenerator::EvaluateGenerationGreenCurve(CNode* node, CSplineProperty* curve, CRandom* random, float t, float y,
                                               float noiseOffset)
{
    if (!curve->m_bParentCurve)
    {
        return curve->m_fValue;
    }
    const float fFactor = EvaluatePruneCurve(node, curve, t);
    float o = noiseOffset;
    if (curve->m_fCohesion != 0.0f && node != nullptr)
    {
        const float fGenerationSeed =
            m_pGenerationSeed != nullptr ? static_cast<float>(m_pGenerationSeed->PeekAsInt()) : 0.0f;
        o = (static_cast<float>(node->GetCumulativeSeedId()) / 1000.0f + fGenerationSeed / 1000.0f) + o;
    }
    return curve->EvaluateParentValue(fFactor, t, y, o, random, &m_cNoise);
}

float CGenerator::EvaluateFirstLevelParentCurve(int index, float t) const
{
    auto* pCurve = static_cast<CSplineProperty*>(m_vDerivedProperties[index]);
    return pCurve->m_vParentSplines[0].Evaluate(t);
}

float CGenerator::EvaluateFirstLevelForceParentCurve(unsigned int index, float t) const
{
    if (index >= m_vForceGroups.size() || m_vForceGroups[index]->m_pStrength == nullptr ||
        m_vForceGroups[index]->m_pStrength->m_vParentSplines.empty())
    {
        return 1.0f;
    }
    return m_vForceGroups[index]->m_pStrength->m_vParentSplines[0].Evaluate(t);
}

void CGenerator::DeriveFirstAndLast(CNode* node, float& first, float& last)
{
    const float t = node != nullptr ? node->GetRelativeStartPercent() : 0.0f;
    first = EvaluateGenerationGreenCurve(node, m_pFirst, nullptr, t, 0.0f, 0.0f);
    last = EvaluateGenerationGreenCurve(node, m_pLast, nullptr, t, 0.0f, 0.0f);
}

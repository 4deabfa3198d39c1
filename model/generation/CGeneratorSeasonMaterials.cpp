// The per-node material choice of a generator's material groups: a weighted pick from the node's
// random source while its values are computed, and a season-aware pick seeded from the node's
// place while its geometry is built.
#include "model/generation/CGenerator.h"

#include "assets/CAssets.h"
#include "model/node/CNode.h"
#include "model/tree/CTreeModel.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/curves/CRandom.h"
#include "ziz/curves/ZizBezierSpline.h"
#include "ziz/properties/CSplineProperty.h"
#include "ziz/properties/CUvPatchProperty.h"
#include "ziz/properties/ZizMultiProperty.h"

#include <algorithm>

namespace
{

constexpr int c_nNoMaterial = -9;
constexpr int c_nWholeMaterial = -10;
constexpr EMessage c_eNoSeasonMaterial = static_cast<EMessage>(68);
constexpr size_t c_nReservedCandidates = 50;

// Where a group's children sit: the Geometry child comes first, a Mesh child follows the Material.
struct SBankLayout
{
    explicit SBankLayout(const SPropertyRec& record)
        : m_uiMaterial(record.m_bGeometryChild ? 1u : 0u),
          m_uiWeight(record.m_bGeometryChild || record.m_bMeshChild ? 2u : 1u)
    {
    }

    unsigned int m_uiMaterial;
    unsigned int m_uiWeight;
};

// The position the first material group of a node chose, so that the node's other groups can
// take the same one. Kept per worker thread and tagged with the node, because nodes are computed
// in parallel and a position is only ever meant for the groups of the node that chose it.
struct SSyncedChoice
{
    const CGenerator* m_pGenerator = nullptr;
    const CNode* m_pNode = nullptr;
    int m_nPosition = -1;
};

thread_local SSyncedChoice t_cSyncedChoice;

// The leading group remembers its choice; a following group takes the remembered one when the
// node kind keeps its groups in step and the position exists in this group.
int SyncChoice(CGenerator* generator, CNode* node, unsigned int index, int chosen, size_t limit)
{
    if (static_cast<int>(index) == generator->m_nMaterialSyncIndex)
    {
        t_cSyncedChoice = {generator, node, chosen};
        return chosen;
    }
    CNode* pTemplate = generator->GetTemplateNode();
    const SSyncedChoice& cSynced = t_cSyncedChoice;
    if (pTemplate == nullptr || !pTemplate->ShouldGeneratorSyncMaterials() || cSynced.m_pGenerator != generator ||
        cSynced.m_pNode != node || cSynced.m_nPosition < 0 || static_cast<size_t>(cSynced.m_nPosition) >= limit)
    {
        return chosen;
    }
    return cSynced.m_nPosition;
}

float GroupWeight(CGenerator* generator, CNode* node, ZizProperty* weight)
{
    if (auto* pCurve = dynamic_cast<CSplineProperty*>(weight))
    {
        return generator->EvaluateParentCurve(node, pCurve, nullptr, 0.0f);
    }
    return weight->PeekValue().AsFloat();
}

// The first entry that reaches the target (ties go to the earlier entry), or -1.
int FirstReaching(const std::vector<float>& cumulative, float target)
{
    for (size_t i = 0; i < cumulative.size(); ++i)
    {
        if (cumulative[i] >= target)
        {
            return static_cast<int>(i);
        }
    }
    return -1;
}

ZizVariant IntVariant(int value)
{
    ZizVariant cValue;
    cValue = value;
    return cValue;
}

void PrintGroupCountError(const CGenerator* generator, size_t count)
{
    ZizSysApp::m_pZizSysApp->PrintToConsole("<error>[INTERNAL ERROR - '%s']GetSeasonMaterialForNode( ) : "
                                            "Multi-material property group has incorrect property count (%d)\n",
                                            generator->GetName().c_str(), static_cast<int>(count));
}

void PrintNotAGroupError(const CGenerator* generator, int index)
{
    ZizSysApp::m_pZizSysApp->PrintToConsole(
        "<error>[INTERNAL ERROR - '%s']Property index %d should be a multiproperty but isn't.\n",
        generator->GetName().c_str(), index);
}

// One member's entries in the UV-aware list: the whole material, each of its UV areas (-9), or
// the one area the patch names when the material has it.
void AddUvAwareEntries(const CAssets& assets, unsigned int member, float weight, int area,
                       std::vector<SUvAwareMaterial>& out)
{
    if (area == c_nWholeMaterial)
    {
        out.push_back({member, weight, c_nWholeMaterial});
        return;
    }
    std::vector<SUVArea> vAreas;
    assets.GetAllMaterialAssignedUVAreas(member, 0, vAreas);
    if (area == c_nNoMaterial)
    {
        for (size_t i = 0; i < vAreas.size(); ++i)
        {
            out.push_back({member, weight, static_cast<int>(i)});
        }
        return;
    }
    const bool bKnown = area >= 0 && static_cast<size_t>(area) < vAreas.size();
    out.push_back({member, weight, bKnown ? area : c_nWholeMaterial});
}

// The candidates of the season-aware pick, indexed alike.
struct SSeasonCandidates
{
    SSeasonCandidates()
    {
        m_vMaterials.reserve(c_nReservedCandidates);
        m_vSeconds.reserve(c_nReservedCandidates);
        m_vAreas.reserve(c_nReservedCandidates);
        m_vCumulative.reserve(c_nReservedCandidates);
    }

    void Add(int material, int second, int area, float weight)
    {
        m_fTotal += weight;
        m_vMaterials.push_back(material);
        m_vSeconds.push_back(second);
        m_vAreas.push_back(area);
        m_vCumulative.push_back(m_fTotal);
    }

    std::vector<int> m_vMaterials;
    std::vector<int> m_vSeconds;
    std::vector<int> m_vAreas;
    std::vector<float> m_vCumulative;
    float m_fTotal = 0.0f;
};

// One group's candidates: each member of its material (or the material itself), weighted by the
// group weight, the member weight and the member's season curve at the node's season position.
void AddGroupCandidates(CGenerator* generator, CNode* node, const SPropertyRec& record,
                        const std::vector<ZizProperty*>& group, bool wantArea, float season,
                        SSeasonCandidates& candidates)
{
    const SBankLayout cLayout(record);
    const float fWeight = GroupWeight(generator, node, group[cLayout.m_uiWeight]);
    const int nMaterial = group[cLayout.m_uiMaterial]->PeekAsInt();
    int nSecond = record.m_bGeometryChild ? group[0]->PeekAsInt() : -1;
    if (record.m_bMeshChild)
    {
        nSecond = group[cLayout.m_uiMaterial + 1]->PeekAsInt();
    }
    int nArea = c_nWholeMaterial;
    if (auto* pPatch = wantArea ? dynamic_cast<CUvPatchProperty*>(group.back()) : nullptr)
    {
        nArea = pPatch->GetAreaIndex();
    }
    CAssets* pAssets = generator->GetTreeModel()->GetAssets();
    std::vector<CAssets::SGroupEntry> vMembers;
    vMembers.reserve(c_nReservedCandidates);
    pAssets->ExpandGroup(nMaterial, vMembers);
    const int nGroupSecond = nSecond;
    if (vMembers.empty())
    {
        candidates.Add(0, nGroupSecond, nArea, fWeight);
        return;
    }
    for (const CAssets::SGroupEntry& cMember : vMembers)
    {
        if (cMember.m_nId <= 0)
        {
            // The library stands an id it does not hold for "no material".
            candidates.Add(0, nGroupSecond, nArea, fWeight);
            continue;
        }
        float fMember = fWeight * cMember.m_fWeight;
        if (cMember.m_pSeasonCurve != nullptr)
        {
            fMember *= cMember.m_pSeasonCurve->Evaluate(season);
        }
        if (!record.m_bMeshChild)
        {
            // With seed 0 the answer is the material's primary cut-out mesh.
            const int nCutout =
                pAssets->GetMaterialAssignedCutout(static_cast<unsigned int>(cMember.m_nId), CAssets::c_nAnyMesh, 0);
            nSecond = nCutout == -1 ? 0 : nCutout;
        }
        candidates.Add(cMember.m_nId, nSecond, nArea, std::max(0.0f, fMember));
    }
}

void CollectSeasonCandidates(CGenerator* generator, CNode* node, const SPropertyRec& record, ZizMultiProperty* bank,
                             bool wantArea, SSeasonCandidates& candidates)
{
    const SBankLayout cLayout(record);
    const float fSeason = node->GetSeasonPercent();
    for (const std::vector<ZizProperty*>& vGroup : bank->m_vGroups)
    {
        if (vGroup.size() <= cLayout.m_uiWeight)
        {
            PrintGroupCountError(generator, vGroup.size());
            continue;
        }
        AddGroupCandidates(generator, node, record, vGroup, wantArea, fSeason, candidates);
    }
}

// The draw of the season-aware pick comes from the node's place in the hierarchy and the seed's
// value, so a node keeps its material however often it is computed; the node's random source of
// the seed is left just past the entry drawn.
float SeasonDraw(CGenerator* generator, CNode* node, const SPropertyRec& record)
{
    const int nSeed = record.m_nSeedIndex;
    if (nSeed < 0 || static_cast<size_t>(nSeed) >= generator->m_vSeeds.size() ||
        generator->m_vSeeds[static_cast<size_t>(nSeed)].m_pProperty == nullptr)
    {
        return CRandom::m_pTable[1];
    }
    const auto uiValue =
        static_cast<unsigned int>(generator->m_vSeeds[static_cast<size_t>(nSeed)].m_pProperty->PeekAsInt());
    const unsigned int uiIndex = (uiValue * node->GetCumulativeSeedId()) % 9999u + 1u;
    if (CRandom* pFirst = node->GetRandom())
    {
        pFirst[nSeed].m_uiIndex = uiIndex;
    }
    return CRandom::m_pTable[uiIndex];
}

} // namespace

void CGenerator::UpdateMultiMaterialSumPerNode(CNode* node, const SPropertyRec& record, ZizMultiProperty* bank,
                                               float& total, std::vector<float>& cumulative)
{
    total = 0.0f;
    cumulative.resize(bank->GetNumGroups(), 0.0f);
    const SBankLayout cLayout(record);
    for (unsigned int i = 0; i < bank->GetNumGroups(); ++i)
    {
        const std::vector<ZizProperty*>& vGroup = bank->m_vGroups[i];
        if (vGroup.size() <= cLayout.m_uiWeight)
        {
            ZizSysApp::m_pZizSysApp->PrintToConsole(
                "<error>[INTERNAL ERROR - '%s']UpdateMaterialSumPerNode( ) : nCut (%d)\n", GetName().c_str(),
                static_cast<int>(vGroup.size()));
            continue;
        }
        // A negative weight takes no share; the stored weight is left alone here because workers of
        // the parallel value compute must not write properties.
        total += std::max(0.0f, GroupWeight(this, node, vGroup[cLayout.m_uiWeight]));
        cumulative[i] = total;
    }
}

void CGenerator::GetMaterialFromBank(CNode* node, int index, CRandom& random, unsigned int& material,
                                     unsigned int& geometry)
{
    ZizProperty* pProperty = index < 0 ? nullptr : GetDerivedProperty(static_cast<unsigned int>(index));
    if (pProperty == nullptr)
    {
        return;
    }
    if (!pProperty->IsMultiProperty())
    {
        PrintNotAGroupError(this, index);
        return;
    }
    const SPropertyRec& cRecord = m_vDerivedPropertyRecs[static_cast<size_t>(index)];
    auto* pBank = static_cast<ZizMultiProperty*>(pProperty);
    const int nChosen = PickWeightedGroup(node, cRecord, pBank, &random);
    const SBankLayout cLayout(cRecord);
    if (nChosen < 0 || pBank->m_vGroups[static_cast<size_t>(nChosen)].size() <= cLayout.m_uiMaterial)
    {
        return;
    }
    const std::vector<ZizProperty*>& vGroup = pBank->m_vGroups[static_cast<size_t>(nChosen)];
    material = static_cast<unsigned int>(vGroup[cLayout.m_uiMaterial]->PeekAsInt());
    if (cRecord.m_bGeometryChild)
    {
        geometry = static_cast<unsigned int>(vGroup[0]->PeekAsInt());
    }
}

void CGenerator::ApplyMultiMaterial(CNode* node, unsigned int index, const SPropertyRec& record, ZizProperty* property,
                                    CRandom* random)
{
    if (!property->IsMultiProperty())
    {
        PrintNotAGroupError(this, static_cast<int>(index));
        node->SetOffsetPropertyValue(index, IntVariant(0));
    }
    else
    {
        ApplyWeightedGroup(node, index, record, static_cast<ZizMultiProperty*>(property), random);
    }
    if (record.m_bDirtiesFrame)
    {
        node->MarkFrameAsDirty();
    }
    if (record.m_bDirtiesSkin)
    {
        node->MarkSkinAsDirty();
    }
}

int CGenerator::PickWeightedGroup(CNode* node, const SPropertyRec& record, ZizMultiProperty* bank, CRandom* random)
{
    float fTotal = 0.0f;
    std::vector<float> vCumulative;
    UpdateMultiMaterialSumPerNode(node, record, bank, fTotal, vCumulative);
    // A group record always names a seed; without one the pick still draws, from the table's start.
    CRandom cFallback;
    const float fTarget = fTotal * (random != nullptr ? random : &cFallback)->GetUniform();
    return fTotal > 0.0f ? FirstReaching(vCumulative, fTarget) : (vCumulative.empty() ? -1 : 0);
}

void CGenerator::ApplyWeightedGroup(CNode* node, unsigned int index, const SPropertyRec& record, ZizMultiProperty* bank,
                                    CRandom* random)
{
    int nChosen = PickWeightedGroup(node, record, bank, random);
    if (nChosen < 0)
    {
        node->SetOffsetPropertyValue(index, IntVariant(0));
        if (record.m_bGeometryChild)
        {
            node->SetAltGeneratorValue(record.m_nAltIndex, IntVariant(0));
        }
        else if (record.m_bUvPatchChild)
        {
            node->SetAltGeneratorValue(record.m_nAltIndex, IntVariant(c_nWholeMaterial));
        }
        return;
    }
    nChosen = SyncChoice(this, node, index, nChosen, bank->GetNumGroups());
    const std::vector<ZizProperty*>& vGroup = bank->m_vGroups[static_cast<size_t>(nChosen)];
    const SBankLayout cLayout(record);
    if (vGroup.size() <= cLayout.m_uiMaterial)
    {
        return;
    }
    node->SetOffsetPropertyValue(index, vGroup[cLayout.m_uiMaterial]->PeekValue());
    if (record.m_bGeometryChild)
    {
        node->SetAltGeneratorValue(record.m_nAltIndex, vGroup[0]->PeekValue());
    }
    else if (record.m_bUvPatchChild && record.m_nAltIndex >= 0 && vGroup.size() >= 3)
    {
        if (auto* pPatch = dynamic_cast<CUvPatchProperty*>(vGroup[2]))
        {
            node->SetAltGeneratorValue(record.m_nAltIndex, IntVariant(pPatch->GetAreaIndex()));
        }
    }
}

void CGenerator::GetSeasonMaterialForNode(CNode* node, int record, int& material, int& alternate, bool quiet, int* area)
{
    if (record < 0)
    {
        return;
    }
    auto* pBank = dynamic_cast<ZizMultiProperty*>(GetDerivedProperty(static_cast<unsigned int>(record)));
    if (pBank == nullptr)
    {
        return;
    }
    const SPropertyRec& cRecord = m_vDerivedPropertyRecs[static_cast<size_t>(record)];
    const SBankLayout cLayout(cRecord);
    const unsigned int uiGroups = pBank->GetNumGroups();
    if (uiGroups == 0)
    {
        if (node->CanHaveInheritedMaterial())
        {
            material = 0;
            alternate = 0;
        }
        return;
    }
    if (uiGroups == 1 && !cRecord.m_bGeometryChild)
    {
        const std::vector<ZizProperty*>& vOnly = pBank->m_vGroups[0];
        if (vOnly.size() > cLayout.m_uiMaterial && vOnly[cLayout.m_uiMaterial]->PeekAsInt() == 0)
        {
            material = 0;
            alternate = 0;
            return;
        }
    }
    material = 0;
    alternate = 0;
    SSeasonCandidates cCandidates;
    CollectSeasonCandidates(this, node, cRecord, pBank, area != nullptr, cCandidates);
    if (!(cCandidates.m_fTotal > 0.0f))
    {
        material = c_nNoMaterial;
        alternate = c_nNoMaterial;
        if (!quiet)
        {
            node->ReportNewMessage(c_eNoSeasonMaterial);
        }
        return;
    }
    const int nChosen =
        FirstReaching(cCandidates.m_vCumulative, cCandidates.m_fTotal * SeasonDraw(this, node, cRecord));
    if (nChosen < 0)
    {
        node->SetOffsetPropertyValue(static_cast<unsigned int>(record), IntVariant(0));
        if (cRecord.m_bGeometryChild)
        {
            node->SetAltGeneratorValue(cRecord.m_nAltIndex, IntVariant(0));
        }
        if (area != nullptr)
        {
            *area = c_nWholeMaterial;
        }
        return;
    }
    const size_t nLimit = std::min<size_t>(uiGroups, cCandidates.m_vMaterials.size());
    const auto c = static_cast<size_t>(SyncChoice(this, node, static_cast<unsigned int>(record), nChosen, nLimit));
    material = cCandidates.m_vMaterials[c];
    alternate = cCandidates.m_vSeconds[c];
    if (area != nullptr)
    {
        *area = cCandidates.m_vAreas[c];
    }
}

float CGenerator::GetAllMaterialsForProperty(int index, CNode* node, std::vector<SUvAwareMaterial>& out, bool first)
{
    out.clear();
    auto* pBank = index < 0 ? nullptr : dynamic_cast<ZizMultiProperty*>(GetDerivedProperty(unsigned(index)));
    if (pBank == nullptr || pBank->GetNumGroups() == 0)
    {
        return 0.0f;
    }
    const SPropertyRec& cRecord = m_vDerivedPropertyRecs[static_cast<size_t>(index)];
    const SBankLayout cLayout(cRecord);
    const size_t uiPatch = cRecord.m_bGeometryChild || cRecord.m_bMeshChild ? 3u : 2u;
    const float fSeason = node->GetSeasonPercent();
    CAssets* pAssets = GetTreeModel()->GetAssets();
    float fTotal = 0.0f;
    for (const std::vector<ZizProperty*>& vGroup : pBank->m_vGroups)
    {
        if (vGroup.size() <= uiPatch)
        {
            PrintGroupCountError(this, vGroup.size());
            continue;
        }
        auto* pPatch = dynamic_cast<CUvPatchProperty*>(vGroup[uiPatch]);
        const float fWeight = GroupWeight(this, node, vGroup[cLayout.m_uiWeight]);
        if (pPatch == nullptr || !(fWeight > 0.0f) || (pPatch->GetVSetting() == CUvPatchProperty::FIRST) != first)
        {
            continue;
        }
        std::vector<CAssets::SGroupEntry> vMembers;
        pAssets->ExpandGroup(vGroup[cLayout.m_uiMaterial]->PeekAsInt(), vMembers);
        for (const CAssets::SGroupEntry& cMember : vMembers)
        {
            if (cMember.m_nId <= 0)
            {
                continue;
            }
            float fMember = fWeight * cMember.m_fWeight;
            if (cMember.m_pSeasonCurve != nullptr)
            {
                fMember *= cMember.m_pSeasonCurve->Evaluate(fSeason);
            }
            fTotal += fMember;
            AddUvAwareEntries(*pAssets, static_cast<unsigned int>(cMember.m_nId), fMember, pPatch->GetAreaIndex(), out);
        }
    }
    return fTotal;
}

// Packed vertex colours of the spine samples, the colour query children use, and the material a
// branch uses and hands on.
#include "generators/branch/BranchRecordIndex.h"
#include "generators/branch/CBranchNode.h"
#include "model/generation/CGenerator.h"
#include "model/tree/CTreeModel.h"

#include <algorithm>

using namespace BranchRec;

namespace
{

constexpr int c_nBranchMaterialRecord = 18;
constexpr int c_nExtensionMaterialRecord = 159;
constexpr int c_nNoTile = -10;

uint32_t PackChannel(float c)
{
    return static_cast<uint32_t>(static_cast<int>(std::clamp(c, 0.0f, 1.0f) * 255.0f + 0.5f));
}

uint32_t PackColor(const ZizVec3& c)
{
    return PackChannel(c.x) | (PackChannel(c.y) << 8) | (PackChannel(c.z) << 16) | 0xFF000000u;
}

ZizVec3 UnpackColor(uint32_t ui)
{
    return ZizVec3(static_cast<float>(ui & 0xFFu) / 255.0f, static_cast<float>((ui >> 8) & 0xFFu) / 255.0f,
                   static_cast<float>((ui >> 16) & 0xFFu) / 255.0f);
}

} // namespace

void CBranchNode::ComputeSpineVertexColors(SLod& sLod)
{
    CTreeModel* pModel = GetTreeModel();
    std::vector<CSpineVertex>& vSamples = sLod.m_vSpineSamples;
    CNode* pParent = GetNodeParent();
    auto ParentColor = [&]()
    {
        return pParent ? pParent->GetVertexColorFromPosition(GetAdjustedPosition(), static_cast<int>(m_uiSeedId),
                                                             m_uiFlags.m_bExtension, m_vecStartPos)
                       : ZizVec3::kZero;
    };
    if (pModel && pModel->m_bComputeVertexColors)
    {
        static constexpr int c_anValue[3] = {c_nRecVertexColorRedValue, c_nRecVertexColorGreenValue,
                                             c_nRecVertexColorBlueValue};
        static constexpr int c_anStyle[3] = {c_nRecVertexColorRedStyle, c_nRecVertexColorGreenStyle,
                                             c_nRecVertexColorBlueStyle};
        float afValue[3];
        bool abOffset[3];
        for (int c = 0; c < 3; ++c)
        {
            afValue[c] = Value(c_anValue[c]);
            abOffset[c] = EnumValue(c_anStyle[c]) == 1;
        }
        ZizVec3 vecOffset = ZizVec3::kZero;
        if (abOffset[0] || abOffset[1] || abOffset[2])
        {
            const ZizVec3 vecParent = ParentColor();
            for (int c = 0; c < 3; ++c)
                vecOffset[c] = abOffset[c] ? vecParent[c] : 0.0f;
        }
        for (CSpineVertex& v : vSamples)
        {
            ZizVec3 vecColor;
            for (int c = 0; c < 3; ++c)
                vecColor[c] = Profile(v.GetPercent(), c_anValue[c]) * afValue[c] + vecOffset[c];
            v.m_uiColor = PackColor(vecColor);
        }
        return;
    }
    if (CurrentHostWindMode() == Verdelune::LUMBERYARD)
    {
        const ZizVec3 vecParent = ParentColor();
        const bool bApply = BoolValue(c_nRecWindLumberyardApply);
        const float fWeight = Value(c_nRecWindLumberyardWeight);
        const float fGreen = m_nBranchWindLevel == 1 ? Value(c_nRecVertexColorHiddenGreenValue) : vecParent.y;
        for (CSpineVertex& v : vSamples)
        {
            ZizVec3 vecColor = vecParent;
            if (bApply)
            {
                const float b = vecParent.z;
                vecColor = ZizVec3(0.0f, fGreen,
                                   b + fWeight * Profile(v.GetPercent(), c_nRecWindLumberyardWeight) * (0.0f - b));
            }
            v.m_uiColor = PackColor(vecColor);
        }
        return;
    }
    for (CSpineVertex& v : vSamples)
        v.m_uiColor = 0xFFFFFFFFu;
}

ZizVec3 CBranchNode::GetVertexColorFromPosition(float fPercent, int, bool bExtension, const ZizVec3&)
{
    const std::vector<CSpineVertex>& vSamples = m_sLod.m_vSpineSamples;
    if (vSamples.empty())
    {
        CNode* pParent = GetNodeParent();
        return pParent ? pParent->GetVertexColorFromPosition(GetAdjustedPosition(), static_cast<int>(m_uiSeedId),
                                                             m_uiFlags.m_bExtension, m_vecStartPos)
                       : ZizVec3::kZero;
    }
    if (bExtension)
        return UnpackColor(vSamples.back().m_uiColor);
    for (size_t i = 0; i < vSamples.size(); ++i)
    {
        const float p = vSamples[i].GetPercent();
        if (p < fPercent - 1e-7f)
            continue;
        if (i == 0)
            return UnpackColor(vSamples[0].m_uiColor);
        const float q = vSamples[i - 1].GetPercent();
        const float t = p != q ? (fPercent - q) / (p - q) : 1.0f;
        const ZizVec3 a = UnpackColor(vSamples[i - 1].m_uiColor);
        return a + (UnpackColor(vSamples[i].m_uiColor) - a) * t;
    }
    // Past the last sample there is no branch to take a colour from.
    return ZizVec3::kZero;
}

int CBranchNode::GetBranchMaterialIndex() const
{
    return m_uiFlags.m_bExtension ? c_nExtensionMaterialRecord : c_nBranchMaterialRecord;
}

int CBranchNode::InheritMaterialId(int nRecord, int& nTile) const
{
    if (nRecord == c_nBranchMaterialRecord && m_pUvTiles)
    {
        const std::vector<SUvAwareMaterial>& vMaterials = m_pUvTiles->m_vTileMaterials;
        if (vMaterials.empty())
        {
            nTile = c_nNoTile;
            return 0;
        }
        nTile = vMaterials.back().m_nUvArea;
        return static_cast<int>(vMaterials.back().m_uiMaterialId);
    }
    if (nRecord == c_nBranchMaterialRecord || nRecord == c_nExtensionMaterialRecord)
    {
        nTile = c_nNoTile;
        return m_nMaterialId;
    }
    return 0;
}

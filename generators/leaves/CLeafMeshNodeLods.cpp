// A finished leaf's levels of detail, its extents and the skins the renderer and vertex editing read.
#include "generators/leaves/CLeafMeshNode.h"

#include "assets/CAssets.h"
#include "assets/SMeshInfo.h"
#include "model/generation/CGenerator.h"
#include "model/skin/CSkinVertex.h"
#include "model/tree/CTreeModel.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr int c_nScaleFactor = 58; // "Dynamic LOD:Scale factor"
constexpr int c_nLodWeight = 57;   // "Dynamic LOD:Weight"

// A leaf whose first level has no skin, or whose first normal is zero, draws nothing anywhere.
bool HasUsableSkin(const CSkin& cSkin)
{
    return cSkin.m_uiNumVertices > 0 && !(cSkin.m_pVertices[0].m_vecNormal == ZizVec3(0.0f, 0.0f, 0.0f));
}
} // namespace

void CLeafMeshNode::PrepareForLods(int nCount)
{
    DeleteLowerLods();
    if (nCount > 1)
    {
        m_pLowerLods = new SLod[static_cast<size_t>(nCount - 1)];
        m_nNumLowerLods = nCount - 1;
    }
    m_sFirstLod.m_bComputed = false;
}

void CLeafMeshNode::ComputeLodSkin(int nLod, float fLodPosition, bool bDead, const ZizVec3& vecCentre,
                                   float fPositionScale, float fLodScale, bool)
{
    SLod* pLod = GetLod(nLod);
    if (!pLod)
        return;
    if (!HasUsableSkin(m_sFirstLod.m_cSkin))
    {
        pLod->m_bComputed = true;
        return;
    }
    if (nLod == 0 && bDead)
    {
        pLod->m_bComputed = true;
        return;
    }
    if (nLod > 0)
    {
        ComputeLeafMesh(m_nMeshId, *pLod, fLodPosition, m_matOrientation, m_fSeasonPercent, m_vecUp, ZizVec3());
        if (bDead)
        {
            pLod->m_bComputed = true;
            // The previous level's leaf collapses toward the centre as the view nears this one.
            SLod* pPrevious = GetLod(nLod - 1);
            if (pPrevious && !pPrevious->m_bComputed && pPrevious->m_cSkin.m_uiNumVertices > 0)
                for (uint32_t i = 0; i < pPrevious->m_cSkin.m_uiNumVertices; ++i)
                {
                    CSkinVertex& v = pPrevious->m_cSkin.m_pVertices[i];
                    v.m_vecLodPosition = v.m_vecAnchor + (vecCentre - v.m_vecAnchor) * 0.75f;
                }
            return;
        }
    }
    pLod->m_bComputed = false;
    CSkin& cSkin = pLod->m_cSkin;
    if (cSkin.m_uiNumVertices == 0)
        return;
    const float k = Property(c_nScaleFactor);
    const float ms = 1.0f + k * (fLodScale - 1.0f);
    const float ps = 1.0f + k * (fPositionScale - 1.0f);
    for (uint32_t i = 0; i < cSkin.m_uiNumVertices; ++i)
    {
        CSkinVertex& v = cSkin.m_pVertices[i];
        if (ms <= 0.0f)
        {
            v.m_vecLodPosition = v.m_vecPosition;
            continue;
        }
        const ZizVec3 d = v.m_vecPosition - vecCentre;
        v.m_vecLodPosition = vecCentre + d * ms;
        v.m_vecPosition = vecCentre + d * ps;
    }
}

float CLeafMeshNode::GetLodWeight() const
{
    return Property(c_nLodWeight);
}

bool CLeafMeshNode::IsLodDead(int nLod) const
{
    const SLod* pLod = const_cast<CLeafMeshNode*>(this)->GetLod(nLod);
    return !pLod || pLod->m_bComputed;
}

void CLeafMeshNode::GetRenderedSkins(int nLod, std::vector<CSkin*>& vSkins, bool bSolidOnly)
{
    if (IsCulled() || IsPruned() || IsDeleted())
        return;
    if ((IsHidden() || (m_pGenerator && m_pGenerator->IsHidden())) && !bSolidOnly)
        return;
    SLod* pLod = GetLod(nLod);
    if (!pLod || pLod->m_bComputed)
        return;
    vSkins.push_back(&pLod->m_cSkin);
    if (!bSolidOnly && m_bHasBackSkin)
        vSkins.push_back(&pLod->m_cBackSkin);
}

CSkin* CLeafMeshNode::GetEditSkin(int nRow, int nLod)
{
    SLod* pLod = GetLod(nLod);
    if (!pLod || nRow < 0 || nRow > 1)
        return nullptr;
    return nRow == 0 ? &pLod->m_cSkin : &pLod->m_cBackSkin;
}

void CLeafMeshNode::SetActualExtents()
{
    const ZizBox3 cPoint(m_vecPosition, m_vecPosition);
    float fHalf = -1.0f;
    if (m_nMeshId == 0)
        fHalf = m_fSize * std::sqrt(2.0f) * 0.5f;
    else
    {
        bool bSimpleLeaf = false;
        const SMeshInfo* pMesh = FindLeafMesh(m_nMeshId, bSimpleLeaf);
        if (pMesh && !pMesh->m_vLods.empty() && pMesh->m_vLods[0].m_boxExtents.IsValid())
        {
            const ZizBox3& cBox = pMesh->m_vLods[0].m_boxExtents;
            fHalf = m_fSize * std::max(cBox.m_vecMin.Length(), cBox.m_vecMax.Length());
        }
    }
    if (fHalf < 0.0f)
    {
        SetExtents(cPoint);
        return;
    }
    const ZizVec3 vecHalf(fHalf, fHalf, fHalf);
    SetExtents(ZizBox3(m_vecPosition - vecHalf, m_vecPosition + vecHalf));
}

#include "view/CVertexEditor.h"

#include "model/node/NodeXMLData.h"
#include "model/skin/CSkin.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/xml/ZizXMLInterface.h"

#include <cstring>
#include <vector>

namespace
{

// One edit in its file form: the vertex index and the offset, 16 bytes.
struct SVertexOffsetRecord
{
    uint32_t m_uiVertex;
    float m_afOffset[3];
};
static_assert(sizeof(SVertexOffsetRecord) == 16);

// More edits than this cannot come from a skin; a larger count in a file is damage.
constexpr int c_nMaxEdits = 1 << 24;

} // namespace

CVertexEditor::CVertexEditor(int nSkin, int nLod) : m_nSkin(nSkin), m_nLod(nLod) {}

bool CVertexEditor::InitFromSkin(CNode*, CSkin* pSkin, int nSkin, int nLod, const CVertexEditor*, int)
{
    m_nSkin = nSkin;
    m_nLod = nLod;
    m_pSkin = pSkin;
    m_uiNumVertices = pSkin ? pSkin->m_uiNumVertices : 0;
    if (m_uiNumVertices == 0)
        return false;
    // Edits are kept in vertex order, so everything from the first vertex past the end goes.
    const auto itFirstLost = m_mapOffsets.lower_bound(m_uiNumVertices);
    const bool bLost = itFirstLost != m_mapOffsets.end();
    m_mapOffsets.erase(itFirstLost, m_mapOffsets.end());
    return bLost;
}

void CVertexEditor::ApplyEditsToSkin()
{
    if (!m_pSkin)
        return;
    for (const auto& [uiVertex, vecOffset] : m_mapOffsets)
    {
        if (uiVertex >= m_pSkin->m_uiNumVertices)
            continue;
        m_pSkin->m_pVertices[uiVertex].m_vecPosition += vecOffset;
        m_pSkin->m_pVertices[uiVertex].m_vecLodPosition += vecOffset;
    }
}

void CVertexEditor::Reset()
{
    m_mapOffsets.clear();
    m_vRemoved.clear();
    m_vAdded.clear();
    m_bChanges = false;
}

bool CVertexEditor::SetVertexOffset(uint32_t uiVertex, const ZizVec3& vecOffset)
{
    if (m_uiNumVertices != 0 && uiVertex >= m_uiNumVertices)
        return false;
    m_mapOffsets[uiVertex] = vecOffset;
    m_bChanges = true;
    return true;
}

void CVertexEditor::SetRemoved(uint32_t uiIndex, bool bRemoved)
{
    if (uiIndex >= m_vRemoved.size())
        m_vRemoved.resize(static_cast<size_t>(uiIndex) + 1, 0);
    m_vRemoved[uiIndex] = bRemoved ? 1 : 0;
    m_bChanges = true;
}

void CVertexEditor::FilloutCustomVertices(std::vector<double>& vPoints, float fAspect, float fGrown) const
{
    const double x0 = vPoints.size() >= 2 ? vPoints[0] : 0.0;
    const double y0 = vPoints.size() >= 2 ? vPoints[1] : 0.0;
    for (size_t k = 0; k < m_vAdded.size(); ++k)
    {
        const auto [u, v] = m_vAdded[k];
        if (!(v < fGrown))
            continue;
        const bool bRemoved = IsRemoved(m_uiAddedFlagOffset + static_cast<uint32_t>(k));
        vPoints.push_back(bRemoved ? x0 : static_cast<double>(u) * static_cast<double>(fAspect));
        vPoints.push_back(bRemoved ? y0 : static_cast<double>(v));
    }
}

bool CVertexEditor::Save(ZizXMLInterface* pXml) const
{
    std::vector<SVertexOffsetRecord> vRecords;
    for (const auto& [uiVertex, vecOffset] : m_mapOffsets)
        vRecords.push_back({uiVertex, {vecOffset.x, vecOffset.y, vecOffset.z}});
    pXml->WriteInt("NumVertexOffsets", static_cast<int>(vRecords.size()));
    if (vRecords.empty())
        return true;
    return pXml->WriteData("VertexOffsets", reinterpret_cast<const char*>(vRecords.data()),
                           static_cast<unsigned int>(vRecords.size() * sizeof(SVertexOffsetRecord)));
}

bool CVertexEditor::Load(ZizXMLInterface* pXml)
{
    m_mapOffsets.clear();
    m_bChanges = true;
    const int nCount = pXml->ReadInt("NumVertexOffsets", 0);
    if (nCount <= 0)
        return true;
    if (nCount > c_nMaxEdits)
    {
        ZizPrintToConsole("<error>Vertex edits of skin %d, LOD %d: %d edits is not a valid count; the edits were "
                          "not loaded.\n",
                          m_nSkin, m_nLod, nCount);
        return false;
    }
    // The list is sized only once the data is known to hold it.
    std::vector<SVertexOffsetRecord> vRecords;
    if (!ReadCountedData(pXml, "NumVertexOffsets", "VertexOffsets", vRecords))
    {
        ZizPrintToConsole("<error>Vertex edits of skin %d, LOD %d are missing or truncated; the edits were not "
                          "loaded.\n",
                          m_nSkin, m_nLod);
        return false;
    }
    for (const SVertexOffsetRecord& r : vRecords)
        m_mapOffsets[r.m_uiVertex] = ZizVec3(r.m_afOffset);
    return true;
}

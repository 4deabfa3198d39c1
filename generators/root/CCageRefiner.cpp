#include "generators/root/CCageRefiner.h"

#include <opensubdiv/far/primvarRefiner.h>
#include <opensubdiv/far/topologyDescriptor.h>

#include <algorithm>

using namespace OpenSubdiv;

namespace
{

using Descriptor = Far::TopologyDescriptor;
using Factory = Far::TopologyRefinerFactory<Descriptor>;

// The primvar types the refiner blends: a position and the nine face-varying floats.
struct SPosition
{
    COSDVertex v;
    void Clear(void* = nullptr) { v = COSDVertex(); }
    void AddWithWeight(const SPosition& src, float w)
    {
        v.x += w * src.v.x;
        v.y += w * src.v.y;
        v.z += w * src.v.z;
    }
};

struct SCornerValues
{
    float af[CCageRefiner::c_nFaceVaryingWidth];
    void Clear(void* = nullptr) { std::fill(std::begin(af), std::end(af), 0.0f); }
    void AddWithWeight(const SCornerValues& src, float w)
    {
        for (int i = 0; i < CCageRefiner::c_nFaceVaryingWidth; ++i)
            af[i] += w * src.af[i];
    }
};

Sdc::Options CageOptions()
{
    Sdc::Options sOptions;
    sOptions.SetVtxBoundaryInterpolation(Sdc::Options::VTX_BOUNDARY_EDGE_ONLY);
    sOptions.SetFVarLinearInterpolation(Sdc::Options::FVAR_LINEAR_ALL);
    return sOptions;
}

// Blends one primvar level by level, from the coarse values at the front of vData to the finest
// level at its back.
template <typename T, typename F>
void RefineLevels(std::vector<T>& vData, int nLevels, const std::vector<int>& vLevelCounts, F fnInterpolate)
{
    size_t uiSource = 0;
    for (int nLevel = 1; nLevel <= nLevels; ++nLevel)
    {
        const size_t uiDestination = uiSource + static_cast<size_t>(vLevelCounts[static_cast<size_t>(nLevel - 1)]);
        fnInterpolate(nLevel, &vData[uiSource], &vData[uiDestination]);
        uiSource = uiDestination;
    }
}

} // namespace

struct CCageRefiner::STables
{
    std::unique_ptr<Far::TopologyRefiner> m_pRefiner;
};

CCageRefiner::CCageRefiner() : m_pTables(std::make_unique<STables>()) {}

CCageRefiner::~CCageRefiner() = default;

bool CCageRefiner::Refine(const std::vector<COSDVertex>& vVertices, const std::vector<int>& vQuads,
                          const std::vector<float>& vCornerValues, int nLevel)
{
    m_vVertices.clear();
    m_vFaceVertices.clear();
    m_vValues.clear();
    const int nFaces = static_cast<int>(vQuads.size() / 4);
    if (nFaces == 0 || nLevel < 1 || vCornerValues.size() != vQuads.size() * c_nFaceVaryingWidth)
        return false;

    // Every face corner owns its face-varying values, so the values never blend across faces.
    std::vector<int> vVertsPerFace(static_cast<size_t>(nFaces), 4);
    std::vector<int> vValueIndices(vQuads.size());
    for (size_t i = 0; i < vValueIndices.size(); ++i)
        vValueIndices[i] = static_cast<int>(i);
    Descriptor::FVarChannel sChannel;
    sChannel.numValues = static_cast<int>(vQuads.size());
    sChannel.valueIndices = vValueIndices.data();
    Descriptor sDescriptor;
    sDescriptor.numVertices = static_cast<int>(vVertices.size());
    sDescriptor.numFaces = nFaces;
    sDescriptor.numVertsPerFace = vVertsPerFace.data();
    sDescriptor.vertIndicesPerFace = vQuads.data();
    sDescriptor.numFVarChannels = 1;
    sDescriptor.fvarChannels = &sChannel;

    m_pTables->m_pRefiner.reset(Factory::Create(sDescriptor, Factory::Options(Sdc::SCHEME_CATMARK, CageOptions())));
    Far::TopologyRefiner* pRefiner = m_pTables->m_pRefiner.get();
    if (pRefiner == nullptr)
        return false;
    Far::TopologyRefiner::UniformOptions sUniform(nLevel);
    sUniform.fullTopologyInLastLevel = true;
    pRefiner->RefineUniform(sUniform);

    std::vector<int> vVertexCounts, vValueCounts;
    for (int l = 0; l <= nLevel; ++l)
    {
        vVertexCounts.push_back(pRefiner->GetLevel(l).GetNumVertices());
        vValueCounts.push_back(pRefiner->GetLevel(l).GetNumFVarValues(0));
    }
    std::vector<SPosition> vPositions(static_cast<size_t>(pRefiner->GetNumVerticesTotal()));
    for (size_t i = 0; i < vVertices.size(); ++i)
        vPositions[i].v = vVertices[i];
    std::vector<SCornerValues> vValues(static_cast<size_t>(pRefiner->GetNumFVarValuesTotal(0)));
    for (size_t i = 0; i < vQuads.size(); ++i)
        std::copy_n(&vCornerValues[i * c_nFaceVaryingWidth], c_nFaceVaryingWidth, vValues[i].af);

    Far::PrimvarRefiner cPrimvars(*pRefiner);
    RefineLevels(vPositions, nLevel, vVertexCounts,
                 [&](int l, SPosition* pSrc, SPosition* pDst) { cPrimvars.Interpolate(l, pSrc, pDst); });
    RefineLevels(vValues, nLevel, vValueCounts,
                 [&](int l, SCornerValues* pSrc, SCornerValues* pDst)
                 { cPrimvars.InterpolateFaceVarying(l, pSrc, pDst, 0); });

    const Far::TopologyLevel& cFinest = pRefiner->GetLevel(nLevel);
    const size_t uiFirstVertex = vPositions.size() - static_cast<size_t>(vVertexCounts.back());
    const size_t uiFirstValue = vValues.size() - static_cast<size_t>(vValueCounts.back());
    m_vVertices.reserve(static_cast<size_t>(vVertexCounts.back()));
    for (size_t i = uiFirstVertex; i < vPositions.size(); ++i)
        m_vVertices.push_back(vPositions[i].v);
    const int nFinestFaces = cFinest.GetNumFaces();
    m_vFaceVertices.reserve(static_cast<size_t>(nFinestFaces) * 4);
    m_vValues.reserve(static_cast<size_t>(nFinestFaces) * 4 * c_nFaceVaryingWidth);
    for (int f = 0; f < nFinestFaces; ++f)
    {
        const Far::ConstIndexArray aVerts = cFinest.GetFaceVertices(f);
        const Far::ConstIndexArray aValues = cFinest.GetFaceFVarValues(f, 0);
        for (int c = 0; c < aVerts.size(); ++c)
        {
            m_vFaceVertices.push_back(aVerts[c]);
            const SCornerValues& s = vValues[uiFirstValue + static_cast<size_t>(aValues[c])];
            m_vValues.insert(m_vValues.end(), std::begin(s.af), std::end(s.af));
        }
    }
    return true;
}

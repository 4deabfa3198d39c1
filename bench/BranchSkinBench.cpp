#include "bench/BranchBenchPlant.h"
#include "generators/branch/CBranchNode.h"

#include <benchmark/benchmark.h>

#include <omp.h>

#include <cstdint>

namespace
{

// The plant with rings wide enough that the skin dominates, and displaced.
CBranchTestPlant& SkinPlant()
{
    static CBranchTestPlant* s_pPlant = NewBranchBenchPlant({{"Segments:Length:Absolute", 24.0f},
                                                             {"Segments:Radial:Absolute", 15.0f},
                                                             {"Displacement:Shape:Amount", 0.2f}});
    return *s_pPlant;
}

// FNV-1a over every word of a skin's vertices, continuing h.
void HashSkin(uint64_t& h, const CSkin& cSkin)
{
    const uint32_t* pWords = reinterpret_cast<const uint32_t*>(cSkin.m_pVertices);
    for (uint64_t i = 0; i < uint64_t(cSkin.m_uiNumVertices) * CSkinVertex::c_nWords; ++i)
        h = (h ^ pWords[i]) * 1099511628211ull;
}

// The hash of every twig's LOD 0 vertices, in node order.
uint64_t SkinHash(const std::vector<CBranchNode*>& vNodes)
{
    uint64_t h = 14695981039346656037ull;
    for (const CBranchNode* pNode : vNodes)
        HashSkin(h, pNode->m_sLod.m_cSkin);
    return h;
}

// The LOD 0 skin of every twig, nodes spread over the threads as in the generator's node loop (so
// each node's own ring and texture loops run on one thread). Argument: the thread count, 0 for
// all cores. Every thread count must give the same skins, word for word.
void BM_BranchSkinLod0(benchmark::State& state)
{
    CBranchTestPlant& cPlant = SkinPlant();
    const std::vector<CBranchNode*> vNodes = cPlant.Nodes(3);
    const int nThreads = state.range(0) > 0 ? static_cast<int>(state.range(0)) : omp_get_num_procs();
    const int nCount = static_cast<int>(vNodes.size());
    for (auto _ : state)
    {
#pragma omp parallel for schedule(static) num_threads(nThreads)
        for (int i = 0; i < nCount; ++i)
            vNodes[static_cast<size_t>(i)]->ComputeSkin();
    }
    uint64_t uiVertices = 0;
    for (const CBranchNode* pNode : vNodes)
        uiVertices += pNode->m_sLod.m_cSkin.m_uiNumVertices;
    static uint64_t s_uiFirstHash = 0;
    const uint64_t uiHash = SkinHash(vNodes);
    if (s_uiFirstHash == 0)
        s_uiFirstHash = uiHash;
    else if (uiHash != s_uiFirstHash)
        state.SkipWithError("skins differ between thread counts");
    state.counters["branches"] = static_cast<double>(nCount);
    state.counters["vertices/s"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * static_cast<double>(uiVertices), benchmark::Counter::kIsRate);
    state.counters["hash"] = static_cast<double>(uiHash & 0xFFFFFFu);
}
BENCHMARK(BM_BranchSkinLod0)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// The whole skin stage of every twig: LOD 0, then two lower LODs built and morphed as the model's
// LOD compute does, nodes spread over the threads as in the generator's node loop. Argument: the
// thread count, 0 for all cores. Every thread count must give the same skins at every LOD.
void BM_BranchSkinStage(benchmark::State& state)
{
    CBranchTestPlant& cPlant = SkinPlant();
    const std::vector<CBranchNode*> vNodes = cPlant.Nodes(3);
    const int nThreads = state.range(0) > 0 ? static_cast<int>(state.range(0)) : omp_get_num_procs();
    const int nCount = static_cast<int>(vNodes.size());
    constexpr int c_nLods = 3;
    for (auto _ : state)
    {
#pragma omp parallel for schedule(static) num_threads(nThreads)
        for (int i = 0; i < nCount; ++i)
        {
            CBranchNode* pNode = vNodes[static_cast<size_t>(i)];
            pNode->ComputeSkin();
            pNode->PrepareForLods(c_nLods);
            for (int nLod = 0; nLod < c_nLods; ++nLod)
                pNode->ComputeLodSkin(nLod, 0.4f * static_cast<float>(nLod), false, ZizVec3(), 0.0f, 0.0f, true);
        }
    }
    uint64_t h = SkinHash(vNodes);
    for (const CBranchNode* pNode : vNodes)
        for (int nLod = 1; nLod < c_nLods && pNode->m_pLods; ++nLod)
            HashSkin(h, pNode->m_pLods[nLod - 1].m_cSkin);
    static uint64_t s_uiFirstHash = 0;
    if (s_uiFirstHash == 0)
        s_uiFirstHash = h;
    else if (h != s_uiFirstHash)
        state.SkipWithError("skins differ between thread counts");
    state.counters["branches/s"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * static_cast<double>(nCount), benchmark::Counter::kIsRate);
    state.counters["hash"] = static_cast<double>(h & 0xFFFFFFu);
}
BENCHMARK(BM_BranchSkinStage)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// One thick trunk skinned alone: its ring and texture loops get the whole team.
void BM_BranchSkinOneTrunk(benchmark::State& state)
{
    CBranchTestPlant& cPlant = SkinPlant();
    CBranchNode* pTrunk = cPlant.Nodes(1)[0];
    omp_set_num_threads(state.range(0) > 0 ? static_cast<int>(state.range(0)) : omp_get_num_procs());
    for (auto _ : state)
        pTrunk->ComputeSkin();
    omp_set_num_threads(omp_get_num_procs());
    state.counters["vertices/s"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * pTrunk->m_sLod.m_cSkin.m_uiNumVertices, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BranchSkinOneTrunk)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

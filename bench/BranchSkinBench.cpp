#include "bench/BranchBenchPlant.h"
#include "generators/branch/CBranchNode.h"
#include "model/generation/CGenerator.h"

#include <benchmark/benchmark.h>

#include <omp.h>

#include <cstdint>
#include <vector>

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

// The first hash a benchmark reports is the reference; any later run (another thread count) that
// differs fails the benchmark. The low bits go to the report.
void CheckSameSkins(benchmark::State& state, uint64_t& uiFirst, uint64_t h)
{
    if (uiFirst == 0)
        uiFirst = h;
    else if (h != uiFirst)
        state.SkipWithError("skins differ between thread counts");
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
    CheckSameSkins(state, s_uiFirstHash, SkinHash(vNodes));
    state.counters["branches"] = static_cast<double>(nCount);
    state.counters["vertices/s"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * static_cast<double>(uiVertices), benchmark::Counter::kIsRate);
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
    CheckSameSkins(state, s_uiFirstHash, h);
    state.counters["branches/s"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * static_cast<double>(nCount), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BranchSkinStage)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// The bench plant with every limb and twig welded into its parent.
CBranchTestPlant& WeldedSkinPlant()
{
    static CBranchTestPlant* s_pPlant = NewBranchBenchPlant({{"Segments:Length:Absolute", 24.0f},
                                                             {"Segments:Radial:Absolute", 15.0f},
                                                             {"Skin:Welding:Enabled", 1.0f},
                                                             {"Skin:Welding:Keep failed", 1.0f}});
    return *s_pPlant;
}

// The whole skin stage of a welded plant, level by level as the model computes it (a limb welds
// onto its trunk's new skin, a twig onto its limb's): every node's LOD 0 skin with weld rings and
// blend skin, two lower LODs, then the generator's tree buffers of every LOD. Argument: the thread
// count, 0 for all cores. Every thread count must give the same skins, word for word.
void BM_BranchSkinStageWelded(benchmark::State& state)
{
    CBranchTestPlant& cPlant = WeldedSkinPlant();
    const int nThreads = state.range(0) > 0 ? static_cast<int>(state.range(0)) : omp_get_num_procs();
    constexpr int c_nLods = 3;
    std::vector<std::vector<CBranchNode*>> vLevels;
    size_t uiNodes = 0;
    for (int nLevel = 1; nLevel <= 3; ++nLevel)
    {
        vLevels.push_back(cPlant.Nodes(nLevel));
        uiNodes += vLevels.back().size();
    }
    const int nTeam = omp_get_max_threads();
    omp_set_num_threads(nThreads);
    for (auto _ : state)
    {
        for (size_t l = 0; l < vLevels.size(); ++l)
        {
            const std::vector<CBranchNode*>& vNodes = vLevels[l];
            const int nCount = static_cast<int>(vNodes.size());
#pragma omp parallel for schedule(static)
            for (int i = 0; i < nCount; ++i)
            {
                CBranchNode* pNode = vNodes[static_cast<size_t>(i)];
                pNode->ComputeSkin();
                pNode->PrepareForLods(c_nLods);
                for (int nLod = 0; nLod < c_nLods; ++nLod)
                    pNode->ComputeLodSkin(nLod, 0.4f * static_cast<float>(nLod), false, ZizVec3(), 0.0f, 0.0f, true);
            }
            CGenerator* pGenerator = cPlant.Generator(static_cast<int>(l) + 1);
            pGenerator->ClearVertexBuffers(c_nLods);
            for (int nLod = 0; nLod < c_nLods; ++nLod)
                pGenerator->CreateVertexBuffers(nLod, c_nLods, false);
        }
    }
    omp_set_num_threads(nTeam);
    uint64_t h = 14695981039346656037ull;
    size_t uiWelded = 0;
    for (const std::vector<CBranchNode*>& vNodes : vLevels)
        for (const CBranchNode* pNode : vNodes)
        {
            uiWelded += pNode->m_bWelded ? 1 : 0;
            HashSkin(h, pNode->m_sLod.m_cSkin);
            HashSkin(h, pNode->m_sLod.m_cBlendSkin);
            for (int nLod = 1; nLod < c_nLods && pNode->m_pLods; ++nLod)
                HashSkin(h, pNode->m_pLods[nLod - 1].m_cSkin);
        }
    static uint64_t s_uiFirstHash = 0;
    CheckSameSkins(state, s_uiFirstHash, h);
    state.counters["welded"] = static_cast<double>(uiWelded);
    state.counters["branches/s"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * static_cast<double>(uiNodes), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BranchSkinStageWelded)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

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

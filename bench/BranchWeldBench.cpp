#include "bench/BranchBenchPlant.h"
#include "generators/branch/CBranchNode.h"
#include "tests/support/TestSysApp.h"

#include <benchmark/benchmark.h>

#include <omp.h>

#include <cstdint>
#include <vector>

namespace
{

// The bench plant with every limb and twig welded into its parent.
CBranchTestPlant& WeldPlant()
{
    static CBranchTestPlant* s_pPlant = NewBranchBenchPlant(
        {{"Skin:Welding:Enabled", 1.0f}, {"Skin:Welding:Keep failed", 1.0f}, {"Segments:Radial:Absolute", 15.0f}});
    return *s_pPlant;
}

// FNV-1a over every word of the three weld rings of every node, in node order.
uint64_t RingHash(const std::vector<CBranchNode*>& vNodes)
{
    uint64_t h = 14695981039346656037ull;
    for (const CBranchNode* pNode : vNodes)
    {
        if (!pNode->m_pWeldData)
            continue;
        const CBranchNode::SWeldData& s = *pNode->m_pWeldData;
        for (const std::vector<CSkinVertex>* pRing : {&s.m_vRing, &s.m_vInnerRing, &s.m_vBlendRing})
        {
            const uint32_t* pWords = reinterpret_cast<const uint32_t*>(pRing->data());
            for (size_t i = 0; i < pRing->size() * CSkinVertex::c_nWords; ++i)
                h = (h ^ pWords[i]) * 1099511628211ull;
        }
    }
    return h;
}

// The weld rings of every limb on the trunk (three rings, an anchor query and a ray per vertex),
// from the start each limb had before welding. Arguments: the thread count (0 for all cores) and
// whether the rays go through the trunk's shared caster. The nodes spread over the threads as in
// the generator's node loop; every thread count must give the same rings, word for word.
void BM_BranchWeldRings(benchmark::State& state)
{
    CBranchTestPlant& cPlant = WeldPlant();
    std::vector<CBranchNode*> vNodes;
    std::vector<ZizVec3> vStarts;
    for (CBranchNode* pNode : cPlant.Nodes(2))
        if (pNode->m_bWelded && pNode->m_pWeldData)
        {
            vNodes.push_back(pNode);
            vStarts.push_back(pNode->m_pWeldData->m_vecUnweldedStart);
        }
    const int nThreads = state.range(0) > 0 ? static_cast<int>(state.range(0)) : omp_get_num_procs();
    const bool bCaster = state.range(1) != 0;
    // The shared caster needs the host's ray-tracing device.
    TestSysApp::Get().m_bProvideEmbreeDevice = bCaster;
    const int nCount = static_cast<int>(vNodes.size());
    uint64_t uiVertices = 0;
    for (auto _ : state)
    {
#pragma omp parallel for schedule(static) num_threads(nThreads)
        for (int i = 0; i < nCount; ++i)
        {
            CBranchNode* pNode = vNodes[static_cast<size_t>(i)];
            pNode->m_vecStartPos = vStarts[static_cast<size_t>(i)];
            pNode->m_bWelded = true;
            pNode->ComputeWeldRing(bCaster);
        }
    }
    for (const CBranchNode* pNode : vNodes)
        uiVertices += pNode->m_pWeldData ? 3 * pNode->m_pWeldData->m_vRing.size() : 0;
    TestSysApp::Get().m_bProvideEmbreeDevice = false;
    for (const CNode* pNode : cPlant.Nodes(1))
        const_cast<CNode*>(pNode)->RayEndEdit();
    static uint64_t s_auiFirstHash[2] = {0, 0};
    const uint64_t uiHash = RingHash(vNodes);
    if (s_auiFirstHash[bCaster] == 0)
        s_auiFirstHash[bCaster] = uiHash;
    else if (uiHash != s_auiFirstHash[bCaster])
        state.SkipWithError("weld rings differ between thread counts");
    state.counters["branches"] = static_cast<double>(nCount);
    state.counters["ring vertices/s"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * static_cast<double>(uiVertices), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BranchWeldRings)
    ->Args({1, 0})
    ->Args({0, 0})
    ->Args({1, 1})
    ->Args({0, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

// The tree's subdivision cage: one build (merge, relaxing, topology check, refinement and the
// hand-back) of a tube of quads shared by several contributors, one thread and all threads.
#include "generators/root/CCageNode.h"
#include "generators/root/CStartNode.h"
#include "model/generation/CGenerator.h"
#include "model/skin/CSkin.h"
#include "model/tree/CTreeModel.h"
#include "tests/support/TestSysApp.h"
#include "ziz/properties/CSplineProperty.h"

#include <benchmark/benchmark.h>
#include <omp.h>

#include <cmath>
#include <memory>
#include <vector>

namespace
{

class CBenchContributor : public CCageNode
{
public:
    bool IsSubDivNode() const override { return true; }
    std::vector<SFace>* GetFaces() override { return &m_vFaces; }
    CSkin* GetSubDivSkin(int nIndex) override { return nIndex == 0 ? &m_cSkin : nullptr; }

    std::vector<SFace> m_vFaces;
    CSkin m_cSkin;
};

// A tube around the z axis, nRings rings of nSides quads; each contributor takes a run of rings,
// the way branches along a trunk would.
struct SCageBench
{
    SCageBench(int nLevel, int nRings, int nSides, int nContributors)
    {
        TestSysApp::Get().Reset();
        CGenerator* pRoot = m_cModel.GetStartGenerator();
        pRoot->GetDerivedProperties()[CStartNode::REC_SUBD_LEVEL]->SetAsInt(nLevel);
        static_cast<CSplineProperty*>(pRoot->GetDerivedProperties()[CStartNode::REC_SUBD_RELAX])->SetValue(0.25f);
        for (int i = 0; i < nContributors; ++i)
            m_vNodes.push_back(std::make_unique<CBenchContributor>());
        auto Corner = [&](int r, int s)
        {
            const float a = 2.0f * static_cast<float>(M_PI) * static_cast<float>(s % nSides) / nSides;
            return ZizVec3(std::cos(a), std::sin(a), 0.5f * static_cast<float>(r));
        };
        for (int r = 0; r < nRings; ++r)
            for (int s = 0; s < nSides; ++s)
            {
                CBenchContributor& cNode = *m_vNodes[static_cast<size_t>(r * nContributors / nRings)];
                SFace sFace;
                sFace.m_pOwner = &cNode;
                const ZizVec3 av[4] = {Corner(r, s), Corner(r, s + 1), Corner(r + 1, s + 1), Corner(r + 1, s)};
                for (int c = 0; c < 4; ++c)
                {
                    float* p = sFace.m_aafCorners[c];
                    p[0] = av[c].x;
                    p[1] = av[c].y;
                    p[2] = av[c].z;
                    p[15] = 0.5f + 0.5f * std::sin(static_cast<float>(r + s));
                    p[16] = static_cast<float>(s) / static_cast<float>(nSides);
                    p[17] = static_cast<float>(r);
                }
                cNode.m_vFaces.push_back(sFace);
            }
    }
    void Build()
    {
        CCageNode* pCage = static_cast<CStartNode*>(m_cModel.m_pStartNode)->GetCageNode();
        pCage->DestroyCage();
        for (auto& pNode : m_vNodes)
            pCage->AppendContributingNode(pNode.get());
        pCage->ComputeSubD();
    }

    CTreeModel m_cModel;
    std::vector<std::unique_ptr<CBenchContributor>> m_vNodes;
};

void BM_CageBuild(benchmark::State& state)
{
    SCageBench sBench(static_cast<int>(state.range(0)), 64, 24, 16);
    // A thread count of 0 stands for all processors.
    omp_set_num_threads(state.range(1) > 0 ? static_cast<int>(state.range(1)) : omp_get_num_procs());
    for (auto _ : state)
        sBench.Build();
    omp_set_num_threads(omp_get_num_procs());
    state.SetItemsProcessed(state.iterations() * 64 * 24);
}

} // namespace

BENCHMARK(BM_CageBuild)->Args({0, 1})->Args({2, 1})->Args({2, 0})->Unit(benchmark::kMillisecond);

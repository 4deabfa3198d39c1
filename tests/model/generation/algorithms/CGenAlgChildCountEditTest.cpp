#include "model/generation/algorithms/CGenAlgClassic.h"
#include "tests/model/AlgorithmBench.h"
#include "tests/model/NodeTestKinds.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{

// One mode set up to place a known number of children, and the counts that an edit of
// "Common:Number of children" of +2 and of -5 must give.
struct SEditCase
{
    const char* m_szLabel;
    int m_nMode;
    std::function<void(SAlgorithmBench&)> m_fnSetUp;
    size_t m_nPlain;
    size_t m_nPlusTwo;
    size_t m_nMinusFive;
};

} // namespace

TEST(CGenAlgChildCountEditTest, EveryCountingModeAddsTheEditAsAWholeNumber)
{
    const SEditCase aCases[] = {
        {"classic, absolute style with frequency 3", 0,
         [](SAlgorithmBench& b)
         {
             auto* pClassic = static_cast<CGenAlgClassic*>(b.Algorithm());
             pClassic->m_pStyle->SetAsInt(0);
             b.SetValue("Generation:Frequency", 3.0f);
         },
         3, 5, 0},
        {"proportional 2 at ratio 1", 1, [](SAlgorithmBench& b) { b.SetValue("Generation:Proportional:Number", 2.0f); },
         3, 5, 0},
        // Two steps of one child; the edit is added to every step.
        {"proportional steps, two steps", 2, [](SAlgorithmBench&) {}, 2, 6, 0},
        {"absolute 3", 3, [](SAlgorithmBench& b) { b.SetValue("Generation:Absolute:Number", 3.0f); }, 3, 5, 0},
        {"absolute steps, four steps", 4,
         [](SAlgorithmBench& b) { b.SetValue("Generation:Absolute Steps:Steps", 4.0f); }, 4, 12, 0},
        // The walking modes append the positive edit as extra children and ignore a negative one.
        {"phyllotaxy, five nodes", 5,
         [](SAlgorithmBench& b)
         {
             b.Property("Generation:Phyllotaxy:Arrangement:Style")->SetAsInt(3);
             b.SetValue("Generation:Phyllotaxy:Nodes:Internode length", 2.5f);
         },
         5, 7, 5},
        {"interval without spots", 6, [](SAlgorithmBench& b) { b.SetValue("Generation:Interval:Count", 0.0f); }, 0, 2,
         0},
        {"bifurcation without spots", 7, [](SAlgorithmBench&) {}, 0, 2, 0},
    };
    for (const SEditCase& c : aCases)
    {
        SAlgorithmBench bench(c.m_nMode);
        c.m_fnSetUp(bench);
        const size_t anExpected[] = {c.m_nPlain, c.m_nPlusTwo, c.m_nMinusFive};
        const int anEdit[] = {0, 2, -5};
        for (int i = 0; i < 3; ++i)
        {
            SetChildCountEdit(bench.m_cParent, anEdit[i]);
            EXPECT_EQ(anExpected[i], bench.Place().size()) << c.m_szLabel << ", edit " << anEdit[i];
        }
    }
}

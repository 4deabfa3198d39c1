#include "model/generation/CGenerator.h"
#include "model/generation/CLink.h"
#include "model/tree/CTreeModel.h"
#include "tests/model/NodeTestKinds.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

// A template whose shape controls a test sets, and which remembers the last flag it was asked with.
class CShapeNode : public CBareNode
{
public:
    CNode* Clone() const override { return new CShapeNode(*this); }
    bool CanBeShaped() const override { return m_bCanBeShaped; }
    void AnalyzeShapeControls(bool& end, bool& stop, bool& start, const std::vector<ZizProperty*>&, bool last) override
    {
        end = m_bEnd;
        stop = m_bStop;
        start = m_bStart;
        m_vAsked.push_back(last);
    }
    bool ShapingUsedAllDescendants(const std::vector<ZizProperty*>&) const override { return m_bAllDescendants; }
    // Back to a shapeable kind without controls.
    void Reset()
    {
        m_bCanBeShaped = true;
        m_bEnd = m_bStop = m_bStart = m_bAllDescendants = false;
        m_vAsked.clear();
    }

    bool m_bCanBeShaped = true;
    bool m_bEnd = false;
    bool m_bStop = false;
    bool m_bStart = false;
    bool m_bAllDescendants = false;
    std::vector<bool> m_vAsked;
};

// The generation graph A -> B -> C -> D with a second child E of A, each generator with a
// template of its own.
class GeneratorShaping : public ::testing::Test
{
protected:
    enum
    {
        A,
        B,
        C,
        D,
        E,
        NUM
    };

    GeneratorShaping()
    {
        for (int g = 0; g < NUM; ++g)
        {
            m_aTemplates[g] = std::make_unique<CShapeNode>();
            m_aGenerators[g] = std::make_unique<CGenerator>(&m_cModel, m_aTemplates[g].get());
        }
        for (const auto& [nFrom, nTo] : {std::pair{A, B}, {B, C}, {C, D}, {A, E}})
        {
            m_vLinks.push_back(std::make_unique<CLink>(&m_cModel));
            m_vLinks.back()->SetSourceGenerator(m_aGenerators[nFrom].get());
            m_vLinks.back()->SetTargetGenerator(m_aGenerators[nTo].get());
            m_cModel.m_vLinks.push_back(m_vLinks.back().get());
        }
    }
    // The fixture owns the links; the model only lists them.
    ~GeneratorShaping() override { m_cModel.m_vLinks.clear(); }

    CShapeNode& Template(int g) { return *m_aTemplates[g]; }
    void ResetTemplates()
    {
        for (const auto& pTemplate : m_aTemplates)
        {
            pTemplate->Reset();
        }
    }
    CGenerator& Generator(int g) { return *m_aGenerators[g]; }
    // The shaped state of A to E as a string of 0 and 1.
    std::string Shaped()
    {
        std::string str;
        for (int g = 0; g < NUM; ++g)
        {
            str += Generator(g).IsShaping() ? '1' : '0';
        }
        return str;
    }

    CTreeModel m_cModel;
    std::unique_ptr<CShapeNode> m_aTemplates[NUM];
    std::unique_ptr<CGenerator> m_aGenerators[NUM];
    std::vector<std::unique_ptr<CLink>> m_vLinks;
};

} // namespace

TEST_F(GeneratorShaping, ShapingRunsDownFromStartsUntilAStopOrAKindThatCannotBeShaped)
{
    struct SCase
    {
        const char* m_szLabel;
        bool m_bFromAbove;
        std::vector<int> m_vStarts;
        std::vector<int> m_vStops;
        std::vector<int> m_vUnshapeable;
        const char* m_szShaped; // A to E
    };
    const SCase aCases[] = {
        {"nothing starts", false, {}, {}, {}, "00000"},
        {"arriving from above", true, {}, {}, {}, "11111"},
        {"A starts, C stops", false, {A}, {C}, {}, "11001"},
        {"C both stops and starts", false, {A, C}, {C}, {}, "11111"},
        {"B cannot be shaped", false, {A}, {}, {B}, "10001"},
        {"B cannot be shaped even when it starts", false, {B}, {}, {B}, "00000"},
        {"only D starts", false, {D}, {}, {}, "00010"},
    };
    for (const SCase& c : aCases)
    {
        ResetTemplates();
        for (const int g : c.m_vStarts)
        {
            Template(g).m_bStart = true;
        }
        for (const int g : c.m_vStops)
        {
            Template(g).m_bStop = true;
        }
        for (const int g : c.m_vUnshapeable)
        {
            Template(g).m_bCanBeShaped = false;
        }
        Generator(A).ProcessShapingStates(c.m_bFromAbove);
        EXPECT_EQ(Shaped(), c.m_szShaped) << c.m_szLabel;
        for (int g = 0; g < NUM; ++g)
        {
            EXPECT_EQ(Generator(g).m_bStartsShaping, Template(g).m_bStart) << c.m_szLabel << " generator " << g;
            EXPECT_EQ(Template(g).m_vAsked, std::vector<bool>{true}) << c.m_szLabel << " generator " << g;
        }
    }
}

TEST_F(GeneratorShaping, LongestShapeChainCountsGeneratorsDownToAStopOrAnEnd)
{
    struct SCase
    {
        const char* m_szLabel;
        bool m_bDescendantTest;
        int m_nGenerator;
        bool m_bEnd;
        bool m_bStop;
        int m_nExpected;
    };
    const SCase aCases[] = {
        {"no controls", false, -1, false, false, 4},
        {"C stops: it adds nothing beyond B", false, C, false, true, 2},
        {"C ends the chain", false, C, true, false, 3},
        {"D ends where it would anyway", false, D, true, false, 4},
        {"A stops", false, A, false, true, 0},
        {"A ends", false, A, true, false, 1},
        {"the descendant test does not read A's controls", true, A, false, true, 4},
        {"E stops: the longer branch counts", false, E, false, true, 4},
    };
    for (const SCase& c : aCases)
    {
        ResetTemplates();
        if (c.m_nGenerator >= 0)
        {
            Template(c.m_nGenerator).m_bEnd = c.m_bEnd;
            Template(c.m_nGenerator).m_bStop = c.m_bStop;
        }
        EXPECT_EQ(Generator(A).ComputeLongestShapeChain(c.m_bDescendantTest, true), c.m_nExpected) << c.m_szLabel;
    }
    // A leaf generator is a chain of one.
    ResetTemplates();
    EXPECT_EQ(Generator(E).ComputeLongestShapeChain(false, true), 1);
    EXPECT_EQ(Generator(E).ComputeLongestShapeChain(true, false), 1);
}

TEST_F(GeneratorShaping, ShapeChainCarriesTheFlagOrTheDescendantAnswerToTheChildren)
{
    for (const bool bAll : {false, true})
    {
        ResetTemplates();
        Template(A).m_bAllDescendants = bAll;
        Generator(A).ComputeLongestShapeChain(true, !bAll);
        EXPECT_TRUE(Template(A).m_vAsked.empty());
        // Below the first generator the flag passes on unchanged.
        for (const int g : {B, C, D, E})
        {
            EXPECT_EQ(Template(g).m_vAsked, std::vector<bool>{bAll}) << "all " << bAll << " generator " << g;
        }
    }
    Template(B).m_vAsked.clear();
    Generator(B).ComputeLongestShapeChain(false, true);
    EXPECT_EQ(Template(B).m_vAsked, std::vector<bool>{true});
    EXPECT_EQ(Template(C).m_vAsked.back(), true);
}

TEST_F(GeneratorShaping, TopologicalLeafWhenNoChildGeneratorIsVisible)
{
    struct SCase
    {
        std::vector<int> m_vHidden;
        const char* m_szLeaves; // A to E
    };
    const SCase aCases[] = {
        {{}, "00011"},
        {{E}, "00011"},
        {{B, E}, "10011"},
        {{D}, "00111"},
    };
    for (const SCase& c : aCases)
    {
        for (int g = 0; g < NUM; ++g)
        {
            Generator(g).Hide(false);
        }
        for (const int g : c.m_vHidden)
        {
            Generator(g).Hide(true);
        }
        std::string str;
        for (int g = 0; g < NUM; ++g)
        {
            Generator(g).ComputeTopologicalLeaf();
            str += Generator(g).m_bTopologicalLeaf ? '1' : '0';
        }
        EXPECT_EQ(str, c.m_szLeaves);
    }
}

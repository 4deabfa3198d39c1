#include "model/generation/CGenerator.h"
#include "model/generation/algorithms/CGenerationAlgorithm.h"
#include "tests/model/GeneratorTestKinds.h"
#include "ziz/properties/CSplineProperty.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace
{

// Record indexes of the generated test kind's properties.
constexpr unsigned int c_uiLength = 0;
constexpr unsigned int c_uiRadius = 1;
constexpr unsigned int c_uiVisible = 4;

float CurveValue(const std::vector<ZizProperty*>& properties, unsigned int index)
{
    return static_cast<const CSplineProperty*>(properties[index])->m_fValue;
}

// One template node serves every generator of a kind, so its generator-side hooks can only
// answer from the generator and the property list they are handed; this kind answers from
// "Test:Length" and "Test:Visible" of that list.
class CHookNode : public CGenTestNode
{
public:
    CNode* Clone() const override { return new CHookNode(*this); }
    std::vector<CNode*> CloneMultiple(unsigned int count) override
    {
        std::vector<CNode*> vNodes;
        for (unsigned int i = 0; i < count; ++i)
        {
            vNodes.push_back(Clone());
        }
        return vNodes;
    }
    size_t SizeOf() const override { return sizeof(CHookNode); }

    std::string GetSelectionString(const std::vector<ZizProperty*>& properties) const override
    {
        return CurveValue(properties, c_uiLength) > 15.0f ? "Hook_Long" : "Hook_Short";
    }
    float GetAverageSize(CGenerator*, const std::vector<ZizProperty*>& properties) const override
    {
        return CurveValue(properties, c_uiLength);
    }
    // Keeps the radius at a tenth of the length, as a kind ties one curve's range to another.
    void UpdateGeneratorGui(std::vector<ZizProperty*>& properties) override
    {
        static_cast<CSplineProperty*>(properties[c_uiRadius])->m_fValue = CurveValue(properties, c_uiLength) / 10.0f;
    }
    void ComputeLodValues(const CGenerator* generator, const std::vector<ZizProperty*>& properties) override
    {
        s_mapLargest[generator] = CurveValue(properties, c_uiLength);
    }
    // "Test:Visible" stands for a distribution style that reaches all descendants.
    bool ShapingUsedAllDescendants(const std::vector<ZizProperty*>& properties) const override
    {
        return properties[c_uiVisible]->PeekAsBool();
    }
    // Shaping ends at a generator unless it is carried on from above.
    void AnalyzeShapeControls(bool& end, bool&, bool&, const std::vector<ZizProperty*>&, bool carried) override
    {
        end = !carried;
    }

    static std::map<const CGenerator*, float> s_mapLargest;
};

std::map<const CGenerator*, float> CHookNode::s_mapLargest;

class TemplateHooks : public ::testing::Test
{
protected:
    TemplateHooks() : m_cPlant(3, &m_cHookTemplate)
    {
        SetLength(1, 10.0f);
        SetLength(2, 20.0f);
        SetLength(3, 30.0f);
    }

    CGenerator* Generator(size_t level) { return m_cPlant.m_vGenerators[level]; }
    CSplineProperty* Curve(size_t level, unsigned int index)
    {
        return static_cast<CSplineProperty*>(Generator(level)->GetDerivedProperties()[index]);
    }
    void SetLength(size_t level, float length)
    {
        Curve(level, c_uiLength)->m_fValue = length;
        Curve(level, c_uiLength)->MarkAsDirty();
    }

    CHookNode m_cHookTemplate;
    CGenTestModel m_cPlant;
};

} // namespace

TEST_F(TemplateHooks, SelectionStringsTellGeneratorsOfOneKindApart)
{
    EXPECT_EQ(Generator(1)->GetSelectionString(), "Hook_Short");
    EXPECT_EQ(Generator(2)->GetSelectionString(), "Hook_Long");
    EXPECT_EQ(Generator(3)->GetSelectionString(), "Hook_Long");
}

TEST_F(TemplateHooks, TheProportionalRatioUsesTheAverageSizeOfTheParentsGenerator)
{
    auto ratio = [&](size_t parentLevel)
    {
        CNode* pParent = m_cHookTemplate.Clone();
        pParent->SetGenerator(Generator(parentLevel));
        const float fRatio = Generator(parentLevel + 1)->GetCurrentAlgorithm()->ComputeProportionalRatio(pParent);
        delete pParent;
        return fRatio;
    };
    // The parent is 40 long: four times the first generator's average, twice the second's.
    EXPECT_FLOAT_EQ(ratio(1), 4.0f);
    EXPECT_FLOAT_EQ(ratio(2), 2.0f);
}

TEST_F(TemplateHooks, AnInterfaceEditUpdatesOnlyTheEditedGenerator)
{
    for (size_t level = 1; level <= 3; ++level)
    {
        Generator(level)->m_vDerivedPropertyRecs[c_uiLength].m_bSelectionRefresh = true;
        Generator(level)->m_pMode->GetAsInt();
    }
    EXPECT_FLOAT_EQ(Curve(1, c_uiRadius)->m_fValue, 1.0f);
    EXPECT_FLOAT_EQ(Curve(2, c_uiRadius)->m_fValue, 2.0f);
    SetLength(2, 50.0f);
    Generator(2)->m_pMode->GetAsInt();
    EXPECT_FLOAT_EQ(Curve(2, c_uiRadius)->m_fValue, 5.0f);
    EXPECT_FLOAT_EQ(Curve(1, c_uiRadius)->m_fValue, 1.0f);
    EXPECT_FLOAT_EQ(Curve(3, c_uiRadius)->m_fValue, 3.0f);
}

TEST_F(TemplateHooks, LevelOfDetailValuesAreKeptPerGenerator)
{
    CHookNode::s_mapLargest.clear();
    for (size_t level = 1; level <= 3; ++level)
    {
        Generator(level)->InitForCompute();
    }
    ASSERT_EQ(CHookNode::s_mapLargest.size(), 3u);
    EXPECT_EQ(CHookNode::s_mapLargest[Generator(1)], 10.0f);
    EXPECT_EQ(CHookNode::s_mapLargest[Generator(2)], 20.0f);
    EXPECT_EQ(CHookNode::s_mapLargest[Generator(3)], 30.0f);
}

TEST_F(TemplateHooks, TheLongestShapeChainAsksTheTopGeneratorsOwnDistribution)
{
    // Generators 1 to 3 hang in one chain; only generator 1's setting decides.
    Generator(2)->GetDerivedProperties()[c_uiVisible]->SetAsBool(true);
    Generator(1)->GetDerivedProperties()[c_uiVisible]->SetAsBool(false);
    EXPECT_EQ(Generator(1)->ComputeLongestShapeChain(true, false), 2);
    Generator(1)->GetDerivedProperties()[c_uiVisible]->SetAsBool(true);
    Generator(2)->GetDerivedProperties()[c_uiVisible]->SetAsBool(false);
    EXPECT_EQ(Generator(1)->ComputeLongestShapeChain(true, false), 3);
}

#include "tests/model/GeneratorTestKinds.h"

#include "ziz/properties/ZizProperty.h"

#include <bit>
#include <cmath>
#include <functional>

VERDELUNE_NODE_CLASS_TABLES_DEFINE(CGenStartNode)
VERDELUNE_NODE_CLASS_TABLES_DEFINE(CGenTestNode)

bool CGenTestNode::s_bForceSerial = false;
int CGenTestNode::s_nSpineSamples = 400;

namespace
{

template <class TKind> std::vector<CNode*> CloneEach(const TKind& node, unsigned int count)
{
    std::vector<CNode*> vNodes;
    for (unsigned int i = 0; i < count; ++i)
    {
        vNodes.push_back(node.Clone());
    }
    return vNodes;
}

SPropertyRec CurveRecord(const char* name, float value, float variance, int seed)
{
    SPropertyRec record;
    record.m_strName = name;
    record.m_bCurve = true;
    record.m_bParentCurve = true;
    record.m_cDefaultValue = value;
    record.m_cDefaultVariance = variance;
    record.m_nSeedIndex = seed;
    record.m_fMin = -1000.0f;
    record.m_fMax = 1000.0f;
    record.m_bDirtiesFrame = true;
    return record;
}

} // namespace

std::vector<CNode*> CGenStartNode::CloneMultiple(unsigned int count)
{
    return CloneEach(*this, count);
}

std::vector<CNode*> CGenTestNode::CloneMultiple(unsigned int count)
{
    return CloneEach(*this, count);
}

void CGenTestNode::BuildRecords()
{
    if (!m_vPropertyRecs.empty())
    {
        return;
    }
    m_vPropertyRecs.push_back(CurveRecord("Test:Length", 10.0f, 2.0f, 0));
    m_vPropertyRecs.push_back(CurveRecord("Test:Radius", 1.0f, 0.25f, 0));
    m_vPropertyRecs.push_back(CurveRecord("Test:Twist", 0.5f, 0.5f, 1));
    SPropertyRec count = CurveRecord("Test:Count", 0.0f, 0.0f, 1);
    count.m_eType = ZIZ_INT;
    count.m_cDefaultValue = 3;
    count.m_cDefaultVariance = 2;
    m_vPropertyRecs.push_back(count);
    SPropertyRec visible;
    visible.m_strName = "Test:Visible";
    visible.m_eType = ZIZ_BOOL;
    visible.m_cDefaultValue = true;
    visible.m_bDirtiesSkin = true;
    m_vPropertyRecs.push_back(visible);
    m_vPropertyOrder = {0, 1, 2, 3, 4};
    m_vSeedNames = {"Random Seeds:Shape", "Random Seeds:Twist"};
    m_uiNumPropertyRecs = static_cast<unsigned int>(m_vPropertyRecs.size());
    RebuildPropertyRecIndices(m_vPropertyRecs, m_mapPropertyRecIndices);
}

bool CGenTestNode::ComputeAnchorPoint(float percent, float, int, ZizVec3& position, ZizMatrix3& frame,
                                      ZizMatrix3& anchor, float&, float&, SWeldHints*, unsigned int, CGenerator*, bool)
{
    position = ZizVec3(0.0f, 0.0f, percent * m_fSize);
    frame = m_cAnchorFrame;
    anchor = frame;
    return true;
}

void CGenTestNode::SetOffsetPropertyValue(unsigned int index, const ZizVariant& value)
{
    if (index < c_uiNumValues)
    {
        m_auiValues[index] = value.GetBits();
    }
    CNode::SetOffsetPropertyValue(index, value);
}

void CGenTestNode::SetOffsetPropertyValueAsFloat(unsigned int index, float value)
{
    if (index < c_uiNumValues)
    {
        m_auiValues[index] = std::bit_cast<uint32_t>(value);
    }
    CNode::SetOffsetPropertyValueAsFloat(index, value);
}

void CGenTestNode::ComputeFrame()
{
    ++m_nFrames;
    const float fLength = std::bit_cast<float>(m_auiValues[0]);
    const float fTwist = std::bit_cast<float>(m_auiValues[2]);
    // A spine of a few hundred points, as a branch kind would sample.
    float fSum = 0.0f;
    ZizVec3 vecPoint(0.0f, 0.0f, 0.0f);
    ZizBox3 box;
    const float fLast = static_cast<float>(s_nSpineSamples - 1);
    for (int i = 0; i < s_nSpineSamples; ++i)
    {
        const float t = static_cast<float>(i) / fLast;
        vecPoint = ZizVec3(std::sin(t * fTwist * 6.0f), std::cos(t * fTwist * 6.0f), t * fLength);
        fSum += std::sqrt(vecPoint.LengthSquared() + 1.0f) * std::exp(-t);
        box.ExpandAround(vecPoint);
    }
    m_fChecksum = fSum + m_fAbsoluteStartPercent + m_fAngleStartPercent;
    SetExtents(box);
    m_uiFlags.m_bValidPosition = true;
}

CGenTestModel::CGenTestModel(int generatedLevels, CNode* generatedTemplate)
{
    // The test model owns its generators and links; the model only lists them.
    m_cModel.Clear(true, false);
    CGenTestNode::BuildRecords();
    m_vGenerators.push_back(new CGenerator(&m_cModel, &m_cStartTemplate));
    m_pRoot = m_cStartTemplate.Clone();
    m_pRoot->SetGenerator(m_vGenerators[0]);
    m_vGenerators[0]->AddNode(m_pRoot);
    m_vGenerators[0]->ComputeNodeValues(m_pRoot, false, true);
    for (int level = 1; level <= generatedLevels; ++level)
    {
        auto* pGenerator = new CGenerator(&m_cModel, generatedTemplate != nullptr ? generatedTemplate : &m_cTemplate);
        pGenerator->SetLevel(level);
        pGenerator->m_pGenerationSeed->SetAsInt(1000 * level + 17);
        pGenerator->m_vSeeds[0].m_pProperty->SetAsInt(31 * level + 5);
        pGenerator->m_vSeeds[1].m_pProperty->SetAsInt(77 * level + 3);
        m_vLinks.push_back(std::make_unique<CLink>(&m_cModel));
        m_vLinks.back()->SetSourceGenerator(m_vGenerators.back());
        m_vLinks.back()->SetTargetGenerator(pGenerator);
        m_cModel.m_vLinks.push_back(m_vLinks.back().get());
        m_vGenerators.push_back(pGenerator);
    }
    m_cModel.m_vGenerators = m_vGenerators;
    m_cModel.m_vActiveGenerators = m_vGenerators;
}

CGenTestModel::~CGenTestModel()
{
    // The generators below go before the model, so a running collision pass must end first.
    m_cModel.StopCollisionThread();
    m_cModel.m_vLinks.clear();
    m_cModel.m_vGenerators.clear();
    m_cModel.m_vActiveGenerators.clear();
    for (CGenerator* pGenerator : m_vGenerators)
    {
        pGenerator->DeleteGeneratedNodesFast();
        delete pGenerator;
    }
}

void CGenTestModel::PlaceLevel(int level)
{
    for (CGenerator* pGenerator : m_vGenerators)
    {
        pGenerator->PrepareForParallelWork();
    }
    for (CNode* pParent : m_vGenerators[level - 1]->GetGeneratedNodes())
    {
        if (pParent != nullptr)
        {
            pParent->ComputeChildren(0);
        }
    }
}

void CGenTestModel::Build(const std::function<void(CGenerator*)>& compute)
{
    compute(m_vGenerators[0]);
    for (size_t level = 1; level < m_vGenerators.size(); ++level)
    {
        PlaceLevel(static_cast<int>(level));
        compute(m_vGenerators[level]);
    }
}

std::vector<uint32_t> CGenTestModel::Snapshot() const
{
    std::vector<uint32_t> vBits;
    for (size_t level = 1; level < m_vGenerators.size(); ++level)
    {
        for (CNode* pNode : m_vGenerators[level]->GetGeneratedNodes())
        {
            auto* pTest = static_cast<CGenTestNode*>(pNode);
            vBits.insert(vBits.end(), std::begin(pTest->m_auiValues), std::end(pTest->m_auiValues));
            vBits.push_back(std::bit_cast<uint32_t>(pTest->m_fChecksum));
            vBits.push_back(std::bit_cast<uint32_t>(pTest->GetAbsoluteStartPercent()));
            vBits.push_back(std::bit_cast<uint32_t>(pTest->GetAngleStartPercent()));
            vBits.push_back(pTest->m_uiSeedId);
            vBits.push_back(static_cast<uint32_t>(pTest->m_nPlacementSeed));
            const ZizBox3 box = pTest->GetExtents();
            vBits.push_back(std::bit_cast<uint32_t>(box.m_vecMax.z));
        }
    }
    return vBits;
}

size_t CGenTestModel::NodeCount() const
{
    size_t nCount = 0;
    for (CGenerator* pGenerator : m_vGenerators)
    {
        nCount += pGenerator->GetGeneratedNodes().size();
    }
    return nCount;
}


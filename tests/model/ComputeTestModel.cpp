#include "tests/model/ComputeTestModel.h"

#include "model/generation/CLink.h"
#include "ziz/core/ZizTimer.h"
#include "ziz/properties/CSplineProperty.h"

std::atomic<int64_t> CFakeClock::s_nNow{0};
std::vector<float> CTimedNode::s_vCostMs;
std::atomic<int> CTimedNode::s_nBatchComputes{0};
std::mutex CTimedNode::s_cLogMutex;
std::vector<int> CTimedNode::s_vComputeLog;

CFakeClock::CFakeClock()
{
    s_nNow = 1000000;
    ZizTimer::SetClock(&CFakeClock::Now);
}

CFakeClock::~CFakeClock()
{
    ZizTimer::SetClock(nullptr);
}

void CFakeClock::Advance(float fMilliSec)
{
    s_nNow += static_cast<int64_t>(fMilliSec * 1000.0f);
}

float CFakeClock::NowMilliSec()
{
    return static_cast<float>(s_nNow.load()) / 1000.0f;
}

int64_t CFakeClock::Now()
{
    return s_nNow.load();
}

std::vector<CNode*> CTimedNode::CloneMultiple(unsigned int count)
{
    std::vector<CNode*> vNodes;
    vNodes.reserve(count);
    for (unsigned int i = 0; i < count; ++i)
        vNodes.push_back(Clone());
    return vNodes;
}

void CTimedNode::ComputeFrame()
{
    CGenTestNode::ComputeFrame();
    const int nLevel = GetGenerator() ? GetGenerator()->GetLevel() : 0;
    if (nLevel >= 0 && static_cast<size_t>(nLevel) < s_vCostMs.size())
        CFakeClock::Advance(s_vCostMs[nLevel]);
    std::lock_guard<std::mutex> cLock(s_cLogMutex);
    s_vComputeLog.push_back(nLevel);
}

void CTimedNode::ResetLog()
{
    std::lock_guard<std::mutex> cLock(s_cLogMutex);
    s_vComputeLog.clear();
    s_nBatchComputes = 0;
}

namespace
{

void SetFrequency(CGenerator* pGenerator, float fFrequency)
{
    auto* pFrequency = static_cast<CSplineProperty*>(pGenerator->GetProperty("Generation:Frequency"));
    pFrequency->m_fValue = fFrequency;
    pFrequency->MarkAsDirty();
}

} // namespace

CComputeTestModel::CComputeTestModel(const std::vector<float>& vFrequencies, CTimedNode* pTemplate)
    : CGenTestModel(static_cast<int>(vFrequencies.size()), pTemplate ? pTemplate : &m_cTimedTemplate)
{
    m_cModel.m_pStartNode = m_pRoot;
    for (size_t i = 0; i < vFrequencies.size(); ++i)
        SetFrequency(m_vGenerators[i + 1], vFrequencies[i]);
    SettleSetUp();
}

void CComputeTestModel::SettleSetUp()
{
    // The generators react to the settings made above now, not inside the first compute, which
    // would then ask for a second one.
    for (CGenerator* pGenerator : m_vGenerators)
        pGenerator->PrepareForParallelWork();
    m_cModel.m_bNeedsCompleteInvalidation = false;
}

CGenerator* CComputeTestModel::AddGenerator(CGenerator* pParent, float fFrequency, int nPassProperty,
                                            CTimedNode* pTemplate)
{
    auto* pGenerator = new CGenerator(&m_cModel, pTemplate ? pTemplate : &m_cTimedTemplate);
    pGenerator->SetLevel(static_cast<int>(m_vGenerators.size()));
    pGenerator->m_pPass->SetAsInt(nPassProperty);
    SetFrequency(pGenerator, fFrequency);
    m_vLinks.push_back(std::make_unique<CLink>(&m_cModel));
    m_vLinks.back()->SetSourceGenerator(pParent);
    m_vLinks.back()->SetTargetGenerator(pGenerator);
    m_cModel.m_vLinks.push_back(m_vLinks.back().get());
    m_vGenerators.push_back(pGenerator);
    m_cModel.m_vGenerators.push_back(pGenerator);
    SettleSetUp();
    return pGenerator;
}

int CComputeTestModel::DrawUntilIdle(int nLimit)
{
    int nDraws = 0;
    while (nDraws < nLimit &&
           (m_cModel.m_bNeedsCompute || m_cModel.m_bQuantizedComputeActive || m_cModel.m_bNeedsCompleteInvalidation))
    {
        m_cModel.PrepareToDraw(nullptr);
        ++nDraws;
    }
    return nDraws;
}

void CComputeTestModel::Edit()
{
    for (CGenerator* pGenerator : m_vGenerators)
        pGenerator->MarkNodesAsDirty(false);
    m_cModel.NeedsCompute();
}

size_t CComputeTestModel::GeneratedNodeCount() const
{
    size_t uiCount = 0;
    for (size_t i = 1; i < m_vGenerators.size(); ++i)
        uiCount += m_vGenerators[i]->GetGeneratedNodes().size();
    return uiCount;
}

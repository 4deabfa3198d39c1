#pragma once

#include "tests/model/GeneratorTestKinds.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

// A scripted clock for the compute driver: every ZizTimer reads it while a CFakeClock lives.
class CFakeClock
{
public:
    CFakeClock();
    ~CFakeClock();
    CFakeClock(const CFakeClock&) = delete;
    CFakeClock& operator=(const CFakeClock&) = delete;

    static void Advance(float fMilliSec);
    static float NowMilliSec();

private:
    static int64_t Now();
    static std::atomic<int64_t> s_nNow;
};

// A generated node whose frame compute costs a scripted time on the fake clock: the cost of its
// generator's level (from s_vCostMs, 0 past its end). Every compute is logged by generator level.
class CTimedNode : public CGenTestNode
{
public:
    CTimedNode() = default;
    CTimedNode(const CTimedNode&) = default;

    CNode* Clone() const override { return new CTimedNode(*this); }
    std::vector<CNode*> CloneMultiple(unsigned int count) override;
    size_t SizeOf() const override { return sizeof(CTimedNode); }
    bool IsBatched() const override { return m_bBatched; }
    bool IsBaseNode() const override { return m_bBase; }
    void ComputeBatch() override { ++s_nBatchComputes; }
    void ComputeFrame() override;

    bool m_bBatched = false;
    bool m_bBase = false;

    static std::vector<float> s_vCostMs;
    static std::atomic<int> s_nBatchComputes;
    static std::mutex s_cLogMutex;
    static std::vector<int> s_vComputeLog;
    static void ResetLog();
};

// Holds the template of CComputeTestModel, built before the model's generators that use it.
struct STimedTemplateHolder
{
    CTimedNode m_cTimedTemplate;
};

// A model for the compute driver: a start generator with its start node known to the model, a
// chain of generators of CTimedNode below it, and further generators added under any of them.
class CComputeTestModel : private STimedTemplateHolder, public CGenTestModel
{
public:
    // The chain's generators get the frequencies in order (the start generator has one node).
    explicit CComputeTestModel(const std::vector<float>& vFrequencies, CTimedNode* pTemplate = nullptr);

    // Adds a generator of the template under the parent, with the given pass property value.
    CGenerator* AddGenerator(CGenerator* pParent, float fFrequency, int nPassProperty, CTimedNode* pTemplate = nullptr);
    // Runs draw preparations until no compute is requested or running; returns how many ran.
    int DrawUntilIdle(int nLimit = 10000);
    // Marks every generated node dirty and requests a compute, as a property edit does.
    void Edit();
    // The number of generated nodes below the start generator.
    size_t GeneratedNodeCount() const;

    using STimedTemplateHolder::m_cTimedTemplate;

private:
    void SettleSetUp();
};

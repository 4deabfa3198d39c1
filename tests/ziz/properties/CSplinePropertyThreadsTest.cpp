#include "ziz/curves/CNoise.h"
#include "ziz/curves/CRandom.h"
#include "ziz/properties/CSplineProperty.h"

#include <omp.h>

#include <memory>
#include <vector>

#include <gtest/gtest.h>

namespace
{

constexpr int c_nThreads = 16;
constexpr int c_nSamples = 2000;

// Properties as a compute finds them: curves never evaluated, profiles not yet created.
std::vector<std::unique_ptr<CSplineProperty>> FreshProperties()
{
    std::vector<std::unique_ptr<CSplineProperty>> vProperties;
    const ZizBezierSpline::EPreset aePresets[] = {ZizBezierSpline::PRESET_BELL, ZizBezierSpline::PRESET_S_CURVE,
                                                  ZizBezierSpline::PRESET_LINEAR_DECAY, ZizBezierSpline::PRESET_ROUND};
    for (int i = 0; i < 8; ++i)
    {
        auto pProperty = std::make_unique<CSplineProperty>("Test", nullptr);
        pProperty->m_bHasVariance = true;
        pProperty->m_fVariance = 0.25f;
        pProperty->m_eDistribution = i % 2;
        pProperty->m_fCohesion = 0.3f * float(i % 3);
        pProperty->m_fOutliers = i == 5 ? 0.4f : 0.0f;
        pProperty->AllocateParentLevels(2);
        pProperty->m_vParentSplines[1].SelectPreset(aePresets[i % 4]);
        vProperties.push_back(std::move(pProperty));
    }
    return vProperties;
}

// Every evaluation path over every property.
std::vector<float> Evaluate(std::vector<std::unique_ptr<CSplineProperty>>& vProperties, CNoise& cNoise)
{
    std::vector<float> vResults;
    vResults.reserve(vProperties.size() * c_nSamples * 4);
    CRandom cRandom(1234);
    for (int i = 0; i < c_nSamples; ++i)
    {
        const float t = float(i) / float(c_nSamples - 1);
        for (auto& pProperty : vProperties)
        {
            const float fFactor = pProperty->m_vParentSplines[1].Evaluate(t);
            vResults.push_back(fFactor);
            vResults.push_back(pProperty->EvaluateParentValue(fFactor, t, 0.5f * t, 2.0f, &cRandom, &cNoise));
            vResults.push_back(pProperty->EvaluateProfile(t, nullptr, &pProperty->m_vParentSplines[1]));
            vResults.push_back(pProperty->EvaluateProfileTiled(3.0f * t, nullptr, nullptr));
        }
    }
    return vResults;
}

TEST(CSplinePropertyThreads, SixteenThreadsGiveTheValuesOfOne)
{
    CNoise cNoise(1, 0.8f);
    auto vSerialProperties = FreshProperties();
    for (auto& pProperty : vSerialProperties)
    {
        pProperty->AllocateProfileSpline();
        pProperty->GetProfileSpline()->SelectPreset(ZizBezierSpline::PRESET_EXP_GROWTH);
    }
    const std::vector<float> vExpected = Evaluate(vSerialProperties, cNoise);

    // The shared curves' tables are first built by whichever thread gets there first.
    auto vShared = FreshProperties();
    for (auto& pProperty : vShared)
    {
        pProperty->AllocateProfileSpline();
        pProperty->GetProfileSpline()->SelectPreset(ZizBezierSpline::PRESET_EXP_GROWTH);
    }
    std::vector<std::vector<float>> vPerThread(c_nThreads);
#pragma omp parallel num_threads(c_nThreads)
    {
        vPerThread[size_t(omp_get_thread_num())] = Evaluate(vShared, cNoise);
    }
    for (int i = 0; i < c_nThreads; ++i)
    {
        ASSERT_EQ(vPerThread[size_t(i)], vExpected) << "thread " << i;
    }
}

// Many threads asking for the same missing profile at once get one curve.
TEST(CSplinePropertyThreads, ProfileIsCreatedOnce)
{
    for (int nRound = 0; nRound < 20; ++nRound)
    {
        CSplineProperty cProperty("Test", nullptr);
        std::vector<ZizBezierSpline*> vSeen(c_nThreads, nullptr);
        std::vector<float> vValues(c_nThreads, 0.0f);
#pragma omp parallel num_threads(c_nThreads)
        {
            const int i = omp_get_thread_num();
            cProperty.AllocateProfileSpline();
            vSeen[size_t(i)] = cProperty.GetProfileSpline();
            vValues[size_t(i)] = cProperty.EvaluateProfile(0.5f, nullptr, nullptr);
        }
        for (int i = 0; i < c_nThreads; ++i)
        {
            ASSERT_NE(vSeen[size_t(i)], nullptr);
            EXPECT_EQ(vSeen[size_t(i)], vSeen[0]);
            EXPECT_EQ(vValues[size_t(i)], 1.0f);
        }
    }
}

} // namespace

#include "ziz/curves/CNoise.h"
#include "ziz/curves/CRandom.h"
#include "ziz/properties/CSplineProperty.h"

#include <benchmark/benchmark.h>

namespace
{

CSplineProperty BenchProperty(int eDistribution, float fCohesion)
{
    CSplineProperty cProperty("Bench", nullptr);
    cProperty.m_bHasVariance = true;
    cProperty.m_fVariance = 0.3f;
    cProperty.m_eDistribution = eDistribution;
    cProperty.m_fCohesion = fCohesion;
    cProperty.AllocateProfileSpline();
    cProperty.GetProfileSpline()->SelectPreset(ZizBezierSpline::PRESET_BELL);
    // Built once, as after the first compute.
    cProperty.EvaluateProfile(0.0f, nullptr, nullptr);
    return cProperty;
}

// Range argument: 0 the profile at t in [0, 1], 1 the tiled profile over four repetitions.
void BM_ProfileCleanCurve(benchmark::State& state)
{
    const bool bTiled = state.range(0) == 1;
    CSplineProperty cProperty = BenchProperty(0, 0.0f);
    const float fEnd = bTiled ? 4.0f : 1.0f;
    float t = 0.0f;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(bTiled ? cProperty.EvaluateProfileTiled(t, nullptr, nullptr)
                                        : cProperty.EvaluateProfile(t, nullptr, nullptr));
        t = t < fEnd ? t + 0.001f : 0.0f;
    }
}
BENCHMARK(BM_ProfileCleanCurve)->Arg(0)->Arg(1);

// Range argument: 0 uniform variance, 1 Gaussian variance, 2 uniform with cohesion noise.
void BM_ParentValueWithVariance(benchmark::State& state)
{
    const int nMode = int(state.range(0));
    CSplineProperty cProperty = BenchProperty(nMode == 1 ? 1 : 0, nMode == 2 ? 0.5f : 0.0f);
    CRandom cRandom(11);
    CNoise cNoise(1, 0.8f);
    float t = 0.0f;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(cProperty.EvaluateParentValue(t, t, 1.0f - t, 3.0f, &cRandom, &cNoise));
        t = t < 1.0f ? t + 0.001f : 0.0f;
    }
}
BENCHMARK(BM_ParentValueWithVariance)->Arg(0)->Arg(1)->Arg(2);

} // namespace

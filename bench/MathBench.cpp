// Throughput of the value math and of curve evaluation, the two things every compute leans on.
#include "ziz/curves/ZizBezierSpline.h"
#include "ziz/math/ZizMatrix3.h"
#include "ziz/math/ZizMatrix4.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{

ZizMatrix4 SomeTransform(float fAngle)
{
    ZizMatrix4 m;
    m.Translate(1, 2, 3);
    m.Rotate(ZizVec3(0.6f, 0.8f, 0), fAngle);
    m.Scale(1.5f, 1, 0.5f);
    return m;
}

void BM_Matrix4Multiply(benchmark::State& state)
{
    ZizMatrix4 a = SomeTransform(30), b = SomeTransform(-45);
    for (auto _ : state)
    {
        a = a * b;
        benchmark::DoNotOptimize(a);
    }
}
BENCHMARK(BM_Matrix4Multiply);

void BM_Matrix3Multiply(benchmark::State& state)
{
    ZizMatrix3 a(true), b(true);
    a.Rotate(ZizVec3(0, 0.6f, 0.8f), 20);
    b.Rotate(ZizVec3(0.8f, 0, 0.6f), -35);
    for (auto _ : state)
    {
        a = a * b;
        benchmark::DoNotOptimize(a);
    }
}
BENCHMARK(BM_Matrix3Multiply);

void BM_Matrix4Invert(benchmark::State& state)
{
    const ZizMatrix4 m = SomeTransform(30);
    for (auto _ : state)
    {
        ZizMatrix4 cInverse = m;
        benchmark::DoNotOptimize(cInverse.Invert());
        benchmark::DoNotOptimize(cInverse);
    }
}
BENCHMARK(BM_Matrix4Invert);

void BM_Matrix4TransformPoints(benchmark::State& state)
{
    const ZizMatrix4 m = SomeTransform(30);
    std::vector<ZizVec3> vPoints(static_cast<size_t>(state.range(0)), ZizVec3(0.3f, -1, 2));
    for (auto _ : state)
    {
        for (ZizVec3& v : vPoints)
            v = m * v;
        benchmark::DoNotOptimize(vPoints.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Matrix4TransformPoints)->Arg(4096);

void BM_Vec3NormalizeCross(benchmark::State& state)
{
    ZizVec3 a(0.3f, -1, 2), b(1, 0.5f, -0.25f);
    for (auto _ : state)
    {
        a = a.Cross(b).Normalized() + b * 0.5f;
        benchmark::DoNotOptimize(a);
    }
}
BENCHMARK(BM_Vec3NormalizeCross);

void BM_Vec3AngleTo(benchmark::State& state)
{
    const ZizVec3 a(0.3f, -1, 2), b(1, 0.5f, -0.25f);
    for (auto _ : state)
        benchmark::DoNotOptimize(a.AngleTo(b));
}
BENCHMARK(BM_Vec3AngleTo);

// A clean curve, shared by all threads: a table lookup with no lock and no allocation.
ZizBezierSpline& SharedBell()
{
    static ZizBezierSpline s_cCurve = []
    {
        ZizBezierSpline cCurve;
        cCurve.SelectPreset(ZizBezierSpline::PRESET_BELL);
        cCurve.Evaluate(0.0f);
        return cCurve;
    }();
    return s_cCurve;
}

void BM_BezierSplineEvaluate(benchmark::State& state)
{
    ZizBezierSpline& cCurve = SharedBell();
    float t = 0.0f;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(cCurve.Evaluate(t));
        t = t >= 1.0f ? 0.0f : t + 0.000731f;
    }
}
BENCHMARK(BM_BezierSplineEvaluate);
BENCHMARK(BM_BezierSplineEvaluate)->Threads(16)->UseRealTime();

void BM_BezierSplineRebuild(benchmark::State& state)
{
    ZizBezierSpline cCurve;
    for (auto _ : state)
    {
        cCurve.SelectPreset(ZizBezierSpline::PRESET_SEASON_SUMMER);
        benchmark::DoNotOptimize(cCurve.Evaluate(0.5f));
    }
}
BENCHMARK(BM_BezierSplineRebuild);

void BM_BezierSplineDistributionCached(benchmark::State& state)
{
    ZizBezierSpline cCurve;
    cCurve.SelectPreset(ZizBezierSpline::PRESET_BELL);
    std::vector<float> vOut;
    for (auto _ : state)
    {
        cCurve.ComputeDistribution(64, vOut, nullptr, false);
        benchmark::DoNotOptimize(vOut.data());
    }
}
BENCHMARK(BM_BezierSplineDistributionCached);

} // namespace

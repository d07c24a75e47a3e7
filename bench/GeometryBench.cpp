// Geometry benchmarks: convex decomposition (and, for comparison, triangulation) of a 64-point star.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/core/Math.h"
#include "engine/geometry/ConvexDecomposer.h"
#include "engine/geometry/Triangulator.h"

namespace {

// 32 spikes: 64 points, alternating radius 2 and 0.8, counter-clockwise.
std::vector<engine::Vector2> Star64() {
    std::vector<engine::Vector2> p;
    for (int i = 0; i < 64; ++i) {
        float a = engine::Mathf::PI * 2.0f * static_cast<float>(i) / 64.0f;
        // Even points are tips and odd ones notches: i = 0 gives (2, 0), and i = 1 lies at 5.625
        // degrees with radius 0.8.
        float r = (i % 2 == 0) ? 2.0f : 0.8f;
        p.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return p;
}

void BM_DecomposeStar64(benchmark::State& state) {
    const auto star = Star64();
    // Lives outside the loop so the count can be reported afterwards; the input is the same each
    // pass.
    size_t pieces = 0;
    for (auto _ : state) {
        auto result = engine::DecomposeConvex(star);
        pieces = result.size();
        benchmark::DoNotOptimize(result);
    }
    // Shown beside the time, so a speed-up bought with a coarser or finer split is noticed.
    state.counters["pieces"] = static_cast<double>(pieces);
}
BENCHMARK(BM_DecomposeStar64);

void BM_TriangulateStar64(benchmark::State& state) {
    const auto star = Star64();
    for (auto _ : state) {
        auto tris = engine::Triangulate(star);
        benchmark::DoNotOptimize(tris);
    }
}
BENCHMARK(BM_TriangulateStar64);

// A star of n points (n / 2 spikes), the shape of a level's spiked polygon at its largest.
std::vector<engine::Vector2> Star(int n) {
    std::vector<engine::Vector2> p;
    for (int i = 0; i < n; ++i) {
        // Dividing by n makes one full turn without repeating the first point: with n = 256 the
        // last one is at about 358.6 degrees.
        float a = engine::Mathf::PI * 2.0f * static_cast<float>(i) / static_cast<float>(n);
        // n must be even, or two tips would meet where the outline closes.
        float r = (i % 2 == 0) ? 20.0f : 8.0f;
        p.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return p;
}

void BM_DecomposeStar(benchmark::State& state) {
    const auto star = Star(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(engine::DecomposeConvex(star));
    state.SetComplexityN(state.range(0));
}
// Runs 256, 1024, 4096 and 16384 points, all even, and fits a growth curve to the times.
BENCHMARK(BM_DecomposeStar)
    ->RangeMultiplier(4)
    ->Range(256, 16384)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

void BM_TriangulateStar(benchmark::State& state) {
    const auto star = Star(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(engine::Triangulate(star));
    state.SetComplexityN(state.range(0));
}
// Uses the same sizes as BM_DecomposeStar, so the two curves can be compared point by point.
BENCHMARK(BM_TriangulateStar)
    ->RangeMultiplier(4)
    ->Range(256, 16384)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace

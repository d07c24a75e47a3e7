/*
 * Times the engine's frame step under three loads (an empty scene, 1000 updating objects, 10000
 * waiting coroutines) and the cost of saving preferences. Each benchmark builds its load before
 * the timed loop, so setup stays out of the result. The frame benchmarks create their App before
 * any object. The preference ones work in a temporary directory and close the store before
 * deleting it.
 */
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/PreferenceStore.h"
#include "game/Data/PlayerData.h"

using namespace engine;

namespace {
struct Spinner : Behaviour {
    float angle = 0;
    void Update() override { angle += Time::deltaTime() * 90.0f; }
};
struct Sleeper : Behaviour {
    int resumes = 0;
    Routine Loop() {
        // The loop has no end, so no routine finishes and the load stays equal in each timed
        // frame.
        while (true) {
            co_await NextFrame{};
            ++resumes;
        }
    }
};
}  // namespace

static void BM_EmptySceneFrame(benchmark::State& state) {
    App app;
    for (auto _ : state) app.Step(1.0 / 60);
}
BENCHMARK(BM_EmptySceneFrame);

static void BM_ThousandUpdatingObjectsFrame(benchmark::State& state) {
    App app;
    for (int i = 0; i < 1000; ++i) GameObject::Create("o")->AddComponent<Spinner>();
    for (auto _ : state) app.Step(1.0 / 60);
}
BENCHMARK(BM_ThousandUpdatingObjectsFrame);

static void BM_ResumeTenThousandRoutines(benchmark::State& state) {
    App app;
    auto* s = GameObject::Create("s")->AddComponent<Sleeper>();
    // All routines belong to one component and share its counter, which leaves the cost of
    // resuming rather than of many objects.
    for (int i = 0; i < 10000; ++i) s->StartCoroutine(s->Loop());
    for (auto _ : state) app.Step(1.0 / 60);
    benchmark::DoNotOptimize(s->resumes);
}
BENCHMARK(BM_ResumeTenThousandRoutines);

static void BM_PreferenceSave200Keys(benchmark::State& state) {
    auto dir = std::filesystem::temp_directory_path() / "sparkwell-bench-prefs";
    PreferenceStore::Open(dir.string());
    for (int i = 0; i < 200; ++i) PreferenceStore::SetInt("key_" + std::to_string(i), i);
    for (auto _ : state) PreferenceStore::Save();
    PreferenceStore::Close();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PreferenceSave200Keys);

// The player data with N highscores, serialised and saved into the store (linear in N).
static void BM_PlayerDataSaveHighscores(benchmark::State& state) {
    auto dir = std::filesystem::temp_directory_path() / "sparkwell-bench-playerdata";
    PreferenceStore::Open(dir.string());
    Sparkwell::Data::PlayerData d = Sparkwell::Data::PlayerData::GetDefault();
    for (int i = 0; i < state.range(0); ++i) d.levelHighscores[i] = {100 + i, 3};
    for (auto _ : state) {
        // Serialising is inside the loop, so the time covers building the text, storing it and
        // saving.
        PreferenceStore::SetString(Sparkwell::Data::PlayerData::filePath, d.ToJsonText());
        PreferenceStore::Save();
    }
    // Feeds the complexity fit: from 4000 to 40000 entries, a linear cost shows as ten times the
    // time.
    state.SetComplexityN(state.range(0));
    PreferenceStore::Close();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PlayerDataSaveHighscores)->Arg(4000)->Arg(40000)->Unit(benchmark::kMillisecond)->Complexity();

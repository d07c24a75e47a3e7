#include "engine/core/Random.h"

#include <cmath>

#include "engine/core/AppLocal.h"

namespace engine {
namespace {
struct RandomState {
    uint64_t s[2] = {0x9E3779B97F4A7C15ull, 0xD1B54A32D192ED03ull};
};
// Per App: a session draws the numbers it would draw alone; a new App starts from the thread's
// state (a seed set before the App was made).
uint64_t* RandomStateOf() {
    static AppLocal<RandomState> state{RandomState{}, AppLocalStart::Carried};
    return state.value().s;
}
uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
}  // namespace

void Random::InitState(uint64_t seed) {
    uint64_t* g_s = RandomStateOf();
    g_s[0] = SplitMix(seed);
    g_s[1] = SplitMix(seed);
}

uint64_t Random::Next() {
    uint64_t* g_s = RandomStateOf();
    uint64_t s1 = g_s[0];
    const uint64_t s0 = g_s[1];
    g_s[0] = s0;
    s1 ^= s1 << 23;
    g_s[1] = s1 ^ s0 ^ (s1 >> 17) ^ (s0 >> 26);
    return g_s[1] + s0;
}

float Random::value() { return static_cast<float>((Next() >> 40) / static_cast<double>((1ull << 24) - 1)); }

float Random::Range(float min, float max) { return min + (max - min) * value(); }

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    return min + static_cast<int>(Next() % static_cast<uint64_t>(maxExclusive - min));
}

Vector2 Random::insideUnitCircle() {
    float a = value() * 2.0f * Mathf::PI;
    float r = std::sqrt(value());
    return {std::cos(a) * r, std::sin(a) * r};
}

}  // namespace engine

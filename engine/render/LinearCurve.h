#pragma once
#include <vector>

namespace engine {

struct Keyframe {
    float time = 0;
    float value = 0;
};

// Keyframes interpolated linearly; before the first and after the last key the curve holds.
class LinearCurve {
public:
    LinearCurve() = default;
    LinearCurve(std::initializer_list<Keyframe> keys);
    // Keeps the keys sorted; a key at an existing time replaces it.
    void AddKey(float time, float value);
    float Evaluate(float time) const;
    const std::vector<Keyframe>& keys() const { return keys_; }
    bool empty() const { return keys_.empty(); }
    float lastTime() const { return keys_.empty() ? 0 : keys_.back().time; }

private:
    std::vector<Keyframe> keys_;
};

}  // namespace engine

#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/LinearCurve.h"

namespace engine {

class Transform;

// What a curve of a clip drives on its target object.
enum class AnimatedProperty {
    PositionX,
    PositionY,
    PositionZ,  // local position
    ScaleX,
    ScaleY,
    ScaleZ,    // local scale
    Rotation,  // local rotation, degrees
    ColorR,
    ColorG,
    ColorB,
    ColorA,  // colour of the object's ColorTarget components
    Active   // the object's active flag (value > 0.5 = active)
};

// A named point in a clip: when playback passes `time`, the animator calls the handler registered
// under `functionName`.
struct AnimationEvent {
    float time = 0;
    std::string functionName;
};

// Keyframed local pose and colour of an object and its named children. A binding's path is "" for
// the animated object itself, or a child path as Transform::Find takes it ("Panel/Title").
// Properties a clip has no curve for are left alone.
class AnimationClip {
public:
    explicit AnimationClip(std::string name = "", bool loop = false) : name(std::move(name)), loop(loop) {}

    std::string name;
    bool loop;

    void SetCurve(const std::string& path, AnimatedProperty property, LinearCurve curve);
    // Keys on the x, y and z curves at once.
    void AddPositionKey(const std::string& path, float time, Vector3 position);
    void AddScaleKey(const std::string& path, float time, Vector3 scale);
    void AddRotationKey(const std::string& path, float time, float degrees);
    void AddColorKey(const std::string& path, float time, Color color);
    void AddAlphaKey(const std::string& path, float time, float alpha);
    void AddEvent(float time, std::string functionName);
    // An event at the clip's end.
    void AddEndEvent(std::string functionName);

    // The set length, else the time of the last key or event.
    float length() const;
    void SetLength(float seconds) { length_ = seconds > 0 ? seconds : 0; }

    // Poses `root` (and its children named by paths) at `time` seconds into the clip.
    void Sample(Transform* root, float time) const;

    struct Binding {
        std::string path;
        AnimatedProperty property;
        LinearCurve curve;
    };
    const std::vector<Binding>& bindings() const { return bindings_; }
    // Sorted by time, end events at length().
    std::vector<AnimationEvent> events() const;

private:
    LinearCurve& CurveFor(const std::string& path, AnimatedProperty property);
    std::vector<Binding> bindings_;
    std::vector<AnimationEvent> events_;
    float length_ = 0;
};

}  // namespace engine

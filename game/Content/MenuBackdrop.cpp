#include "game/Content/MenuBackdrop.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Sparkwell::Content {
using namespace engine;

void MenuBackdrop::Update() {
    _t += Time::unscaledDeltaTime();
    for (size_t i = 0; i < floaters.size(); ++i) {
        auto& f = floaters[i];
        if (!f.rt) continue;
        const float t = _t + f.phase;
        f.rt->SetAnchoredPosition(
            {f.home.x + std::sin(t * 0.35f) * f.drift, f.home.y + std::sin(t * 0.6f) * f.drift * 0.6f});
        f.rt->SetLocalRotation(std::sin(t * 0.25f) * f.spin);
        // Each block lights for a moment in turn, as if the character had touched it.
        const float cycle = std::fmod(_t * 0.5f + static_cast<float>(i) * 0.37f, 3.0f);
        const float lit = cycle < 0.6f ? std::sin(cycle / 0.6f * Mathf::PI) : 0.0f;
        if (f.image) {
            Color c = Color::Lerp(f.color * 0.45f, f.color, lit);
            c.a = 0.55f + 0.45f * lit;
            f.image->color = c;
        }
    }
    if (character) {
        // A hop every 1.6 s: up on a sine arc, a little squash on landing.
        const float phase = std::fmod(_t, 1.6f) / 1.6f;
        const float hop = phase < 0.55f ? std::sin(phase / 0.55f * Mathf::PI) : 0.0f;
        character->SetAnchoredPosition({characterHome.x, characterHome.y + hop * 90});
        const float squash =
            phase > 0.55f && phase < 0.7f ? std::sin((phase - 0.55f) / 0.15f * Mathf::PI) * 0.08f : 0;
        character->SetLocalScale({1 + squash, 1 - squash, 1});
    }
}

}  // namespace Sparkwell::Content

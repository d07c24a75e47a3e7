/*
 * Lays out a panel of widgets and wires their callbacks to one component on that panel.
 * BuildUiDemo creates the widgets first, then hands the ring and labels to the component and
 * starts the countdown. The endless tween on the ring's fill is the only clock: the toggle pauses
 * it, the number field restarts it with a new length, and the seconds label is worked out from the
 * fill each frame.
 */
#include "tools/demo/UiDemo.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiBuilder.h"

namespace demo {

namespace {
using namespace engine;

// Keeps the countdown ring and its label in step, and reports what the widgets did.
class UiDemoPanel : public Behaviour {
public:
    Ref<Image> ring;
    Ref<Text> ringLabel;
    Ref<Text> status;
    // Update multiplies the fill by this, so a new value must be followed by StartRing; otherwise
    // the label would jump while the tween kept its old length.
    float seconds = 8;

    void StartRing() {
        ringTween.Kill();
        if (!ring) return;
        ring->fillAmount = 1;
        // The ease must be linear for the label to count real seconds. The fill is set to 1
        // beforehand because the tween starts from the current value.
        ringTween = Tween::FillAmount(ring, 0, seconds).SetEase(Ease::Linear).SetUpdate(true).SetLoops(-1);
        // A new tween runs at once, so one made while the toggle is off has to be stopped again.
        if (paused) ringTween.Pause();
    }
    void SetRunning(bool on) {
        paused = !on;
        if (on)
            ringTween.Play();
        else
            ringTween.Pause();
        Say(on ? "Countdown running" : "Countdown paused");
    }
    void Say(const std::string& s) {
        if (status) status->text = s;
    }
    void Update() override {
        if (!ring || !ringLabel) return;
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.1f", ring->fillAmount * seconds);
        ringLabel->text = buf;
    }
    void OnDestroy() override { ringTween.Kill(); }

private:
    Tween ringTween;
    bool paused = false;
};

// A white annulus with soft edges, for the countdown ring.
std::shared_ptr<Sprite> RingSprite() {
    const int n = 128;
    auto tex = Texture::Create(n, n, {255, 255, 255, 0});
    if (!tex) return nullptr;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            float dx = x + 0.5f - n / 2.0f, dy = y + 0.5f - n / 2.0f;
            float r = std::sqrt(dx * dx + dy * dy);
            // Alpha ramps over one texel at each edge, at radius 64 and at 43.52. At r = 50 both
            // terms clamp to 1; at r = 63.5 outer is 0.5 and alpha 127.
            float outer = Mathf::Clamp01(n / 2.0f - r), inner = Mathf::Clamp01(r - n * 0.34f);
            tex->SetPixel(x, y, {255, 255, 255, static_cast<uint8_t>(255 * std::min(outer, inner))});
        }
    return Sprite::Create(tex, 100);
}

// Offsets run from the middle of the parent's top edge to the middle of the widget's own, negative
// y going down: {-220, -150} is 220 left and 150 below.
RectTransform* Place(RectTransform* rt, Vector2 anchoredFromTop) {
    rt->SetAnchors({0.5f, 1}, {0.5f, 1});
    rt->SetPivot({0.5f, 1});
    rt->SetAnchoredPosition(anchoredFromTop);
    return rt;
}
}  // namespace

void BuildUiDemo() {
    Canvas* canvas = UiBuilder::CreateCanvas("UiDemoCanvas", 50);
    Image* panel =
        UiBuilder::CreateImage("Panel", canvas->transform(), {0.1f, 0.12f, 0.2f, 0.92f}, {960, 1700});
    // Sits on the panel that holds the widgets, so the pointer their callbacks capture goes when
    // they go.
    auto* ctl = panel->gameObject()->AddComponent<UiDemoPanel>();
    Transform* root = panel->transform();

    Text* title = UiBuilder::CreateText("Title", root, "<color=#FFD54A>UI</color> demo", 64, {900, 90});
    Place(title->rectTransform(), {0, -30});

    Button* button = UiBuilder::CreateButton("TapButton", root, "Tap me", {420, 120});
    Place(button->rectTransform(), {-220, -150});
    auto* label = button->GetComponentInChildren<Text>();
    auto taps = std::make_shared<int>(0);
    button->onClick += [ctl, button, label, taps] {
        ++*taps;
        if (label) label->text = "Tapped " + std::to_string(*taps);
        // Finishes a pulse that is still running. Otherwise a quick second tap would start from,
        // and yoyo back to, a button still enlarged.
        Tween::KillTarget(button->transform(), true);
        Tween::Scale(button->transform(), 1.1f, 0.12f)
            .SetEase(Ease::OutQuad)
            .SetLoops(2, LoopType::Yoyo)
            .SetUpdate(true);
        ctl->Say("Button tapped");
    };

    Toggle* toggle = UiBuilder::CreateToggle("RunToggle", root, "Countdown", true, {400, 100});
    Place(toggle->rectTransform(), {230, -160});
    toggle->onValueChanged += [ctl](bool on) { ctl->SetRunning(on); };

    auto ringSprite = RingSprite();
    Image* ringBack = UiBuilder::CreateImage("RingBack", root, {1, 1, 1, 0.15f}, {220, 220});
    ringBack->sprite = ringSprite;
    Place(ringBack->rectTransform(), {-220, -320});
    Image* ring = UiBuilder::CreateImage("Ring", ringBack->transform(), {0.35f, 0.85f, 0.55f, 1}, {220, 220});
    ring->sprite = ringSprite;
    ring->type = Image::Type::Filled;
    ring->fillMethod = Image::FillMethod::Radial360;
    ring->fillOrigin = Image::RadialTop;
    ring->fillClockwise = true;
    ring->raycastTarget = false;
    Text* ringLabel = UiBuilder::CreateText("Seconds", ringBack->transform(), "8.0", 56, {220, 80});

    InputField* field = UiBuilder::CreateInputField("SecondsField", root, "seconds", {400, 100});
    Place(field->rectTransform(), {230, -380});
    field->contentType = InputField::ContentType::DecimalNumber;
    field->SetTextWithoutNotify("8");
    Text* fieldHint = UiBuilder::CreateText("FieldHint", root, "Ring seconds", 36, {400, 50});
    Place(fieldHint->rectTransform(), {230, -320});
    field->onEndEdit += [ctl](std::string s) {
        char* end = nullptr;
        float v = std::strtof(s.c_str(), &end);
        // An empty string needs its own test, as strtof leaves end at the terminating zero there
        // too. "8x" fails because end stops at the x, and !(v > 0.1f) turns away NaN as well as
        // small values.
        if (s.empty() || !end || *end != '\0' || !(v > 0.1f) || v > 3600) {
            ctl->Say("Not a usable number: \"" + s + "\"");
            return;
        }
        ctl->seconds = v;
        ctl->StartRing();
        ctl->Say("Ring set to " + s + " s");
    };

    // Rows are 100 high at a pitch of 110, starting 10 down: the last ends at 10 + 49 * 110 + 100
    // = 5500, and the height of 5510 leaves the same margin below.
    ScrollRect* list = UiBuilder::CreateScrollView("List", root, {880, 900}, 50 * 110.0f + 10);
    Place(list->GetComponent<Image>()->rectTransform(), {0, -600});
    for (int i = 0; i < 50; ++i) {
        Color c = i % 2 ? Color{0.22f, 0.3f, 0.5f, 1} : Color{0.27f, 0.36f, 0.58f, 1};
        Button* row = UiBuilder::CreateButton("Row" + std::to_string(i + 1), list->content.get(),
                                              "Row " + std::to_string(i + 1), {840, 100}, c);
        Place(row->rectTransform(), {0, -10.0f - 110.0f * i});
        row->onClick += [ctl, i] { ctl->Say("Row " + std::to_string(i + 1) + " tapped"); };
    }

    Text* status = UiBuilder::CreateText("Status", root, "Tap, drag, scroll or type", 40, {900, 70});
    Place(status->rectTransform(), {0, -1560});

    ctl->ring = ring;
    ctl->ringLabel = ringLabel;
    ctl->status = status;
    // Comes after ctl->ring is set, since StartRing makes no tween without a ring.
    ctl->StartRing();
}

}  // namespace demo

#include "engine/platform/SimulatedAdOverlay.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Device.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"

namespace engine {
namespace {
// Which build the stand-in says it belongs to.
std::string Edition() { return Device::platform() == "web" ? "网页版" : "桌面版"; }
std::string EditionEn() { return Device::platform() == "web" ? "Web" : "Desktop"; }
// Above every screen of the game, so the card also covers popups.
constexpr int kOverlaySortingOrder = 1000;
const Color kCard{0.08f, 0.10f, 0.19f, 0.98f};
const Color kGold{0.98f, 0.78f, 0.32f, 1};
const Color kPale{0.80f, 0.85f, 0.95f, 1};
const Color kMuted{0.55f, 0.60f, 0.72f, 1};

// Sliced, so the corners keep their shape at sizes as different as 132 x 60 and 988 x 200.
Image* Rounded(const std::string& name, Transform* parent, Color c, Vector2 size) {
    Image* img = UiBuilder::CreateImage(name, parent, c, size);
    img->sprite = UiBuilder::RoundedSprite(96, 40);
    img->type = Image::Type::Sliced;
    return img;
}

std::string NativeCountdown(int seconds) {
    const std::string n = std::to_string(seconds);
    if (SimulatedAdOverlay::english) return EditionEn() + " stand-in · closes in " + n + " s";
    return Edition() + "模拟 · " + n + " 秒后关闭";
}

Text* Label(const std::string& name, Transform* parent, const std::string& s, float size, Color c,
            Vector2 box, Vector2 pos) {
    Text* t = UiBuilder::CreateText(name, parent, s, size, box);
    t->alignment = TextAnchor::MiddleCenter;
    t->color = c;
    t->raycastTarget = false;
    t->rectTransform()->SetAnchoredPosition(pos);
    return t;
}
}  // namespace

// Gives null without a current scene. An overlay that is found is reused, which keeps the queue
// and the pending callbacks in one place.
SimulatedAdOverlay* SimulatedAdOverlay::Get() {
    Scene* scene = Scene::current();
    if (!scene) return nullptr;
    if (auto* found = scene->FindObjectOfType<SimulatedAdOverlay>(true)) return found;
    Canvas* canvas = UiBuilder::CreateFittedCanvas("SimulatedAds", kOverlaySortingOrder);
    DontDestroyOnLoad(canvas->gameObject());
    auto* overlay = canvas->gameObject()->AddComponent<SimulatedAdOverlay>();
    overlay->Build();
    return overlay;
}

// Labels are created in Chinese and the unchanging ones go into _fixed with their source text,
// from which RefreshLanguage can write them again. The title, kind and countdown labels stay out
// of it because they are written per ad. Banner, ad and native card all start hidden.
void SimulatedAdOverlay::Build() {
    Transform* root = gameObject()->transform();

    _panelRoot = UiBuilder::CreateRect("NativePanels", root)->gameObject();
    _panelRoot->GetComponent<RectTransform>()->Stretch();

    // Shown, but it lets touches through: nothing under it is lost on the desktop.
    Image* banner = UiBuilder::CreateImage("SimulatedBanner", root, Color(kCard.r, kCard.g, kCard.b, 1));
    banner->raycastTarget = false;
    RectTransform* br = banner->rectTransform();
    // Anchored to both bottom corners with no extra width, so it spans the canvas at 120 units
    // high.
    br->SetAnchors({0, 0}, {1, 0});
    br->SetPivot({0.5f, 0});
    br->SetSizeDelta({0, 120});
    br->SetAnchoredPosition({0, 0});
    Image* edge = UiBuilder::CreateImage("Edge", br, kGold);
    edge->rectTransform()->SetAnchors({0, 1}, {1, 1});
    edge->rectTransform()->SetPivot({0.5f, 1});
    edge->rectTransform()->SetSizeDelta({0, 4});
    edge->raycastTarget = false;
    _fixed.emplace_back(Label("Text", br, "模拟横幅广告 · " + Edition(), 38, kPale, {900, 60}, {0, -2}),
                        "模拟横幅广告 · " + Edition());
    _banner = banner->gameObject();
    _banner->SetActive(false);

    // The ad: a dimmed screen that takes every touch, and a card in the middle.
    Image* dim = UiBuilder::CreateImage("SimulatedAd", root, Color(0.01f, 0.02f, 0.05f, 0.80f));
    dim->rectTransform()->Stretch();
    Transform* d = dim->transform();
    // The frame is 8 units larger than the card in each direction, which leaves a gold border 4
    // units wide; the native card's rim does the same.
    Rounded("Frame", d, kGold, {848, 588})->raycastTarget = false;
    Image* card = Rounded("Card", d, Color(kCard.r, kCard.g, kCard.b, 1), {840, 580});
    card->raycastTarget = false;
    Transform* c = card->transform();
    Image* badge = Rounded("Badge", c, kGold, {132, 60});
    badge->raycastTarget = false;
    badge->rectTransform()->SetAnchoredPosition({-300, 220});
    _fixed.emplace_back(
        Label("Text", badge->transform(), "广告", 34, Color(0.10f, 0.08f, 0.04f, 1), {132, 60}, {0, 0}),
        "广告");
    _titleLabel = Label("Title", c, "模拟广告", 88, Color::white(), {700, 120}, {0, 110});
    _kindLabel = Label("Kind", c, "", 42, kGold, {700, 60}, {0, 10});
    _fixed.emplace_back(
        Label("Note", c, Edition() + "用于测试的模拟广告，并非真实广告", 32, kPale, {760, 50}, {0, -60}),
        Edition() + "用于测试的模拟广告，并非真实广告");
    Image* track = Rounded("Track", c, Color(1, 1, 1, 0.12f), {600, 20});
    track->raycastTarget = false;
    track->rectTransform()->SetAnchoredPosition({0, -150});
    Image* bar = UiBuilder::CreateImage("Progress", track->transform(), kGold, {600, 20});
    // Filled from the left, so the fillAmount set in RefreshCountdown makes the bar grow as time
    // passes.
    bar->type = Image::Type::Filled;
    bar->fillMethod = Image::FillMethod::Horizontal;
    bar->fillOrigin = Image::Left;
    bar->raycastTarget = false;
    _progress = bar;
    _countdown = Label("Countdown", c, "", 34, kMuted, {700, 50}, {0, -210});
    _adRoot = dim->gameObject();
    _adRoot->SetActive(false);

    // The native ad card sits above the banner's place. Like the banner it lets touches through: it
    // stays a few seconds into a level, over the lower screen where players tap to jump.
    // Low enough (150..350 units) to leave the popups' bottom rows and edges in view.
    Image* rim = Rounded("SimulatedNativeAd", root, kGold, {988, 200});
    rim->raycastTarget = false;
    RectTransform* nr = rim->rectTransform();
    nr->SetAnchors({0.5f, 0}, {0.5f, 0});
    nr->SetPivot({0.5f, 0});
    // The banner is 120 units high, so this leaves a gap of 30 above it.
    nr->SetAnchoredPosition({0, 150});
    Image* native = Rounded("Card", rim->transform(), Color(kCard.r, kCard.g, kCard.b, 1), {980, 192});
    native->raycastTarget = false;
    Image* nbadge = Rounded("Badge", native->transform(), kGold, {132, 60});
    nbadge->raycastTarget = false;
    nbadge->rectTransform()->SetAnchoredPosition({-380, 50});
    _fixed.emplace_back(
        Label("Text", nbadge->transform(), "广告", 34, Color(0.10f, 0.08f, 0.04f, 1), {132, 60}, {0, 0}),
        "广告");
    _fixed.emplace_back(
        Label("Title", native->transform(), "模拟原生广告", 50, Color::white(), {700, 70}, {40, 26}),
        "模拟原生广告");
    _nativeCountdown = Label("Countdown", native->transform(), "", 30, kMuted, {700, 46}, {40, -42});
    _nativeRoot = rim->gameObject();
    _nativeRoot->SetActive(false);
    // Translates the labels just made and records the language, so Update does this again only
    // after a change.
    RefreshLanguage();
}

// Looks for the whole text first, then translates just the part before the first separator and
// keeps the rest: "插屏广告 · level_3" becomes "Interstitial · level_3". The whole match must come
// first because the banner texts contain the separator themselves. The recursion ends after one
// step, as the part before the first separator holds none. Unknown text comes back unchanged.
std::string SimulatedAdOverlay::Say(const std::string& zh) {
    if (!english) return zh;
    static const std::pair<const char*, const char*> kTexts[] = {
        {"模拟横幅广告 · 桌面版", "Simulated banner ad · desktop"},
        {"模拟横幅广告 · 网页版", "Simulated banner ad · web"},
        {"网页版用于测试的模拟广告，并非真实广告", "A stand-in for testing on the web, not a real ad"},
        {"广告", "AD"},
        {"模拟广告", "Simulated ad"},
        {"桌面版用于测试的模拟广告，并非真实广告", "A stand-in for testing on the desktop, not a real ad"},
        {"模拟原生广告", "Simulated native ad"},
        {"原生广告", "Native ad"},
        {"激励视频", "Rewarded video"},
        {"插屏广告", "Interstitial"},
        {"应用商店的评分窗口", "The store's rating window"},
        {"隐私设置窗口", "Privacy settings window"},
        {"模拟评分", "Simulated rating"},
        {"模拟隐私设置", "Simulated privacy settings"},
    };
    for (const auto& [z, e] : kTexts)
        if (zh == z) return e;
    // "插屏广告 · <location>"
    const std::string dot = " · ";
    if (auto at = zh.find(dot); at != std::string::npos)
        return Say(zh.substr(0, at)) + dot + zh.substr(at + dot.size());
    return zh;
}

void SimulatedAdOverlay::RefreshLanguage() {
    _shownEnglish = english;
    for (auto& [label, zh] : _fixed)
        if (label) label->text = Say(zh);
    // Panels come and go by name, so their labels are looked up here instead of being kept in
    // _fixed.
    for (auto& [name, panel] : _panels)
        if (panel)
            if (Text* t = panel->GetComponentInChildren<Text>()) t->text = Say("模拟原生广告");
}

void SimulatedAdOverlay::ShowNative(std::function<void()> closed, float seconds) {
    if (_native.active) {  // a new native ad replaces the one on screen
        // The old callback has to be moved out before _native is overwritten, or its caller would
        // never hear of the close. It goes to Defer instead of running in the middle of the
        // replacement.
        if (_native.closed) Defer(std::move(_native.closed));
    }
    // The length is passed twice: once as the full time and once as the time left.
    _native = Request{"原生广告", "模拟原生广告", std::move(closed), seconds, seconds, true};
    if (_nativeRoot) _nativeRoot->SetActive(true);
    if (_nativeCountdown) _nativeCountdown->text = NativeCountdown(static_cast<int>(std::ceil(seconds)));
}

void SimulatedAdOverlay::ShowAd(const std::string& kind, std::function<void()> closed, float seconds,
                                const std::string& title) {
    // A queued ad keeps its full time, since Update counts down just the current one.
    Request r{kind, title, std::move(closed), seconds, seconds, true};
    if (_current.active)
        _queue.push_back(std::move(r));
    else
        Begin(std::move(r));
}

// Overwrites _current, so it may be called only when no ad is active; otherwise the running ad's
// callback would be lost.
void SimulatedAdOverlay::Begin(Request r) {
    _current = std::move(r);
    if (_kindLabel) _kindLabel->text = Say(_current.kind);
    if (_titleLabel) _titleLabel->text = Say(_current.title);
    if (_adRoot) _adRoot->SetActive(true);
    RefreshCountdown();
}

void SimulatedAdOverlay::RefreshCountdown() {
    // Rounds up, so 2.4 s left reads 3. The small subtraction absorbs float error: 3.00005 reads
    // 3, not 4.
    int secondsLeft = static_cast<int>(std::ceil(std::max(0.0f, _current.left) - 1e-4f));
    const std::string n = std::to_string(std::max(secondsLeft, 0));
    if (_countdown) _countdown->text = english ? "Closes in " + n + " s" : n + " 秒后自动关闭";
    // A 5 s ad with 2 s left is filled to 1 - 2 / 5 = 0.6. An ad of zero length shows a full bar
    // instead of dividing by zero.
    if (_progress) _progress->fillAmount = _current.seconds > 0 ? 1 - _current.left / _current.seconds : 1;
}

std::string SimulatedAdOverlay::adText() const {
    if (!_current.active || !_adRoot) return {};
    std::string s;
    for (Text* t : _adRoot->GetComponentsInChildren<Text>()) s += (s.empty() ? "" : " | ") + t->text;
    return s;
}

void SimulatedAdOverlay::Update() {
    // english is a plain flag that can change at any time, so it is compared on each update.
    if (english != _shownEnglish) RefreshLanguage();
    std::deque<std::function<void()>> now;
    // Swapped out before running, so a callback that adds to _deferred neither disturbs this loop
    // nor runs before the next Update.
    now.swap(_deferred);
    for (auto& fn : now)
        if (fn) fn();
    if (_native.active) {
        // Unscaled time keeps the countdown going while the game's time scale is zero.
        _native.left -= Time::unscaledDeltaTime();
        int left = static_cast<int>(std::ceil(std::max(0.0f, _native.left) - 1e-4f));
        if (_nativeCountdown) _nativeCountdown->text = NativeCountdown(left);
        if (_native.left <= 1e-4f) {
            auto closed = std::move(_native.closed);
            // The slot is cleared before the callback runs, so the callback may call ShowNative
            // without its new request being wiped.
            _native = Request{};
            if (_nativeRoot) _nativeRoot->SetActive(false);
            if (closed) closed();
        }
    }
    if (!_current.active) return;
    _current.left -= Time::unscaledDeltaTime();
    RefreshCountdown();
    // Same tolerance as the countdown text, so the ad closes when the text reaches 0.
    if (_current.left > 1e-4f) return;
    auto closed = std::move(_current.closed);
    _current = Request{};
    if (_adRoot) _adRoot->SetActive(false);
    // The next ad begins before the finished one's callback runs. If that callback calls ShowAd,
    // its ad lines up behind the one just started, or starts at once when the queue was empty.
    if (!_queue.empty()) {
        Request next = std::move(_queue.front());
        _queue.pop_front();
        Begin(std::move(next));
    }
    if (closed) closed();
}

void SimulatedAdOverlay::SetBanner(bool visible) {
    if (_banner) _banner->SetActive(visible);
}
bool SimulatedAdOverlay::bannerVisible() const { return _banner && _banner->activeSelf(); }

// Showing a name again replaces its panel. The rectangle is divided by the canvas scale factor to
// get canvas units: a width of 540 at scale 0.5 becomes 1080. The factor is held at 0.001 or more
// to avoid dividing by zero.
void SimulatedAdOverlay::ShowPanel(const std::string& name, Rect screenRect) {
    HidePanel(name);
    if (!_panelRoot) return;
    auto* canvas = GetComponent<Canvas>();
    float scale = canvas ? std::max(canvas->scaleFactor(), 1e-3f) : 1;
    Image* p = Rounded("Native_" + name, _panelRoot->transform(), kCard,
                       {screenRect.width / scale, screenRect.height / scale});
    RectTransform* rt = p->rectTransform();
    // Anchors and pivot sit at the bottom left, so the rectangle's x and y place the panel's
    // lower-left corner.
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetPivot({0, 0});
    rt->SetAnchoredPosition({screenRect.x / scale, screenRect.y / scale});
    Label("Text", p->transform(), Say("模拟原生广告"), 40, kGold, {screenRect.width / scale, 60}, {0, 0});
    _panels[name] = p->gameObject();
}

// An unknown name does nothing, which lets ShowPanel call this without checking first.
void SimulatedAdOverlay::HidePanel(const std::string& name) {
    auto it = _panels.find(name);
    if (it == _panels.end()) return;
    if (it->second) Destroy(it->second.get());
    _panels.erase(it);
}

bool SimulatedAdOverlay::panelVisible(const std::string& name) const {
    auto it = _panels.find(name);
    // An entry whose object is gone counts as hidden.
    return it != _panels.end() && it->second;
}

}  // namespace engine

/*
 * Static calls reach the controller through Base::Instance; without one, opening does nothing and
 * lookups return null or false, while the counts are still stored. Screens are matched by
 * ScreenName against object names, and showing or hiding is just switching the object's active
 * flag. The two counts drive the blocker and the loading view through their setters, so code that
 * changes a count must go through the setter to keep the view in step.
 */
#pragma once
#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/AppLocal.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/Singletons/SingletonCreate.h"

namespace Sparkwell::UI {

// Owns the screens of the one user-interface canvas: panels (one shown at a time) and popups (at
// most one shown), found by object name. Also counts running popup animations, which block input,
// and loading operations, which show the loading view. TPanels and TPopups need a ScreenName().
template <class T, class TPanels, class TPopups>
class CanvasControllerBase : public Singletons::SingletonCreate<T> {
    using Base = Singletons::SingletonCreate<T>;

public:
    // Order matters where names repeat, since the first match is used, and in GetPanel, which
    // returns the first component found.
    std::vector<engine::Ref<engine::GameObject>> panels;
    std::vector<engine::Ref<engine::GameObject>> popups;
    // The shared alert window.
    engine::Ref<engine::GameObject> alert;
    // Active while the loading count is above zero.
    engine::Ref<engine::GameObject> loading;
    // Active while the animation count is above zero.
    engine::Ref<engine::GameObject> interactionBlocker;
    // Filled with the main camera on the first NarrowAspectLayout call if not set.
    engine::Ref<engine::Camera> CanvasCamera;
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::RectTransform> narrowViewScaler;
    // Shared by every controller of the process.
    static inline engine::AppLocal<int> _animationCount{0};
    static inline engine::AppLocal<int> _loadingCount{0};

    static void Open(TPanels panel) {
        T* c = Base::Instance();
        if (!c) return;
        // Shown panels are hidden before the lookup, so an unknown name logs an error and leaves
        // no panel of the list shown.
        for (auto& p : c->panels)
            if (p && p->activeSelf()) p->SetActive(false);
        engine::GameObject* obj = c->Find(c->panels, ScreenName(panel));
        if (!obj) {
            engine::Log::Error("No panel with name: " + std::string(ScreenName(panel)));
            return;
        }
        if (obj->activeSelf()) engine::Log::Error("Panel already opened! " + std::string(ScreenName(panel)));
        c->CloseAllPanels();
        obj->SetActive(true);
    }

    static void Open(TPopups popup) {
        T* c = Base::Instance();
        if (!c) return;
        // As with panels, an unknown popup name still closes the popup that was open. Panels are
        // untouched, so a popup appears over the current one.
        for (auto& p : c->popups)
            if (p && p->activeSelf()) p->SetActive(false);
        engine::GameObject* obj = c->Find(c->popups, ScreenName(popup));
        if (!obj) {
            engine::Log::Error("No Popup with name: " + std::string(ScreenName(popup)));
            return;
        }
        if (obj->activeSelf()) engine::Log::Error("Popup already opened! " + std::string(ScreenName(popup)));
        c->CloseAllPopups();
        obj->SetActive(true);
    }

    // Searches by component type instead of name and does not check whether the panel is shown, so
    // a hidden one can be returned.
    template <class R>
    static R* GetPanel() {
        T* c = Base::Instance();
        return c ? FirstComponent<R>(c->panels) : nullptr;
    }
    template <class R>
    static R* GetPopup() {
        T* c = Base::Instance();
        return c ? FirstComponent<R>(c->popups) : nullptr;
    }

    static bool HasOpenPopups() {
        // A running popup animation counts as an open popup, even before the controller is looked
        // up, so callers also wait while one is opening or closing.
        if (AnimationCount() > 0) return true;
        T* c = Base::Instance();
        if (!c) return false;
        // Tests the whole hierarchy, so a popup that is active itself but sits under an inactive
        // parent does not count, unlike in IsShown.
        return std::any_of(c->popups.begin(), c->popups.end(),
                           [](auto& p) { return p && p->activeInHierarchy(); });
    }

    static int AnimationCount() { return _animationCount; }
    // Takes the new total, not a change. A negative total is logged and stored as 0, so one
    // surplus decrement cannot cancel out a later increment: from 0, setting -1 stores 0, and the
    // next increment gives 1 and raises the blocker.
    static void AnimationCount(int v) {
        if (v < 0) engine::Log::Error("Negative animationCount!");
        _animationCount = std::max(0, v);
        if (T* c = Base::Instance(); c && c->interactionBlocker)
            c->interactionBlocker->SetActive(_animationCount > 0);
    }
    static int LoadingCount() { return _loadingCount; }
    // Follows the same rule as AnimationCount, with the loading view in place of the blocker.
    static void LoadingCount(int v) {
        if (v < 0) engine::Log::Error("Negative loadingCount!");
        _loadingCount = std::max(0, v);
        if (T* c = Base::Instance(); c && c->loading) c->loading->SetActive(_loadingCount > 0);
    }
    static engine::GameObject* GenericAlert() {
        T* c = Base::Instance();
        return c ? c->alert.get() : nullptr;
    }

    // Whether a screen object exists for the value, and whether it is shown.
    static bool HasScreen(TPanels panel) { return FindScreen(panel) != nullptr; }
    static bool HasScreen(TPopups popup) { return FindScreen(popup) != nullptr; }
    static bool IsShown(TPanels panel) {
        engine::GameObject* o = FindScreen(panel);
        return o && o->activeSelf();
    }
    static bool IsShown(TPopups popup) {
        engine::GameObject* o = FindScreen(popup);
        return o && o->activeSelf();
    }

    void CloseAllPanels() { HideAll(panels); }
    void CloseAllPopups() { HideAll(popups); }
    // A popup that is missing or already hidden is ignored without a log entry.
    void ClosePopup(TPopups popup) {
        engine::GameObject* o = Find(popups, ScreenName(popup));
        if (o && o->activeSelf()) o->SetActive(false);
    }

    // An aspect of 0.5625 (9:16) is not narrow, while 0.46 is. Without a camera the answer is
    // false.
    bool NarrowAspectLayout() {
        if (!CanvasCamera) CanvasCamera = engine::Camera::main();
        return CanvasCamera && CanvasCamera->aspect() < 0.54f;
    }

    void Awake() override {
        Base::Awake();
        // A duplicate controller stops here; going on would reset the counts the real instance is
        // using.
        if (Base::instance.get() != this) return;
        CloseAllPopups();
        // The alert has its own field, so closing the popup list does not reach it unless it is
        // listed there too.
        if (alert) alert->SetActive(false);
        // Resetting through the setters also hides the blocker and the loading view. Panels keep
        // the state they had.
        AnimationCount(0);
        LoadingCount(0);
    }

protected:
    // Returns the first match or null; empty references are skipped.
    static engine::GameObject* Find(const std::vector<engine::Ref<engine::GameObject>>& list,
                                    std::string_view name) {
        for (auto& o : list)
            if (o && SameName(o->name, name)) return o.get();
        return nullptr;
    }

private:
    static engine::GameObject* FindScreen(TPanels panel) {
        T* c = Base::Instance();
        return c ? Find(c->panels, ScreenName(panel)) : nullptr;
    }
    static engine::GameObject* FindScreen(TPopups popup) {
        T* c = Base::Instance();
        return c ? Find(c->popups, ScreenName(popup)) : nullptr;
    }
    static bool SameName(const std::string& a, std::string_view b) {
        // Sizes are compared first because std::equal reads as many characters from b as a has.
        // The casts keep std::tolower within its defined range.
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
                   return std::tolower(static_cast<unsigned char>(x)) ==
                          std::tolower(static_cast<unsigned char>(y));
               });
    }
    // Objects already inactive are left alone, so SetActive is called just on a real change.
    static void HideAll(std::vector<engine::Ref<engine::GameObject>>& list) {
        for (auto& o : list)
            if (o && o->activeSelf()) o->SetActive(false);
    }
    template <class R>
    static R* FirstComponent(const std::vector<engine::Ref<engine::GameObject>>& list) {
        for (auto& o : list)
            if (o)
                if (R* r = o->template GetComponent<R>()) return r;
        return nullptr;
    }
};

}  // namespace Sparkwell::UI

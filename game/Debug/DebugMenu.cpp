/*
 * Binds a panel of input fields and toggles to the shared player data. OnEnable fills the controls
 * from the record and subscribes their handlers, after which an edit travels from control to
 * handler to record. Number edits pass through Store, which ignores text that is not a finite
 * number, while the switch handlers set their flag directly. The first entry of gos stands for the
 * whole panel: its active state decides which way ToggleGos turns the rest.
 */
#include "game/Debug/DebugMenu.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/FloatText.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"
#include "game/Data/GameDataBase.h"
#include "game/Game/WinConditionChecker.h"

namespace Sparkwell::Debug {

namespace {
// The number a field holds, or none for text that is not a whole finite number.
std::optional<float> Number(const std::string& text) {
    std::optional<float> v = engine::FloatText::Parse(text);
    // Turns away infinity and NaN even if the parse accepts them, so neither can reach a camera
    // value.
    if (!v || !std::isfinite(*v)) return std::nullopt;
    return v;
}

std::string Show(float v) {
    char buffer[32];
    // Six significant digits without trailing zeros: 2.5 shows as "2.5" and 0.1234567 as
    // "0.123457", so the text can be rounder than the stored value.
    std::snprintf(buffer, sizeof buffer, "%g", v);
    return buffer;
}

void Store(const std::string& text, float& field) {
    // Text that does not parse, such as a half-typed entry, leaves the old value in place.
    if (auto v = Number(text)) {
        field = *v;
        Data::GameDataBase::PlayerData().SaveQueued();
    }
}
}  // namespace

void DebugMenu::OnEnable() {
    auto& pd = Data::GameDataBase::PlayerData();
    // One row ties a control to its current value and its handler; a new number field needs only a
    // row here and a handler.
    struct Field {
        engine::InputField* field;
        float value;
        void (DebugMenu::*handler)(const std::string&);
    } fields[] = {{orthoMin.get(), pd.game_OrthographicMin, &DebugMenu::OrthoMinChanged},
                  {orthoMax.get(), pd.game_OrthographicMax, &DebugMenu::OrthoMaxChanged},
                  {orthoZoomSpeed.get(), pd.game_OrthographicZoomSpeed, &DebugMenu::OrthoZoomSpeedChanged},
                  {orthoZoomChangeSpeed.get(), pd.game_OrthographicZoomChangeDirectionSpeed,
                   &DebugMenu::OrthoZoomChangeSpeedChanged},
                  {followDampeningX.get(), pd.game_DampeningX, &DebugMenu::DampeningXChanged},
                  {followDampeningY.get(), pd.game_DampeningY, &DebugMenu::DampeningYChanged}};
    for (const auto& f : fields) {
        if (!f.field) continue;
        // A fresh event drops the subscription of an earlier enable. Without this, each re-enable
        // would add one more handler call per edit. It also drops subscriptions made by other
        // code.
        f.field->onValueChanged = engine::Event<std::string>{};
        // The lambda outlives this local array, so it captures a copy of the handler rather than
        // the row.
        auto handler = f.handler;
        f.field->onValueChanged.Subscribe([this, handler](std::string text) { (this->*handler)(text); });
        // Filling the field must not raise the event, or the handler would write the rounded text
        // back into the record.
        f.field->SetTextWithoutNotify(Show(f.value));
    }
    struct Switch {
        engine::Toggle* toggle;
        bool value;
        void (DebugMenu::*handler)(bool);
    } switches[] = {
        {toggleAutoZoomToFit.get(), pd.autoZoomToShow, &DebugMenu::ToggledAutoZoomToFit},
        {linearJumping.get(), pd.useStraightJumping, &DebugMenu::ToggledLinearJump},
        {playerCenterJumping.get(), pd.usePlayerCenterJumping, &DebugMenu::ToggledPlayerCenterJump},
        {jumpThroughWalls.get(), pd.useJumpThroughWalls, &DebugMenu::ToggledJumpThroughWalls}};
    for (const auto& s : switches) {
        if (!s.toggle) continue;
        s.toggle->onValueChanged = engine::Event<bool>{};
        auto handler = s.handler;
        s.toggle->onValueChanged.Subscribe([this, handler](bool on) { (this->*handler)(on); });
        s.toggle->SetIsOnWithoutNotify(s.value);
    }
    if (toggleDebug) {
        toggleDebug->onClick = engine::Event<>{};
        toggleDebug->onClick.Subscribe([this] { ToggleGos(); });
    }
    if (!gos.empty() && gos[0]) {
        // Forcing the first entry on makes ToggleGos see an open panel and hide it, so the panel
        // starts hidden whatever state it was in before.
        gos[0]->SetActive(true);
        ToggleGos();
    }
}

void DebugMenu::ToggleGos() {
    if (gos.empty() || !gos[0]) return;
    // Read once before the loop, which changes this entry first. All present entries end up alike:
    // with the first on and the second off, both go off.
    const bool active = gos[0]->activeSelf();
    for (auto& g : gos)
        if (g) g->SetActive(!active);
}

void DebugMenu::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::F1)) ToggleGos();
}

void DebugMenu::OrthoMinChanged(const std::string& t) {
    Store(t, Data::GameDataBase::PlayerData().game_OrthographicMin);
}
void DebugMenu::OrthoMaxChanged(const std::string& t) {
    Store(t, Data::GameDataBase::PlayerData().game_OrthographicMax);
}
void DebugMenu::OrthoZoomSpeedChanged(const std::string& t) {
    Store(t, Data::GameDataBase::PlayerData().game_OrthographicZoomSpeed);
}
void DebugMenu::OrthoZoomChangeSpeedChanged(const std::string& t) {
    Store(t, Data::GameDataBase::PlayerData().game_OrthographicZoomChangeDirectionSpeed);
}
void DebugMenu::DampeningXChanged(const std::string& t) {
    Store(t, Data::GameDataBase::PlayerData().game_DampeningX);
}
void DebugMenu::DampeningYChanged(const std::string& t) {
    Store(t, Data::GameDataBase::PlayerData().game_DampeningY);
}
void DebugMenu::ToggledAutoZoomToFit(bool on) { Data::GameDataBase::PlayerData().autoZoomToShow = on; }
void DebugMenu::ToggledLinearJump(bool on) { Data::GameDataBase::PlayerData().useStraightJumping = on; }
void DebugMenu::ToggledPlayerCenterJump(bool on) {
    Data::GameDataBase::PlayerData().usePlayerCenterJumping = on;
}
void DebugMenu::ToggledJumpThroughWalls(bool on) {
    Data::GameDataBase::PlayerData().useJumpThroughWalls = on;
}
void DebugMenu::LoadNextLevel() { Game::WinConditionChecker::LoadNextLevel(); }

}  // namespace Sparkwell::Debug

/*
 * Drives the in-game panel: hand cues, level banner, HUD values and pausing. OnEnable only marks
 * the parts as pending; the first Update, or an earlier cue that needs them, runs ShowParts, so
 * the opening cues come before later ones. From then on Update polls the back key and refreshes
 * the HUD from the current level each frame. The player-state subscription lasts from Awake to
 * OnDestroy, the player-start one from OnEnable to OnDisable.
 */
#include "game/UI/UI_Game.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/render/Animator.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Data/GameDataBase.h"
#include "game/Data/GameManager.h"
#include "game/Data/Localization.h"
#include "game/Game/BlockController.h"
#include "game/Game/CameraFocus.h"
#include "game/Game/GameLevel.h"
#include "game/Game/PlayerController.h"
#include "game/UI/CanvasController.h"
#include "game/UI/Kit/UiIcons.h"
#include "game/UI/Kit/UiKit.h"
#include "game/UI/Kit/UiStyle.h"
#include "game/UI/MenuServices.h"

namespace Sparkwell::UI {
using namespace engine;
using Game::PlayerController;

// An unassigned animator is ignored, so a panel lacking some of the parts still runs.
void UI_Game::Trigger(Animator* a, const char* trigger) {
    if (a) a->SetTrigger(trigger);
}

void UI_Game::PlayState(Animator* a, const char* state) {
    // The state is played only on an active animator that has it, so callers can name a state that
    // some parts lack.
    if (a && a->isActiveAndEnabled() && a->HasState(state)) a->Play(state);
}

void UI_Game::ShowObject(Animator* a, bool on) {
    if (a && a->gameObject()->activeSelf() != on) a->gameObject()->SetActive(on);
}

void UI_Game::Awake() {
    // The button follows the player's state and is pressable only in Normal, the same condition
    // that Pause checks for the key.
    _stateToken =
        PlayerController::StateChangedEvent.Subscribe([self = Ref<UI_Game>(this)](PlayerController::State s) {
            if (self && self->pauseButton)
                self->pauseButton->interactable = s == PlayerController::State::Normal;
        });
}

void UI_Game::OnDestroy() { PlayerController::StateChangedEvent.Unsubscribe(_stateToken); }

void UI_Game::OnEnable() {
    // The flag stops a second subscription while one is held. With no GameManager yet it stays
    // false, and the next enable tries again.
    if (auto* gm = Data::GameManager::Existing(); gm && !_subscribedStart) {
        _startToken = gm->playerStart.Subscribe([self = Ref<UI_Game>(this)] {
            if (self) self->HideHand();
        });
        _subscribedStart = true;
    }
    if (tutorialOverlay) tutorialOverlay->SetActive(false);
    // The last state event may have left the button disabled, and another comes only when the
    // state changes.
    if (pauseButton) pauseButton->interactable = true;
    // The parts' animators wake after this panel: they get their cues on the first frame.
    _showPending = true;
    RefreshValues();
    FrameBelowBanner(true);
}

// Example: on a screen 2000 high with the backdrop's lower edge at y = 1700, the share is 300 /
// 2000 + 0.02 = 0.17. Without a backdrop or a screen height it is 0, which means no inset.
float UI_Game::BannerShare() const {
    auto* backdrop =
        levelNameBackdrop ? dynamic_cast<RectTransform*>(levelNameBackdrop->transform()) : nullptr;
    const float h = static_cast<float>(Screen::height());
    if (!backdrop || h <= 0) return 0;
    // From the top of the screen down to just under the backdrop (screen pixels grow upwards).
    return Mathf::Clamp01((h - backdrop->screenRect().y) / h + 0.02f);
}

void UI_Game::FrameBelowBanner(bool shown) {
    auto* gm = Data::GameManager::Existing();
    Game::GameLevel* level = gm ? gm->currentLevel.get() : nullptr;
    Game::CameraFocus* focus = level && level->player ? level->player->cameraFocus() : nullptr;
    // The camera is reached through manager, level and player; if one of them is absent, the
    // framing is left as it is.
    if (!focus) return;
    focus->topInset = shown ? BannerShare() : 0;
    // Still on the opening view, which the level start snapped to: snapped again before it is drawn.
    if (shown && focus->zoomOut && focus->fullZoom >= 1) focus->Init();
}

void UI_Game::ShowParts() {
    // Cleared first, so that the parts are brought in once per enable.
    _showPending = false;
    // Each part's object is activated before its cue, because PlayState skips an inactive
    // animator.
    ShowObject(leftHand.get(), true);
    ShowObject(rightHand.get(), true);
    Trigger(rightHand.get(), "AnimateIn");
    Trigger(leftHand.get(), "AnimateInDelayed");
    ShowObject(middleLine.get(), true);
    ShowObject(middleLineBottom.get(), true);
    ShowObject(levelName.get(), true);
    ShowObject(levelNameBackdrop.get(), true);
    PlayState(levelName.get(), "Shown");
    PlayState(levelNameBackdrop.get(), "Shown");
    bool tutorial = Data::GameDataBase::PlayerData().showControlsTutorial();
    for (Animator* h : {leftHand.get(), rightHand.get()})
        if (h) h->SetBool("ShowGameTutorial", tutorial);
    MenuServices::SetBannerAdArea(dynamic_cast<RectTransform*>(transform()));
}

void UI_Game::OnDisable() {
    // During shutdown other objects may already be gone, so the parts and the subscription are
    // left alone.
    if (Data::GameManager::IsApplicationQuitting) return;
    for (auto& a : anims)
        if (a) a->gameObject()->SetActive(false);
    if (_subscribedStart) {
        if (auto* gm = Data::GameManager::Existing()) gm->playerStart.Unsubscribe(_startToken);
        // Cleared even when the manager no longer exists, so that the next enable subscribes
        // afresh.
        _subscribedStart = false;
    }
}

// Switches from the opening look to play: the anims, which OnDisable deactivated, come back and
// scale in, the banner goes out, and the camera inset it needed returns to 0.
void UI_Game::ShowUI() {
    if (_showPending) ShowParts();
    for (auto& a : anims) {
        if (!a) continue;
        a->gameObject()->SetActive(true);
        PlayState(a.get(), "ScaleIn");
    }
    PlayState(levelName.get(), "ScaleOut");
    PlayState(levelNameBackdrop.get(), "FadeOut");
    FrameBelowBanner(false);
}

void UI_Game::HideHand() {
    // Pending parts are shown before the hands are dismissed; otherwise the next Update would run
    // ShowParts and bring the hands in again.
    if (_showPending) ShowParts();
    Trigger(leftHand.get(), "GameStart");
    Trigger(rightHand.get(), "GameStart");
    PlayState(middleLine.get(), "FadeOut");
    PlayState(middleLineBottom.get(), "FadeOut");
    if (tutorialOverlay) tutorialOverlay->SetActive(false);
}

void UI_Game::ShowHand() {
    if (_showPending) ShowParts();
    Trigger(leftHand.get(), "Preload");
    Trigger(rightHand.get(), "Preload");
    // The short delay lets the animators take Preload before the entry triggers arrive. The panel
    // may be destroyed in the meantime, hence the check of self.
    Tween::DelayedCall(0.1f, [self = Ref<UI_Game>(this)] {
        if (!self) return;
        Trigger(self->rightHand.get(), "AnimateIn");
        Trigger(self->leftHand.get(), "AnimateInDelayed");
    }).SetTarget(this);
}

void UI_Game::Hide() {
    if (_showPending) ShowParts();
    // The scaled-out objects stay active; it is OnDisable that deactivates them.
    for (auto& a : anims) PlayState(a.get(), "ScaleOut");
    Trigger(leftHand.get(), "HideEverything");
    Trigger(rightHand.get(), "HideEverything");
}

// A side of 0 or below means the left hand, anything above 0 the right. Nothing is shown once the
// player data no longer asks for the controls tutorial.
void UI_Game::ShowFinger(int side) {
    if (_showPending) ShowParts();
    if (!Data::GameDataBase::PlayerData().showControlsTutorial()) return;
    if (tutorialOverlay) tutorialOverlay->SetActive(true);
    Animator* hand = side <= 0 ? leftHand.get() : rightHand.get();
    if (!hand) return;
    hand->SetBool("Tutorial", true);
    hand->SetTrigger("AnimateIn");
}

void UI_Game::HideFingers() {
    if (_showPending) ShowParts();
    // Both hands are reset, so the caller need not know which side was shown.
    for (Animator* h : {leftHand.get(), rightHand.get()}) {
        if (!h) continue;
        h->SetBool("Tutorial", false);
        h->SetTrigger("GameStart");
    }
    // The overlay belongs to the finger: it would otherwise dim the rest of the level.
    if (tutorialOverlay) tutorialOverlay->SetActive(false);
}

void UI_Game::DisplayPressed(int side) { Trigger(side <= 0 ? leftHand.get() : rightHand.get(), "Pressed"); }

void UI_Game::Update() {
    if (_showPending) ShowParts();
    // With a popup open the key is left to that popup, so that one press is not answered twice.
    if (Input::GetKeyDown(KeyCode::Escape) && !CanvasController::HasOpenPopups()) Pause();
    RefreshValues();
}

void UI_Game::Pause() {
    auto* gm = Data::GameManager::Existing();
    Game::GameLevel* level = gm ? gm->currentLevel.get() : nullptr;
    // This also covers resuming in place: outside the Normal state the call neither pauses nor
    // resumes.
    if (!level || !level->player || level->player->state != PlayerController::State::Normal) return;
    if (!CanvasController::HasScreen(CanvasController::Popups::Pause)) {
        // No pause popup in this build: the button and the key pause and resume in place.
        gm->TogglePause(!gm->paused());
        return;
    }
    // Set rather than toggled, so that a repeated call cannot resume the level underneath the
    // popup.
    gm->TogglePause(true);
    CanvasController::Open(CanvasController::Popups::Pause);
}

void UI_Game::RefreshValues() {
    auto* gm = Data::GameManager::Existing();
    // A pause with a popup open does not count here: the overlay and the play icon belong to the
    // pause in place.
    bool pausedHere = gm && gm->paused() && !CanvasController::HasOpenPopups();
    if (pausedOverlay && pausedOverlay->activeSelf() != pausedHere) pausedOverlay->SetActive(pausedHere);
    if (pauseIcon) {
        auto want = UiIcons::Get(pausedHere ? UiIcon::Play : UiIcon::Pause);
        if (pauseIcon->sprite != want) pauseIcon->sprite = want;
    }
    Game::GameLevel* level = gm ? gm->currentLevel.get() : nullptr;
    // Level numbers start at 1 here; a level numbered 0 or less, or no level at all, gets the
    // custom-level label.
    std::string levelLabel =
        level && level->levelIdx > 0
            ? Sparkwell::Data::Localization::Text("Game_LevelName", {std::to_string(level->levelIdx)})
            : Sparkwell::Data::Localization::Text("Game_CustomLevel");
    // Compared before writing, because this runs every frame and the label rarely changes.
    if (levelText && levelText->text != levelLabel) levelText->text = levelLabel;
    if (levelNameText && levelNameText->text != levelLabel) levelNameText->text = levelLabel;
    if (progressFill) {
        int all = level ? static_cast<int>(level->blocks.size()) : 0;
        // Example: 12 lit blocks out of 48 fill a quarter of the bar. With no level or no blocks
        // the value is 0, which avoids dividing by zero.
        float k = all > 0 ? static_cast<float>(level->LitBlockCount()) / all : 0;
        UiKit::SetProgress(progressFill.get(), k);
    }
}

#ifdef SPARKWELL_DEVELOPMENT
void UI_Game::DebugLightAllBlocks() {
    auto* gm = Data::GameManager::Existing();
    Game::GameLevel* level = gm ? gm->currentLevel.get() : nullptr;
    if (!level) return;
    // Goes through the blocks' own debug call and skips empty entries; the progress bar picks up
    // the change at the next RefreshValues.
    for (auto& b : level->blocks)
        if (b) b->DebugSetLit();
}
#endif

}  // namespace Sparkwell::UI

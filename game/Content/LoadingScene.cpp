/*
 * Builds the loading screen entirely in code: camera and background first, then a canvas with the
 * mark, the title and a waiting text. Register hands Build to the app, which runs it when the
 * scene is opened by name. The last step attaches the Loading component and gives it the label.
 */
#include "game/Content/LoadingScene.h"

#include <cmath>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/Content/GameScene.h"
#include "game/Data/Localization.h"
#include "game/UI/Kit/UiKit.h"
#include "game/UI/Kit/UiSprites.h"
#include "game/UI/Loading.h"

namespace Sparkwell::Content {
using namespace engine;
namespace UiStyle = UI::UiStyle;

void LoadingScene::Register() { App::RegisterScene(kSceneName, &LoadingScene::Build); }

void LoadingScene::Build() {
    // Uses the game scene's own camera setup, so the background looks the same when the game takes
    // over.
    GameScene::MainCamera(10, -10);

    Canvas* canvas = UiBuilder::CreateFittedCanvas("LoadingCanvas", 0);
    Transform* root = canvas->transform();
    RectTransform* screen = UI::UiKit::Screen("Loading", root);

    // The game's mark: a lit block with the character's spark above it.
    RectTransform* mark = UiBuilder::CreateRect("Mark", screen, {420, 420});
    UI::UiKit::Place(mark, {0.5f, 0.5f}, {0, 220});
    // Created before the block, so it is drawn behind it. At 520 against 300 units it shows as a
    // halo around the edges.
    Image* glow = UiBuilder::CreateImage("Glow", mark, UiStyle::Primary.WithAlpha(0.25f), {520, 520});
    glow->sprite = UI::UiSprites::SoftShadow(120, 140);
    glow->type = Image::Type::Sliced;
    Image* block = UiBuilder::CreateImage("Block", mark, UiStyle::Primary, {300, 300});
    block->sprite = UI::UiSprites::RoundedRect(60);
    block->type = Image::Type::Sliced;
    block->rectTransform()->SetAnchoredPosition({0, -40});
    Image* star = UI::UiKit::Icon("Spark", mark, UI::UiIcon::Star, 150, UiStyle::Text);
    star->rectTransform()->SetAnchoredPosition({0, 150});
    // Grows to 1.12 in 0.6 s and shrinks back in the same time, without end. SetUpdate(true)
    // ignores the time scale, so it pulses even when game time is stopped.
    Tween::Scale(star->transform(), 1.12f, 0.6f)
        .SetEase(Ease::InOutSine)
        .SetLoops(-1, LoopType::Yoyo)
        .SetUpdate(true);

    Text* title =
        UI::UiKit::Label("Title", screen, "Sparkwell", UiStyle::TitleSize * 1.2f, {900, 140}, UiStyle::Text);
    UI::UiKit::Place(title->rectTransform(), {0.5f, 0.5f}, {0, -120});
    Text* label =
        UI::UiKit::Label("LoadingText", screen, Sparkwell::Data::Localization::Text("Loading_Text") + ".",
                         UiStyle::BodySize, {600, 80}, UiStyle::TextDim, TextAnchor::MiddleLeft);
    // Left-aligned so the growing dots do not shift the words.
    UI::UiKit::Place(label->rectTransform(), {0.5f, 0.5f}, {-130, -300});
    // With the pivot on the left edge, the position set next is where the text starts: 130 units
    // left of the centre. The position is repeated because Place ran with the earlier pivot.
    label->rectTransform()->SetPivot({0, 0.5f});
    label->rectTransform()->SetAnchoredPosition({-130, -300});

    auto* loading = screen->gameObject()->AddComponent<UI::Loading>();
    loading->loadingText = label;
}

}  // namespace Sparkwell::Content

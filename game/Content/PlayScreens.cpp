/*
 * Builds the play screen and the two popups that go with it, a revive offer and the end-of-level
 * window, as object trees under one canvas root. Each builder makes a root, hides it, adds the UI
 * component that will run it, and then fills that component's public fields with the texts, images
 * and buttons it creates. The finished root is listed with the controller, under panels for the
 * play screen and under popups for the other two. Clicks travel the other way, from a button's
 * onClick through a Ref to a method of the component. Texts such as "0" and "8" are only starting
 * content.
 */
#include "game/Content/PlayScreens.h"

#include "engine/core/GameObject.h"
#include "engine/render/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/Content/BoosterScreens.h"
#include "game/Content/HudAnimations.h"
#include "game/Data/Localization.h"
#include "game/HyperCasual/Skins/SkinUnlockedButton.h"
#include "game/UI/CanvasController.h"
#include "game/UI/ImageDataDisplayer.h"
#include "game/UI/Kit/UiKit.h"
#include "game/UI/Kit/UiSprites.h"
#include "game/UI/TextDataDisplayer.h"
#include "game/UI/UI_BoosterRVOffer.h"
#include "game/UI/UI_Game.h"
#include "game/UI/UI_GameEnded.h"
#include "game/UI/UI_GameOver.h"
#include "game/UI/UI_PositionSwitch.h"

namespace Sparkwell::Content {
using namespace engine;
using UI::UiButtonStyle;
using UI::UiIcon;
using UI::UiKit;
namespace UiStyle = UI::UiStyle;

namespace {
// The HUD must not take the taps meant for the level.
void PlayNoRaycasts(Transform* root) {
    // The true asks for inactive objects too. It matters because the panel, the tutorial overlay
    // and the pause overlay are already hidden when this sweep runs.
    for (Graphic* g : root->gameObject()->GetComponentsInChildren<Graphic>(true)) g->raycastTarget = false;
}

// Gives an object the parts a HUD animation needs and returns the Animator, so the caller can keep
// it in a field or in an anims list. Call it once per object: the CanvasGroup is added only when
// missing, but an Animator is added on every call.
Animator* PlayAnimate(GameObject* go, std::shared_ptr<const AnimatorController> controller) {
    if (!go->GetComponent<CanvasGroup>()) go->AddComponent<CanvasGroup>();
    auto* a = go->AddComponent<Animator>();
    // Unscaled time keeps the animation moving while the game's time scale is zero, as it may be
    // during a pause.
    a->updateMode = AnimatorUpdateMode::UnscaledTime;
    a->SetController(std::move(controller));
    return a;
}

// Builds one tap hint, a ring with a hand over it, under a single animated root. The x is a
// horizontal anchor, a fraction of the parent's width: 0.25 centres the hint in the left half and
// 0.75 in the right half, whatever the screen width. The root sits 420 units up from the bottom
// edge.
Animator* PlayHand(const char* name, Transform* parent, float x) {
    RectTransform* root = UiBuilder::CreateRect(name, parent, {260, 260});
    UiKit::Place(root, {x, 0}, {0, 420});
    // Set after Place, so the centre is the pivot that stands when the hint is scaled.
    root->SetPivot({0.5f, 0.5f});
    Image* ripple = UiBuilder::CreateImage("Ripple", root, UiStyle::Text.WithAlpha(0.8f), {260, 260});
    ripple->sprite = UI::UiSprites::Ring(0.08f);
    // The ring and the hand each get a CanvasGroup besides the one PlayAnimate puts on the root,
    // so each can fade on its own or both together.
    ripple->gameObject()->AddComponent<CanvasGroup>();
    ripple->rectTransform()->SetAnchoredPosition({0, 70});
    Image* hand = UiKit::Icon("Hand", root, UiIcon::Hand, 200, UiStyle::Text);
    hand->gameObject()->AddComponent<CanvasGroup>();
    // The pivot at the fingertip: the press scales towards it.
    hand->rectTransform()->SetAnchoredPosition({0, -10});
    return PlayAnimate(root->gameObject(), HudAnimations::Hand());
}

// Builds the play panel from back to front, since later siblings draw over earlier ones: tutorial
// dim, divider, hands, level name, HUD pieces, pause overlay. The steps at the end depend on the
// whole tree being in place, so add new graphics before them.
void BuildGamePanel(Transform* canvasRoot, UI::CanvasController& cc) {
    RectTransform* panel = UiKit::Screen("Game", canvasRoot);
    // Built hidden: the screens wake when first opened.
    panel->gameObject()->SetActive(false);
    auto* ui = panel->gameObject()->AddComponent<UI::UI_Game>();

    // Comes first among the panel's children so that the hands and the banner stay bright above
    // the dim.
    Image* overlay = UiKit::Overlay("TutorialOverlay", panel, UiStyle::Dim.WithAlpha(0.45f));
    overlay->gameObject()->SetActive(false);
    ui->tutorialOverlay = overlay->gameObject();

    // The divider between the tap halves, in two parts around the hands.
    Image* line = UiBuilder::CreateImage("MiddleLine", panel, UiStyle::Text.WithAlpha(0.22f), {6, 0});
    // The anchors alone give the height, because the size delta adds 0 to it. In a panel 2000
    // units tall this part runs from 800 to 1400, and the lower one, anchored at 0.06 to 0.34,
    // from 120 to 680, which leaves a gap of 120 between them.
    line->rectTransform()->SetAnchors({0.5f, 0.4f}, {0.5f, 0.7f});
    line->rectTransform()->SetSizeDelta({6, 0});
    ui->middleLine = PlayAnimate(line->gameObject(), HudAnimations::Element());
    Image* lineBottom =
        UiBuilder::CreateImage("MiddleLineBottom", panel, UiStyle::Text.WithAlpha(0.22f), {6, 0});
    lineBottom->rectTransform()->SetAnchors({0.5f, 0.06f}, {0.5f, 0.34f});
    lineBottom->rectTransform()->SetSizeDelta({6, 0});
    ui->middleLineBottom = PlayAnimate(lineBottom->gameObject(), HudAnimations::Element());

    ui->leftHand = PlayHand("LeftHand", panel, 0.25f);
    ui->rightHand = PlayHand("RightHand", panel, 0.75f);

    // The level name banner, shown until the first tap.
    Image* backdrop = UiKit::Panel("LevelNameBackdrop", panel, {640, 230},
                                   UiStyle::PanelInset.WithAlpha(0.55f), 115, false);
    UiKit::Place(backdrop->rectTransform(), {0.5f, 1}, {0, -265});
    // The backdrop is a sibling of the banner with an Animator of its own, so the two have to be
    // shown and hidden together through their separate fields.
    ui->levelNameBackdrop = PlayAnimate(backdrop->gameObject(), HudAnimations::Element());
    RectTransform* banner = UiBuilder::CreateRect("LevelName", panel, {800, 200});
    UiKit::Place(banner, {0.5f, 1}, {0, -280});
    ui->levelNameText =
        UiKit::Label("Text", banner, Sparkwell::Data::Localization::Text("Game_LevelName", {"1"}),
                     UiStyle::TitleSize * 1.15f, {800, 140}, UiStyle::Text);
    ui->levelNameText->rectTransform()->SetAnchoredPosition({0, 24});
    Text* hint = UiKit::Label("Hint", banner, Sparkwell::Data::Localization::Text("Game_TapToStart"),
                              UiStyle::BodySize, {800, 70}, UiStyle::TextDim);
    hint->rectTransform()->SetAnchoredPosition({0, -70});
    ui->levelName = PlayAnimate(banner->gameObject(), HudAnimations::Element());

    // The HUD bar, shown from the first tap.
    Button* pause = UiKit::IconButton("PauseButton", panel, UiIcon::Pause, UiStyle::HudButtonSize);
    UiKit::Place(pause->rectTransform(), {0, 1}, {UiStyle::Margin, -UiStyle::Margin});
    // The handler holds a Ref and tests it before the call, so a click does nothing once the
    // reference is empty. A plain captured pointer could not be tested that way.
    pause->onClick.Subscribe([ui = Ref<UI::UI_Game>(ui)] {
        if (ui) ui->Pause();
    });
    ui->pauseButton = pause;
    // The path must match the child names that UiKit gives an icon button. If either name changes,
    // this quietly leaves pauseIcon unset.
    if (Transform* icon = pause->transform()->Find("Face/Icon"))
        ui->pauseIcon = icon->gameObject()->GetComponent<Image>();
    // The pause button, the progress panel and the score panel go into anims as one group. The
    // divider, the hands and the banner have their own fields instead, so that they can be driven
    // separately.
    ui->anims.push_back(PlayAnimate(pause->gameObject(), HudAnimations::Element()));

    Image* progress = UiKit::Panel("Progress", panel, {420, 120}, UiStyle::PanelInset, 60, false);
    UiKit::Place(progress->rectTransform(), {0.5f, 1}, {0, -UiStyle::Margin});
    ui->levelText = UiKit::Label("Level", progress->transform(),
                                 Sparkwell::Data::Localization::Text("Game_LevelName", {"1"}),
                                 UiStyle::BodySize, {360, 60});
    ui->levelText->rectTransform()->SetAnchoredPosition({0, 16});
    Image* bar = UiKit::ProgressBar("Track", progress->transform(), {320, 16}, UiStyle::Primary);
    bar->rectTransform()->SetAnchoredPosition({0, -34});
    ui->progressFill = bar;
    ui->progress = progress->gameObject();
    ui->anims.push_back(PlayAnimate(progress->gameObject(), HudAnimations::Element()));

    Image* score = UiKit::Panel("Score", panel, {250, 120}, UiStyle::PanelInset, 60, false);
    UiKit::Place(score->rectTransform(), {1, 1}, {-UiStyle::Margin, -UiStyle::Margin});
    ui->pointsText =
        UiKit::Label("Points", score->transform(), "0", UiStyle::BodySize, {210, 56}, UiStyle::Text);
    ui->pointsText->rectTransform()->SetAnchoredPosition({0, 18});
    // Points and stars follow the player data through the displayers.
    UI::TextDataDisplayer::AddTo(ui->pointsText, {UI::TextDataDisplayer::Values::Ingame_Points});
    // The order here must follow the star index: entry 0 drives Star1, the leftmost, and ui->stars
    // is filled in the same order.
    const UI::ImageDataDisplayer::ImageData starValues[3] = {UI::ImageDataDisplayer::ImageData::Ingame_Star1,
                                                             UI::ImageDataDisplayer::ImageData::Ingame_Star2,
                                                             UI::ImageDataDisplayer::ImageData::Ingame_Star3};
    for (int i = 0; i < 3; ++i) {
        Image* star = UiBuilder::CreateImage("Star" + std::to_string(i + 1), score->transform(),
                                             Color::white(), {48, 48});
        // Centres the three stars in the score panel: i = 0, 1, 2 gives x = -52, 0, 52. With stars
        // 48 wide, that leaves 4 units between neighbours.
        star->rectTransform()->SetAnchoredPosition({(i - 1) * 52.0f, -30});
        UI::ImageDataDisplayer::AddTo(star, starValues[i]);
        ui->stars.push_back(star);
    }
    ui->anims.push_back(PlayAnimate(score->gameObject(), HudAnimations::Element()));

    // Created after the HUD pieces so that its dim covers them.
    Image* paused = UiKit::Overlay("Paused", panel, UiStyle::Dim);
    Text* pausedText =
        UiKit::Label("Text", paused->transform(), Sparkwell::Data::Localization::Text("Game_Paused"),
                     UiStyle::TitleSize, {800, 130});
    pausedText->rectTransform()->SetAnchoredPosition({0, 60});
    Text* resumeHint =
        UiKit::Label("Hint", paused->transform(), Sparkwell::Data::Localization::Text("Game_PausedHint"),
                     UiStyle::BodySize, {800, 70}, UiStyle::TextDim);
    resumeHint->rectTransform()->SetAnchoredPosition({0, -50});
    paused->gameObject()->SetActive(false);
    ui->pausedOverlay = paused->gameObject();
    // The pause button stays above the dim.
    pause->transform()->SetAsLastSibling();

    // Has to run after the last graphic is created and before the two lines that turn raycasts
    // back on. Earlier, it would miss graphics; later, it would switch off the pause button and
    // the pause overlay as well.
    PlayNoRaycasts(panel);
    // The button needs a graphic that receives raycasts to be clickable, and the sweep has just
    // cleared this one.
    pause->GetComponent<Image>()->raycastTarget = true;
    // While paused, taps must not reach the level (a jump would restart time).
    paused->raycastTarget = true;
    // Hides the HUD group until it is wanted. Whatever is pushed into anims above starts hidden
    // too, while the hands, divider and banner stay active inside the hidden panel.
    for (auto& a : ui->anims) a->gameObject()->SetActive(false);
    cc.panels.push_back(panel->gameObject());
}

// Builds the offer to continue after a fail: a countdown ring with the seconds in its middle, and
// under it the choice between reviving and retrying. The ring and the number are handed to the
// popup, which has to keep them in step, as neither is tied to the other here.
void BuildReviveOffer(Transform* canvasRoot, UI::CanvasController& cc) {
    UI::UiPopupParts p = UiKit::PopupFrame("ReviveOffer", canvasRoot, {UiStyle::WindowWidth, 1180},
                                           Sparkwell::Data::Localization::Text("ReviveOffer_Title"));
    p.root->gameObject()->SetActive(false);
    auto* popup = p.root->gameObject()->AddComponent<UI::UI_GameOver>();
    Text* sub =
        UiKit::Label("Subtitle", p.content, Sparkwell::Data::Localization::Text("ReviveOffer_Subtitle"),
                     UiStyle::BodySize, {780, 70}, UiStyle::TextDim);
    UiKit::Place(sub->rectTransform(), {0.5f, 1}, {0, 0});

    RectTransform* ring = UiBuilder::CreateRect("Ring", p.content, {420, 420});
    UiKit::Place(ring, {0.5f, 1}, {0, -110});
    Image* back = UiBuilder::CreateImage("RingBack", ring, UiStyle::StarEmpty, {420, 420});
    back->sprite = UI::UiSprites::Ring(0.14f);
    back->raycastTarget = false;
    // Same size and sprite as the back ring and drawn over it, so the empty colour shows through
    // wherever the fill has gone.
    Image* count = UiBuilder::CreateImage("CountDown", ring, UiStyle::Primary, {420, 420});
    count->sprite = UI::UiSprites::Ring(0.14f);
    count->type = Image::Type::Filled;
    // The fill starts at twelve o'clock and runs clockwise. A fill amount of 0.75 therefore covers
    // the ring from the top round to nine o'clock, and lowering it opens the gap from the top
    // leftwards.
    count->fillMethod = Image::FillMethod::Radial360;
    count->fillOrigin = Image::RadialTop;
    count->fillClockwise = true;
    count->raycastTarget = false;
    popup->countDown = count;
    popup->secondsText = UiKit::Label("Seconds", ring, "8", 170, {300, 220}, UiStyle::Text);

    Button* revive = UiKit::LabelButton("ReviveButton", p.content,
                                        Sparkwell::Data::Localization::Text("ReviveOffer_Revive"), {620, 160},
                                        UiButtonStyle::Video, UiIcon::Video);
    UiKit::Place(revive->rectTransform(), {0.5f, 0}, {0, 170});
    revive->onClick.Subscribe([popup = Ref<UI::UI_GameOver>(popup)] {
        if (popup) popup->Revive();
    });
    popup->reviveButton = revive;
    Button* retry =
        UiKit::LabelButton("RetryButton", p.content, Sparkwell::Data::Localization::Text("ReviveOffer_Retry"),
                           {440, 120}, UiButtonStyle::Secondary, UiIcon::Retry);
    UiKit::Place(retry->rectTransform(), {0.5f, 0}, {0, 10});
    retry->onClick.Subscribe([popup = Ref<UI::UI_GameOver>(popup)] {
        if (popup) popup->Retry();
    });
    popup->retryButton = retry->gameObject();

    cc.popups.push_back(p.root->gameObject());
}

// Makes one round button with its caption for the bottom row of the end window; the caller adds
// the click. The caption is a child of the button, so it moves and hides with it. Its centre lies
// 100 below the button's, so its upper edge is at -75, just clear of the button's lower edge at
// -66.
Button* PlayRoundAction(const char* name, const std::string& caption, UiIcon icon, Transform* row, float x) {
    Button* b = UiKit::IconButton(name, row, icon, 132);
    b->rectTransform()->SetAnchoredPosition({x, 24});
    Text* t =
        UiKit::Label("Caption", b->transform(), caption, UiStyle::SmallSize, {160, 50}, UiStyle::TextDim);
    t->rectTransform()->SetAnchoredPosition({0, -100});
    return b;
}

// Builds one window for both outcomes. The won and lost faces fill the same place at the top and
// are both left active, so whoever opens the window must show one list of elements and hide the
// other. The main action, the closing text and the row of buttons below are shared and lie outside
// those lists.
void BuildGameEnded(Transform* canvasRoot, UI::CanvasController& cc) {
    UI::UiPopupParts p = UiKit::PopupFrame("GameEnded", canvasRoot, {UiStyle::WindowWidth, 1180},
                                           Sparkwell::Data::Localization::Text("GameEnded_WinTitle", {"1"}));
    p.root->gameObject()->SetActive(false);
    auto* popup = p.root->gameObject()->AddComponent<UI::UI_GameEnded>();
    popup->winText = p.title;
    p.title->fontSize = UiStyle::TitleSize;
    // Copied into each click handler below, which tests it before calling the popup.
    Ref<UI::UI_GameEnded> ref(popup);

    // The won face: the stars (the middle one higher and larger) and the score.
    RectTransform* won = UiBuilder::CreateRect("Won", p.content, {800, 380});
    UiKit::Place(won, {0.5f, 1}, {0, 0});
    const float sizes[3] = {190, 240, 190};
    const Vector2 at[3] = {{-250, -30}, {0, 10}, {250, -30}};
    for (int i = 0; i < 3; ++i) {
        Image* s =
            UiKit::Icon("Star" + std::to_string(i + 1), won, UiIcon::Star, sizes[i], UiStyle::StarEmpty);
        // The shift of 60 puts the side stars at y = 30 and the middle one at 70. The middle star,
        // 240 high, then reaches 190, which is exactly the top edge of the 380 high face.
        s->rectTransform()->SetAnchoredPosition(at[i] + Vector2{0, 60});
        popup->stars.push_back(s);
    }
    popup->scoreText =
        UiKit::Label("Score", won, Sparkwell::Data::Localization::Text("GameEnded_Points", {"0"}),
                     UiStyle::HeadingSize, {700, 90}, UiStyle::Gold);
    popup->scoreText->rectTransform()->SetAnchoredPosition({0, -150});
    popup->wonElements.push_back(won->gameObject());

    // The lost face: how far the level got.
    RectTransform* lost = UiBuilder::CreateRect("Lost", p.content, {800, 380});
    UiKit::Place(lost, {0.5f, 1}, {0, 0});
    popup->progressDisplay =
        UiKit::Label("Progress", lost, Sparkwell::Data::Localization::Text("GameEnded_Progress", {"0", "0"}),
                     UiStyle::HeadingSize, {760, 100}, UiStyle::Text);
    // From the top of the face down, clear of the booster offer that hangs below its bottom.
    popup->progressDisplay->rectTransform()->SetAnchoredPosition({0, 130});
    Image* bar = UiKit::ProgressBar("Track", lost, {640, 40}, UiStyle::Danger, UiStyle::PanelInset);
    bar->rectTransform()->SetAnchoredPosition({0, 40});
    popup->progressFill = bar;
    Text* encourage =
        UiKit::Label("Encourage", lost, Sparkwell::Data::Localization::Text("GameEnded_Encourage"),
                     UiStyle::BodySize, {760, 70}, UiStyle::TextDim);
    encourage->rectTransform()->SetAnchoredPosition({0, -30});
    // The booster offer is built as a child of this face, so hiding the face after a win hides the
    // offer too. The popup also gets the offer by itself, to switch it within a loss.
    popup->lostElements.push_back(lost->gameObject());
    // After a loss: a booster for a video, over the closing line.
    UI::UI_BoosterRVOffer* offer = BoosterScreens::BuildRVOffer(lost);
    UiKit::Place(offer->gameObject()->GetComponent<RectTransform>(), {0.5f, 0}, {0, -98});
    popup->boosterOfferButton = offer->gameObject();

    // A skin unlocked by this level: its badge and a way to the skins screen.
    Button* skin =
        UiKit::LabelButton("NewSkin", p.root, Sparkwell::Data::Localization::Text("GameEnded_NewSkin"),
                           {560, 140}, UiButtonStyle::Success);
    // Parented to the root rather than the content, and measured from the root's centre. A window
    // 1180 high and centred there ends at 590, so a ribbon 140 high around 700 starts at 630,
    // clear of it.
    UiKit::Place(skin->rectTransform(), {0.5f, 0.5f}, {40, 700});  // a ribbon above the window
    Image* badge = UiBuilder::CreateImage("Badge", skin->transform(), Color::white(), {150, 150});
    UiKit::Place(badge->rectTransform(), {0, 0.5f}, {-40, 0});
    badge->raycastTarget = false;
    skin->gameObject()->AddComponent<HyperCasual::Skins::SkinUnlockedButton>()->icon = badge;
    skin->onClick.Subscribe([ref] {
        if (ref) ref->OpenSkinsMenu();
    });
    // Hidden by default, so the popup has to turn it on when there is a skin to show.
    skin->gameObject()->SetActive(false);
    popup->newSkinsButton = skin->gameObject();

    // The main action: the next level after a win, another try after a loss.
    RectTransform* any = UiBuilder::CreateRect("AnyLevelWinPanel", p.content, {800, 170});
    UiKit::Place(any, {0.5f, 0}, {0, 260});
    Button* next = UiKit::LabelButton("Next", any, Sparkwell::Data::Localization::Text("GameEnded_Next"),
                                      {620, 160}, UiButtonStyle::Primary, UiIcon::Next);
    next->onClick.Subscribe([ref] {
        if (ref) ref->GoNext();
    });
    popup->nextButton = next;
    popup->anyLevelWinPanel = any->gameObject();
    popup->anims.push_back(PlayAnimate(any->gameObject(), HudAnimations::Element()));

    RectTransform* lastPanel = UiBuilder::CreateRect("LastLevelWinPanel", p.content, {800, 170});
    // Shares its place with the main action's panel, so only one of the two should be active. This
    // one starts hidden.
    UiKit::Place(lastPanel, {0.5f, 0}, {0, 260});
    UiKit::Label("Text", lastPanel, Sparkwell::Data::Localization::Text("GameEnded_AllDone"),
                 UiStyle::HeadingSize, {780, 120}, UiStyle::Gold);
    lastPanel->gameObject()->SetActive(false);
    popup->lastLevelWinPanel = lastPanel->gameObject();

    // The other ways on, in one row that can make room for a promotional display.
    RectTransform* row = UiBuilder::CreateRect("Buttons", p.content, {800, 200});
    UiKit::Place(row, {0.5f, 0}, {0, 0});
    auto* sw = row->gameObject()->AddComponent<UI::UI_PositionSwitch>();
    // Read after Place, so posA is the row's laid-out position. posB is 180 above it: from {0, 0}
    // the row would move to {0, 180}. Move the row before this line, or the switch will return it
    // to the old place.
    sw->posA = row->anchoredPosition();
    sw->posB = sw->posA + Vector2{0, 180};
    // The five buttons stand 160 apart, from -320 to 320. Their captions are 160 wide, so they
    // meet without overlapping and span -400 to 400, the full 800 of the row; a sixth would need a
    // new spacing.
    Button* retry = PlayRoundAction("Retry", Sparkwell::Data::Localization::Text("GameEnded_Retry"),
                                    UiIcon::Retry, row, -320);
    retry->onClick.Subscribe([ref] {
        if (ref) ref->Retry();
    });
    // This button and the three after it are also stored in the popup, so it can reach each one
    // later. Retry is wired only through its click.
    popup->levelsButton = PlayRoundAction("Levels", Sparkwell::Data::Localization::Text("GameEnded_Levels"),
                                          UiIcon::Levels, row, -160);
    popup->levelsButton->onClick.Subscribe([ref] {
        if (ref) ref->OpenLevelsMenu();
    });
    popup->skinsButton = PlayRoundAction("Skins", Sparkwell::Data::Localization::Text("GameEnded_Skins"),
                                         UiIcon::Skins, row, 0);
    popup->skinsButton->onClick.Subscribe([ref] {
        if (ref) ref->OpenSkinsMenu();
    });
    popup->settingsButton = PlayRoundAction(
        "Settings", Sparkwell::Data::Localization::Text("GameEnded_Settings"), UiIcon::Gear, row, 160);
    popup->settingsButton->onClick.Subscribe([ref] {
        if (ref) ref->OpenSettings();
    });
    popup->menuButton = PlayRoundAction("Menu", Sparkwell::Data::Localization::Text("GameEnded_Menu"),
                                        UiIcon::Home, row, 320);
    popup->menuButton->onClick.Subscribe([ref] {
        if (ref) ref->GoBack();
    });

    cc.popups.push_back(p.root->gameObject());
}
}  // namespace

// The order sets both the drawing and the listing: the play panel comes first and lies under the
// popups, and the revive offer precedes the end window in the controller's popups. Call it once
// per canvas, as every call builds and lists a new set.
void PlayScreens::Build(Transform* canvasRoot, UI::CanvasController& controller) {
    BuildGamePanel(canvasRoot, controller);
    BuildReviveOffer(canvasRoot, controller);
    BuildGameEnded(canvasRoot, controller);
}

}  // namespace Sparkwell::Content

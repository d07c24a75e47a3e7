/*
 * Builds the pre-level, booster-unlocked and booster-shop popups and the rewarded offer card as
 * trees of UI objects. A builder makes the widgets, stores pointers to them in the fields of the
 * screen's component, connects button clicks to that component's methods and finally switches the
 * object off. The popups are added to the CanvasController's list, while the offer card is
 * returned to the caller. Fixed captions are looked up once, during the build, so the localisation
 * has to be ready before it; otherwise the raw text ids appear.
 */
#include "game/Content/BoosterScreens.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/AnimationClip.h"
#include "engine/render/Animator.h"
#include "engine/render/AnimatorController.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/Content/BlockPartArt.h"
#include "game/Content/BoosterIconArt.h"
#include "game/Content/ProceduralArt.h"
#include "game/Content/ProgressDisplayBar.h"
#include "game/Data/BoosterService.h"
#include "game/Data/Localization.h"
#include "game/HyperCasual/Skins/ProgressUIDisplay.h"
#include "game/UI/CanvasController.h"
#include "game/UI/Kit/UiKit.h"
#include "game/UI/Kit/UiSprites.h"
#include "game/UI/UI_BoosterButton.h"
#include "game/UI/UI_BoosterLockedText.h"
#include "game/UI/UI_BoosterRVOffer.h"
#include "game/UI/UI_BoosterShopPopup.h"
#include "game/UI/UI_BoosterTryButton.h"
#include "game/UI/UI_BoosterUnlocked.h"
#include "game/UI/UI_PreLevelPopup.h"

namespace Sparkwell::Content {
using namespace engine;
using namespace Sparkwell::UI;
using Data::BoosterType;

namespace {

// Falls back to the id itself when there is no Localization instance, so a label then reads, for
// example, "PreLevel_Play" instead of staying blank.
std::string Say(const std::string& id) {
    auto* loc = Data::Localization::Instance();
    return loc ? loc->GetString(id) : id;
}

// Moves the window up, above the native ad the pre-level popup asks for at the bottom.
void RaiseWindow(const UiPopupParts& p, float dy) {
    // The shadow is a separate child of the frame, so it has to be moved by the same amount as the
    // window or it would be left behind. It is found by name, and a frame without one is accepted.
    if (Transform* shadow = p.frame->Find("Shadow"))
        UiKit::Place(shadow->gameObject()->GetComponent<RectTransform>(), {0.5f, 0.5f}, {0, dy});
    UiKit::Place(p.window->rectTransform(), {0.5f, 0.5f}, {0, dy});
}

// The key is built from the enum's text, so changing what ToString returns also changes which
// localisation entry is looked up.
std::string BoosterLabel(BoosterType t) { return Say("Booster_" + Data::ToString(t)); }

// The pre-level popup's progress bar shows a percentage.
HyperCasual::Skins::ProgressUIDisplay* BestBar(Transform* parent, Vector2 size, Text** textOut) {
    // The bar creates its own text. It is handed back through textOut so that the popup can hold
    // the display and its text separately.
    auto* display = ProgressDisplayBar("ProgressDisplay", parent, size);
    display->formatType = HyperCasual::Skins::ProgressUIDisplay::FormatType::Percentage;
    *textOut = display->uiText;
    return display;
}

// Makes one booster tile and fills the fields of its UI_BoosterButton. The tile is left unplaced;
// the caller sets its position in the row and adds it to the popup's list.
UI_BoosterButton* BoosterButton(Transform* parent, BoosterType type, UI_PreLevelPopup* popup) {
    const float side = 230;
    Image* frame =
        UiBuilder::CreateImage("Booster_" + Data::ToString(type), parent, Color::white(), {side, side});
    auto* button = frame->gameObject()->AddComponent<Button>();
    // With no transition the button does not restyle the frame when pressed, which leaves its look
    // to the UI_BoosterButton that holds it as boosterFrame.
    button->transition = Selectable::Transition::None;
    auto* b = frame->gameObject()->AddComponent<UI_BoosterButton>();
    b->boosterType = type;
    b->boosterFrame = frame;
    b->preLevelPopup = popup;
    // Soft light behind the picture while the booster is taken along.
    Image* glow =
        UiBuilder::CreateImage("Sparkle", frame->transform(), Color(1, 0.9f, 0.5f, 0.55f), {side, side});
    glow->sprite = BlockPartArt::Glow();
    // The glow, icon and status images ignore the pointer, so a tap on them reaches the frame,
    // where the Button sits.
    glow->raycastTarget = false;
    // The whole object is stored rather than the image, so the light can be switched on and off.
    // It is made before the icon so that it lies behind it.
    b->iconParticles = glow->gameObject();
    Image* icon = UiBuilder::CreateImage("Icon", frame->transform(), Color::white(), {170, 170});
    icon->sprite = BoosterIconArt::Icon(type, 256);
    icon->raycastTarget = false;
    b->boosterIcon = icon;
    Image* status = UiBuilder::CreateImage("Status", frame->transform(), Color::white(), {84, 84});
    status->raycastTarget = false;
    // Positive offsets from the top right corner push the badge 14 units out over the tile's edge.
    UiKit::Place(status->rectTransform(), {1, 1}, {14, 14});
    b->statusIcon = status;
    Text* charges = UiKit::Label("Charges", frame->transform(), "0", UiStyle::BodySize, {110, 64},
                                 UiStyle::Gold, TextAnchor::MiddleRight);
    UiKit::Place(charges->rectTransform(), {1, 0}, {-16, 8});
    b->boosterCharges = charges;
    Text* name = UiKit::Label("Name", frame->transform(), BoosterLabel(type), UiStyle::SmallSize, {260, 56},
                              UiStyle::TextDim);
    // The negative offset puts the name below the tile, outside its 230 square, so whatever lies
    // under the row must leave room for it.
    UiKit::Place(name->rectTransform(), {0.5f, 0}, {0, -66});
    // The handler keeps a Ref and tests it before the call, so a click does nothing once the
    // component is gone. The other click handlers here follow the same pattern.
    Ref<UI_BoosterButton> self(b);
    button->onClick.Subscribe([self] {
        if (self) self->OnButtonSelected();
    });
    return b;
}

// A hint bubble that fades in while the animator's flag is set.
UI_BoosterLockedText* LockedText(Transform* parent) {
    // Built on the first call and shared by later hints. It holds only the states and rules; which
    // state a hint is in belongs to its own Animator.
    static std::shared_ptr<const AnimatorController> controller = [] {
        auto c = std::make_shared<AnimatorController>();
        c->name = "BoosterLockedText";
        auto hidden = std::make_shared<AnimationClip>("Hidden");
        // One key holds the hidden state at alpha 0. The shown state starts from the same 0 and
        // reaches 1 after 0.2 seconds, so the fade begins without a jump.
        hidden->AddAlphaKey("", 0, 0);
        auto shown = std::make_shared<AnimationClip>("Shown");
        shown->AddAlphaKey("", 0, 0);
        shown->AddAlphaKey("", 0.2f, 1);
        c->AddState("Hidden", hidden);
        c->AddState("Shown", shown);
        c->AddParameter(UI_BoosterLockedText::kShowFlag, AnimatorControllerParameterType::Bool);
        // The two transitions test the same flag in opposite senses, so setting or clearing it is
        // all that is needed to show or hide the hint.
        c->AddTransition("Hidden", "Shown").When(AnimatorConditionMode::If, UI_BoosterLockedText::kShowFlag);
        c->AddTransition("Shown", "Hidden")
            .When(AnimatorConditionMode::IfNot, UI_BoosterLockedText::kShowFlag);
        c->SetDefaultState("Hidden");
        return std::shared_ptr<const AnimatorController>(c);
    }();
    Image* bubble =
        UiKit::Panel("BoosterLockedText", parent, {560, 84}, Color::FromBytes(34, 44, 92), 42, true);
    bubble->raycastTarget = false;
    // The group fades the bubble, the lock and the text together. Starting at 0 keeps the hint
    // from flashing up before the animator first runs.
    bubble->gameObject()->AddComponent<CanvasGroup>()->alpha = 0;
    Image* lock = UiKit::Icon("Lock", bubble->transform(), UiIcon::Lock, 50, UiStyle::Gold);
    UiKit::Place(lock->rectTransform(), {0, 0.5f}, {28, 0});
    Text* text = UiKit::Label("Text", bubble->transform(), "", UiStyle::SmallSize, {440, 70}, UiStyle::Text);
    UiKit::Place(text->rectTransform(), {0.5f, 0.5f}, {30, 0});
    auto* anim = bubble->gameObject()->AddComponent<Animator>();
    // Unscaled time lets the fade run even while the game's time scale is zero.
    anim->updateMode = AnimatorUpdateMode::UnscaledTime;
    anim->SetController(controller);
    auto* hint = bubble->gameObject()->AddComponent<UI_BoosterLockedText>();
    hint->unlockText = text;
    hint->anim = anim;
    return hint;
}

// Builds the popup from top to bottom: the level result between two arrows, the row of boosters,
// then the two action buttons. The component is added first because the booster tiles and the
// click handlers need a pointer to it.
void BuildPreLevelPopup(CanvasController& cc, Transform* root) {
    // The title is only a starting text; its label is stored in levelNumberText so that the popup
    // can replace it.
    UiPopupParts p = UiKit::PopupFrame("PreLevelPopup", root, {UiStyle::WindowWidth, 1200}, "关卡 1");
    RaiseWindow(p, 150);
    GameObject* go = p.root->gameObject();
    auto* popup = go->AddComponent<UI_PreLevelPopup>();
    // No Animator is added here: it comes with the object that PopupFrame built, and the other two
    // popups fetch theirs the same way.
    popup->anim = go->GetComponent<Animator>();
    popup->levelNumberText = p.title;
    Ref<UI_PreLevelPopup> self(popup);

    // Attached to the window rather than to the content, so it stays in the window's corner and
    // keeps the raised position.
    Button* close =
        UiKit::IconButton("Back", p.window->transform(), UiIcon::Close, 110, UiButtonStyle::Secondary);
    UiKit::Place(close->rectTransform(), {1, 1}, {-28, -28});
    close->onClick.Subscribe([self] {
        if (self) self->OnBackSelected();
    });

    // The result on the level, between the arrows to the neighbouring levels.
    Button* previous =
        UiKit::IconButton("PreviousLevel", p.content, UiIcon::Back, 120, UiButtonStyle::Secondary);
    UiKit::Place(previous->rectTransform(), {0, 1}, {0, -20});
    previous->onClick.Subscribe([self] {
        if (self) self->SelectLevel(-1);
    });
    Button* next = UiKit::IconButton("NextLevel", p.content, UiIcon::Back, 120, UiButtonStyle::Secondary);
    UiKit::Place(next->rectTransform(), {1, 1}, {0, -20});
    // There is only a back arrow icon, so the next button turns it by 180 degrees. Only the icon
    // is rotated, which leaves the button's face as it is. The path has to match the child names
    // IconButton uses; if it finds nothing, the arrow keeps pointing back.
    if (Transform* arrow = next->transform()->Find("Face/Icon"))
        arrow->SetLocalRotation(180);  // turned round
    next->onClick.Subscribe([self] {
        if (self) self->SelectLevel(1);
    });
    popup->selectLevelPrevious = previous;
    popup->selectLevelNext = next;

    // The stars take exactly the same place as the progress bar below: same anchor, same offset,
    // same height. Both roots are stored in the popup so that one can be hidden while the other
    // shows.
    RectTransform* starsBar = UiBuilder::CreateRect("StarsBar", p.content, {480, 150});
    UiKit::Place(starsBar, {0.5f, 1}, {0, -5});
    for (int i = 0; i < 3; ++i) {
        const float size = i == 1 ? 140 : 112;
        Image* star =
            UiBuilder::CreateImage("Star" + std::to_string(i + 1), starsBar, Color::white(), {size, size});
        star->sprite = ProceduralArt::Star(false);
        star->raycastTarget = false;
        // Gives x = -150, 0 and 150, with the middle star larger and 12 units higher. The outer
        // stars end at 150 + 56 = 206, inside the bar's half width of 240.
        UiKit::Place(star->rectTransform(), {0.5f, 0.5f}, {(i - 1) * 150.0f, i == 1 ? 12.0f : 0.0f});
        // Added from left to right, so index 0 is the left star.
        popup->stars.push_back(star);
    }
    popup->starsBar = starsBar->gameObject();

    RectTransform* progressBar = UiBuilder::CreateRect("ProgressBar", p.content, {520, 150});
    UiKit::Place(progressBar, {0.5f, 1}, {0, -5});
    // BestBar sets this pointer; it must be called before progressText is assigned.
    Text* percent = nullptr;
    auto* display = BestBar(progressBar, {460, 64}, &percent);
    UiKit::Place(display->gameObject()->GetComponent<RectTransform>(), {0.5f, 0}, {0, 18});
    Text* best = UiKit::Label("BestLabel", display->transform(), Say("PreLevel_Best"), UiStyle::SmallSize,
                              {480, 50}, UiStyle::TextDim);
    UiKit::Place(best->rectTransform(), {0.5f, 1}, {0, 62});
    popup->progressDisplay = display;
    popup->progressText = percent;
    // Takes the same space as the bar and its label, so it is readable only while the display is
    // hidden.
    Text* fresh = UiKit::Label("NewLevelText", progressBar, Say("PreLevel_NewLevel"), UiStyle::HeadingSize,
                               {480, 90}, UiStyle::Gold);
    UiKit::Place(fresh->rectTransform(), {0.5f, 0.5f}, {0, 0});
    popup->newLevelText = fresh;
    popup->progressBar = progressBar->gameObject();

    Text* heading = UiKit::Label("BoostersHeading", p.content, Say("PreLevel_Boosters"), UiStyle::BodySize,
                                 {700, 64}, UiStyle::TextDim);
    UiKit::Place(heading->rectTransform(), {0.5f, 1}, {0, -190});
    RectTransform* row = UiBuilder::CreateRect("Boosters", p.content, {804, 230});
    UiKit::Place(row, {0.5f, 1}, {0, -280});
    // The tiles are centred at -270, 0 and 270. At 230 wide they leave gaps of 40 and end at 385,
    // inside the row's half width of 402. A fourth tile would need a new start and step.
    float x = -270;
    for (BoosterType t : {BoosterType::MagicHat, BoosterType::SpringShoes, BoosterType::MetalBoots}) {
        UI_BoosterButton* b = BoosterButton(row, t, popup);
        UiKit::Place(b->gameObject()->GetComponent<RectTransform>(), {0.5f, 0.5f}, {x, 0});
        popup->boosterButtons.push_back(b);
        x += 270;
    }
    // Made after the heading so that it is drawn over it. It spans 180 to 264 below the top edge
    // and so covers the heading, which spans 190 to 254.
    UI_BoosterLockedText* hint = LockedText(p.content);
    // Over the heading while it shows.
    UiKit::Place(hint->gameObject()->GetComponent<RectTransform>(), {0.5f, 1}, {0, -180});

    Button* more = UiKit::LabelButton("GetMore", p.content, Say("Booster_GetMore"), {560, 120},
                                      UiButtonStyle::Video, UiIcon::Video);
    UiKit::Place(more->rectTransform(), {0.5f, 0}, {0, 170});
    more->onClick.Subscribe([self] {
        if (self) self->RequestGetMore();
    });
    Button* play = UiKit::LabelButton("Play", p.content, Say("PreLevel_Play"), {560, UiStyle::ButtonHeight},
                                      UiButtonStyle::Primary, UiIcon::Play);
    UiKit::Place(play->rectTransform(), {0.5f, 0}, {0, 0});
    play->onClick.Subscribe([self] {
        if (self) self->OnConfirmLevelStart();
    });
    // Hidden only after everything is connected. The controller still gets the object through its
    // list, since a switched-off popup stays part of the tree.
    go->SetActive(false);
    cc.popups.push_back(go);
}

// Builds the screen for a newly gained booster. The pictures get no sprite and the name and
// description stay empty here, because one popup serves all booster types; the component holds the
// widgets that depend on the type.
void BuildBoosterUnlocked(CanvasController& cc, Transform* root) {
    UiPopupParts p =
        UiKit::PopupFrame("BoosterUnlocked", root, {UiStyle::WindowWidth, 1240}, Say("Booster_Unlocked"));
    GameObject* go = p.root->gameObject();
    auto* popup = go->AddComponent<UI_BoosterUnlocked>();
    popup->anim = go->GetComponent<Animator>();
    Ref<UI_BoosterUnlocked> self(popup);

    // The glow and the picture share a centre 200 units below the content's top: 60 - 520 / 2 and
    // -20 - 360 / 2 both give -200. Resizing one means changing its offset too.
    Image* glow = UiBuilder::CreateImage("Glow", p.content, Color(1, 0.85f, 0.45f, 0.6f), {520, 520});
    glow->sprite = BlockPartArt::Glow();
    glow->raycastTarget = false;
    UiKit::Place(glow->rectTransform(), {0.5f, 1}, {0, 60});
    Image* big = UiBuilder::CreateImage("BoosterImage", p.content, Color::white(), {360, 360});
    big->raycastTarget = false;
    UiKit::Place(big->rectTransform(), {0.5f, 1}, {0, -20});
    popup->boosterImage = big;
    // The small icon and the name are placed about the row's middle: the icon ends at -155 and the
    // name's box starts at -140, which leaves 15 units between them.
    RectTransform* nameRow = UiBuilder::CreateRect("NameRow", p.content, {700, 100});
    UiKit::Place(nameRow, {0.5f, 1}, {0, -400});
    Image* small = UiBuilder::CreateImage("BoosterSmallIcon", nameRow, Color::white(), {90, 90});
    small->raycastTarget = false;
    UiKit::Place(small->rectTransform(), {0.5f, 0.5f}, {-200, 0});
    popup->boosterSmallIcon = small;
    popup->boosterNameText =
        UiKit::Label("BoosterName", nameRow, "", UiStyle::HeadingSize, {360, 96}, UiStyle::Gold);
    UiKit::Place(popup->boosterNameText->rectTransform(), {0.5f, 0.5f}, {40, 0});
    popup->boosterDescription = UiKit::Label("BoosterDescription", p.content, "", UiStyle::BodySize,
                                             {760, 130}, UiStyle::Text, TextAnchor::MiddleCenter, true);
    UiKit::Place(popup->boosterDescription->rectTransform(), {0.5f, 1}, {0, -510});

    Button* tryIt = UiKit::LabelButton("TryItNow", p.content, Say("Booster_TryItNow"),
                                       {560, UiStyle::ButtonHeight}, UiButtonStyle::Primary, UiIcon::Play);
    // Raised by 150 to clear the button below, which is 110 high and stands on the content's
    // bottom edge.
    UiKit::Place(tryIt->rectTransform(), {0.5f, 0}, {0, 150});
    tryIt->onClick.Subscribe([self] {
        if (self) self->OnTryItNowSelected();
    });
    Button* back =
        UiKit::LabelButton("BackHome", p.content, Say("Booster_Later"), {400, 110}, UiButtonStyle::Secondary);
    UiKit::Place(back->rectTransform(), {0.5f, 0}, {0, 0});
    back->onClick.Subscribe([self] {
        if (self) self->OnBackSelected();
    });
    popup->tryItNowButton = tryIt;
    popup->backHomeButton = back;
    go->SetActive(false);
    cc.popups.push_back(go);
}

// Builds a list with one entry per booster. The shop component keeps the changing parts of the
// entries, while the watch buttons work through components of their own.
void BuildBoosterShop(CanvasController& cc, Transform* root) {
    UiPopupParts p =
        UiKit::PopupFrame("BoosterShop", root, {UiStyle::WindowWidth, 1200}, Say("Booster_Shop"));
    GameObject* go = p.root->gameObject();
    auto* shop = go->AddComponent<UI_BoosterShopPopup>();
    shop->anim = go->GetComponent<Animator>();
    Ref<UI_BoosterShopPopup> self(shop);
    Button* close =
        UiKit::IconButton("Close", p.window->transform(), UiIcon::Close, 110, UiButtonStyle::Secondary);
    UiKit::Place(close->rectTransform(), {1, 1}, {-28, -28});
    close->onClick.Subscribe([self] {
        if (self) self->OnBackButton();
    });

    const float entryH = 300, gap = 24;
    // View and content are both 3 * 300 + 2 * 24 = 948 high, so three entries fit without
    // scrolling. The 3 and the 2 have to change with the number of boosters in the loop below.
    ScrollRect* scroll =
        UiBuilder::CreateScrollView("List", p.content, {804, 3 * entryH + 2 * gap}, 3 * entryH + 2 * gap);
    // Clears the list's own background so that the window shows between the entries.
    scroll->gameObject()->GetComponent<Image>()->color = Color(0, 0, 0, 0);
    UiKit::Place(scroll->gameObject()->GetComponent<RectTransform>(), {0.5f, 1}, {0, 0});
    // Although nothing lies outside the view, elastic movement lets the list give a little when
    // dragged and then spring back.
    scroll->movementType = ScrollRect::MovementType::Elastic;
    shop->scrollRect = scroll;
    float y = 0;
    for (BoosterType t : {BoosterType::MagicHat, BoosterType::SpringShoes, BoosterType::MetalBoots}) {
        Image* entry = UiKit::Panel("Entry_" + Data::ToString(t), scroll->content.get(), {804, entryH},
                                    UiStyle::PanelInset, UiStyle::SmallRadius * 1.5f, true);
        // The offset counts down from the content's top: 0, then -324, then -648. The last entry
        // ends at 948, exactly the content's height.
        UiKit::Place(entry->rectTransform(), {0.5f, 1}, {0, -y});
        y += entryH + gap;
        Image* icon = UiBuilder::CreateImage("Icon", entry->transform(), Color::white(), {200, 200});
        icon->sprite = BoosterIconArt::Icon(t, 256);
        icon->raycastTarget = false;
        // The icon covers 30 to 230 across, and the text column starts at 250; the name,
        // description and owned count all use that same left edge.
        UiKit::Place(icon->rectTransform(), {0, 0.5f}, {30, 0});
        Text* name = UiKit::Label("Name", entry->transform(), BoosterLabel(t), UiStyle::BodySize, {500, 64},
                                  UiStyle::Gold, TextAnchor::MiddleLeft);
        UiKit::Place(name->rectTransform(), {0, 1}, {250, -26});
        Text* desc = UiKit::Label("Description", entry->transform(), "", UiStyle::SmallSize, {520, 96},
                                  UiStyle::TextDim, TextAnchor::UpperLeft, true);
        UiKit::Place(desc->rectTransform(), {0, 1}, {250, -92});
        Text* owned = UiKit::Label("Owned", entry->transform(), "", UiStyle::SmallSize, {240, 56},
                                   UiStyle::Text, TextAnchor::MiddleLeft);
        UiKit::Place(owned->rectTransform(), {0, 0}, {250, 34});
        Button* watch = UiKit::LabelButton("Watch", entry->transform(), "+1", {250, 96}, UiButtonStyle::Video,
                                           UiIcon::Video);
        UiKit::Place(watch->rectTransform(), {1, 0}, {-24, 24});
        // Sits on the watch button's own object and carries the entry's type, so a click there
        // concerns this booster and does not pass through the shop component.
        auto* tryButton = watch->gameObject()->AddComponent<UI_BoosterTryButton>();
        tryButton->boosterType = t;
        // Declared inside the loop, so each handler captures the component of its own entry.
        Ref<UI_BoosterTryButton> tb(tryButton);
        watch->onClick.Subscribe([tb] {
            if (tb) tb->OnRvAttempted();
        });
        // The values are matched by position. The description and the owned count are both Text
        // pointers, so swapping them would still compile and put the texts in the wrong places.
        shop->entries.push_back({t, desc, owned, watch});
    }
    go->SetActive(false);
    cc.popups.push_back(go);
}

}  // namespace

// The call order is also the order in which the popups enter the controller's list and become
// children of the canvas root, so code that depends on either is affected by a change here.
void BoosterScreens::Build(CanvasController& controller, Transform* canvasRoot) {
    BuildPreLevelPopup(controller, canvasRoot);
    BuildBoosterUnlocked(controller, canvasRoot);
    BuildBoosterShop(controller, canvasRoot);
}

// Builds the card that offers a booster for watching a video. It is not a popup and does not enter
// the controller's list, so the caller has to keep the returned pointer and switch the card on.
UI_BoosterRVOffer* BoosterScreens::BuildRVOffer(Transform* parent) {
    // Opaque, so it can sit over the loss face's closing line.
    Image* card = UiKit::Panel("BoosterRVOffer", parent, {804, 210}, Color::FromBytes(32, 42, 90),
                               UiStyle::SmallRadius * 1.5f);
    auto* offer = card->gameObject()->AddComponent<UI_BoosterRVOffer>();
    Image* icon = UiBuilder::CreateImage("Icon", card->transform(), Color::white(), {160, 160});
    icon->raycastTarget = false;
    UiKit::Place(icon->rectTransform(), {0, 0.5f}, {22, 0});
    // The icon has no sprite and the name and description are empty until an offer is chosen; the
    // component keeps all three.
    offer->boosterIcon = icon;
    offer->boosterName = UiKit::Label("Name", card->transform(), "", UiStyle::BodySize, {330, 60},
                                      UiStyle::Gold, TextAnchor::MiddleLeft);
    UiKit::Place(offer->boosterName->rectTransform(), {0, 1}, {200, -20});
    offer->boosterDescription = UiKit::Label("Description", card->transform(), "", UiStyle::SmallSize,
                                             {340, 110}, UiStyle::TextDim, TextAnchor::UpperLeft, true);
    // The texts start at 200, just right of the icon, which ends at 182. The description ends at
    // 540, short of the buttons, whose left edge is at 804 - 20 - 230 = 554.
    UiKit::Place(offer->boosterDescription->rectTransform(), {0, 1}, {200, -84});
    Ref<UI_BoosterRVOffer> self(offer);
    Button* watch = UiKit::LabelButton("WatchBooster", card->transform(), Say("Booster_Claim"), {230, 92},
                                       UiButtonStyle::Video, UiIcon::Video);
    // The two buttons are stacked at the right edge: 18 + 92 + 76 + 18 = 204 of the card's 210
    // units, which leaves 6 between them. Making either one taller means making the card taller as
    // well.
    UiKit::Place(watch->rectTransform(), {1, 1}, {-20, -18});
    watch->onClick.Subscribe([self] {
        if (self) self->OnRvAttempted();
    });
    Button* shop = UiKit::LabelButton("BoosterShopButton", card->transform(), Say("Booster_ShopButton"),
                                      {230, 76}, UiButtonStyle::Secondary);
    UiKit::Place(shop->rectTransform(), {1, 0}, {-20, 18});
    shop->onClick.Subscribe([self] {
        if (self) self->OnGoToShop();
    });
    card->gameObject()->SetActive(false);
    return offer;
}

}  // namespace Sparkwell::Content

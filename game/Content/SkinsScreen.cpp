/*
 * Builds the skins panel in code: title, back button, progress bar, scrolling grid and the popup
 * for a locked skin. Build creates the panel inactive, wires its widgets into the fields of
 * SkinsManager and SkinInfoView, and adds the panel to the controller's list. The grid cells are
 * not made here; the manager receives two prefab templates to build them from. RegisterIconMaker
 * stands apart from Build: it stores a function in SkinsData that renders a skin's three icons
 * from its model.
 */
#include "game/Content/SkinsScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/Content/ProgressDisplayBar.h"
#include "game/Content/SkinIcons.h"
#include "game/Data/Localization.h"
#include "game/HyperCasual/Skins/ProgressUIDisplay.h"
#include "game/HyperCasual/Skins/SkinInfoView.h"
#include "game/HyperCasual/Skins/SkinView.h"
#include "game/HyperCasual/Skins/SkinsData.h"
#include "game/HyperCasual/Skins/SkinsManager.h"
#include "game/UI/CanvasController.h"
#include "game/UI/Kit/UiKit.h"
#include "game/UI/Kit/UiSprites.h"
#include "game/UI/UI_Skins.h"

namespace Sparkwell::Content {
using namespace engine;
using namespace Sparkwell::UI;
using HyperCasual::Skins::ProgressUIDisplay;
using HyperCasual::Skins::SkinView;

namespace {

// Used for the ordinary cell template and also as the manager's cellSize, so the grid's step and
// the cell's real size agree.
constexpr Vector2 kCell{300, 340};
constexpr Vector2 kPromotedCell{948, 360};

// Returns a recipe, not an object: the lambda runs each time a cell is built. It captures the flag
// by value because this function has returned by then.
Prefab CellTemplate(bool promoted) {
    return {promoted ? "PromotedSkinCell" : "SkinCell", [promoted](Transform* parent) {
                const Vector2 size = promoted ? kPromotedCell : kCell;
                Image* bg = UiKit::Panel("Cell", parent, size, promoted ? UiStyle::Gold : Color::white(),
                                         UiStyle::PanelRadius, false);
                auto* view = bg->gameObject()->AddComponent<SkinView>();
                view->bg = bg;
                const float iconSize = promoted ? 300 : 250;
                Image* icon =
                    UiBuilder::CreateImage("Icon", bg->transform(), Color::white(), {iconSize, iconSize});
                // The promoted cell shifts its icon to the left, which leaves the right part for
                // the ribbon and the prompt, both centred on 0.66 of the width.
                UiKit::Place(icon->rectTransform(), {promoted ? 0.22f : 0.5f, 0.58f});
                // The icon must not catch presses, since the Button sits on the background behind
                // it.
                icon->raycastTarget = false;
                view->icon = icon;
                if (promoted) {
                    Text* ribbon = UiKit::Label("Ribbon", bg->transform(),
                                                Sparkwell::Data::Localization::Text("Skins_Special"),
                                                UiStyle::HeadingSize, {520, 90}, UiStyle::Gold);
                    UiKit::Place(ribbon->rectTransform(), {0.66f, 0.62f});
                }
                Image* lock = UiKit::Icon("Lock", bg->transform(), UiIcon::Lock, 64, UiStyle::TextDim);
                UiKit::Place(lock->rectTransform(), {1, 1}, {-26, -26});
                // The view gets the whole object of the lock, and below of the prompt, so that it
                // can show or hide each as a unit.
                view->lockIcon = lock->gameObject();
                // The prompt is 40 units narrower than its cell: 260 in an ordinary cell, 908 in a
                // promoted one.
                Text* play = UiKit::Label("TapToPlay", bg->transform(),
                                          Sparkwell::Data::Localization::Text("Skins_TapToPlay"),
                                          UiStyle::SmallSize, {size.x - 40, 56}, UiStyle::Primary);
                UiKit::Place(play->rectTransform(), {promoted ? 0.66f : 0.5f, 0}, {0, 24});
                view->tapToPlay = play->gameObject();
                auto* button = bg->gameObject()->AddComponent<Button>();
                // Without a transition the button does not recolour the background, which the view
                // holds as bg.
                button->transition = Selectable::Transition::None;
                // The raw pointer is sound because view and button are components of the same
                // object.
                button->onClick.Subscribe([view] { view->OnClick(); });
                return bg->gameObject();
            }};
}

}  // namespace

void SkinsScreen::RegisterIconMaker() {
    // Assigning replaces an earlier maker, so repeated calls do no harm. It has to be set before
    // icons are asked for.
    HyperCasual::Skins::SkinsData::MakeIcons = [](HyperCasual::Skins::SkinConfig& s) {
        // Each Render call builds and destroys a model of its own, so one skin costs three builds.
        // The models must be registered by then: an unknown path gives a null icon.
        s.icon = SkinIcons::Render(s.modelResourcePath, SkinIcons::Style::Plain, 256);
        s.iconHighlighted = SkinIcons::Render(s.modelResourcePath, SkinIcons::Style::Highlighted, 256);
        s.iconCircle = SkinIcons::Render(s.modelResourcePath, SkinIcons::Style::Circle, 192);
    };
}

void SkinsScreen::Build(Transform* canvasRoot, CanvasController& controller) {
    RectTransform* screen = UiKit::Screen("Skins", canvasRoot);
    // Built hidden: the grid and its icons are made when the panel first opens.
    screen->gameObject()->SetActive(false);
    auto* shell = screen->gameObject()->AddComponent<UI_Skins>();
    Image* backdrop = UiBuilder::CreateImage("Backdrop", screen, UiStyle::Night);
    backdrop->rectTransform()->Stretch();

    Text* title = UiKit::Label("Title", screen, Sparkwell::Data::Localization::Text("Skins_Title"),
                               UiStyle::TitleSize, {700, 130});
    UiKit::Place(title->rectTransform(), {0.5f, 1}, {0, -UiStyle::Margin - 20});
    Button* back = UiKit::IconButton("Back", screen, UiIcon::Back, UiStyle::HudButtonSize);
    UiKit::Place(back->rectTransform(), {0, 1}, {UiStyle::Margin, -UiStyle::Margin - 10});
    back->onClick.Subscribe([shell] { shell->GoBack(); });

    ProgressUIDisplay* progress = ProgressDisplayBar("Progress", screen, {760, 76});
    UiKit::Place(progress->gameObject()->GetComponent<RectTransform>(), {0.5f, 1}, {0, -220});

    // Above the banner's strip (120 units at the bottom), as the level grid.
    ScrollRect* scroll = UiBuilder::CreateScrollView("Grid", screen, {1000, 1460}, 0);
    // Full transparency hides the scroll view's own image, so the backdrop shows between the
    // cells.
    scroll->gameObject()->GetComponent<Image>()->color = Color(0, 0, 0, 0);
    // The offset of 140 clears the banner's 120 units by 20.
    UiKit::Place(scroll->gameObject()->GetComponent<RectTransform>(), {0.5f, 0}, {0, 140});
    scroll->movementType = ScrollRect::MovementType::Elastic;

    // The panel stays inactive throughout Build, so the manager's references are all in place
    // before it is first shown.
    auto* manager = screen->gameObject()->AddComponent<HyperCasual::Skins::SkinsManager>();
    manager->skinTemplate = CellTemplate(false);
    manager->promotedSkinTemplate = CellTemplate(true);
    manager->viewParent = scroll->content.get();
    manager->progressDisplay = progress;
    manager->cellSize = kCell;

    // The information popup of a locked skin, over the grid.
    UiPopupParts info = UiKit::PopupFrame("SkinInfo", screen, {UiStyle::WindowWidth, 1100},
                                          Sparkwell::Data::Localization::Text("Skins_Locked"));
    auto* view = info.root->gameObject()->AddComponent<HyperCasual::Skins::SkinInfoView>();
    Image* icon = UiBuilder::CreateImage("Icon", info.content, Color::white(), {320, 320});
    UiKit::Place(icon->rectTransform(), {0.5f, 1}, {0, 0});
    view->icon = icon;
    view->description = UiKit::Label("Description", info.content, "", UiStyle::BodySize, {780, 130},
                                     UiStyle::Text, TextAnchor::MiddleCenter, true);
    // Rows step down by the height of the row above plus a gap: 340 is the icon's 320 + 20, 490 is
    // 340 + 130 + 20, and 590 is 490 + 70 + 30. Changing one height moves the offsets after it.
    UiKit::Place(view->description->rectTransform(), {0.5f, 1}, {0, -340});
    view->condition =
        UiKit::Label("Condition", info.content, "", UiStyle::BodySize, {780, 70}, UiStyle::Gold);
    UiKit::Place(view->condition->rectTransform(), {0.5f, 1}, {0, -490});
    view->uiProgress = ProgressDisplayBar("Progress", info.content, {700, 70});
    UiKit::Place(view->uiProgress->gameObject()->GetComponent<RectTransform>(), {0.5f, 1}, {0, -590});
    Button* ok =
        UiKit::LabelButton("Close", info.content, Sparkwell::Data::Localization::Text("Common_GotIt"),
                           {480, UiStyle::ButtonHeight});
    UiKit::Place(ok->rectTransform(), {0.5f, 0}, {0, 10});
    ok->onClick.Subscribe([view] { view->ClosePopup(); });
    // Hidden separately from the panel, so that opening the panel does not bring up the popup with
    // its empty texts.
    info.root->gameObject()->SetActive(false);
    manager->skinInfoView = view;

    screen->gameObject()->SetActive(false);
    // The panel's position in the list depends on when Build is called relative to the other
    // screens.
    controller.panels.push_back(screen->gameObject());
}

}  // namespace Sparkwell::Content

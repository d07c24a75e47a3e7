/*
 * Creates the menu, the level list and four popups under one canvas. Each builder makes its root
 * object, hides it, adds the screen's component, fills in the controls and finally registers the
 * root with the CanvasController, as a panel or as a popup. Because the roots stay inactive, the
 * components wake when a screen is opened, after their fields have been set. Clicks go to methods
 * of the screen's component, either through lambdas here or, for the pause popup, through button
 * fields. Captions are looked up while building, so another language needs a rebuild.
 */
#include "game/Content/MenuScreens.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiBuilder.h"
#include "game/Content/MenuBackdrop.h"
#include "game/Content/ProceduralArt.h"
#include "game/Data/GameDataBase.h"
#include "game/Data/Localization.h"
#include "game/Game/FX/FeelSettings.h"
#include "game/HyperCasual/Skins/SkinsData.h"
#include "game/UI/ButtonClick.h"
#include "game/UI/CanvasController.h"
#include "game/UI/DefaultButton.h"
#include "game/UI/Kit/UiKit.h"
#include "game/UI/Kit/UiSprites.h"
#include "game/UI/UI_Level10Info.h"
#include "game/UI/UI_LevelElement.h"
#include "game/UI/UI_Levels.h"
#include "game/UI/UI_Menu.h"
#include "game/UI/UI_Pause.h"
#include "game/UI/UI_Quit.h"
#include "game/UI/UI_Settings.h"

namespace Sparkwell::Content {
using namespace engine;
using namespace Sparkwell::UI;

namespace {

// Adds ButtonClick to a button and returns the same button, so the call can wrap the expression
// that creates it.
Button* Clicky(Button* b) {
    b->gameObject()->AddComponent<ButtonClick>();
    return b;
}

// Shows the chosen skin on the start screen each time it opens.
class MenuCharacter : public Behaviour {
public:
    // Assigned after the component is added, so OnEnable has to cope with it being empty. With no
    // skin data or no current skin the picture stays as it was. EnsureIcons comes before the
    // sprite is read, so that the icon is there to take.
    Ref<Image> image;
    void OnEnable() override {
        auto* skins = HyperCasual::Skins::SkinsData::Instance();
        if (!skins || !image) return;
        if (const auto* s = skins->CurrentSkin()) {
            skins->EnsureIcons(*s);
            image->sprite = s->iconHighlighted;
        }
    }
};

// "第 N 关" under the title: the level the play button starts.
class MenuLevelLabel : public Behaviour {
public:
    // The stored index starts at 0, the number shown at 1: index 4 reads as level 5. The text is
    // refreshed when the object is enabled, so it follows a newly selected level when the menu is
    // opened again.
    Ref<Text> text;
    void OnEnable() override {
        if (text)
            text->text = Sparkwell::Data::Localization::Text(
                "Menu_SelectedLevel",
                {std::to_string(Data::GameDataBase::PlayerData().selectedLevelIdx() + 1)});
    }
};

// Creation order is drawing order here: the drifting blocks come first and end up behind the
// titles, the character and the buttons.
void BuildMenu(Transform* canvasRoot, CanvasController& controller) {
    RectTransform* screen = UiKit::Screen("Menu", canvasRoot);
    // Built hidden, so nothing of it wakes before the menu first opens.
    screen->gameObject()->SetActive(false);
    auto* menu = screen->gameObject()->AddComponent<UI_Menu>();
    menu->rt = screen;

    // Drifting blocks in the palette, behind everything else.
    auto* backdrop = screen->gameObject()->AddComponent<MenuBackdrop>();
    // May be empty, so each use below has a fallback colour. The check also keeps the modulo from
    // dividing by zero.
    const auto palette = ProceduralArt::BlockPalette();
    const struct {
        Vector2 at, size;
        float spin;
    } blocks[] = {{{-390, 860}, {190, 70}, 8},   {{300, 820}, {150, 150}, 14}, {{-330, -130}, {240, 80}, 6},
                  {{380, -250}, {110, 110}, 18}, {{-420, 200}, {90, 90}, 20},  {{400, 260}, {200, 64}, 5},
                  {{-440, -700}, {160, 64}, 4},  {{430, -740}, {130, 130}, 12}};
    int k = 0;
    for (const auto& b : blocks) {
        Image* img = UiKit::Panel("Block", screen, b.size, Color::white(), 18, false);
        // Decoration must not catch taps that are meant for the buttons.
        img->raycastTarget = false;
        MenuBackdrop::Floater f;
        f.rt = img->rectTransform();
        f.image = img;
        f.home = b.at;
        // Spreads the blocks out so they do not sway in step. Block 4, for instance, gets phase
        // 6.8 and drift 14 + 1 * 8 = 22, while the drift overall cycles through 14, 22 and 30.
        f.phase = k * 1.7f;
        f.drift = 14 + (k % 3) * 8;
        f.spin = b.spin;
        f.color = palette.empty() ? Color::white() : palette[k % palette.size()];
        // The panel is never placed here: MenuBackdrop writes its position from `home`, and its
        // colour, on each update.
        backdrop->floaters.push_back(f);
        ++k;
    }

    Text* title =
        UiKit::Label("Title", screen, "Sparkwell", UiStyle::TitleSize * 1.6f, {980, 200}, UiStyle::Gold);
    UiKit::Place(title->rectTransform(), {0.5f, 1}, {0, -250});
    Text* subtitle = UiKit::Label("Subtitle", screen, Sparkwell::Data::Localization::Text("Menu_Subtitle"),
                                  UiStyle::HeadingSize, {900, 100}, UiStyle::TextDim);
    UiKit::Place(subtitle->rectTransform(), {0.5f, 1}, {0, -460});

    // The character on a lit block, hopping.
    Image* stand =
        UiKit::Panel("Stand", screen, {300, 70}, palette.empty() ? UiStyle::Primary : palette[0], 18, false);
    stand->raycastTarget = false;
    UiKit::Place(stand->rectTransform(), {0.5f, 0.5f}, {0, -40});
    Image* character = UiBuilder::CreateImage("Character", screen, Color::white(), {380, 380});
    character->raycastTarget = false;
    // With the pivot at the bottom edge, the squash on landing presses the figure down towards the
    // stand instead of around its middle.
    character->rectTransform()->SetPivot({0.5f, 0});
    // The icon keeps a margin below the feet: sink it so the feet stand on the block.
    character->rectTransform()->SetAnchoredPosition({0, -36});
    character->gameObject()->AddComponent<MenuCharacter>()->image = character;
    backdrop->character = character->rectTransform();
    // Must match the position set above. MenuBackdrop overwrites the position with this one plus
    // the hop, so changing one alone makes the figure jump on the first frame.
    backdrop->characterHome = {0, -36};

    // Left empty because MenuLevelLabel fills it in when the menu opens.
    Text* level = UiKit::Label("LevelLabel", screen, "", UiStyle::BodySize, {600, 80}, UiStyle::Text);
    UiKit::Place(level->rectTransform(), {0.5f, 0}, {0, 700});
    level->gameObject()->AddComponent<MenuLevelLabel>()->text = level;

    Button* play = Clicky(UiKit::LabelButton("Play", screen, Sparkwell::Data::Localization::Text("Menu_Play"),
                                             {640, 170}, UiButtonStyle::Primary, UiIcon::Play));
    UiKit::Place(play->rectTransform(), {0.5f, 0}, {0, 500});
    // The raw pointer is usable here because the button is a child of the object that holds
    // UI_Menu, so both are destroyed together. The other screens' lambdas rely on the same thing.
    play->onClick.Subscribe([menu] { menu->StartSelectedLevel(); });
    play->gameObject()->AddComponent<DefaultButton>();

    Button* levels =
        Clicky(UiKit::LabelButton("Levels", screen, Sparkwell::Data::Localization::Text("Menu_Levels"),
                                  {310, 140}, UiButtonStyle::Secondary, UiIcon::Levels));
    // Two buttons of 310 units centred at -165 and 165 reach from -320 to 320 with a gap of 20,
    // the same 640 units as the play button above.
    UiKit::Place(levels->rectTransform(), {0.5f, 0}, {-165, 320});
    levels->onClick.Subscribe([menu] { menu->OpenLevels(); });
    Button* skins =
        Clicky(UiKit::LabelButton("Skins", screen, Sparkwell::Data::Localization::Text("Menu_Skins"),
                                  {310, 140}, UiButtonStyle::Secondary, UiIcon::Skins));
    UiKit::Place(skins->rectTransform(), {0.5f, 0}, {165, 320});
    skins->onClick.Subscribe([menu] { menu->OpenSkins(); });

    Button* settings = Clicky(UiKit::IconButton("Settings", screen, UiIcon::Gear, UiStyle::HudButtonSize));
    UiKit::Place(settings->rectTransform(), {1, 1}, {-UiStyle::Margin, -UiStyle::Margin});
    settings->onClick.Subscribe([menu] { menu->OpenSettings(); });

    screen->gameObject()->SetActive(false);
    // Goes into the panel list, as the level screen does; the other builders use the popup list.
    controller.panels.push_back(screen->gameObject());
}

// Shared by the cell template and the grid's elementSize, so cells and grid steps stay equal. Two
// cells with a spacing of 24 take 864 of the 1000 units of width; a third would not fit.
constexpr Vector2 kLevelCell{420, 250};

// The recipe for one cell of the level grid: a panel with a button, a lock and three stars.
// UI_LevelElement gets references to all of them, since number, lock and stars depend on the level
// the cell is used for.
Prefab LevelElementTemplate() {
    return {"LevelElement", [](Transform* parent) {
                Image* bg = UiKit::Panel("LevelElement", parent, kLevelCell, UiStyle::PanelInset,
                                         UiStyle::ButtonRadius, false);
                auto* e = bg->gameObject()->AddComponent<UI_LevelElement>();
                e->starFilled = ProceduralArt::Star(true);
                e->starEmpty = ProceduralArt::Star(false);
                // The caption "1" is a placeholder that gives the button a text object to be found
                // below.
                Button* b =
                    Clicky(UiKit::LabelButton("Button", bg->transform(), "1",
                                              {kLevelCell.x, kLevelCell.y - 6}, UiButtonStyle::Secondary));
                e->button = b;
                // The path follows the way LabelButton nests its parts. If that changes, the
                // lookup fails quietly: e->text stays empty and the caption keeps its default size
                // and place.
                if (Transform* caption = b->transform()->Find("Face/Text")) {
                    e->text = caption->gameObject()->GetComponent<Text>();
                    if (e->text) e->text->fontSize = UiStyle::TitleSize;
                    // Raised by 28 units to leave room for the stars along the lower edge.
                    caption->gameObject()->GetComponent<RectTransform>()->SetAnchoredPosition({0, 28});
                }
                Image* lock = UiKit::Icon("Lock", bg->transform(), UiIcon::Lock, 96, UiStyle::TextDim);
                UiKit::Place(lock->rectTransform(), {0.5f, 0.5f}, {0, 24});
                // The whole object is stored, so the lock can be switched on and off together with
                // its picture.
                e->lockObject = lock->gameObject();
                for (int j = 0; j < 3; ++j) {
                    Image* star = UiBuilder::CreateImage("Star" + std::to_string(j + 1), bg->transform(),
                                                         Color::white(), {64, 64});
                    // The stars lie over the button, so without this a tap on one would not reach
                    // it.
                    star->raycastTarget = false;
                    // Puts the stars at x -76, 0 and 76. The middle one is 10 units higher, at 32
                    // instead of 22, which forms a slight arch.
                    UiKit::Place(star->rectTransform(), {0.5f, 0},
                                 {(j - 1) * 76.0f, 22 + (j == 1 ? 10.0f : 0.0f)});
                    // Stored from left to right, so the index in the list matches the star's
                    // place.
                    e->stars.push_back(star);
                }
                return bg->gameObject();
            }};
}

// Sets up the frame of the level screen but creates no cells. UI_Levels gets the template, the
// measurements and the content object it needs to fill the grid.
void BuildLevels(Transform* canvasRoot, CanvasController& controller) {
    RectTransform* screen = UiKit::Screen("Levels", canvasRoot);
    screen->gameObject()->SetActive(false);
    Image* backdrop = UiBuilder::CreateImage("Backdrop", screen, UiStyle::Night.WithAlpha(0.75f));
    backdrop->rectTransform()->Stretch();
    Text* title = UiKit::Label("Title", screen, Sparkwell::Data::Localization::Text("Levels_Title"),
                               UiStyle::TitleSize, {700, 130});
    UiKit::Place(title->rectTransform(), {0.5f, 1}, {0, -UiStyle::Margin - 20});

    // The grid ends above the banner's strip (120 units at the bottom), so the last row and the
    // closing line can be scrolled into full view.
    ScrollRect* scroll = UiBuilder::CreateScrollView("Grid", screen, {1000, 1520}, 0);
    // The background becomes fully transparent while its Image stays in place, so the backdrop
    // shows through behind the cells.
    scroll->gameObject()->GetComponent<Image>()->color = Color(0, 0, 0, 0);
    // The offset of 140 is the 120 units of the banner plus 20 units of air.
    UiKit::Place(scroll->gameObject()->GetComponent<RectTransform>(), {0.5f, 0}, {0, 140});

    auto* levels = screen->gameObject()->AddComponent<UI_Levels>();
    levels->levelElementTemplate = LevelElementTemplate();
    levels->elementSize = kLevelCell;
    levels->spacing = {24, 28};
    levels->borderTopBot = {20, 40};
    levels->content = scroll->content.get();

    // Lives inside the scrolled content, not on the screen, so it moves with the cells. UI_Levels
    // keeps a reference to it as moreLevelsRow.
    Image* more = UiKit::Panel("MoreLevels", scroll->content.get(), {888, 150}, UiStyle::PanelInset,
                               UiStyle::ButtonRadius, false);
    UiKit::Label("Text", more->transform(), Sparkwell::Data::Localization::Text("Levels_More"),
                 UiStyle::BodySize, {820, 100}, UiStyle::TextDim);
    levels->moreLevelsRow = more->gameObject();

    Button* back = Clicky(UiKit::IconButton("Back", screen, UiIcon::Back, UiStyle::HudButtonSize));
    UiKit::Place(back->rectTransform(), {0, 1}, {UiStyle::Margin, -UiStyle::Margin - 10});
    back->onClick.Subscribe([levels] { levels->GoBack(); });

    screen->gameObject()->SetActive(false);
    controller.panels.push_back(screen->gameObject());
}

// Driven by a table: each row names its caption, icons, start value, the UI_Settings method to
// call and, where needed, the field that receives its image. A new setting takes one more row, but
// the popup's height has to allow for another 120 units.
void BuildSettings(Transform* canvasRoot, CanvasController& controller) {
    UiPopupParts p = UiKit::PopupFrame("Settings", canvasRoot, {UiStyle::WindowWidth, 1160},
                                       Sparkwell::Data::Localization::Text("Settings_Title"));
    p.root->gameObject()->SetActive(false);  // wakes when first opened
    auto* settings = p.root->gameObject()->AddComponent<UI_Settings>();
    // The start values are read once, during building; later changes reach the switches through
    // settings->toggles.
    auto& pd = Data::GameDataBase::PlayerData();
    struct Row {
        const char* name;
        std::string text;
        UiIcon on, off;
        bool value;
        void (UI_Settings::*toggle)();
        // A pointer to a member, so the loop can fill a different field per row. It is null for
        // the rows whose image the component does not need.
        Ref<Image> UI_Settings::*image;
    } rows[] = {
        {"Sound", Sparkwell::Data::Localization::Text("Settings_Sound"), UiIcon::Sound, UiIcon::SoundOff,
         pd.soundEnabled(), &UI_Settings::ToggleSound, &UI_Settings::soundBtnImage},
        {"Music", Sparkwell::Data::Localization::Text("Settings_Music"), UiIcon::Music, UiIcon::MusicOff,
         pd.musicEnabled(), &UI_Settings::ToggleMusic, &UI_Settings::musicBtnImage},
        {"Vibration", Sparkwell::Data::Localization::Text("Settings_Vibration"), UiIcon::Vibration,
         UiIcon::VibrationOff, pd.vibrateEnabled(), &UI_Settings::ToggleVibrate,
         &UI_Settings::vibrateBtnImage},
        {"ControlsTutorial", Sparkwell::Data::Localization::Text("Settings_ControlsTutorial"), UiIcon::Hand,
         UiIcon::Hand, pd.showControlsTutorial(), &UI_Settings::ToggleControlTutorial,
         &UI_Settings::controlButton},
        {"ReduceMotion", Sparkwell::Data::Localization::Text("Settings_ReduceMotion"), UiIcon::Motion,
         UiIcon::Motion, Game::FeelSettings::ReduceMotion(), &UI_Settings::ToggleReduceMotion, nullptr},
        {"Language", Sparkwell::Data::Localization::Text("Settings_Language"), UiIcon::Language,
         UiIcon::Language, Sparkwell::Data::Localization::language == "en", &UI_Settings::ToggleLanguage,
         nullptr},
    };
    // Counts downwards from the top of the content. Each row takes 104 units plus a gap of 16, so
    // the six rows sit at 0, -120, -240, -360, -480 and -600.
    float y = 0;
    for (const auto& r : rows) {
        // Six rows: a little lower than the kit's default so the popup stays clear of the banner.
        engine::Toggle* t = UiKit::Toggle(r.name, p.content, r.text, r.on, r.off, r.value, {780, 104});
        UiKit::Place(t->rectTransform(), {0.5f, 1}, {0, y});
        y -= 104 + 16;
        // Copied out because `r` refers to the local table, which is gone by the time somebody
        // taps the switch.
        auto fn = r.toggle;
        // The new value of the switch is ignored; the method called works out the new state from
        // the setting itself.
        t->onValueChanged.Subscribe([settings, fn](bool) { (settings->*fn)(); });
        if (r.image) {
            // For the controls tutorial the component gets the image of the whole row, for the
            // others the small icon. The second case needs the kit's toggle to have a child called
            // "Icon".
            Image* look = r.image == &UI_Settings::controlButton
                              ? t->gameObject()->GetComponent<Image>()
                              : t->transform()->Find("Icon")->gameObject()->GetComponent<Image>();
            settings->*(r.image) = look;
        }
        // Added in table order, so the position in this list equals the row; reordering the table
        // reorders it too.
        settings->toggles.push_back(t);
    }
    Button* done =
        Clicky(UiKit::LabelButton("Close", p.content, Sparkwell::Data::Localization::Text("Settings_Done"),
                                  {480, UiStyle::ButtonHeight}));
    UiKit::Place(done->rectTransform(), {0.5f, 0}, {0, 10});
    done->onClick.Subscribe([settings] { settings->ClosePopup(); });
    done->gameObject()->AddComponent<DefaultButton>();
    p.root->gameObject()->SetActive(false);
    controller.popups.push_back(p.root->gameObject());
}

// Subscribes no clicks itself. The four buttons are stored in UI_Pause, which has to connect them,
// so a button left out of the assignments below would do nothing.
void BuildPause(Transform* canvasRoot, CanvasController& controller) {
    UiPopupParts p = UiKit::PopupFrame("Pause", canvasRoot, {UiStyle::WindowWidth, 900},
                                       Sparkwell::Data::Localization::Text("Pause_Title"));
    p.root->gameObject()->SetActive(false);  // wakes when first opened
    auto* pause = p.root->gameObject()->AddComponent<UI_Pause>();
    Button* resume =
        Clicky(UiKit::LabelButton("Resume", p.content, Sparkwell::Data::Localization::Text("Pause_Resume"),
                                  {600, 160}, UiButtonStyle::Primary, UiIcon::Play));
    UiKit::Place(resume->rectTransform(), {0.5f, 1}, {0, -10});
    resume->gameObject()->AddComponent<DefaultButton>();
    Button* replay =
        Clicky(UiKit::LabelButton("Replay", p.content, Sparkwell::Data::Localization::Text("Pause_Replay"),
                                  {600, 140}, UiButtonStyle::Secondary, UiIcon::Retry));
    // Each offset is the one above plus that button's height and a gap of 40: 10 + 160 + 40 = 210,
    // then 210 + 140 + 40 = 390.
    UiKit::Place(replay->rectTransform(), {0.5f, 1}, {0, -210});
    Button* home =
        Clicky(UiKit::LabelButton("Home", p.content, Sparkwell::Data::Localization::Text("Pause_Menu"),
                                  {600, 140}, UiButtonStyle::Secondary, UiIcon::Home));
    UiKit::Place(home->rectTransform(), {0.5f, 1}, {0, -390});
    // In the window's corner, as on the other popups (the frame spans the whole screen).
    Button* close = Clicky(
        UiKit::IconButton("Close", p.window->transform(), UiIcon::Close, 110, UiButtonStyle::Secondary));
    UiKit::Place(close->rectTransform(), {1, 1}, {-28, -28});
    // Assigned while the popup is still inactive, so the fields are filled by the time UI_Pause
    // wakes.
    pause->btnResume = resume;
    pause->btnReplay = replay;
    pause->btnHome = home;
    pause->btnClose = close;
    p.root->gameObject()->SetActive(false);
    controller.popups.push_back(p.root->gameObject());
}

// Asks before leaving, with both answers passed on to UI_Quit. At 340 units wide and centred at
// -190 and 190, the buttons leave a gap of 40 between them.
void BuildQuit(Transform* canvasRoot, CanvasController& controller) {
    UiPopupParts p = UiKit::PopupFrame("Quit", canvasRoot, {UiStyle::WindowWidth, 640},
                                       Sparkwell::Data::Localization::Text("Quit_Title"));
    p.root->gameObject()->SetActive(false);  // wakes when first opened
    auto* quit = p.root->gameObject()->AddComponent<UI_Quit>();
    Text* ask = UiKit::Label("Question", p.content, Sparkwell::Data::Localization::Text("Quit_Body"),
                             UiStyle::BodySize, {780, 120});
    UiKit::Place(ask->rectTransform(), {0.5f, 1}, {0, -20});
    Button* yes = Clicky(UiKit::LabelButton("Yes", p.content, Sparkwell::Data::Localization::Text("Quit_Yes"),
                                            {340, UiStyle::ButtonHeight}, UiButtonStyle::Danger));
    UiKit::Place(yes->rectTransform(), {0.5f, 0}, {-190, 10});
    yes->onClick.Subscribe([quit] { quit->Yes(); });
    Button* no = Clicky(UiKit::LabelButton("No", p.content, Sparkwell::Data::Localization::Text("Quit_No"),
                                           {340, UiStyle::ButtonHeight}, UiButtonStyle::Primary));
    UiKit::Place(no->rectTransform(), {0.5f, 0}, {190, 10});
    no->onClick.Subscribe([quit] { quit->No(); });
    // DefaultButton goes on the answer that stays in the game, not on the one that quits.
    no->gameObject()->AddComponent<DefaultButton>();
    p.root->gameObject()->SetActive(false);
    controller.popups.push_back(p.root->gameObject());
}

// A notice with a single button that closes it. It follows the same steps as the other popups:
// hide, add the component, fill, register.
void BuildLevel10Info(Transform* canvasRoot, CanvasController& controller) {
    UiPopupParts p = UiKit::PopupFrame("Level10Info", canvasRoot, {UiStyle::WindowWidth, 760},
                                       Sparkwell::Data::Localization::Text("Level10Info_Title"));
    p.root->gameObject()->SetActive(false);  // wakes when first opened
    auto* info = p.root->gameObject()->AddComponent<UI_Level10Info>();
    Text* text = UiKit::Label("Text", p.content, Sparkwell::Data::Localization::Text("Level10Info_Body"),
                              UiStyle::BodySize, {780, 200}, UiStyle::Text, TextAnchor::MiddleCenter, true);
    UiKit::Place(text->rectTransform(), {0.5f, 1}, {0, -20});
    Button* ok =
        Clicky(UiKit::LabelButton("Close", p.content, Sparkwell::Data::Localization::Text("Common_GotIt"),
                                  {480, UiStyle::ButtonHeight}));
    UiKit::Place(ok->rectTransform(), {0.5f, 0}, {0, 10});
    ok->onClick.Subscribe([info] { info->ClosePopup(); });
    ok->gameObject()->AddComponent<DefaultButton>();
    p.root->gameObject()->SetActive(false);
    controller.popups.push_back(p.root->gameObject());
}

}  // namespace

// The order decides how siblings overlap, later ones in front: popups are built after the two
// panels so they cover them. It also fixes the order in controller.panels and controller.popups,
// so append new screens with care.
void MenuScreens::Build(Transform* canvasRoot, CanvasController& controller) {
    BuildMenu(canvasRoot, controller);
    BuildLevels(canvasRoot, controller);
    BuildSettings(canvasRoot, controller);
    BuildPause(canvasRoot, controller);
    BuildQuit(canvasRoot, controller);
    BuildLevel10Info(canvasRoot, controller);
}

}  // namespace Sparkwell::Content

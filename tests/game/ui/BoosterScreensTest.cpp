/*
 * Plays the whole game through a scripted drive session to check how boosters are unlocked,
 * offered, taken, spent and earned by video. Player data is written to fresh saves first, then the
 * session starts and reads it, so progress and starting charges have to be in place before
 * `Start()`. From there drive steps click and wait as a player would, while the assertions look
 * straight into the popup's widgets, the live player and the booster service. Charges come in two
 * separate counts, mandatory (forced) and regular (stocked), and much of the checking is about
 * which of the two changes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/DriveSession.h"
#include "engine/core/GameObject.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/render/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Content/BoosterScreens.h"
#include "game/Data/BoosterService.h"
#include "game/Data/GameDataBase.h"
#include "game/Data/GameManager.h"
#include "game/Data/SpriteAssets.h"
#include "game/Game/GameLevel.h"
#include "game/Game/PlayerController.h"
#include "game/HyperCasual/Skins/ProgressUIDisplay.h"
#include "game/HyperCasual/Skins/SkinsData.h"
#include "game/UI/CanvasController.h"
#include "game/UI/Kit/UiKit.h"
#include "game/UI/UI_BoosterButton.h"
#include "game/UI/UI_BoosterLockedText.h"
#include "game/UI/UI_BoosterRVOffer.h"
#include "game/UI/UI_BoosterShopPopup.h"
#include "game/UI/UI_PopupRelayer.h"
#include "game/UI/UI_PreLevelPopup.h"
#include "tests/game/ui/GameDriveFixture.h"

namespace {
namespace fs = std::filesystem;
using Sparkwell::Data::BoosterService;
using Sparkwell::Data::BoosterType;
using Sparkwell::Data::GameDataBase;
using Sparkwell::UI::CanvasController;
using Sparkwell::UI::UI_BoosterButton;
using Sparkwell::UI::UI_PreLevelPopup;

// The whole game through the drive session, on saves prepared before it starts.
class BoosterScreens : public GameSavesTest {
protected:
    // Levels before `level` (a zero-based index) won, so the game selects it at start-up.
    static void WonUpTo(int level) {
        auto& pd = GameDataBase::PlayerData();
        bool s = false, st = false;
        // Wins indices 0 to `level` - 1. With 6 the records cover 0 to 5, so index 6 is selected,
        // which the screens call level 7. `s` and `st` just receive results that are of no
        // interest here.
        for (int i = 0; i < level; ++i) pd.SetHighscore(i, 100, 3, s, st);
    }
    // Call after the saves are prepared, since the game picks its level at start-up. Returns once
    // the menu is up, so steps can click Play straight away.
    void Start() {
        app::DriveSession::Options o;
        o.shotsDir = dir_.string();
        session = std::make_unique<app::DriveSession>(o);
        Steps("wait-for panel Menu\n");
    }
    // Dereferences the instance without a check, so it belongs after `Start()`.
    static BoosterService& service() { return *BoosterService::Instance(); }
    static UI_PreLevelPopup* popup() { return CanvasController::GetPopup<UI_PreLevelPopup>(); }
    // Finds the button by booster type and not by position, skipping empty slots. The popup keeps
    // ownership, and the result is null when no button has that type.
    static UI_BoosterButton* button(BoosterType t) {
        for (auto& b : popup()->boosterButtons)
            if (b && b->boosterType == t) return b.get();
        return nullptr;
    }
    // Null while there is no manager or no current level. Fetch it again after each start of a
    // level instead of keeping the pointer, because `Restart()` tears the scene down in between.
    static Sparkwell::Game::PlayerController* player() {
        auto* gm = Sparkwell::Data::GameManager::Existing();
        return gm && gm->currentLevel ? gm->currentLevel->player.get() : nullptr;
    }
    // Out of the level and back to the booster choice, as the pause popup's restart does.
    void Restart() {
        auto* gm = Sparkwell::Data::GameManager::Existing();
        // The old level goes first, then the manager decides which popup comes next:
        // BoosterUnlocked if a booster is still to be presented, else PreLevelPopup. The wait lets
        // that popup come up before a test looks at it.
        gm->CleanupScene();
        gm->OpenPreGamePopup();
        Steps("wait 0.6\n");
    }
};

}  // namespace

// Starts the same level three times: with the forced charge, with nothing selected, and with a
// stocked charge chosen by hand. The jump count tells whether the shoes were taken, 3 with them
// and 2 without, and the two charge counts tell what paid for them.
TEST_F(BoosterScreens, TheUnlockLevelPresentsTheBoosterOnceWithOneForcedAndTwoStockedCharges) {
    WonUpTo(6);  // the spring shoes unlock at index 6
    Start();
    Steps(
        "click Play\n"
        "wait 0.6\n"
        "expect popup BoosterUnlocked\n"
        "expect text \"弹簧鞋\"\n"
        "click TryItNow\n"
        "wait 0.6\n"
        "expect popup PreLevelPopup\n");
    // The unlock grants 1 mandatory and 2 regular charges, kept apart so that the forced one can
    // be spent without touching the stock.
    EXPECT_EQ(service().GetMandatoryBoosterAmmount(BoosterType::SpringShoes), 1);
    EXPECT_EQ(service().GetRegularBoosterAmmount(BoosterType::SpringShoes), 2);
    UI_BoosterButton* shoes = button(BoosterType::SpringShoes);
    ASSERT_NE(shoes, nullptr);
    EXPECT_TRUE(shoes->isForceSelected);
    EXPECT_TRUE(shoes->isSelected);
    shoes->OnButtonSelected();
    EXPECT_TRUE(shoes->isSelected) << "a forced booster cannot be put back";
    EXPECT_FALSE(button(BoosterType::MagicHat)->isActive);

    // The forced charge is spent first, on this start only.
    Steps(
        "click PreLevelPopup/Play\n"
        "wait 1\n"
        "expect level 7\n");
    ASSERT_NE(player(), nullptr);
    // One jump more than the 2 of a start without shoes. The mandatory count drops from 1 to 0
    // while the regular one stays at 2, which shows the order of spending.
    EXPECT_EQ(player()->jumpsAmmount, 3);
    EXPECT_EQ(service().GetMandatoryBoosterAmmount(BoosterType::SpringShoes), 0);
    EXPECT_EQ(service().GetRegularBoosterAmmount(BoosterType::SpringShoes), 2);

    // Back to the choice: no second unlock, the shoes offered with their two charges.
    Restart();
    EXPECT_TRUE(CanvasController::IsShown(CanvasController::Popups::PreLevelPopup));
    // Looked up again, because the choice has been opened anew since the earlier pointer was
    // taken. With the forced charge gone the button falls back to an ordinary offer that starts
    // unselected.
    shoes = button(BoosterType::SpringShoes);
    EXPECT_FALSE(shoes->isSelected);
    EXPECT_FALSE(shoes->isForceSelected);
    EXPECT_EQ(shoes->boosterCharges->text, "×2");
    Steps(
        "click PreLevelPopup/Play\n"
        "wait 1\n");
    EXPECT_EQ(player()->jumpsAmmount, 2) << "not selected again: not taken, not spent";
    EXPECT_EQ(service().GetRegularBoosterAmmount(BoosterType::SpringShoes), 2);

    // Chosen again on the next restart, it is spent again.
    Restart();
    // Selection does not carry over from an earlier start, so the shoes have to be tapped again.
    // This time no forced charge is left and the stock pays, going from 2 to 1.
    button(BoosterType::SpringShoes)->OnButtonSelected();
    Steps(
        "click PreLevelPopup/Play\n"
        "wait 1\n");
    EXPECT_EQ(player()->jumpsAmmount, 3);
    EXPECT_EQ(service().GetRegularBoosterAmmount(BoosterType::SpringShoes), 1);
    EXPECT_TRUE(GameDataBase::PlayerData().IsBoosterUnlocked(BoosterType::SpringShoes));

    // The started missions report the boosters taken along: shoes, none, shoes.
    std::ifstream in(dir_ / "data" / "analytics.jsonl");
    // Gathers one value per started mission, in the order the starts happened. The file holds one
    // JSON object per line, and other events are skipped.
    std::vector<std::string> shoesKeys;
    for (std::string line; std::getline(in, line);) {
        auto j = nlohmann::json::parse(line);
        if (j.value("event", "") != "missionStarted") continue;
        // The fallback "?" differs from both "0" and "1", so a key absent from the event fails the
        // comparison and cannot pass for a booster not taken.
        shoesKeys.push_back(j["params"].value("boosterB_Shoes", "?"));
        EXPECT_EQ(j["params"].value("boosterC_Aura", "?"), "0");
    }
    EXPECT_EQ(shoesKeys, (std::vector<std::string>{"1", "0", "1"}));
}

// When two boosters are due at the same level, the first start presents one and the next start the
// other. After that the choice opens directly, since nothing is left to present.
TEST_F(BoosterScreens, TwoBoostersReachingOneLevelArePresentedOnePerStart) {
    WonUpTo(2);
    Start();
    // Replaces the configuration of the running service, so it has to follow `Start()`. Both
    // entries use index 2, the level selected by `WonUpTo(2)` and shown as level 3. Their order in
    // the list is the order in which they are presented.
    service().boosterConfig.boosters = {{BoosterType::MetalBoots, 2, "铁靴", "不怕尖刺"},
                                        {BoosterType::MagicHat, 2, "魔法帽", "光环"}};
    auto* gm = Sparkwell::Data::GameManager::Existing();
    // Opened through the manager instead of by clicking Play, so the choice is made with the
    // configuration just set.
    gm->OpenPreGamePopup();
    Steps(
        "wait 0.6\n"
        "expect popup BoosterUnlocked\n"
        "expect text \"铁靴\"\n"
        "click BackHome\n"
        "wait 0.6\n"
        "expect popup PreLevelPopup\n"
        "click PreLevelPopup/Play\n"
        "wait 1\n"
        "expect level 3\n");
    EXPECT_TRUE(player()->isSpikeImmune) << "either button takes the new booster along";
    Restart();
    Steps(
        "expect popup BoosterUnlocked\n"
        "expect text \"魔法帽\"\n"
        "click TryItNow\n"
        "wait 0.6\n");
    // The force belongs to the booster just presented: the hat is selected, while the boots, whose
    // forced charge went on the previous start, are not.
    EXPECT_TRUE(button(BoosterType::MagicHat)->isForceSelected);
    EXPECT_FALSE(button(BoosterType::MetalBoots)->isSelected);
    Restart();
    EXPECT_TRUE(CanvasController::IsShown(CanvasController::Popups::PreLevelPopup));
}

// Sets up one booster in each of three states (forced, unlocked but empty, locked) and checks how
// its button looks, then what a tap on it does. The shoes are later given charges and emptied
// again to walk through the remaining states.
TEST_F(BoosterScreens, EachButtonStateShowsItsBadgeAndLockedOrEmptyBoostersLeadToTheirHints) {
    WonUpTo(4);
    auto& pd = GameDataBase::PlayerData();
    // A mandatory charge is enough to have the hat selected in the choice, without an unlock being
    // recorded here.
    pd.AddMandatoryBoosterCharges(BoosterType::MagicHat, 1);
    pd.SetBoosterUnlock(BoosterType::SpringShoes, true);  // unlocked, all charges spent
    Start();
    Steps("click Play\nwait 0.6\nexpect popup PreLevelPopup\n");
    auto* sa = Sparkwell::Data::SpriteAssets::Instance();
    // The expected look of one button. `gray` stands for a booster icon tinted with anything but
    // white.
    struct Case {
        BoosterType type;
        std::shared_ptr<engine::Sprite> badge;  // null: no badge
        bool chargesShown;
        bool gray;
    };
    const Case cases[] = {
        {BoosterType::MagicHat, sa->boosterSelectedCheckmark, false, false},
        {BoosterType::SpringShoes, sa->boosterAddMore, false, true},
        {BoosterType::MetalBoots, sa->boosterLock, false, true},
    };
    for (const Case& c : cases) {
        UI_BoosterButton* b = button(c.type);
        // Adds the booster's name to a failure, which the shared assertions below would not reveal
        // by themselves.
        SCOPED_TRACE(Sparkwell::Data::ToString(c.type));
        EXPECT_EQ(b->statusIcon->gameObject()->activeSelf(), c.badge != nullptr);
        EXPECT_EQ(b->statusIcon->sprite, c.badge);
        EXPECT_EQ(b->boosterCharges->gameObject()->activeSelf(), c.chargesShown);
        EXPECT_EQ(b->boosterIcon->color != engine::Color::white(), c.gray);
    }
    EXPECT_EQ(button(BoosterType::MagicHat)->boosterFrame->sprite, sa->boosterSelectedFrame);
    EXPECT_TRUE(button(BoosterType::MagicHat)->iconParticles->activeSelf());

    // A booster with charges toggles between taken and not taken.
    service().AddRegularBoosterCharges(BoosterType::SpringShoes, 2);
    // The charges were added behind the popup's back, so the buttons have to be set up again
    // before they show the new count. The same holds after the charges are consumed further down.
    popup()->InitButtons();
    UI_BoosterButton* shoes = button(BoosterType::SpringShoes);
    EXPECT_FALSE(shoes->statusIcon->gameObject()->activeSelf());
    EXPECT_EQ(shoes->boosterCharges->text, "×2");
    shoes->OnButtonSelected();
    EXPECT_TRUE(shoes->isSelected);
    EXPECT_EQ(shoes->statusIcon->sprite, sa->boosterSelectedCheckmark);
    shoes->OnButtonSelected();
    EXPECT_FALSE(shoes->isSelected);
    EXPECT_EQ(shoes->boosterFrame->sprite, sa->boosterUnselectedFrame);
    // The shoes are put back by now, and the forced hat still counts as selected without having
    // been tapped.
    EXPECT_EQ(popup()->GetSelectedBoosters(), std::vector<BoosterType>{BoosterType::MagicHat});

    // A locked booster names its level for 2.5 s; a second tap only changes the text.
    auto* hint = session->app().scene().FindObjectOfType<Sparkwell::UI::UI_BoosterLockedText>();
    ASSERT_NE(hint, nullptr);
    button(BoosterType::MetalBoots)->OnButtonSelected();
    // The text uses the level number, one more than the zero-based index: 19 stands for index 18,
    // just as the call with 9 below gives 10.
    EXPECT_EQ(hint->unlockText->text, "解锁在 19");
    EXPECT_TRUE(hint->anim->GetBool("ShowExpl"));
    Steps("wait 1.5\n");
    hint->ShowBoosterLocked(9);
    EXPECT_EQ(hint->unlockText->text, "解锁在 10");
    Steps("wait 1.2\n");
    // Now 1.5 + 1.2 = 2.7 s have passed since the first tap but 1.2 s since the second. A timer
    // restarted by the second call would keep the hint up until 4.0 s.
    EXPECT_FALSE(hint->anim->GetBool("ShowExpl")) << "the first timer still ends it";
    // Had the second tap started a timer of its own, it would cut this showing short.
    button(BoosterType::MetalBoots)->OnButtonSelected();
    // Counted from the first tap, this showing starts at 2.7 s and is checked at 4.1 s. A timer
    // started by the second call at 1.5 s would have ended it at 4.0 s, while its own runs until
    // 5.2 s.
    Steps("wait 1.4\n");
    EXPECT_TRUE(hint->anim->GetBool("ShowExpl"));

    // A booster with no charge opens the shop, and closing the shop comes back here.
    service().ConsumeBooster(BoosterType::SpringShoes, 2);
    // Without this the button would still act on the two charges it was last set up with.
    popup()->InitButtons();
    button(BoosterType::SpringShoes)->OnButtonSelected();
    Steps("wait 0.6\nexpect popup BoosterShop\n");
    // While the shop is open the relayer has a popup on hold, and closing the shop brings the
    // choice back.
    EXPECT_TRUE(Sparkwell::UI::UI_PopupRelayer::Instance()->IsPopupOnHold());
    Steps("click BoosterShop/Close\nwait 0.8\nexpect popup PreLevelPopup\n");
}

// Walks the level arrows from index 3 down to 0, each index prepared to show a different result:
// no record, a stored completion, two stars out of three, and the lower end.
TEST_F(BoosterScreens, ArrowsStopAtTheEndsAndTheResultShowsStarsProgressOrANewLevel) {
    WonUpTo(3);
    auto& pd = GameDataBase::PlayerData();
    // Overwrites the three stars from `WonUpTo` with two, so that filled and empty stars can both
    // be seen.
    pd.levelHighscores[1] = {50, 2};
    pd.SetCompletionPercentage(45, 3);  // by level number: index 2
    Start();
    Steps("click Play\nwait 0.6\nexpect popup PreLevelPopup\nexpect text \"关卡 4\"\n");
    UI_PreLevelPopup* p = popup();
    EXPECT_FALSE(p->selectLevelNext->interactable) << "the unlocked level is the last one";
    EXPECT_TRUE(p->selectLevelPrevious->interactable);
    // An arrow in use keeps its button's rim (a white rim showed under it).
    EXPECT_EQ(
        p->selectLevelPrevious->GetComponent<engine::Image>()->color,
        Sparkwell::UI::UiKit::Shade(Sparkwell::UI::UiKit::Fill(Sparkwell::UI::UiButtonStyle::Secondary)));
    EXPECT_TRUE(p->newLevelText->gameObject()->activeSelf());
    EXPECT_FALSE(p->starsBar->activeSelf());

    // Index 2 has a record: its stars. Clear it to see the stored completion instead.
    pd.levelHighscores.erase(2);
    // The argument is a step relative to the level shown, not an index: -1 goes from index 3 to
    // index 2, which reads as level 3.
    p->SelectLevel(-1);
    EXPECT_EQ(p->levelNumberText->text, "关卡 3");
    EXPECT_TRUE(p->selectLevelNext->interactable);
    EXPECT_TRUE(p->progressBar->activeSelf());
    EXPECT_FALSE(p->newLevelText->gameObject()->activeSelf());
    EXPECT_TRUE(p->progressDisplay->gameObject()->activeSelf());
    EXPECT_EQ(p->progressDisplay->current(), 45);
    EXPECT_EQ(p->progressDisplay->total(), 100);

    p->SelectLevel(-1);
    auto* sa = Sparkwell::Data::SpriteAssets::Instance();
    EXPECT_TRUE(p->starsBar->activeSelf());
    EXPECT_FALSE(p->progressBar->activeSelf());
    ASSERT_EQ(p->stars.size(), 3u);
    EXPECT_EQ(p->stars[0]->sprite, sa->starFilled);
    EXPECT_EQ(p->stars[1]->sprite, sa->starFilled);
    EXPECT_EQ(p->stars[2]->sprite, sa->starEmpty);

    // Index 0 is the lower end, so the previous arrow is disabled and its image turns gray.
    p->SelectLevel(-1);
    EXPECT_FALSE(p->selectLevelPrevious->interactable);
    EXPECT_EQ(p->selectLevelPrevious->GetComponent<engine::Image>()->color,
              engine::Color(0.5f, 0.5f, 0.5f, 1));
    // The level shown is the one that starts.
    Steps("click PreLevelPopup/Play\nwait 1\nexpect level 1\n");
}

// Covers the two places where a video pays a charge. The shop adds to the regular count, while the
// level-end offer adds to the mandatory one.
TEST_F(BoosterScreens, VideosFromTheShopAndTheLevelEndOfferAddCharges) {
    WonUpTo(7);
    GameDataBase::PlayerData().AddMandatoryBoosterCharges(BoosterType::SpringShoes, 1);
    Start();
    Steps("wait 3\n");  // the ad SDK starts up
    CanvasController::Open(CanvasController::Popups::BoosterShop);
    Steps("wait 0.6\nexpect popup BoosterShop\n");
    auto* shop = CanvasController::GetPopup<Sparkwell::UI::UI_BoosterShopPopup>();
    ASSERT_EQ(shop->entries.size(), 3u);
    EXPECT_FALSE(shop->entries[0].watch->interactable)
        << "the hat has no record: its video would pay nothing";
    // The label adds up both kinds of charge: 1 mandatory + 0 regular here, and 1 + 1 = 2 once the
    // video has paid.
    EXPECT_EQ(shop->entries[1].owned->text, "拥有 ×1");
    Steps("click Entry_SpringShoes/Watch\nwait 4\n");
    EXPECT_EQ(service().GetRegularBoosterAmmount(BoosterType::SpringShoes), 1);
    EXPECT_EQ(shop->entries[1].owned->text, "拥有 ×2");

    // The level-end offer: a forced charge, which also makes a booster not reached yet usable.
    auto* offer = Sparkwell::Content::BoosterScreens::BuildRVOffer(shop->transform());
    // Turns off the random pick so that the booster set on the next line is the one offered.
    offer->isRandomBooster = false;
    offer->boosterType = BoosterType::MetalBoots;
    offer->ShowButton();
    EXPECT_TRUE(offer->gameObject()->activeSelf());
    EXPECT_EQ(offer->boosterName->text, "铁靴");
    int resolved = 0;
    // The event is shared by the class and the callback refers to a local variable, so it is
    // unsubscribed as soon as the video is over and before `resolved` goes out of scope.
    int sub = Sparkwell::UI::UI_BoosterShopPopup::UI_RVButtonResolved.Subscribe([&resolved] { ++resolved; });
    offer->OnRvAttempted();
    Steps("wait 4\n");
    Sparkwell::UI::UI_BoosterShopPopup::UI_RVButtonResolved.Unsubscribe(sub);
    EXPECT_GE(resolved, 1);
    EXPECT_EQ(service().GetMandatoryBoosterAmmount(BoosterType::MetalBoots), 1);
    EXPECT_TRUE(service().IsBoosterUnlocked(BoosterType::MetalBoots));
    // Reports a failed video directly, without playing one. The count stays at the 1 that the
    // successful video paid.
    offer->ResolveResult(false);
    EXPECT_EQ(service().GetMandatoryBoosterAmmount(BoosterType::MetalBoots), 1)
        << "a failed video pays nothing";
}

// Loses level 1 on fresh saves. The revive offer is left unanswered for 9 s, after which the level
// end comes up by itself with its booster offer.
TEST_F(BoosterScreens, TheLevelEndAfterALossOffersABoosterForAVideoAndTheWayToTheShop) {
    Start();
    Steps(
        "wait 3\n"  // the ad SDK starts up
        "click Play\n"
        "wait-for popup PreLevelPopup\n"
        "wait 0.5\n"
        "click PreLevelPopup/Play\n"
        "wait 1.2\n"
        "tap right\n"
        "wait 0.9\n"
        "tap left\n"
        "wait-for popup ReviveOffer 6\n"
        "wait 9\n"
        "wait-for popup GameEnded 6\n"
        "wait 4\n");  // the level end's own ad closes
    auto* offer = session->app().scene().FindObjectOfType<Sparkwell::UI::UI_BoosterRVOffer>();
    ASSERT_NE(offer, nullptr);
    ASSERT_TRUE(offer->gameObject()->activeInHierarchy());
    // The booster is not fixed by this test, so it is read from the offer before the click and the
    // payment is checked against it. The saves are fresh, so one video makes the count exactly 1.
    const BoosterType offered = offer->boosterType;
    Steps("click WatchBooster\nwait 4\n");
    EXPECT_EQ(service().GetMandatoryBoosterAmmount(offered), 1);
    // The shop returns to the popup it was opened from: GameEnded here, where the same Close
    // button leads back to PreLevelPopup when the choice opened it.
    Steps(
        "click BoosterShopButton\n"
        "wait 0.8\n"
        "expect popup BoosterShop\n"
        "click BoosterShop/Close\n"
        "wait 0.8\n"
        "expect popup GameEnded\n");
}

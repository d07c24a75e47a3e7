/*
 * Gives the service tests a world of their own: an empty save directory, an app stepped by hand
 * and a facade that may or may not be bound. SetUp only opens the store; a test must call StartRun
 * before it touches app(), Step or the facade, which are null until then. Much of the state is
 * process-wide, such as the ad mode, the offline switch, the clock hooks and the probe address, so
 * TearDown puts each of these back for the next test.
 */
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Time.h"
#include "engine/platform/DesktopServices.h"
#include "engine/platform/Device.h"
#include "engine/platform/NativeBridge.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/SimulatedAdOverlay.h"
#include "game/HyperCasual/AbTestService.h"
#include "game/HyperCasual/ZarvoSupport/ADManager.h"
#include "game/HyperCasual/ZarvoSupport/NetworkCheck.h"
#include "game/HyperCasual/ZarvoSupport/ZarvoWrapper.h"

// A headless app with the desktop stand-ins of the ad and publisher SDKs and fresh saves in a
// temporary directory per test. The facade is created; binding it is up to the test.
class ServicesFixture : public ::testing::Test {
protected:
    using ZarvoWrapper = HyperCasual::ZarvoSupport::ZarvoWrapper;

    void SetUp() override {
        // The process id and test name keep tests running side by side apart. Removing the
        // directory first clears what an aborted run with the same id may have left.
        dir_ = std::filesystem::temp_directory_path() /
               ("sparkwell-services-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        engine::PreferenceStore::Open(dataDir());
    }
    // The app goes first, while the store is open and the hooks are still in place, so that its
    // shutdown can use them. The store is closed before its directory is deleted.
    void TearDown() override {
        app_.reset();
        engine::NativeBridge::Reset();
        engine::Device::SetOffline(false);
        engine::DesktopServices::SetAdMode(engine::SimulatedAdMode::Reward);
        HyperCasual::ZarvoSupport::ADManager::localNow = nullptr;
        HyperCasual::ZarvoSupport::ADManager::epochLocalOffset = nullptr;
        HyperCasual::ZarvoSupport::ADManager::screenHandlesBackKey = nullptr;
        HyperCasual::ZarvoSupport::NetworkCheck::_networkCheckUrl.clear();
        HyperCasual::AbTestService::Reset();
        ZarvoWrapper::AppIsReady = false;
        engine::PreferenceStore::Close();
        std::filesystem::remove_all(dir_);
    }

    std::string dataDir() const { return (dir_ / "data").string(); }

    // A new run: app, stand-ins (ads as given), facade.
    void StartRun(engine::SimulatedAdMode ads = engine::SimulatedAdMode::Reward, bool offline = false) {
        // Destroys the old app before the new one is built; the assignment below alone would
        // construct the second while the first still exists.
        app_.reset();
        app_ = std::make_unique<engine::App>();
        engine::DesktopServices::Options o;
        o.ads = ads;
        o.offline = offline;
        engine::DesktopServices::Install(o);
        // Clears the class-wide state of the previous run before the facade is fetched, so a
        // second StartRun in one test begins unbound.
        ZarvoWrapper::ResetForNewRun();
        facade = ZarvoWrapper::Instance();
    }
    // Binds the facade and runs until the SDK reports ready.
    void BindAndWaitReady() {
        // Binding a second time returns false, so it is left out when the test has already done
        // it. The helper returns void because ASSERT_TRUE requires that.
        if (!facade->zarvoInitialied) ASSERT_TRUE(facade->InitializeZarvoCore());
        // Waits at most 180 frames, three seconds of app time, before giving up.
        for (int i = 0; i < 180 && !ZarvoWrapper::IsZarvoReady(); ++i) Step();
        ASSERT_TRUE(ZarvoWrapper::IsZarvoReady());
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) app_->Step(1.0 / 60);
    }
    // The added 0.5 rounds to the nearest frame: 0.3 seconds are 18 frames, even if the product
    // falls just short of 18.
    void StepSeconds(double s) { Step(static_cast<int>(s * 60 + 0.5)); }
    engine::SimulatedAdOverlay* overlay() { return engine::SimulatedAdOverlay::Get(); }
    engine::App& app() { return *app_; }

    // The lines of <data dir>/analytics.jsonl.
    std::vector<nlohmann::ordered_json> AnalyticsLines() const {
        std::vector<nlohmann::ordered_json> out;
        std::ifstream in(dir_ / "data" / "analytics.jsonl");
        std::string line;
        while (std::getline(in, line)) out.push_back(nlohmann::ordered_json::parse(line));
        return out;
    }

    // Not owned here, and fetched anew by each StartRun.
    ZarvoWrapper* facade = nullptr;

private:
    std::filesystem::path dir_;
    std::unique_ptr<engine::App> app_;
};

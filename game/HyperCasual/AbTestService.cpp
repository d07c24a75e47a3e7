/*
 * Takes one A/B test from its saved state to a reported group name. A pending test waits for the
 * service and sends a decision request, an included one reports its saved group without asking,
 * and an excluded one reports empty and sends its remove-users event if that is still due. The
 * steps share testData, which Initialize must set first, and one response subscription, whose
 * token is 0 when there is none. New states are saved before the result is raised.
 */
#include "game/HyperCasual/AbTestService.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "game/HyperCasual/ABTestState.h"
#include "game/HyperCasual/ZarvoSupport/LogDNA.h"
#include "game/HyperCasual/ZarvoSupport/ZarvoWrapper.h"
#include "game/Zarvo/ZarvoEventSystem.h"

namespace HyperCasual {
using namespace engine;
using HyperCasual::ZarvoSupport::ZarvoWrapper;
using Veltrane::Plugins::Zarvo::ZarvoEventSystem;
using Veltrane::Plugins::Zarvo::ZarvoMap;

namespace {
void Raise(const std::string& result) {
    AbTestService::OnRecievedConfiguration.Invoke(AbTestService::testData.get(), result);
}
// Null until the service is ready and the wrapper is loaded, so the waiting routines can poll it.
ZarvoWrapper* ReadyFacade() {
    return ZarvoWrapper::IsZarvoReady() && ZarvoWrapper::IsLoaded() ? ZarvoWrapper::Instance() : nullptr;
}
}  // namespace

void AbTestService::Reset() {
    Unsubscribe();
    testData.reset();
}

void AbTestService::Initialize(Behaviour* owner, std::shared_ptr<ABTestData> data) {
    Log::Info("===AB Test Service::Initializing");
    if (!data) {
        Log::Error("===AB Test Service::Error, AB test data is NULL!");
        Raise("");
        return;
    }
    testData = std::move(data);
    // A test without a saved state starts as Pending. The state is then read back from the store
    // and picks one of the three paths.
    if (testData->State().empty()) testData->State(ABTestState::Pending);
    std::string state = testData->State();
    if (state == ABTestState::Pending) {
        Log::Info("===AB Test Service:: State is Pending, starting request from Zarvo");
        if (owner) owner->StartCoroutine(RequestRoutine());
    } else if (state == ABTestState::Included) {
        std::string result = LoadSavedGroup(*testData);
        Log::Info("===AB Test Service::State is Included, Loading cached configuration::" + result);
        Raise(result);
    } else if (state == ABTestState::Excluded) {
        Log::Info("===AB Test Service:: State is Excluded");
        // Listeners get their empty result at once, while the remove-users event waits for the
        // service in a routine.
        Raise("");
        if (owner) owner->StartCoroutine(RemoveUsersRoutine());
    }
}

Routine AbTestService::RequestRoutine() {
    Log::Info("===AB Test Service::Requesting Response::Waiting for Zarvo");
    co_await WaitUntil{[] { return ReadyFacade() != nullptr; }};
    Log::Info("===AB Test Service::Requesting Response:: Requesting engagement");
    // Built after the wait, so the exclusion check sees the connection as it is now and not as it
    // was at start-up.
    ZarvoMap data = GenerateDecisionEventData();
    // An earlier subscription is dropped first, so that one answer is not processed twice.
    Unsubscribe();
    if (ZarvoEventSystem* es = ZarvoEventSystem::Instance())
        _responseToken = es->OnRequestEngagementCompleteEvent.Subscribe(
            [](const std::string& name, const ZarvoMap& answer) { ProcessResponse(name, answer); });
    bool accepted = false;
    // Makes up to five tries with 0.2 s between them, so the pauses add up to about 0.8 s; there
    // is none after the last try.
    for (int attempt = 0; attempt < 5 && !accepted; ++attempt) {
        ZarvoWrapper* w = ReadyFacade();
        accepted = w && w->analyticsService && w->analyticsService->RequestEngagement(decisionPoint, data);
        if (!accepted && attempt < 4) co_await WaitForSecondsRealtime{0.2f};
    }
    if (accepted && testData && testData->State() == ABTestState::Pending) {
        Log::Info("===AB Test Service::Waiting For Response");
        // The subscription outlives this routine; ProcessResponse ends it when the answer arrives.
        co_return;
    }
    HandleNoResponse();
}

Routine AbTestService::RemoveUsersRoutine() {
    Log::Info("===AB Test Service::Sending remove users::Waiting for Zarvo");
    co_await WaitUntil{[] { return ReadyFacade() != nullptr; }};
    SendRemoveUsersIfNeeded();
}

void AbTestService::Unsubscribe() {
    if (_responseToken == 0) return;
    if (ZarvoEventSystem* es = ZarvoEventSystem::Existing())
        es->OnRequestEngagementCompleteEvent.Unsubscribe(_responseToken);
    // Cleared even when no event system exists, so the next call returns at once.
    _responseToken = 0;
}

void AbTestService::ProcessResponse(const std::string& testName, const ZarvoMap& data) {
    Unsubscribe();
    Log::Info("===AB Test Service::Processing Response For::" + testName);
    std::string dump = "===AB Test Service::TEST DATA RECEIVED::" + testName + " (" +
                       std::to_string(data.is_object() ? data.size() : 0) + ")\n";
    // Only an object has keys to list. Text values are logged without JSON quotes, other values as
    // JSON.
    if (data.is_object())
        for (auto it = data.begin(); it != data.end(); ++it)
            dump += "\t" + it.key() + "::" + (it->is_string() ? it->get<std::string>() : it->dump()) + "\n";
    Log::Info(dump);
    if (!testData) return;
    std::string group = GroupName(data);
    Log::Info("===AB Test Service::Saving Incoming Group Name::" + group);
    // The order matters. LoadSavedGroup reads the group back from the store, and it may turn
    // Included into Excluded, so it must run after both saves. A group "b" that the test does not
    // list is saved as Included, then set to Excluded and raised as empty.
    testData->Group(group);
    SetState(group == ControlGroup ? ABTestState::Excluded : ABTestState::Included);
    Raise(LoadSavedGroup(*testData));
}

// Falls back to control for an answer it cannot use: {"parameters":{"gldVersion":"b"}} gives "b",
// while a missing key, a number or an empty text gives "control".
std::string AbTestService::GroupName(const ZarvoMap& data) {
    Log::Info("===AB Test Service::Generating Group Name");
    if (!data.is_object() || data.empty()) {
        Log::Info("===AB Test Service::Empty Response Data");
        return ControlGroup;
    }
    if (!data.contains("parameters")) {
        Log::Info("===AB Test Service::Missing Parameters Key");
        return ControlGroup;
    }
    // Each operator[] follows a contains check, because on a constant JSON object it requires the
    // key to exist.
    const ZarvoMap& parameters = data["parameters"];
    if (!parameters.is_object() || !parameters.contains("gldVersion")) {
        Log::Info("===AB Test Service::Missing gldVersion Key");
        return ControlGroup;
    }
    const ZarvoMap& v = parameters["gldVersion"];
    std::string group = v.is_string() ? v.get<std::string>() : std::string();
    if (group.empty()) group = ControlGroup;
    Log::Info("===AB Test Service::Response Group Name::" + group);
    return group;
}

std::string AbTestService::LoadSavedGroup(ABTestData& test) {
    std::string group = test.Group();
    // Control is a known answer that means no configuration, so it needs neither a warning nor a
    // change of state.
    if (group == ControlGroup) return "";
    if (test.IsValidGroup(group)) return group;
    Log::Warning("===AB Test Service::saved group [" + group + "] has no meaning in test:[" + test.test_key +
                 "]");
    // SetState works on testData, not on the argument; the callers here pass that same object.
    SetState(ABTestState::Excluded);
    return "";
}

void AbTestService::HandleNoResponse() {
    Unsubscribe();
    Log::Info("===AB Test Service::Handling No Response Pending");
    // Only a pending state is replaced, so one that is already settled is kept.
    if (testData && testData->State() == ABTestState::Pending) SetState(ABTestState::Excluded);
    Raise("");
}

void AbTestService::SetState(const std::string& state) {
    Log::Info("===AB Test Service::Setting State::" + state);
    if (!testData) return;
    testData->State(state);
    // Runs after the save, because SendRemoveUsersIfNeeded reads the state from the store again.
    if (state == ABTestState::Excluded) SendRemoveUsersIfNeeded();
}

void AbTestService::SendRemoveUsersIfNeeded() {
    if (!testData) {
        Log::Error("===AB Test Service::ShouldSendRemoveUsers::No, test is null");
        return;
    }
    if (testData->State() != ABTestState::Excluded) {
        Log::Info("===AB Test Service::ShouldSendRemoveUsers::No, state is not excluded");
        return;
    }
    if (testData->DidSendRemoveUsers()) {
        Log::Info("===AB Test Service::ShouldSendRemoveUsers::No, event already sent");
        return;
    }
    // Leaves the mark unset, so the next start of an excluded test tries again.
    if (Device::internetReachability() == Device::Reachability::NotReachable) {
        Log::Info("===AB Test Service::ShouldSendRemoveUsers::No, no internet connection");
        return;
    }
    Log::Info("===AB Test Service::Sending remove users");
    // Marked before sending, so a repeated call finds the mark and stops.
    testData->DidSendRemoveUsers(true);
    ZarvoMap data = ZarvoMap::object();
    data["excludeUser"] = true;
    ZarvoSupport::LogDNA::Send("removeUsers", data);
}

bool AbTestService::ShouldBeExcluded() {
    if (!testData) return false;
    std::string state = testData->State();
    if (state == ABTestState::Excluded) return true;
    // Included is never excluded here. A pending test is excluded only while the wrapper is not
    // loaded or reports no connection.
    if (state != ABTestState::Pending) return false;
    ZarvoWrapper* w = ZarvoWrapper::IsLoaded() ? ZarvoWrapper::Instance() : nullptr;
    return !(w && w->HasInternetConnection());
}

ZarvoMap AbTestService::GenerateDecisionEventData() {
    ZarvoMap data = ZarvoMap::object();
    bool exclude = ShouldBeExcluded();
    // The key is added only when true; otherwise the request carries an empty object.
    if (exclude) data["excludeUser"] = true;
    Log::Info(std::string("AB Test Service::Should Remove::") + (exclude ? "True" : "False"));
    return data;
}

}  // namespace HyperCasual

#pragma once
#include <memory>
#include <string>

#include "engine/core/AppLocal.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Event.h"
#include "game/HyperCasual/ABTestData.h"
#include "game/Zarvo/ZarvoMap.h"

namespace engine {
class Behaviour;
}

namespace HyperCasual {

// Asks the publisher's analytics service once which group of one test the player is in (at the
// decision point "needGLD"), remembers the answer, and reports it to its subscriber: a valid
// group name, or empty for no configuration (control, excluded, no answer).
class AbTestService {
public:
    static constexpr const char* ControlGroup = "control";
    static constexpr const char* decisionPoint = "needGLD";

    static inline engine::AppLocal<std::shared_ptr<ABTestData>> testData;
    static inline engine::AppLocal<engine::Event<ABTestData*, const std::string&>> OnRecievedConfiguration;

    // Starts or resumes the test; `owner` runs the waiting routines.
    static void Initialize(engine::Behaviour* owner, std::shared_ptr<ABTestData> data);
    static bool ShouldBeExcluded();
    static Veltrane::Plugins::Zarvo::ZarvoMap GenerateDecisionEventData();

    // The steps below are public for tests.
    static void ProcessResponse(const std::string& testName, const Veltrane::Plugins::Zarvo::ZarvoMap& data);
    static std::string GroupName(const Veltrane::Plugins::Zarvo::ZarvoMap& data);
    static std::string LoadSavedGroup(ABTestData& test);
    static void HandleNoResponse();
    static void SetState(const std::string& state);
    static void SendRemoveUsersIfNeeded();
    // Forgets the test and the subscription (a new run, tests).
    static void Reset();

private:
    static engine::Routine RequestRoutine();
    static engine::Routine RemoveUsersRoutine();
    static void Unsubscribe();
    static inline engine::AppLocal<int> _responseToken{0};
};

}  // namespace HyperCasual

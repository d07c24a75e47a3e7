#pragma once

namespace Veltrane::Plugins::Zarvo {

// How the app came back to the foreground, as the SDK reports it.
enum class AppLifeCycleResumeState : int {
    ALCRS_NONE = 0,
    ALCRS_RESUME = 1,
    ALCRS_NEW_SESSION = 2,
    ALCRS_RESTART_APP = 3
};

}  // namespace Veltrane::Plugins::Zarvo

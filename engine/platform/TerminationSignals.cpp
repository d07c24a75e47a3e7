/*
 * Keeps one flag that the handler for SIGTERM and SIGINT sets and that Received polls and Clear
 * resets.
 */
#include "engine/platform/TerminationSignals.h"

#include <csignal>

namespace engine {
namespace {
volatile std::sig_atomic_t g_received = 0;

void OnTerminationSignal(int) { g_received = 1; }
}  // namespace

void TerminationSignals::Install() {
    struct sigaction sa {};
    sa.sa_handler = OnTerminationSignal;
    sigemptyset(&sa.sa_mask);
    // System calls that can be restarted resume after the handler instead of failing with EINTR.
    sa.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGINT, &sa, nullptr);
}

bool TerminationSignals::Received() { return g_received != 0; }

void TerminationSignals::Clear() { g_received = 0; }

}  // namespace engine

/*
 * Exercises a promise that can be given one value. Callbacks registered with Then run
 * synchronously, inside Resolve if the promise is still pending or inside Then itself if the value
 * is already there. Copies share one state, so a requester and a resolver can each hold one.
 * Nothing here waits or pumps a loop, so expectations follow directly after the call that triggers
 * the callbacks.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/async/Promise.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

TEST(PromiseTest, ResolvedBeforeThenStillCallsBackExactlyOnce) {
    Promise<bool> p;
    p.Resolve(true);
    int calls = 0;
    bool got = false;
    p.Then([&](bool v) {
        ++calls;
        got = v;
    });
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(got);
    p.Resolve(false);
    EXPECT_EQ(calls, 1);

    int helper = 0;
    // The lambda adds 1 for false and 10 for true, so a total of exactly 1 proves one call with
    // the right value.
    Promise<bool>::Resolved(false).Then([&](bool v) { helper += v ? 10 : 1; });
    EXPECT_EQ(helper, 1);
}

TEST(PromiseTest, PendingCallbacksRunOnceInOrderAndTheFirstValueWins) {
    Promise<bool> p;
    std::vector<std::string> log;
    p.Then([&](bool v) { log.push_back(std::string("a") + (v ? "1" : "0")); });
    Promise<bool> copy = p;  // the requester's copy and the resolver's share one state
    copy.Then([&](bool v) { log.push_back(std::string("b") + (v ? "1" : "0")); });
    EXPECT_TRUE(p.isPending());
    EXPECT_TRUE(log.empty());
    // Resolve returns whether this call settled the shared state: true through one copy, then
    // false through the other.
    EXPECT_TRUE(copy.Resolve(false));
    EXPECT_FALSE(p.Resolve(true));  // ignored
    EXPECT_EQ(log, (std::vector<std::string>{"a0", "b0"}));
    EXPECT_TRUE(p.isResolved());
    EXPECT_EQ(p.result(), std::optional<bool>(false));
    EXPECT_EQ(p.waitingCallbacks(), 0u);
}

TEST(PromiseTest, ResolvingAfterEveryoneElseLetGoIsHarmless) {
    int calls = 0;
    Promise<bool> resolver;
    {
        Promise<bool> requester = resolver;
        requester.Then([&](bool) { ++calls; });
    }  // the requester dropped its copy
    // The callback lives in the shared state, so it still runs after the copy that registered it
    // is gone.
    EXPECT_TRUE(resolver.Resolve(true));
    EXPECT_EQ(calls, 1);

    // A promise replaced by a newer request is simply never resolved; dropping it is fine.
    Promise<bool> current;
    current.Then([&](bool) { calls += 100; });
    // Assignment detaches this handle from the old state. The new state has no callbacks, so the
    // 100 must not appear in calls.
    current = Promise<bool>();
    current.Resolve(true);
    EXPECT_EQ(calls, 1);

    // A callback that drops the last copy of its own promise while running.
    auto* holder = new Promise<bool>();
    holder->Then([&](bool) {
        delete holder;
        holder = nullptr;
        ++calls;
    });
    // Resolve is called on alias because the callback deletes the object holder points to.
    Promise<bool> alias = *holder;
    alias.Resolve(true);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(holder, nullptr);
}

TEST(PromiseTest, ThenChainsValuesAndPromises) {
    Promise<bool> shown;
    std::string seen;
    Promise<int> inner;
    // A plain return value resolves the next step at once, while a returned promise makes the next
    // step wait for it. Here true gives 3, then nothing more happens until inner delivers 7.
    shown.Then([](bool ok) { return ok ? 3 : 0; })
        .Then([&](int n) {
            seen += std::to_string(n);
            return inner;
        })
        .Then([&](int m) { seen += "/" + std::to_string(m); });
    shown.Resolve(true);
    EXPECT_EQ(seen, "3");
    inner.Resolve(7);
    EXPECT_EQ(seen, "3/7");
}

TEST(PromiseTest, ThrowingCallbackIsLoggedAndTheOthersStillRun) {
    LogCapture logs;
    Promise<bool> p;
    int after = 0;
    p.Then([](bool) { throw std::runtime_error("boom"); });
    // Registered after the throwing callback, so it runs only if the exception does not end the
    // loop.
    p.Then([&](bool) { ++after; });
    p.Resolve(true);
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "boom"));
}

}  // namespace

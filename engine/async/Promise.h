#pragma once
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

template <class T>
class Promise;

namespace detail {
template <class U>
struct IsPromise : std::false_type {};
template <class U>
struct IsPromise<Promise<U>> : std::true_type {};

inline void ReportCallbackFailure(const char* what) {
    Log::Error(std::string("Promise callback threw: ") + what);
}
}  // namespace detail

// The eventual result of an asynchronous request. Copies share one state, so whoever resolves
// and whoever waits may hold separate copies, and either may drop theirs first. The first
// Resolve wins; Then callbacks run exactly once each, at once if the value is already there.
// Main thread only.
template <class T>
class Promise {
    static_assert(!std::is_void_v<T>, "use Promise<bool> for a result without a value");

public:
    using Callback = std::function<void(const T&)>;

    Promise() : state_(std::make_shared<State>()) {}

    static Promise Resolved(T value) {
        Promise p;
        p.Resolve(std::move(value));
        return p;
    }

    bool isPending() const { return !state_->value.has_value(); }
    bool isResolved() const { return state_->value.has_value(); }
    // The value once resolved.
    const std::optional<T>& result() const { return state_->value; }

    // Returns false (and keeps the first value) when already resolved.
    bool Resolve(T value) {
        if (state_->value) return false;
        state_->value.emplace(std::move(value));
        // Keep the state alive while callbacks run, in case one drops the last other copy.
        std::shared_ptr<State> keep = state_;
        std::vector<Callback> pending = std::move(keep->callbacks);
        keep->callbacks.clear();
        for (auto& cb : pending) Run(cb, *keep->value);
        return true;
    }

    // `fn` takes the value; it may return nothing (the same promise is returned for chaining),
    // a value of type U (a Promise<U> of it is returned) or a Promise<U> (its result is passed on).
    template <class F>
    auto Then(F&& fn) const {
        using R = std::invoke_result_t<F, const T&>;
        if constexpr (std::is_void_v<R>) {
            Add(Callback(std::forward<F>(fn)));
            return *this;
        } else if constexpr (detail::IsPromise<R>::value) {
            R next;
            Add([next, fn = std::forward<F>(fn)](const T& v) mutable {
                R inner = fn(v);
                inner.Then([next](const auto& u) mutable { next.Resolve(u); });
            });
            return next;
        } else {
            Promise<R> next;
            Add([next, fn = std::forward<F>(fn)](const T& v) mutable { next.Resolve(fn(v)); });
            return next;
        }
    }

    // Number of callbacks still waiting (for tests and diagnostics).
    size_t waitingCallbacks() const { return state_->callbacks.size(); }

private:
    struct State {
        std::optional<T> value;
        std::vector<Callback> callbacks;
    };

    void Add(Callback cb) const {
        if (!cb) return;
        if (state_->value) {
            std::shared_ptr<State> keep = state_;
            Run(cb, *keep->value);
        } else {
            state_->callbacks.push_back(std::move(cb));
        }
    }

    // A failing callback must not stop the others nor escape into the caller that resolved.
    static void Run(Callback& cb, const T& v) {
        try {
            cb(v);
        } catch (const std::exception& e) {
            detail::ReportCallbackFailure(e.what());
        } catch (...) {
            detail::ReportCallbackFailure("unknown exception");
        }
    }

    std::shared_ptr<State> state_;
};

}  // namespace engine

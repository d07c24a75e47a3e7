#pragma once

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace Sparkwell::Tests {

// Runs `body` in a newly started copy of the test program, for checks on process-wide state
// (libraries opened, art painted) that an earlier test in the same process may already have
// changed: the sanitized suite runs many tests per process. gtest's "threadsafe" death-test
// style re-executes the binary for the one test, and gtest turns sharding off in that child.
// gtest prints nothing of a child's failures, so they are caught here and written to its error
// stream, which the parent shows.
template <class Body>
[[noreturn]] void RunCatchingFailuresAndExit(Body& body) {
    ::testing::TestPartResultArray failures;
    {
        ::testing::ScopedFakeTestPartResultReporter catcher(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ALL_THREADS, &failures);
        body();
    }
    int failed = 0;
    for (int i = 0; i < failures.size(); ++i) {
        const ::testing::TestPartResult& r = failures.GetTestPartResult(i);
        if (!r.failed()) continue;
        ++failed;
        std::fprintf(stderr, "%s:%d: %s\n", r.file_name() ? r.file_name() : "?", r.line_number(),
                     r.message());
    }
    std::fflush(stderr);
    std::_Exit(failed > 0 ? 1 : 0);
}

template <class Body>
void InFreshProcess(Body body) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(RunCatchingFailuresAndExit(body), ::testing::ExitedWithCode(0), "")
        << "checks failed in the fresh process (its messages are above)";
}

}  // namespace Sparkwell::Tests

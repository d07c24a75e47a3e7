/*
 * Opens libraries at run time and binds functions from them by name, checking that failures return
 * false with an error text naming what was not found.
 */
#include <gtest/gtest.h>

#include "engine/platform/SharedLibrary.h"

namespace engine {
namespace {

TEST(SharedLibrary, MissingLibrariesAndFunctionsAreReportedNotCalled) {
    std::string error;
    SharedLibrary none;
    EXPECT_FALSE(none.Open("libno-such-library.so.7", error));
    EXPECT_NE(error.find("libno-such-library.so.7"), std::string::npos) << error;
    EXPECT_FALSE(SharedLibrary().Open("", error)) << "an empty name opens the program itself";

    SharedLibrary libm;
    ASSERT_TRUE(libm.Open("libm.so.6", error)) << error;
    // The pointer's type supplies the signature for the call; a symbol lookup by name cannot
    // verify it.
    double (*cosine)(double) = nullptr;
    ASSERT_TRUE(libm.Bind("cos", cosine, error)) << error;
    EXPECT_DOUBLE_EQ(cosine(0), 1);
    void (*missing)() = nullptr;
    EXPECT_FALSE(libm.Bind("no_such_function_here", missing, error));
    // A failed bind leaves the pointer null, so callers can test it before calling.
    EXPECT_EQ(missing, nullptr);
    EXPECT_NE(error.find("no_such_function_here"), std::string::npos) << error;
}

}  // namespace
}  // namespace engine

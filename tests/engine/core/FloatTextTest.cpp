/*
 * Compares two ways of writing floats as text and two ways of reading them, over ordinary, extreme
 * and malformed input. Each written value must also read back as the same float.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/FloatText.h"

// The browser build writes and reads numbers without floating-point to_chars; its forms must
// give what to_chars and from_chars give here.
TEST(FloatText, PortableFormsMatchCharconv) {
    const float values[] = {0.0f,
                            -0.0f,
                            0.1f,
                            1.0f,
                            -2.5f,
                            3.14159f,
                            100.0f,
                            1e6f,
                            123456789.0f,
                            0.0001f,
                            1e-5f,
                            0.3f,
                            16.7f,
                            1e38f,
                            std::numeric_limits<float>::min(),
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::denorm_min(),
                            65536.0f,
                            0.5f,
                            7e-3f};
    for (float v : values) {
        // Comparing texts also covers the sign of negative zero, which the float comparison below
        // cannot see because -0 equals 0.
        EXPECT_EQ(engine::FloatText::ShortestByPrintf(v), engine::FloatText::Shortest(v)) << v;
        EXPECT_EQ(engine::FloatText::Parse(engine::FloatText::Shortest(v)), v) << v;
    }
    // By itself strtof skips a leading blank and accepts +1 and 0x10, which from_chars does not,
    // so these texts show whether the strtof form filters them out.
    const char* texts[] = {"1.5",  "-2",  "1e3",   "0.25", "",    " 1", "+1", "1 ",
                           "0x10", "abc", "1.5.2", "3e",   "inf", ".5", "5."};
    for (const char* t : texts)
        EXPECT_EQ(engine::FloatText::ParseByStrtof(t), engine::FloatText::Parse(t)) << "'" << t << "'";
}

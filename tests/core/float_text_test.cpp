// The shortest float text: std::to_chars's digits and form, and the printf way that the
// web build uses instead giving the very same text across the whole range of floats.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>

#include "platform/core/float_text.hpp"

using namespace platform;

namespace {

TEST(FloatText, TheShortestTextThatReadsBackAsTheFloat) {
    struct Case {
        float value;
        const char* text;
    };
    const Case cases[] = {
        {0.0f, "0"},
        {-0.0f, "-0"},
        {25.0f, "25"},
        {0.5f, "0.5"},
        {41.666668f, "41.666668"},
        {1e-05f, "1e-05"},
        {0.0001f, "1e-04"},
        {0.001f, "0.001"},
        {100000.0f, "1e+05"},
        {123456.0f, "123456"},
        {123456792.0f, "123456792"},
        {3e38f, "3e+38"},
        {0.1f, "0.1"},
        {-2.5f, "-2.5"},
        {std::numeric_limits<float>::infinity(), "inf"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(shortestFloat(c.value), c.text);
        EXPECT_EQ(shortestFloatPrinted(c.value), c.text);
    }
    EXPECT_EQ(shortestFloatPrinted(std::numeric_limits<float>::quiet_NaN()), "nan");
}

TEST(FloatText, ThePrintfWayMatchesToCharsAcrossTheFloats) {
    // Every 16411th bit pattern: each exponent, both signs, subnormals included.
    int compared = 0;
    for (std::uint64_t bits = 0; bits < (1ull << 32); bits += 16411) {
        const float value = std::bit_cast<float>(static_cast<std::uint32_t>(bits));
        if (value != value || value - value != 0.0f) continue;  // NaN and infinities above
        ASSERT_EQ(shortestFloatPrinted(value), shortestFloat(value)) << "bits " << bits;
        ++compared;
    }
    EXPECT_GT(compared, 200000);
}

}  // namespace

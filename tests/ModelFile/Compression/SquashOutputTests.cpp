/*
 * Exercises SquashOutput, a bounded writer over a caller's buffer, by filling it with literals and
 * then copying matches out of what was already written. The first test rebuilds each match with a
 * plain byte loop and compares the two; the second checks which requests are refused. Literals
 * have to come first, because a match can only reach back into bytes already put out.
 */
#include "ModelFile/Compression/SquashFormat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

using namespace sinew;

// A match copies front to back, as if byte by byte, whatever its distance,
// and never writes past the destination's size however close it ends.
TEST(SquashOutput, MatchesCopyAsByteByByteAndStayInsideTheDestination)
{
    struct Case
    {
        size_t distance;
        size_t length;
        size_t roomAfter; // destination bytes left after the match
    };
    constexpr size_t kWritten = 64;
    constexpr uint8_t kGuard = 0xEE;
    for (const Case c : { Case { 1, 40, 0 }, Case { 3, 17, 5 }, Case { 8, 20, 0 }, Case { 15, 31, 40 },
             Case { 16, 16, 0 }, Case { 16, 33, 15 }, Case { 16, 33, 16 }, Case { 40, 100, 3 }, Case { 64, 2, 100 },
             Case { 48, 40, 64 }, Case { 20, 100, 64 }, Case { 17, 200, 70 } }) {
        // The writer is told only of size; the 32 bytes behind it are real memory, so an overrun
        // shows up as a changed guard. For { 3, 17, 5 } size is 64 + 17 + 5 = 86 and the vector
        // holds 118.
        const size_t size = kWritten + c.length + c.roomAfter;
        std::vector<uint8_t> bytes(size + 32, kGuard);
        SquashOutput output(bytes.data(), size);
        for (size_t i = 0; i < kWritten; ++i)
            ASSERT_TRUE(output.PutLiteral(static_cast<uint8_t>(i * 7 + 1)));
        std::vector<uint8_t> expected(bytes.begin(), bytes.begin() + kWritten);
        // Reading from the growing vector lets a match feed on its own output: distance 1 repeats
        // the last literal 40 times.
        for (size_t i = 0; i < c.length; ++i)
            expected.push_back(expected[expected.size() - c.distance]);

        ASSERT_TRUE(output.CopyMatch(c.distance, c.length)) << c.distance << " " << c.length;
        EXPECT_EQ(output.Position(), kWritten + c.length);
        EXPECT_TRUE(std::equal(expected.begin(), expected.end(), bytes.begin())) << c.distance << " " << c.length;
        for (size_t i = size; i < bytes.size(); ++i)
            ASSERT_EQ(bytes[i], kGuard) << "written past the destination at " << i;
    }
}

TEST(SquashOutput, RefusesMatchesBeforeTheStartOrPastTheEnd)
{
    std::vector<uint8_t> bytes(40);
    SquashOutput output(bytes.data(), bytes.size());
    for (int i = 0; i < 20; ++i)
        output.PutLiteral(static_cast<uint8_t>(i));
    EXPECT_FALSE(output.CopyMatch(0, 4));
    EXPECT_FALSE(output.CopyMatch(21, 4));
    // With 20 of 40 bytes written, 21 more would end at 41. A refused match must leave the
    // position alone, or the exact fit of 20 that follows would fail.
    EXPECT_FALSE(output.CopyMatch(16, 21));
    EXPECT_TRUE(output.CopyMatch(16, 20));
    EXPECT_FALSE(output.PutLiteral(1));
}

/*
 * Checks RippleWavelet's integer arithmetic on single lines against numbers worked out by hand,
 * then sends planes through Forward and Inverse. Exact line values matter because encoder and
 * decoder must round alike, while a plane only has to come back within a small error.
 */
#include "ModelFile/Compression/RippleWavelet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

using sinew::RippleWavelet;

TEST(RippleWavelet, LinesFollowTheFixedPointFilters)
{
    // A constant line: low values c times the square root of 2, no high part.
    std::vector<int32_t> ones(16, 1), low(8), high(8);
    RippleWavelet::ForwardLine(ones.data(), 16, true, low.data(), high.data());
    for (int32_t k = 0; k < 8; ++k) {
        EXPECT_EQ(low[size_t(k)], 1);
        EXPECT_EQ(high[size_t(k)], 0);
    }
    std::vector<int32_t> hundreds(16, 100);
    RippleWavelet::ForwardLine(hundreds.data(), 16, true, low.data(), high.data());
    // 100 times 1.41421 is 141.42, of which the whole part remains. For the line of ones 1.414
    // becomes 1.
    EXPECT_EQ(low[3], 141);

    // The short inverse rounds its negative side down by one more.
    struct Case
    {
        int32_t low, high, even, odd;
    };
    // The first two cases undo the short forward filter exactly: 4 and 3 have half sum 3 and
    // difference 1. The third gives -1 and 1, whose difference is -2 and not the -1 put in.
    for (const Case c : { Case { 3, 1, 4, 3 }, Case { -3, 1, -3, -4 }, Case { 0, -1, -1, 1 } }) {
        int32_t x[2];
        RippleWavelet::InverseLine(&c.low, &c.high, 2, false, x);
        EXPECT_EQ(x[0], c.even) << c.low << "," << c.high;
        EXPECT_EQ(x[1], c.odd) << c.low << "," << c.high;
    }
    const int32_t pair[2] = { 7, -2 };
    int32_t l = 0, h = 0;
    RippleWavelet::ForwardLine(pair, 2, false, &l, &h);
    EXPECT_EQ(l, 2); // 5 / 2 truncates
    EXPECT_EQ(h, 9);
}

TEST(RippleWavelet, PlanesComeBackWithinRounding)
{
    for (const auto& [width, height] : { std::pair { 16, 16 }, std::pair { 32, 48 }, std::pair { 96, 80 } }) {
        SCOPED_TRACE(width * 1000 + height);
        // The wavelet receives only a pointer to temporary, which therefore has to be as large as
        // the plane and outlive the wavelet.
        std::vector<int16_t> plane(static_cast<size_t>(width * height)), temporary(plane.size());
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x)
                plane[size_t(y * width + x)]
                    = int16_t(4 * (128 + 100 * std::sin(x * 0.3) * std::cos(y * 0.2)) + (x ^ y) % 7);
        const std::vector<int16_t> original = plane;
        RippleWavelet wavelet(width, height, temporary.data());
        wavelet.Forward(plane.data());
        EXPECT_NE(plane, original);
        // Row flags as an encoder would set them: they change nothing.
        std::vector<uint8_t> flags(static_cast<size_t>(height));
        // The high columns lie in the right half, so a flag of 0 tells Inverse that this half of
        // the row is all zero. A null pointer gives no such hint, and both ways must agree
        // exactly.
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = width / 2; x < width; ++x)
                flags[size_t(y)] |= plane[size_t(y * width + x)] != 0;
        std::vector<int16_t> flagged = plane;
        wavelet.Inverse(plane.data(), nullptr);
        wavelet.Inverse(flagged.data(), flags.data());
        EXPECT_EQ(plane, flagged);
        int32_t worst = 0;
        for (size_t i = 0; i < plane.size(); ++i)
            worst = std::max(worst, std::abs(plane[i] - original[i]));
        // Samples are scaled by 4, so an error of 3 is less than one unit before scaling.
        EXPECT_LE(worst, 3);
    }
}

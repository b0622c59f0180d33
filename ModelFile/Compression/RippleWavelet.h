// The four-level two-dimensional wavelet of the Ripple texture codec: the
// CDF 9/7 filters in 16.16 fixed point for long lines, a two-sample average
// and difference for short ones (rows under 12 and columns under 10
// samples). The inverse must match bit for bit what every encoder assumed;
// the forward transform only decides what the encoder writes.
//
// A plane is width x height signed 16-bit values, both multiples of 16, rows
// width values apart. The forward transform leaves each level's region with
// its columns packed (low half, high half) and its rows interleaved (even
// rows low, odd rows high); the next level works on the low-low quarter.
// Both directions use a temporary plane of the same size.
#pragma once

#include <cstdint>

namespace sinew {

class RippleWavelet
{
public:
    RippleWavelet(int32_t width, int32_t height, int16_t* temporary);

    void Forward(int16_t* plane) const;
    // rowFlags (one per plane row, or null for all set): a row whose flag is
    // 0 has no non-zero value in its right half, which the last level then
    // takes as zero.
    void Inverse(int16_t* plane, const uint8_t* rowFlags) const;

    // One line of n samples (n even) into n/2 low and n/2 high values, and
    // back, with the long filters or the short ones.
    static void ForwardLine(const int32_t* x, int32_t n, bool longFilter, int32_t* low, int32_t* high);
    static void InverseLine(const int32_t* low, const int32_t* high, int32_t n, bool longFilter, int32_t* x);

private:
    void ForwardLevel(int16_t* plane, int32_t level) const;
    void InverseLevel(int16_t* plane, int32_t level, const uint8_t* rowFlags) const;

    int32_t width;
    int32_t height;
    int16_t* temporary;
};

} // namespace sinew

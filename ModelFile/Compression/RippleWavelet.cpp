/*
 * Splits a plane into low and high halves over four levels and puts it back together. Forward runs
 * from level 1 to 4 and Inverse from 4 to 1, since each level's input is the low-low part left by
 * the one before. Within a level the forward transform filters columns into the temporary plane
 * and then rows back into the plane; the inverse does rows first, then columns. ForwardLine and
 * InverseLine do the arithmetic on 32-bit copies of a single line.
 */
#include "ModelFile/Compression/RippleWavelet.h"

#include <algorithm>
#include <vector>

namespace sinew {

namespace {

// floor((a + 32767) / 65536): to the nearest integer, halves going down.
int32_t Round(int64_t a)
{
    return int32_t((a + 32767) >> 16);
}

// Reflects about the end samples without repeating them: with n = 16, -3 becomes 3 and 17 becomes
// 13. One reflection is enough because the filters reach at most 4 samples and long lines have at
// least 10.
int32_t Mirror(int32_t i, int32_t n)
{
    if (i < 0)
        i = -i;
    if (i > n - 1)
        i = 2 * (n - 1) - i;
    return i;
}

// The low and high values beyond their ends, as the mirrored line gives them.
int32_t LowAt(const int32_t* low, int32_t k, int32_t half)
{
    // Low value k stands for sample 2k, so mirroring about sample 0 negates k, and mirroring about
    // the last sample, 2 * half - 1, gives 2 * half - 1 - k.
    if (k < 0)
        k = -k;
    if (k > half - 1)
        k = 2 * half - 1 - k;
    return low[k];
}

int32_t HighAt(const int32_t* high, int32_t k, int32_t half)
{
    // High value k stands for sample 2k + 1, which shifts both reflections: -1 becomes 0, and half
    // becomes half - 2.
    if (k < 0)
        k = -1 - k;
    if (k > half - 1)
        k = 2 * (half - 1) - k;
    return high[k];
}

// T(v): halving that rounds the way the short inverse needs.
int32_t Halve(int32_t v)
{
    // Division truncates towards zero, so 5 gives 3, -5 gives -3 and -4 also gives -3. A plain
    // shift would round differently and change decoded pixels.
    return v >= 0 ? (v + 1) / 2 : (v - 2) / 2;
}

} // namespace

// The temporary plane is borrowed, not owned, and must outlive this object. Forward and Inverse
// write to it despite being const, so two transforms sharing it must not run at once.
RippleWavelet::RippleWavelet(int32_t width, int32_t height, int16_t* temporary)
    : width(width)
    , height(height)
    , temporary(temporary)
{
}

void RippleWavelet::ForwardLine(const int32_t* x, int32_t n, bool longFilter, int32_t* low, int32_t* high)
{
    const int32_t half = n / 2;
    if (!longFilter) {
        for (int32_t k = 0; k < half; ++k) {
            // For the pair 5, 2 this gives low 3 and high 3; the inverse then halves 9 and 3 into
            // 5 and 2.
            low[k] = (x[2 * k] + x[2 * k + 1]) / 2;
            high[k] = x[2 * k] - x[2 * k + 1];
        }
        return;
    }
    auto at = [&](int32_t i) { return int64_t(x[Mirror(i, n)]); };
    for (int32_t k = 0; k < half; ++k) {
        const int32_t e = 2 * k;
        // The low weights add up to 92681, about 65536 times the square root of 2, and the high
        // weights to 0. A flat line of 100 thus becomes low 141 and high 0, and the inverse brings
        // it back to 100.
        low[k] = Round(55883 * at(e) + 24733 * (at(e - 1) + at(e + 1)) - 7250 * (at(e - 2) + at(e + 2))
            - 1563 * (at(e - 3) + at(e + 3)) + 2479 * (at(e - 4) + at(e + 4)));
        high[k] = Round(27400 * (at(e) + at(e + 2)) + 2667 * (at(e - 1) + at(e + 3)) - 4230 * (at(e - 2) + at(e + 4))
            - 51674 * at(e + 1));
    }
}

void RippleWavelet::InverseLine(const int32_t* low, const int32_t* high, int32_t n, bool longFilter, int32_t* x)
{
    const int32_t half = n / 2;
    if (!longFilter) {
        for (int32_t k = 0; k < half; ++k) {
            x[2 * k] = Halve(2 * low[k] + high[k]);
            x[2 * k + 1] = Halve(2 * low[k] - high[k]);
        }
        return;
    }
    auto l = [&](int32_t k) { return int64_t(LowAt(low, k, half)); };
    auto h = [&](int32_t k) { return int64_t(HighAt(high, k, half)); };
    for (int32_t k = 0; k < half; ++k) {
        x[2 * k] = Round(
            51674 * l(k) - 2667 * (l(k - 1) + l(k + 1)) + 24733 * (h(k - 1) + h(k)) - 1563 * (h(k - 2) + h(k + 1)));
        // The high value enters with a minus sign because the forward filter weights the odd
        // sample by -51674.
        x[2 * k + 1] = Round(27400 * (l(k) + l(k + 1)) - 4230 * (l(k - 1) + l(k + 2)) - 55882 * h(k)
            + 7250 * (h(k - 1) + h(k + 1)) - 2479 * (h(k - 2) + h(k + 2)));
    }
}

void RippleWavelet::Forward(int16_t* plane) const
{
    for (int32_t level = 1; level <= 4; ++level)
        ForwardLevel(plane, level);
}

void RippleWavelet::Inverse(int16_t* plane, const uint8_t* rowFlags) const
{
    // The flags count plane rows, and only level 1 has its rows one plane row apart, so coarser
    // levels must not use them.
    for (int32_t level = 4; level >= 1; --level)
        InverseLevel(plane, level, level == 1 ? rowFlags : nullptr);
}

// Level k works on w x h values whose rows lie 2^(k-1) plane rows apart.
void RippleWavelet::ForwardLevel(int16_t* plane, int32_t level) const
{
    const int32_t w = width >> (level - 1), h = height >> (level - 1);
    const size_t step = size_t(width) << (level - 1);
    const int32_t longest = std::max(w, h);
    const size_t length = static_cast<size_t>(longest);
    // Sized for the longer side, so the same buffers serve both columns and rows.
    std::vector<int32_t> line(length), low(length / 2), high(length / 2);
    for (int32_t c = 0; c < w; ++c) {
        for (int32_t j = 0; j < h; ++j)
            line[size_t(j)] = plane[size_t(j) * step + size_t(c)];
        ForwardLine(line.data(), h, h >= 10, low.data(), high.data());
        for (int32_t j = 0; j < h / 2; ++j) {
            // Low rows go to even positions, which is why the next level doubles its row step and
            // finds them without any move.
            temporary[size_t(2 * j) * step + size_t(c)] = int16_t(low[size_t(j)]);
            temporary[size_t(2 * j + 1) * step + size_t(c)] = int16_t(high[size_t(j)]);
        }
    }
    for (int32_t r = 0; r < h; ++r) {
        const int16_t* row = temporary + size_t(r) * step;
        for (int32_t c = 0; c < w; ++c)
            line[size_t(c)] = row[c];
        ForwardLine(line.data(), w, w >= 12, low.data(), high.data());
        int16_t* out = plane + size_t(r) * step;
        for (int32_t j = 0; j < w / 2; ++j) {
            out[j] = int16_t(low[size_t(j)]);
            out[w / 2 + j] = int16_t(high[size_t(j)]);
        }
    }
}

void RippleWavelet::InverseLevel(int16_t* plane, int32_t level, const uint8_t* rowFlags) const
{
    const int32_t w = width >> (level - 1), h = height >> (level - 1);
    const size_t step = size_t(width) << (level - 1);
    const int32_t longest = std::max(w, h);
    const size_t length = static_cast<size_t>(longest);
    std::vector<int32_t> line(length), low(length / 2), high(length / 2);
    for (int32_t r = 0; r < h; ++r) {
        const int16_t* in = plane + size_t(r) * step;
        // With a cleared flag the right half is never read, so whatever the plane holds there has
        // no effect.
        const bool rightHalf = rowFlags == nullptr || rowFlags[r] != 0;
        for (int32_t j = 0; j < w / 2; ++j) {
            low[size_t(j)] = in[j];
            high[size_t(j)] = rightHalf ? in[w / 2 + j] : 0;
        }
        InverseLine(low.data(), high.data(), w, w >= 12, line.data());
        int16_t* out = temporary + size_t(r) * step;
        for (int32_t c = 0; c < w; ++c)
            out[c] = int16_t(line[size_t(c)]);
    }
    for (int32_t c = 0; c < w; ++c) {
        for (int32_t j = 0; j < h / 2; ++j) {
            low[size_t(j)] = temporary[size_t(2 * j) * step + size_t(c)];
            high[size_t(j)] = temporary[size_t(2 * j + 1) * step + size_t(c)];
        }
        InverseLine(low.data(), high.data(), h, h >= 10, line.data());
        for (int32_t j = 0; j < h; ++j)
            plane[size_t(j) * step + size_t(c)] = int16_t(line[size_t(j)]);
    }
}

} // namespace sinew

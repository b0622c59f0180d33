// The RippleDecode fuzzer's input: a 3-byte prefix giving the image's flags,
// width and height (1 to 96 each, small enough to keep every run quick),
// then the compressed image.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct RippleFuzzImage
{
    uint32_t flags;
    int32_t width;
    int32_t height;
};

constexpr size_t kRippleFuzzPrefix = 3;
constexpr int32_t kRippleFuzzLargestSide = 96;

inline RippleFuzzImage ReadRippleFuzzImage(const uint8_t* data)
{
    return { uint32_t(data[0] & 7), 1 + data[1] % kRippleFuzzLargestSide, 1 + data[2] % kRippleFuzzLargestSide };
}

inline std::vector<uint8_t> PackRippleFuzzInput(const RippleFuzzImage& image, const std::vector<uint8_t>& compressed)
{
    std::vector<uint8_t> input = { uint8_t(image.flags), uint8_t(image.width - 1), uint8_t(image.height - 1) };
    input.insert(input.end(), compressed.begin(), compressed.end());
    return input;
}

#include "ModelFile/Runtime/SkinningKernel.h"

#include <immintrin.h>

#include <cstring>

namespace sinew {

namespace {

constexpr float kIdentity[16] = { 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1 };

// Three floats straight from a register into the vertex bytes, as an
// eight-byte and a four-byte store: a copy through the stack would stall on
// store forwarding every vertex.
__attribute__((target("avx2,fma"))) void Store3(uint8_t* to, __m128 value)
{
    _mm_storel_pi(reinterpret_cast<__m64*>(to), value);
    const int32_t z = _mm_extract_ps(value, 2);
    std::memcpy(to + 2 * sizeof(float), &z, sizeof z);
}

// Vertex data of a damaged file may lie at any byte: the component is copied
// out (the compiler still makes one broadcast load of it).
__attribute__((target("avx2,fma"))) __m128 Broadcast(const uint8_t* from, int32_t component)
{
    float value;
    std::memcpy(&value, from + sizeof(float) * size_t(component), sizeof value);
    return _mm_set1_ps(value);
}

// Rows 0-1 and rows 2-3 of the weighted sum of the vertex's four matrices.
struct BlendedRows
{
    __m256 Upper, Lower;
};

inline __attribute__((target("avx2,fma"), always_inline)) BlendedRows Blend(
    const float* const* bones, int32_t packedWeights, uint32_t packedIndices)
{
    // The four indices come in one load and are taken apart in registers:
    // loads, not arithmetic, are what this loop waits on.
    const float* m0 = bones[packedIndices & 0xff];
    const float* m1 = bones[(packedIndices >> 8) & 0xff];
    const float* m2 = bones[(packedIndices >> 16) & 0xff];
    const float* m3 = bones[packedIndices >> 24];
    // The four byte weights widened and scaled in one register, then each
    // spread over a whole one: fewer steps than four conversions apart.
    const __m256 all = _mm256_castps128_ps256(
        _mm_mul_ps(_mm_cvtepi32_ps(_mm_cvtepu8_epi32(_mm_cvtsi32_si128(packedWeights))), _mm_set1_ps(1.0f / 255.0f)));
    const __m256 w0 = _mm256_permutevar8x32_ps(all, _mm256_set1_epi32(0));
    const __m256 w1 = _mm256_permutevar8x32_ps(all, _mm256_set1_epi32(1));
    const __m256 w2 = _mm256_permutevar8x32_ps(all, _mm256_set1_epi32(2));
    const __m256 w3 = _mm256_permutevar8x32_ps(all, _mm256_set1_epi32(3));
    __m256 upper = _mm256_mul_ps(w0, _mm256_loadu_ps(m0));
    __m256 lower = _mm256_mul_ps(w0, _mm256_loadu_ps(m0 + 8));
    upper = _mm256_fmadd_ps(w1, _mm256_loadu_ps(m1), upper);
    lower = _mm256_fmadd_ps(w1, _mm256_loadu_ps(m1 + 8), lower);
    upper = _mm256_fmadd_ps(w2, _mm256_loadu_ps(m2), upper);
    lower = _mm256_fmadd_ps(w2, _mm256_loadu_ps(m2 + 8), lower);
    upper = _mm256_fmadd_ps(w3, _mm256_loadu_ps(m3), upper);
    lower = _mm256_fmadd_ps(w3, _mm256_loadu_ps(m3 + 8), lower);
    return { upper, lower };
}

// The vertex loop with or without normals: deciding once keeps the test and
// the normal's offsets out of the registers the loop needs.
template <bool kNormals>
__attribute__((target("avx2,fma"))) void SkinVertices(
    const FourWeightLayout& layout, const float* const* bones, int32_t count, const uint8_t* source, uint8_t* destination)
{
    // Run by the end address, not a count: a register fewer, and the loop
    // keeps every pointer it needs out of the stack.
    const uint8_t* const end = source + intptr_t(count) * layout.SourceStride;
    for (; source != end; source += layout.SourceStride, destination += layout.DestinationStride) {
        int32_t packedWeights;
        std::memcpy(&packedWeights, source + layout.SourceWeights, sizeof packedWeights);
        uint32_t packedIndices;
        std::memcpy(&packedIndices, source + layout.SourceIndices, sizeof packedIndices);
        const BlendedRows rows = packedWeights != 0
            ? Blend(bones, packedWeights, packedIndices)
            : BlendedRows { _mm256_loadu_ps(kIdentity), _mm256_loadu_ps(kIdentity + 8) };
        const __m128 row0 = _mm256_castps256_ps128(rows.Upper);
        const __m128 row1 = _mm256_extractf128_ps(rows.Upper, 1);
        const __m128 row2 = _mm256_castps256_ps128(rows.Lower);
        const __m128 row3 = _mm256_extractf128_ps(rows.Lower, 1);
        const uint8_t* position = source + layout.SourcePosition;
        __m128 moved = _mm_fmadd_ps(Broadcast(position, 2), row2, row3);
        moved = _mm_fmadd_ps(Broadcast(position, 1), row1, moved);
        moved = _mm_fmadd_ps(Broadcast(position, 0), row0, moved);
        Store3(destination + layout.DestinationPosition, moved);
        if constexpr (kNormals) {
            const uint8_t* normal = source + layout.SourceNormal;
            __m128 turned = _mm_mul_ps(Broadcast(normal, 2), row2);
            turned = _mm_fmadd_ps(Broadcast(normal, 1), row1, turned);
            turned = _mm_fmadd_ps(Broadcast(normal, 0), row0, turned);
            Store3(destination + layout.DestinationNormal, turned);
        }
    }
}

} // namespace

bool FourWeightKernelAvailable()
{
    static const bool available = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
    return available;
}

__attribute__((target("avx2,fma"))) void SkinFourByteWeights(const FourWeightLayout& shared, const float* const* bones,
    int32_t count, const uint8_t* source, uint8_t* destination)
{
    // A copy in registers: the vertex stores could alias the caller's.
    const FourWeightLayout layout = shared;
    if (layout.SourceNormal >= 0)
        SkinVertices<true>(layout, bones, count, source, destination);
    else
        SkinVertices<false>(layout, bones, count, source, destination);
}

} // namespace sinew

#include "ModelFile/Runtime/SkinningKernel.h"

#include <immintrin.h>

#include <cstring>

namespace sinew {

namespace {

constexpr float kIdentity[16] = { 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1 };

// Three floats straight from a register into the vertex bytes, as an
// eight-byte and a four-byte store: a copy through the stack would stall on
// store forwarding every vertex. Where the layout lets the fourth float be
// written too, one store of four.
template <bool kWide>
inline __attribute__((target("avx2,fma"), always_inline)) void Store3(uint8_t* to, __m128 value)
{
    if constexpr (kWide) {
        _mm_storeu_ps(reinterpret_cast<float*>(to), value);
    } else {
        _mm_storel_pi(reinterpret_cast<__m64*>(to), value);
        const int32_t z = _mm_extract_ps(value, 2);
        std::memcpy(to + 2 * sizeof(float), &z, sizeof z);
    }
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

// The vertex's four byte weights, 0-1, in both halves of a register: the
// word is loaded straight into every lane and its bytes picked apart within
// each half. This loop is bound by the vector units and the loads; shuffles
// within a half run on two units where the cross-half ones ran on one, and
// they need no index registers, which the loop was short of.
inline __attribute__((target("avx2,fma"), always_inline)) __m256 Weights(const uint8_t* weights)
{
    const __m256i bytes = _mm256_shuffle_epi8(_mm256_broadcastd_epi32(_mm_loadu_si32(weights)),
        _mm256_setr_epi8(0, -1, -1, -1, 1, -1, -1, -1, 2, -1, -1, -1, 3, -1, -1, -1, 0, -1, -1, -1, 1, -1, -1, -1, 2, -1,
            -1, -1, 3, -1, -1, -1));
    return _mm256_mul_ps(_mm256_cvtepi32_ps(bytes), _mm256_set1_ps(1.0f / 255.0f));
}

// The weighted sum of one more bone's rows.
template <int kSlot>
inline __attribute__((target("avx2,fma"), always_inline)) void AddBone(
    const float* matrix, __m256 weights, BlendedRows& rows)
{
    const __m256 weight = _mm256_permute_ps(weights, kSlot * 0x55);
    if constexpr (kSlot == 0) {
        rows.Upper = _mm256_mul_ps(weight, _mm256_loadu_ps(matrix));
        rows.Lower = _mm256_mul_ps(weight, _mm256_loadu_ps(matrix + 8));
    } else {
        rows.Upper = _mm256_fmadd_ps(weight, _mm256_loadu_ps(matrix), rows.Upper);
        rows.Lower = _mm256_fmadd_ps(weight, _mm256_loadu_ps(matrix + 8), rows.Lower);
    }
}

inline __attribute__((target("avx2,fma"), always_inline)) BlendedRows Blend(
    const float* const* bones, const uint8_t* weights, const uint8_t* indices)
{
    // Each index byte loaded on its own goes straight into the address of its
    // matrix pointer: no arithmetic to take one word apart.
    const __m256 all = Weights(weights);
    BlendedRows rows;
    AddBone<0>(bones[indices[0]], all, rows);
    AddBone<1>(bones[indices[1]], all, rows);
    AddBone<2>(bones[indices[2]], all, rows);
    AddBone<3>(bones[indices[3]], all, rows);
    return rows;
}

// The vertex's blended rows; all weights 0 keep the rest values. The test
// reads the weights as two halves: read as one word, the compiler would share
// that load with the weights' and move the word into a vector register by
// two extra steps on the busiest unit.
inline __attribute__((target("avx2,fma"), always_inline)) BlendedRows BlendVertex(
    const FourWeightLayout& layout, const float* const* bones, const uint8_t* source)
{
    const uint8_t* weights = source + layout.SourceWeights;
    uint16_t low, high;
    std::memcpy(&low, weights, sizeof low);
    std::memcpy(&high, weights + sizeof low, sizeof high);
    return (low | high) != 0 ? Blend(bones, weights, source + layout.SourceIndices)
                              : BlendedRows { _mm256_loadu_ps(kIdentity), _mm256_loadu_ps(kIdentity + 8) };
}

// One vertex moved by its blended rows, with or without its normal.
template <bool kNormals, bool kWidePosition, bool kWideNormal>
inline __attribute__((target("avx2,fma"), always_inline)) void Deform(
    const FourWeightLayout& layout, const BlendedRows& rows, const uint8_t* source, uint8_t* destination)
{
    const __m128 row0 = _mm256_castps256_ps128(rows.Upper);
    const __m128 row1 = _mm256_extractf128_ps(rows.Upper, 1);
    const __m128 row2 = _mm256_castps256_ps128(rows.Lower);
    const __m128 row3 = _mm256_extractf128_ps(rows.Lower, 1);
    const uint8_t* position = source + layout.SourcePosition;
    __m128 moved = _mm_fmadd_ps(Broadcast(position, 2), row2, row3);
    moved = _mm_fmadd_ps(Broadcast(position, 1), row1, moved);
    moved = _mm_fmadd_ps(Broadcast(position, 0), row0, moved);
    Store3<kWidePosition>(destination + layout.DestinationPosition, moved);
    if constexpr (kNormals) {
        const uint8_t* normal = source + layout.SourceNormal;
        __m128 turned = _mm_mul_ps(Broadcast(normal, 2), row2);
        turned = _mm_fmadd_ps(Broadcast(normal, 1), row1, turned);
        turned = _mm_fmadd_ps(Broadcast(normal, 0), row0, turned);
        Store3<kWideNormal>(destination + layout.DestinationNormal, turned);
    }
}

// The carried member, copied after the stores that may reach into it.
inline void Carry(const FourWeightLayout& layout, const uint8_t* source, uint8_t* destination)
{
    uint64_t value;
    std::memcpy(&value, source + layout.SourceCarried, sizeof value);
    std::memcpy(destination + layout.DestinationCarried, &value, sizeof value);
}

template <bool kNormals, bool kWidePosition, bool kWideNormal, bool kCarry>
__attribute__((target("avx2,fma"))) void SkinVertices(
    const FourWeightLayout& layout, const float* const* bones, int32_t count, const uint8_t* source, uint8_t* destination)
{
    // Run by the end address, not a count: a register fewer, and the loop
    // keeps every pointer it needs out of the stack.
    const uint8_t* const end = source + intptr_t(count) * layout.SourceStride;
    // The vertex four ahead is asked for now: the blend's chain starts with
    // loads of the weights and indices, and a wait for their line stalls all
    // of it (measured: a few per cent faster; eight ahead gained the same,
    // sixteen and asking for the destination's lines too were slower). The
    // address is plain arithmetic: past the end it points at nothing, and a
    // prefetch never faults.
    const uintptr_t ahead = 4 * uintptr_t(layout.SourceStride);
    for (; source != end; source += layout.SourceStride, destination += layout.DestinationStride) {
        _mm_prefetch(reinterpret_cast<const char*>(reinterpret_cast<uintptr_t>(source) + ahead), _MM_HINT_T0);
        Deform<kNormals, kWidePosition, kWideNormal>(layout, BlendVertex(layout, bones, source), source, destination);
        if constexpr (kCarry)
            Carry(layout, source, destination);
    }
}

// The stores and the copy are chosen once per call, each choice a loop of
// its own: a test per vertex would cost what the choice saves.
template <bool kNormals, bool kWidePosition, bool kWideNormal>
__attribute__((target("avx2,fma"))) void SkinVerticesCarrying(
    const FourWeightLayout& layout, const float* const* bones, int32_t count, const uint8_t* source, uint8_t* destination)
{
    if (layout.SourceCarried >= 0)
        SkinVertices<kNormals, kWidePosition, kWideNormal, true>(layout, bones, count, source, destination);
    else
        SkinVertices<kNormals, kWidePosition, kWideNormal, false>(layout, bones, count, source, destination);
}

template <bool kNormals, bool kWidePosition>
__attribute__((target("avx2,fma"))) void SkinVerticesStoring(
    const FourWeightLayout& layout, const float* const* bones, int32_t count, const uint8_t* source, uint8_t* destination)
{
    if (kNormals && layout.WideNormal)
        SkinVerticesCarrying<kNormals, kWidePosition, kNormals>(layout, bones, count, source, destination);
    else
        SkinVerticesCarrying<kNormals, kWidePosition, false>(layout, bones, count, source, destination);
}

template <bool kNormals>
__attribute__((target("avx2,fma"))) void SkinVerticesWith(
    const FourWeightLayout& layout, const float* const* bones, int32_t count, const uint8_t* source, uint8_t* destination)
{
    if (layout.WidePosition)
        SkinVerticesStoring<kNormals, true>(layout, bones, count, source, destination);
    else
        SkinVerticesStoring<kNormals, false>(layout, bones, count, source, destination);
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
        SkinVerticesWith<true>(layout, bones, count, source, destination);
    else
        SkinVerticesWith<false>(layout, bones, count, source, destination);
}

} // namespace sinew

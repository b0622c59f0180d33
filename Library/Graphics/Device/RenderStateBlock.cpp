/*
 * Stores render states in a growable array that is searched linearly by id and stage. Set looks
 * for an existing entry before it appends, and comparison relies on the uniqueness this gives.
 * Arrays come from a shared static pool or, when that is full, from the general heap, and are
 * returned to whichever one supplied them.
 */
#include "Library/Graphics/Device/RenderStateBlock.h"

#include "Library/Core/Base/Heap.h"
#include "Library/Core/Math/Color.h"

#include <algorithm>
#include <memory>
#include <new>

namespace {

constexpr int PoolBytes = 65536;
constexpr int FirstCapacity = 8;

// Entries carry a pointer, so the pool hands out pointer-aligned blocks.
// The pool is never destroyed, so that blocks inside objects torn down at
// program exit can still give their entries back.
Heap& Pool()
{
    alignas(alignof(RenderState)) static unsigned char memory[PoolBytes];
    alignas(Heap) static unsigned char heap[sizeof(Heap)];
    // Built on the first call, so blocks filled during static initialisation find the pool ready.
    static Heap* pool = new (heap) Heap(memory, PoolBytes, int(alignof(RenderState)), "RenderStatePool", 0);
    return *pool;
}

RenderState* Allocate(int capacity)
{
    const int bytes = capacity * int(sizeof(RenderState));
    void* block = Pool().Alloc(bytes);
    if (block == nullptr) {
        block = ::operator new(size_t(bytes));
    }
    return static_cast<RenderState*>(block);
}

void Deallocate(RenderState* entries)
{
    if (entries == nullptr) {
        return;
    }
    // Ownership is decided by asking the pool, since the block does not record where its array
    // came from.
    if (Pool().Owns(entries)) {
        Pool().Free(entries);
    } else {
        ::operator delete(entries);
    }
}

} // namespace

RenderStateBlock::RenderStateBlock(const RenderStateBlock& other)
{
    *this = other;
}

RenderStateBlock& RenderStateBlock::operator=(const RenderStateBlock& other)
{
    if (this == &other) {
        return *this;
    }
    // An array that is large enough is reused, so capacity never shrinks on assignment.
    if (capacity < other.count) {
        Deallocate(entries);
        capacity = other.count;
        entries = Allocate(capacity);
    }
    std::uninitialized_copy_n(other.entries, other.count, entries);
    count = other.count;
    return *this;
}

RenderStateBlock::~RenderStateBlock()
{
    Deallocate(entries);
}

void RenderStateBlock::Set(const RenderState& state)
{
    if (const int at = Find(state.id, state.stage); at >= 0) {
        entries[at] = state;
        return;
    }
    if (count == capacity) {
        Grow();
    }
    entries[count++] = state;
}

void RenderStateBlock::Grow()
{
    // Capacity runs 0, 8, 16, 32; a copied block holding 5 entries grows to 10.
    const int newCapacity = std::max(FirstCapacity, capacity * 2);
    RenderState* grown = Allocate(newCapacity);
    std::uninitialized_copy_n(entries, count, grown);
    Deallocate(entries);
    entries = grown;
    capacity = newCapacity;
}

void RenderStateBlock::SetStates(const RenderStateBlock& other)
{
    // If other is this same block, each entry is found and replaced by itself, so Grow never runs
    // and the span stays valid.
    for (const RenderState& state : other.GetStates()) {
        Set(state);
    }
}

int RenderStateBlock::Find(int id, int stage) const
{
    for (int i = 0; i < count; ++i) {
        if (entries[i].id == id && entries[i].stage == stage) {
            return i;
        }
    }
    return -1;
}

const RenderState* RenderStateBlock::GetState(int id, int stage) const
{
    const int at = Find(id, stage);
    // The pointer leads into the array and goes stale once the block grows.
    return at >= 0 ? &entries[at] : nullptr;
}

uint32_t RenderStateBlock::GetValue(int id, int stage) const
{
    const RenderState* state = GetState(id, stage);
    return state != nullptr ? state->value : 0;
}

bool RenderStateBlock::operator==(const RenderStateBlock& other) const
{
    if (count != other.count) {
        return false;
    }
    // Pairs are unique and the counts match, so checking one direction is enough. Texture pointers
    // are compared too.
    return std::all_of(entries, entries + count, [&other](const RenderState& state) {
        const RenderState* found = other.GetState(state.id, state.stage);
        return found != nullptr && *found == state;
    });
}

void RenderStateBlock::SetOutdoorSceneStates()
{
    using namespace RenderStateId;
    Set(DepthTest, 1);
    Set(Culling, RenderValue::CullCounterClockwise);
    Set(Lighting, RenderValue::Off);
    Set(AlphaBlend, RenderValue::Off);
    // These are BlendSourceAlpha and BlendInverseSourceAlpha, in place for when blending is
    // switched on later.
    Set(SourceBlend, 6);
    Set(DestinationBlend, 7);
    for (int stage = 0; stage < 2; ++stage) {
        Set(MagFilter, 1, stage);
        Set(MinFilter, 1, stage);
        Set(MipFilter, 1, stage);
    }
    SetColor(ClearColor, Color::White);
}

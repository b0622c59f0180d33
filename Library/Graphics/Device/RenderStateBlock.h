// An ordered list of render states, as materials, techniques, sprites and
// states hand them to the renderer.
//
// Each (id, stage) pair appears at most once: Set replaces the value of an
// entry in place, so the list keeps the order in which states were first
// set. Entries live in the shared "RenderStatePool" heap (64 KiB) so that the
// many small blocks of the program do not fragment the main heap; should the
// pool ever run out, blocks grow on the general heap instead.
#pragma once

#include "Library/Graphics/Device/RenderState.h"

#include <span>

class Color;

class RenderStateBlock
{
public:
    RenderStateBlock() = default;
    RenderStateBlock(const RenderStateBlock& other);
    RenderStateBlock& operator=(const RenderStateBlock& other);
    ~RenderStateBlock();

    void Set(const RenderState& state);
    void Set(int id, uint32_t value, int stage = -1) { Set(RenderState(id, value, stage)); }
    void SetColor(int id, const Color& color, int stage = -1) { Set(RenderState(id, color, stage)); }
    // Every entry of other, in other's order, as Set puts it here.
    void SetStates(const RenderStateBlock& other);
    void Clear() { count = 0; }
    // The block the outdoor states (the intro's flight, riding out) apply
    // before their scene: depth test, counter-clockwise culling, no fixed
    // lighting or blending, alpha blend factors, linear filtering on the
    // first two stages and a white clear colour, set in this order.
    void SetOutdoorSceneStates();

    // The place of the entry of this id and stage, or -1.
    int Find(int id, int stage = -1) const;
    // The entry of this id and stage, or null.
    const RenderState* GetState(int id, int stage = -1) const;
    // Its value, 0 when the block has no such entry.
    uint32_t GetValue(int id, int stage = -1) const;
    // The same number of entries, each found in the other with the same
    // value; the order does not matter.
    bool operator==(const RenderStateBlock& other) const;

    int GetCount() const { return count; }
    const RenderState& operator[](int index) const { return entries[index]; }
    std::span<const RenderState> GetStates() const { return { entries, size_t(count) }; }

private:
    void Grow();

    RenderState* entries = nullptr;
    int count = 0;
    int capacity = 0;
};

// The picture of a menu's still layers. When the first groups of a frame's
// sprite batch are the frame before's over again (the same vertices, the
// same materials with the same states and texture pixels, the same device
// states and matrices) and the back buffer holds only the frame's clear,
// those groups are drawn once into a render target of the back buffer's
// size and format, over the same clear, and from then on that
// picture is copied onto the back buffer in their place. The pixels are the
// ones drawing the groups gives, byte for byte: the same draws on the same
// kind of surface, then a plain copy.
//
// Groups whose result could differ between the two surfaces or between
// frames without their material showing it never go into the picture:
// render-target textures, lighting, fog, depth, texture transforms and
// blending by the destination's alpha. Main thread only.
#pragma once

#include "Library/Graphics/Sprites/QuadGeometry.h"

#include <cstdint>
#include <vector>

class Material;
class Mesh;
class RenderStateBlock;
struct PrimitiveGroup;
struct DeviceTexture;

class SpriteBackdrop
{
public:
    SpriteBackdrop() = default;
    ~SpriteBackdrop();
    SpriteBackdrop(const SpriteBackdrop&) = delete;
    SpriteBackdrop& operator=(const SpriteBackdrop&) = delete;

    // The groups of this frame, read while their vertices and indices are
    // still at hand.
    void Note(Mesh& batch, int count, const QuadVertex* vertices, const uint16_t* indices);
    // Draws groups 0 to count - 1 with the batch's buffers bound and the
    // sprite states set, the leading ones from the picture when it holds them.
    void Draw(Mesh& batch, int count);
    // Forgets the picture and the frames seen (the device is going away).
    void Release();
    // How many groups the last Draw put on the back buffer by the picture.
    int GetPicturedGroups() const { return shownFromPicture; }

private:
    using Key = std::vector<uint8_t>;

    static void AddGeometry(Key& key, const PrimitiveGroup& group, const QuadVertex* vertices, const uint16_t* indices);
    static bool AddMaterial(Key& key, const Material& material);
    static bool IsStill(const RenderStateBlock& states);
    static void AddStates(Key& key, const RenderStateBlock& states);
    static Key ContextKey();
    bool CanUseBackBuffer() const;
    int StillPrefixWithPrevious() const;
    bool PictureHoldsThisFrame() const;
    bool MakePicture();
    void DrawIntoPicture(Mesh& batch, int pictured);

    std::vector<Key> groups;
    std::vector<bool> still;
    Key context;
    std::vector<Key> previous;
    Key previousContext;
    std::vector<Key> pictured;
    Key picturedContext;
    uint32_t picturedClear = 0;
    int picturedResets = -1;
    DeviceTexture* picture = nullptr;
    int shownFromPicture = 0;
};

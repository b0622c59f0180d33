/*
 * Saves redrawing the leading groups of a sprite batch that stay the same from frame to frame.
 * Note turns each group into a byte key while the buffers can still be read, and Draw then adds a
 * key of the device's context. Leading groups equal to those of the batch before are drawn into a
 * picture, which is copied to the back buffer and reused while its keys match. The remaining
 * groups are drawn normally on top. Note must come before Draw for each batch, since Draw uses up
 * the keys.
 */
#include "Library/Graphics/Sprites/SpriteBackdrop.h"

#include "Library/Core/Math/Color.h"
#include "Library/Core/Math/IntRect.h"
#include "Library/Core/Math/Matrix4.h"
#include "Library/Graphics/Device/DeviceTexture.h"
#include "Library/Graphics/Device/GraphicsManager.h"
#include "Library/Graphics/Device/RenderDevice.h"
#include "Library/Graphics/Device/RenderStateBlock.h"
#include "Library/Graphics/Device/RenderTarget.h"
#include "Library/Graphics/Device/Texture.h"
#include "Library/Graphics/Meshes/Material.h"
#include "Library/Graphics/Meshes/Mesh.h"

#include <algorithm>

namespace {

// States with ids below this are read once for the device; those from StageTexture to
// LastStageState are read for each stage.
constexpr int DeviceWideStates = 27;
constexpr int LastStageState = 42;
constexpr int Stages = 8;

// Keys are compared byte for byte, so T must be plain data whose bytes settle its value. A pointer
// goes in as an address, not as what it points to.
template <class T> void Append(std::vector<uint8_t>& key, const T& value)
{
    const auto* bytes = reinterpret_cast<const uint8_t*>(&value);
    key.insert(key.end(), bytes, bytes + sizeof(T));
}

bool IsRenderTarget(const Texture* texture)
{
    const DeviceTexture* device = texture != nullptr ? texture->GetDeviceTexture() : nullptr;
    return device != nullptr && device->texture && device->texture->IsRenderTarget();
}

// The address alone would not show new pixels or a replaced device texture, so these go in too. A
// null texture adds just its null pointer.
void AddTexture(std::vector<uint8_t>& key, const Texture* texture)
{
    Append(key, texture);
    if (texture != nullptr) {
        Append(key, texture->GetDeviceTexture());
        Append(key, texture->GetContentStamp());
        Append(key, texture->HasAlpha());
    }
}

void AddState(std::vector<uint8_t>& key, const RenderState& state)
{
    Append(key, state.id);
    Append(key, state.stage);
    Append(key, state.value);
    AddTexture(key, state.texture);
}

bool TransformsTextures(uint32_t value)
{
    return value == 1 || value == 2;
}

bool ReadsDestinationAlpha(uint32_t factor)
{
    return factor == RenderValue::BlendDestinationAlpha || factor == RenderValue::BlendInverseDestinationAlpha;
}

} // namespace

SpriteBackdrop::~SpriteBackdrop()
{
    Release();
}

// Afterwards there is nothing to compare with, so the next batch is drawn directly and a picture
// can come with the second equal one at the earliest. Without a device the pointer is only
// dropped.
void SpriteBackdrop::Release()
{
    if (picture != nullptr) {
        if (RenderDevice* device = GraphicsManager::Instance()->GetDevice())
            device->FreeTexture(picture);
        picture = nullptr;
    }
    groups.clear();
    previous.clear();
    pictured.clear();
    context.clear();
    previousContext.clear();
    picturedContext.clear();
}

// Builds one key per group and notes whether the group may be pictured. The count is held between
// 0 and the number of groups in the mesh, and a group without a material counts as still.
void SpriteBackdrop::Note(Mesh& batch, int count, const QuadVertex* vertices, const uint16_t* indices)
{
    count = std::max(std::min(count, batch.GetGroupCount()), 0);
    groups.assign(size_t(count), Key());
    still.assign(size_t(count), true);
    for (int i = 0; i < count; ++i) {
        const PrimitiveGroup& group = batch.GetGroup(i);
        AddGeometry(groups[size_t(i)], group, vertices, indices);
        // Only the presence of a material is recorded, not its address: two materials with equal
        // textures and states give equal keys.
        Append(groups[size_t(i)], group.material != nullptr);
        if (group.material != nullptr)
            still[size_t(i)] = AddMaterial(groups[size_t(i)], *group.material);
    }
}

// The group's range with the vertices and indices it draws.
void SpriteBackdrop::AddGeometry(
    Key& key, const PrimitiveGroup& group, const QuadVertex* vertices, const uint16_t* indices)
{
    const DrawRange& range = group.drawRange;
    Append(key, group.enabled);
    Append(key, group.primitiveCount);
    Append(key, range);
    // The vertices are copied by content, because the buffer is filled anew for each batch. A
    // group with base vertex 8, lowest index 0 and 4 vertices contributes vertices 8 to 11.
    const auto* vertexBytes = reinterpret_cast<const uint8_t*>(vertices + range.baseVertex + range.minIndex);
    key.insert(key.end(), vertexBytes, vertexBytes + size_t(range.vertexCount) * sizeof(QuadVertex));
    const auto* indexBytes = reinterpret_cast<const uint8_t*>(indices + range.startIndex);
    const int indexCount = std::max(RenderDevice::IndexCount(int(range.type), range.primitiveCount), 0);
    key.insert(key.end(), indexBytes, indexBytes + size_t(indexCount) * sizeof(uint16_t));
}

// The material's textures and states; answers whether it may go into the
// picture.
bool SpriteBackdrop::AddMaterial(Key& key, const Material& material)
{
    // The loop below goes on after a refusal, so the key is complete whatever the answer.
    bool stillMaterial = IsStill(material.GetStates()) && IsStill(material.GetPostStates());
    for (int stage = 0; stage < material.GetTextureCount(); ++stage) {
        AddTexture(key, material.GetTexture(stage));
        stillMaterial = stillMaterial && !IsRenderTarget(material.GetTexture(stage));
    }
    AddStates(key, material.GetStates());
    AddStates(key, material.GetPostStates());
    return stillMaterial;
}

void SpriteBackdrop::AddStates(Key& key, const RenderStateBlock& states)
{
    Append(key, states.GetCount());
    for (const RenderState& state : states.GetStates())
        AddState(key, state);
}

// Whether a material's states draw alike on the back buffer and on the
// picture, and alike from frame to frame as long as they stay the same.
bool SpriteBackdrop::IsStill(const RenderStateBlock& states)
{
    namespace Id = RenderStateId;
    for (const RenderState& state : states.GetStates()) {
        switch (state.id) {
        case Id::Lighting:
        case Id::DepthTest:
        case Id::DepthWrite:
        case Id::Fog:
            if (state.value != 0)
                return false;
            break;
        case Id::TextureTransform:
            if (TransformsTextures(state.value))
                return false;
            break;
        case Id::SourceBlend:
        case Id::DestinationBlend:
            if (ReadsDestinationAlpha(state.value))
                return false;
            break;
        case Id::StageTexture:
            if (IsRenderTarget(state.texture))
                return false;
            break;
        // Other states are accepted at any value: the value is in the key, so a change shows up as
        // a different group.
        default:
            break;
        }
    }
    return true;
}

// Everything of the device that the groups draw with besides their own
// materials: every render state, the matrices and the viewport.
SpriteBackdrop::Key SpriteBackdrop::ContextKey()
{
    // This is read from the graphics manager's cache after the batch's own matrices and states are
    // set, so a new target size or a state left by other drawing makes the context differ.
    const GraphicsManager* graphics = GraphicsManager::Instance();
    Key key;
    for (int stack = 0; stack < MatrixStack::Count; ++stack)
        Append(key, graphics->GetMatrix(stack));
    for (int id = 0; id < DeviceWideStates; ++id)
        AddState(key, graphics->GetRenderStateCache(id));
    for (int stage = 0; stage < Stages; ++stage) {
        for (int id = RenderStateId::StageTexture; id <= LastStageState; ++id)
            AddState(key, graphics->GetRenderStateCache(id, stage));
    }
    Append(key, graphics->GetViewport());
    return key;
}

bool SpriteBackdrop::CanUseBackBuffer() const
{
    const GraphicsManager* graphics = GraphicsManager::Instance();
    const RenderDevice* device = graphics->GetDevice();
    const RenderTarget* backBuffer = graphics->GetBackBufferTarget();
    // The copy covers the whole back buffer and would wipe out anything drawn since the clear, so
    // the buffer must still be fresh and be the current target.
    if (device == nullptr || !device->IsBackBufferFreshlyCleared() || graphics->GetRenderTarget() != backBuffer)
        return false;
    // The picture has the full size of the back buffer, so a smaller viewport would not match it.
    const IntRect& viewport = graphics->GetViewport();
    if (viewport.x != 0 || viewport.y != 0 || viewport.width != backBuffer->GetWidth()
        || viewport.height != backBuffer->GetHeight())
        return false;
    // IsStill looks only at the states a material sets; this catches a texture transform already
    // active on the device.
    for (int stage = 0; stage < Stages; ++stage) {
        if (TransformsTextures(graphics->GetRenderStateCache(RenderStateId::TextureTransform, stage).value))
            return false;
    }
    return true;
}

int SpriteBackdrop::StillPrefixWithPrevious() const
{
    // With another context even equal groups could draw differently, so none of them counts.
    if (context != previousContext)
        return 0;
    size_t count = 0;
    // Stops at the first difference, because later groups are drawn over earlier ones. With A B C
    // D after A B X D the answer is 2, although D is unchanged.
    while (count < groups.size() && count < previous.size() && still[count] && groups[count] == previous[count])
        ++count;
    return int(count);
}

bool SpriteBackdrop::PictureHoldsThisFrame() const
{
    // Expects a device, which CanUseBackBuffer has checked before. Every pictured group must lead
    // this frame in the same order; the size test comes before std::equal so that it does not read
    // past the end of groups.
    const RenderDevice* device = GraphicsManager::Instance()->GetDevice();
    return picture != nullptr && !pictured.empty() && picturedResets == device->GetResetCount()
        && picturedClear == device->GetFreshClearColor() && context == picturedContext
        && pictured.size() <= groups.size() && std::equal(pictured.begin(), pictured.end(), groups.begin());
}

bool SpriteBackdrop::MakePicture()
{
    const RenderTarget* backBuffer = GraphicsManager::Instance()->GetBackBufferTarget();
    RenderDevice* device = GraphicsManager::Instance()->GetDevice();
    // A picture of the right size is drawn over again; another size means a new texture. If none
    // can be made, Draw falls back to drawing every group directly.
    if (picture != nullptr && picture->texture && picture->texture->GetWidth() == backBuffer->GetWidth()
        && picture->texture->GetHeight() == backBuffer->GetHeight())
        return true;
    device->FreeTexture(picture);
    picture = device->CreateBackBufferTexture();
    return picture != nullptr && picture->texture;
}

// The groups over the frame's clear, as the back buffer would have them,
// then onto it.
void SpriteBackdrop::DrawIntoPicture(Mesh& batch, int count)
{
    RenderDevice* device = GraphicsManager::Instance()->GetDevice();
    const uint32_t clear = device->GetFreshClearColor();
    device->SetRenderTarget(picture, false, Color());
    device->ClearAsTheFrameBegan();
    batch.RenderGroupRange(0, count);
    // The back buffer becomes the target again before the copy, and the groups that are not in the
    // picture are then drawn onto it.
    device->SetRenderTarget(nullptr, false, Color());
    device->CopyToBackBuffer(picture);
    // These are copies, since Draw moves the groups into previous when it ends.
    pictured.assign(groups.begin(), groups.begin() + count);
    picturedContext = context;
    picturedClear = clear;
    picturedResets = device->GetResetCount();
}

void SpriteBackdrop::Draw(Mesh& batch, int count)
{
    // The caller must have set the 2D matrices and sprite states by now, as they are part of this
    // key.
    context = ContextKey();
    shownFromPicture = 0;
    if (CanUseBackBuffer()) {
        // A picture of fewer groups than have stood still is drawn again
        // with all of them (a menu that has finished coming in).
        const int stillGroups = StillPrefixWithPrevious();
        // A picture of 3 groups is remade when 5 have stood still. One of 5 is kept when only 3
        // match the previous batch, as after a group changed and then changed back.
        if (PictureHoldsThisFrame() && int(pictured.size()) >= stillGroups) {
            GraphicsManager::Instance()->GetDevice()->CopyToBackBuffer(picture);
            shownFromPicture = int(pictured.size());
            // The copy draws none of the replaced groups, so their states are applied separately
            // before the rest is drawn.
            batch.ApplyGroupStates(shownFromPicture);
        } else if (stillGroups > 0 && MakePicture()) {
            DrawIntoPicture(batch, stillGroups);
            shownFromPicture = stillGroups;
        }
    }
    // The second argument is the end of the range: with 5 of 5 groups pictured nothing is left to
    // draw.
    batch.RenderGroupRange(shownFromPicture, count);
    // Done whether or not a picture was used. The previous batch is simply the last one drawn,
    // even if it belonged to the same frame.
    previous = std::move(groups);
    previousContext = std::move(context);
    groups.clear();
    context.clear();
}

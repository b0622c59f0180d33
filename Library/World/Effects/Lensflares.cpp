/*
 * Draws a light's lens flares as textured quads in a screen-sized orthographic view. Reading the
 * settings fixes the flare count first, then loads a texture for each flare and ties it to the
 * mesh group of the same number. Render takes the light into view space, refills the vertices with
 * four per flare in list order, and draws the groups. The flare list, the mesh's groups and its
 * vertices therefore share one numbering, and a change to one must keep the others in step.
 */
#include "Library/World/Effects/Lensflares.h"

#include "Library/Core/Base/Debug.h"
#include "Library/Core/Data/Serializer.h"
#include "Library/Graphics/Device/GraphicsManager.h"
#include "Library/Graphics/Device/RenderDevice.h"
#include "Library/Graphics/Device/RenderTarget.h"
#include "Library/Graphics/Device/Texture.h"
#include "Library/Graphics/Device/TextureManager.h"
#include "Library/Graphics/Meshes/GrowingMesh.h"
#include "Library/Graphics/Meshes/Material.h"
#include "Library/Graphics/Techniques/BlendTechnique.h"
#include "Library/World/Effects/BillboardVertex.h"
#include "Library/World/Effects/ModulatedTextureStages.h"

#include <algorithm>
#include <cmath>

static GameElementFactory::Registrar<Lensflares> registerLensflares("Lensflares");

namespace {

constexpr const char* BlendChoices = "combobox [Zero][One][Source Color][Inv Source Color][Dest Color][Inv Dest "
                                     "Color][Source Alpha][Inv Source Alpha][Dest Alpha][Inv Dest Alpha]";

void SetBlend(Material& material, const Flare& flare)
{
    material.GetStates().Set(RenderStateId::SourceBlend, uint32_t(flare.blendSource));
    material.GetStates().Set(RenderStateId::DestinationBlend, uint32_t(flare.blendDestination));
}

// The corner (dx, dy) from a quad's centre turned by angle.
Vector3 Turned(float cx, float cy, float dx, float dy, float angle)
{
    // With angle a quarter turn, the corner (1, 0) lands at (0, 1) from the centre.
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    return { cx + dx * c - dy * s, cy + dx * s + dy * c, 0.0f };
}

} // namespace

Lensflares::Lensflares()
    : technique(std::make_unique<BlendTechnique>(true, true, false))
{
    lateRender = true;
    using namespace RenderStateId;
    using namespace RenderValue;
    renderStates.Set(Lighting, Off);
    renderStates.Set(RenderStateId::Culling, CullNone);
    renderStates.Set(AlphaBlend, On);
    renderStates.Set(AlphaTest, Off);
    // Without depth test and write the flares lie over whatever is already drawn and leave the
    // depth buffer as it was.
    renderStates.Set(DepthTest, Off);
    renderStates.Set(DepthWrite, Off);
    SetModulatedTextureStages(renderStates);
    renderStates.Set(Fog, Off);
}

Lensflares::~Lensflares()
{
    // The mesh goes first, because its materials were given the textures released below.
    mesh.reset();
    for (Flare& flare : flares) {
        if (flare.texture != nullptr)
            flare.texture->Release();
    }
}

void Lensflares::Serialize(Serializer& serializer, const char* name)
{
    serializer.BeginGroup("Lensflares", name);
    serializer.SerializeFloat("fadeDistance", fadeDistance);
    // The light position is a setting of its own but lives in the transform. A read puts it into a
    // copy of the transform, so the rotation there is kept.
    Vector3 light = transform.GetTranslation();
    serializer.SerializeVector3("Light Position", light);
    int count = GetFlareCount();
    serializer.SerializeInt("count", count);
    if (serializer.IsReading()) {
        Matrix4 placed = transform;
        placed.SetTranslation(light.x, light.y, light.z);
        SetTransform(placed);
        // The resize must precede the flares, as the loop below runs over the records there are,
        // which can be fewer than the count read.
        if (count != GetFlareCount()) {
            ResizeFlares(count);
            serializer.SetOptions("changed", "");
        }
    }
    serializer.BeginGroup("Flares", "");
    for (int i = 0; i < GetFlareCount(); ++i)
        SerializeFlare(serializer, i);
    serializer.EndGroup();
    serializer.EndGroup();
}

// A new count keeps the flares there were; their groups and materials are
// made again as the flares are read.
void Lensflares::ResizeFlares(int count)
{
    if (count < 0 || count > MaxFlares) {
        // A count of 100 becomes 64 and one of -3 becomes 0.
        const int kept = std::clamp(count, 0, MaxFlares);
        Debug::Print("Lensflares: count %d is outside 0..%d, using %d\n", count, MaxFlares, kept);
        count = kept;
    }
    // Going from 5 flares to 3 releases the textures of flares 3 and 4 before resize drops their
    // records.
    for (size_t i = size_t(count); i < flares.size(); ++i) {
        if (flares[i].texture != nullptr)
            flares[i].texture->Release();
    }
    flares.resize(size_t(count));
    if (mesh == nullptr) {
        mesh = std::make_unique<GrowingMesh>(4 * std::max(count, 1), 6, BillboardVertex::Format(), ElementType::UInt16);
        // One quad's six indices serve all the flares; the groups differ in their first vertex.
        const int32_t quad[6] = { 0, 1, 2, 0, 2, 3 };
        mesh->AddIndices(6, quad);
    }
    // With no groups left, ApplyFlareTexture adds them again in order from 0, which keeps group i
    // with flare i.
    mesh->ClearGroups();
}

void Lensflares::SerializeFlare(Serializer& serializer, int i)
{
    Flare& flare = flares[size_t(i)];
    serializer.SerializeString("Texture", flare.textureName);
    serializer.SerializeFloat("Distance", flare.distance);
    serializer.SerializeFloat("Size", flare.size);
    serializer.SerializeFloat("Offset", flare.offset);
    serializer.SetOptions("angle", "");
    serializer.SerializeFloat("Rotation", flare.rotation);
    serializer.SerializeBool("Do Rotate", flare.doRotate);
    serializer.SerializeBool("Do Scale", flare.doScale);
    serializer.SerializeColor("Color", flare.color);
    serializer.SetOptions(BlendChoices, "");
    serializer.SerializeInt("Blend Src", flare.blendSource);
    serializer.SetOptions(BlendChoices, "");
    serializer.SerializeInt("Blend Dest", flare.blendDestination);
    if (serializer.IsReading())
        ApplyFlareTexture(i);
}

void Lensflares::ApplyFlareTexture(int i)
{
    Flare& flare = flares[size_t(i)];
    if (flare.texture != nullptr)
        flare.texture->Release();
    // The flare keeps this reference until the next read, a smaller count or the destructor gives
    // it back.
    flare.texture = TextureManager::Instance()->LoadTexture(flare.textureName.CStr(), 1);
    if (mesh == nullptr)
        return;
    // When the count has not changed, the group is already there and just its texture and blend
    // modes are brought up to date.
    if (i < mesh->GetGroupCount()) {
        Material* material = mesh->GetMaterial(i);
        material->SetTexture(0, flare.texture);
        SetBlend(*material, flare);
        return;
    }
    auto* material = new Material;
    material->AddTexture(flare.texture);
    SetBlend(*material, flare);
    // Flare 3 draws two triangles from vertices 12 to 15.
    mesh->AddPrimitiveGroup(4 * i, 0, 4, 0, 2, material, int(Gfx::PrimitiveType::TriangleList));
}

void Lensflares::Render()
{
    if (mesh == nullptr || flares.empty())
        return;
    GraphicsManager* graphics = GraphicsManager::Instance();
    Vector3 light;
    graphics->GetMatrix(MatrixStack::View).TransformPoint(light, transform.GetTranslation());
    // Perspective division. A light exactly in the eye's plane keeps its undivided coordinates,
    // which avoids dividing by zero.
    if (light.z != 0.0f) {
        light.x /= light.z;
        light.y /= light.z;
    }
    if (light.z < 0.0f)
        return;
    // Mixes the projected x and y with the view depth, so the value grows both with the light's
    // depth and with its way from the screen centre.
    const float distance = std::sqrt(light.x * light.x + light.y * light.y + light.z * light.z);
    const RenderTarget* target
        = graphics->GetRenderTarget() != nullptr ? graphics->GetRenderTarget() : graphics->GetBackBufferTarget();
    const float width = target != nullptr ? float(target->GetWidth()) : float(graphics->GetScreenWidth());
    const float height = target != nullptr ? float(target->GetHeight()) : float(graphics->GetScreenHeight());
    // The quads are built anew for each draw, in flare order, because they depend on the view and
    // the target size.
    mesh->ClearVertices();
    for (const Flare& flare : flares)
        AddQuad(flare, light, distance, width, height);

    for (int stack : { MatrixStack::World, MatrixStack::View, MatrixStack::Projection })
        graphics->PushMatrix(stack);
    graphics->SetMatrix(Matrix4::Identity, MatrixStack::World);
    graphics->SetMatrix(Matrix4::Identity, MatrixStack::View);
    // One unit is one pixel of the target here, matching the width and height that AddQuad
    // multiplies by.
    graphics->SetMatrix(Matrix4::Ortho(width, height, 0.0f, 100.0f), MatrixStack::Projection);
    graphics->SetRenderStates(renderStates);
    technique->Apply(false);
    mesh->Render();
    technique->End();
    for (int stack : { MatrixStack::Projection, MatrixStack::View, MatrixStack::World })
        graphics->PopMatrix(stack);
}

// A flare without a texture keeps its place in the vertices (each flare's
// group draws from four times its number) with a quad of no area.
void Lensflares::AddQuad(const Flare& flare, const Vector3& light, float distance, float width, float height)
{
    BillboardVertex corners[4];
    if (flare.texture == nullptr) {
        mesh->AddVertices(4, corners);
        return;
    }
    // A flare distance of 0 sits on the light, 1 on the screen centre and 2 mirrored on the far
    // side.
    Vector3 centre = light * (1.0f - flare.distance);
    // The offset moves the quad along (y, -x), at right angles to the line through the light. Both
    // lines read the untouched light, so their order does not matter.
    centre.x = (centre.x + light.y * flare.offset) * width;
    centre.y = (centre.y - light.x * flare.offset) * height;
    Color color = flare.color;
    // With a fadeDistance of 10, a distance of 9.25 gives 0.75 of the alpha, 9 or less gives it in
    // full, and 10 or more gives none.
    color.a *= std::clamp(fadeDistance - distance, 0.0f, 1.0f);
    const uint32_t packed = PackArgb(color);
    float size = flare.size;
    // A size of 100 at distance 4 becomes 25; a distance of 0 leaves the size alone.
    if (flare.doScale && distance != 0.0f)
        size /= distance;
    // A light straight below the centre adds no turn; one straight to the left adds a quarter
    // turn.
    const float angle = flare.rotation + (flare.doRotate ? std::atan2(-light.x, -light.y) : 0.0f);
    const float half = size / 2.0f;
    const float dx[4] = { -half, half, half, -half };
    const float dy[4] = { -half, -half, half, half };
    constexpr Vector2 texCoords[4] = { { 0.0f, 0.0f }, { 1.0f, 0.0f }, { 1.0f, 1.0f }, { 0.0f, 1.0f } };
    for (int i = 0; i < 4; ++i) {
        corners[i].position = Turned(centre.x, centre.y, dx[i], dy[i], angle);
        corners[i].texCoord = texCoords[i];
        corners[i].color = packed;
    }
    mesh->AddVertices(4, corners);
}

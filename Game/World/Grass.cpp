/*
 * Spreads a fixed pool of patches over the grid cells of a disc ahead of the camera and draws them
 * blended, far to near. Track stores the camera, Update frees the patches left behind and hands
 * them to uncovered cells, and Render sorts and draws. A patch in use holds one cell through
 * cellMap, and free patches hang on a list threaded through the pool. Both keep pointers into the
 * patches vector, so a resize must be followed by ReleaseAll.
 */
#include "Game/World/Grass.h"

#include "Game/World/GrassGround.h"
#include "Library/Core/Base/Debug.h"
#include "Library/Core/Data/Serializer.h"
#include "Library/Core/Math/MathHelpers.h"
#include "Library/Core/Math/Matrix3.h"
#include "Library/Graphics/Device/GraphicsManager.h"
#include "Library/Graphics/Device/RenderState.h"
#include "Library/Graphics/Meshes/Mesh.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

using namespace RenderStateId;
using namespace RenderValue;

namespace {

constexpr float ColourTolerance = 1.1920929e-7f;
const Vector3 Up(0.0f, 1.0f, 0.0f);

bool Differs(float a, float b)
{
    return std::fabs(a - b) > ColourTolerance;
}

// Where the camera stands: the view matrix undone.
Vector3 CameraPosition()
{
    return GraphicsManager::Instance()->GetMatrix(MatrixStack::View).Inverse().GetTranslation();
}

float HorizontalDistanceSq(const Vector3& a, const Vector3& b)
{
    const float dx = a.x - b.x;
    const float dz = a.z - b.z;
    return dx * dx + dz * dz;
}

// value, or minimum with a warning when value is below it (or not a number).
float AtLeast(const char* objectName, const char* setting, float value, float minimum)
{
    // Written as "good enough, keep it" because a comparison with a NaN is false, which sends a
    // NaN on to the minimum.
    if (value >= minimum)
        return value;
    Debug::Print("Grass %s: %s %g is below %g, using %g\n", objectName, setting, double(value), double(minimum),
        double(minimum));
    return minimum;
}

// value, or maximum with a warning when value is above it (or not a number).
float AtMost(const char* objectName, const char* setting, float value, float maximum)
{
    if (value <= maximum)
        return value;
    Debug::Print("Grass %s: %s %g is above %g, using %g\n", objectName, setting, double(value), double(maximum),
        double(maximum));
    return maximum;
}

uint32_t CellKey(int gx, int gz)
{
    // Cell (2, 3) gives 200003, and negative coordinates wrap. A disc spans at most about 2 x 100
    // / 0.1 = 2000 cells a side, far below the factor, so no two cells of one disc share a key.
    return uint32_t(gz) + uint32_t(gx) * 100000u;
}

// The seed of a cell's own random draws, in 32-bit wrapping arithmetic.
uint32_t CellSeed(int gx, int gz)
{
    return uint32_t(gx) * 35938u + uint32_t(gz) * 1122u + 2086473605u;
}

} // namespace

Grass::GrassShader::GrassShader(int alphaReference, const Color& colour)
    : colour(colour)
{
    RenderStateBlock& pass = AddPass();
    pass.Set(RenderStateId::Culling, CullNone);
    pass.Set(AlphaBlend, On);
    pass.Set(AlphaTest, On);
    pass.Set(AlphaReference, uint32_t(alphaReference));
    pass.Set(ColorOperation, OperationModulate, 0);
    pass.Set(ColorArgument1, ArgumentTexture, 0);
    pass.Set(ColorArgument2, ArgumentConstant, 0);
    pass.Set(AlphaOperation, OperationModulate, 0);
    pass.Set(AlphaArgument1, ArgumentTexture, 0);
    pass.Set(AlphaArgument2, ArgumentConstant, 0);
    // Ends the texture stages after the first, so nothing left in stage 1 by earlier drawing mixes
    // into the grass.
    pass.Set(ColorOperation, OperationDisable, 1);
    pass.Set(AlphaOperation, OperationDisable, 1);
    pass.SetColor(StageConstant, colour, 0);
    GetClosingStates().Set(RenderStateId::Culling, CullCounterClockwise);
    GetClosingStates().Set(AlphaTest, Off);
}

void Grass::GrassShader::SetAlphaReference(int reference)
{
    GetPass(0).Set(AlphaReference, uint32_t(reference));
}

void Grass::GrassShader::SetBackfaceCulling(bool on)
{
    GetPass(0).Set(RenderStateId::Culling, on ? CullCounterClockwise : CullNone);
}

void Grass::GrassShader::SetColor(const Color& newColour, bool applyNow)
{
    if (!Differs(newColour.r, colour.r) && !Differs(newColour.g, colour.g) && !Differs(newColour.b, colour.b)
        && !Differs(newColour.a, colour.a))
        return;
    colour = newColour;
    // The pass keeps the colour too, so that it and the kept colour compared above stay the same.
    GetPass(0).SetColor(StageConstant, colour, 0);
    if (applyNow)
        GraphicsManager::Instance()->SetRenderState(RenderState(StageConstant, colour, 0));
}

Grass::Grass()
    : shader(std::make_unique<GrassShader>(8, Color::White))
{
    SetPatchCount(0, 200);
}

Grass::~Grass() = default;

void Grass::Serialize(Serializer& serializer, const char* name)
{
    const int oldPatchCount = GetPatchCount();
    serializer.BeginGroup("Grass", name);
    SerializeSettings(serializer);
    serializer.EndGroup();
    if (serializer.IsReading())
        ApplySettings(name != nullptr ? name : "", oldPatchCount);
}

void Grass::SerializeSettings(Serializer& serializer)
{
    serializer.SerializeBool("Is Enabled", isEnabled);
    serializer.SerializeBool("Is Rendered", isRendered);
    serializer.SerializeBool("Backface Culling", backfaceCulling);
    serializer.SerializeInt("Target Patch Count", targetPatchCount);
    serializer.SerializeFloat("Track Distance", trackDistance);
    serializer.SerializeFloat("Distance", distance);
    serializer.SerializeInt("Alpha Reference", alphaReference);
    serializer.SerializeFloat("Fade Distance", fadeDistance);
    serializer.SerializeFloat("Fade Falloff", fadeFalloff);
    serializer.SerializeFloat("Fade Time", fadeTime);
    serializer.SerializeFloat("Minimum Y", minimumY);
    serializer.SerializeFloat("Grid Density", gridDensity);
    serializer.SerializeFloat("Scatter", scatter);
    serializer.SerializeBool("Is Animated", isAnimated);
    serializer.SerializeFloat("Animation Speed", animationSpeed);
    serializer.SerializeFloat("Animation Amount", animationAmount);
}

void Grass::ApplySettings(const char* name, int oldPatchCount)
{
    if (targetPatchCount < 0 || targetPatchCount > MaxPatchCount) {
        // Clamped before SetPatchCount sees it, because the pool size also decides the capacity of
        // the cell table.
        const int kept = std::clamp(targetPatchCount, 0, MaxPatchCount);
        Debug::Print("Grass %s: Target Patch Count %d is outside 0..%d, using %d\n", name, targetPatchCount,
            MaxPatchCount, kept);
        targetPatchCount = kept;
    }
    gridDensity = AtLeast(name, "Grid Density", gridDensity, MinGridDensity);
    fadeFalloff = AtLeast(name, "Fade Falloff", fadeFalloff, MinFadeFalloff);
    distance = AtMost(name, "Distance", distance, MaxDistance);
    SetPatchCount(oldPatchCount, targetPatchCount);
    shader->SetAlphaReference(alphaReference);
    shader->SetBackfaceCulling(backfaceCulling);
}

Vector3 Grass::DiscCentre() const
{
    // Only x and z count, so looking up or down does not shift the disc. A target straight above
    // or below the eye, or equal to it, gives atan2(0, 0) = 0 and puts the disc along +z.
    const float angle = std::atan2(target.x - eye.x, target.z - eye.z);
    return eye + Matrix3::RotationY(angle).Transform(Vector3(0.0f, 0.0f, trackDistance));
}

void Grass::Track(const Vector3& newEye, const Vector3& newTarget, bool regenerate)
{
    eye = newEye;
    target = newTarget;
    if (!isEnabled || !detailEnabled || !regenerate)
        return;
    // Everything is released first, so that Fill finds no cell held and the whole pool free.
    ReleaseAll();
    Fill(DiscCentre(), CameraPosition(), true);
}

void Grass::Update(float dt)
{
    if (!isEnabled || !detailEnabled)
        return;
    const Vector3 centre = DiscCentre();
    const Vector3 camera = CameraPosition();
    // Patches live up to 1.2 x "Distance" from the centre, so one at the
    // rim does not come and go as the camera sways.
    const float limit = distance * distance * 1.44f;
    for (size_t i = 0; i < patches.size(); ++i) {
        GrassPatch& patch = patches[i];
        // Render has sorted this array, so each entry is put back in its patch's own slot here.
        // Fill relies on that when it writes to the slot numbered by the patch's index.
        drawOrder[i] = { -1.0f, int(i) };
        if (patch.state == GrassPatch::Free)
            continue;
        if (HorizontalDistanceSq(patch.position, centre) > limit) {
            ReleasePatch(patch);
            continue;
        }
        UpdatePatch(patch, dt, camera);
        drawOrder[i].key = patch.distanceSq;
    }
    // Comes after the loop so that patches released above can take new cells in the same frame.
    Fill(centre, camera, false);
}

void Grass::UpdatePatch(GrassPatch& patch, float dt, const Vector3& camera)
{
    patch.distanceSq = (camera - patch.position).LengthSquared();
    patch.time += dt;
    patch.age += dt;
    // Shearing the up row leans the blades without turning them.
    if (isAnimated)
        patch.world.m[4] = std::sin(patch.time * animationSpeed) * animationAmount;
    // Needs the distance and age set just above.
    const float alpha = FadeAlpha(patch);
    if (Differs(alpha, patch.colour.a))
        patch.colour.a = alpha;
}

float Grass::FadeAlpha(const GrassPatch& patch) const
{
    // The fade works on squared distances. With the defaults, a patch 12 away is 144 - 49 = 95
    // beyond, and 1 - 95 / 256 leaves about 0.63; it is gone at a squared distance of 49 + 256 =
    // 305, about 17.5 units. Nearer than the fade distance, age plays no part.
    const float beyond = patch.distanceSq - fadeDistance * fadeDistance;
    if (beyond < 0.0f)
        return 1.0f;
    const float faded = 1.0f - Clamp(beyond / (fadeFalloff * fadeFalloff), 0.0f, 1.0f);
    // A fade time of 0 never divides, as no age is below it.
    return patch.age < fadeTime ? faded * (patch.age / fadeTime) : faded;
}

void Grass::Fill(const Vector3& centre, const Vector3& camera, bool fadedIn)
{
    const float spacing = gridDensity;
    // The loops walk the square around the disc, and the distance test below drops its corners.
    // With a distance of 7.5 and a spacing of 1 this is 15, so 16 grid points a side.
    const int cells = int(std::trunc(2.0f * distance / spacing));
    const int firstX = int(std::trunc((centre.x - distance) / spacing));
    const int firstZ = int(std::trunc((centre.z - distance) / spacing));
    for (int gx = firstX; gx <= firstX + cells; ++gx) {
        for (int gz = firstZ; gz <= firstZ + cells; ++gz) {
            if (cellMap->Contains(CellKey(gx, gz)))
                continue;
            const Vector3 point(float(gx) * spacing, 0.0f, float(gz) * spacing);
            if (HorizontalDistanceSq(point, centre) > distance * distance)
                continue;
            GrassPatch* patch = PopFree();
            // The pool is used up: the remaining cells stay unclaimed and are tried again by the
            // next Fill.
            if (patch == nullptr)
                continue;
            PlacePatch(*patch, gx, gz, point, fadedIn);
            if (patch->state == GrassPatch::Placed) {
                // FadeAlpha reads distanceSq, so it has to be measured first.
                patch->distanceSq = (camera - patch->position).LengthSquared();
                patch->colour.a = FadeAlpha(*patch);
            } else {
                patch->distanceSq = -1.0f;
            }
            // The key of -1 sorts a new patch behind all measured ones until the next Update gives
            // it a real key.
            drawOrder[size_t(patch->index)] = { -1.0f, patch->index };
        }
    }
}

void Grass::PlacePatch(GrassPatch& patch, int gx, int gz, const Vector3& point, bool fadedIn)
{
    patch.gx = gx;
    patch.gz = gz;
    // A cell that turns out to grow nothing keeps its patch in this state. The patch is not drawn,
    // but its entry in the table stops Fill from drawing lots for the same cell every frame.
    patch.state = GrassPatch::Claimed;
    cellMap->Insert(CellKey(gx, gz), &patch);
    const int saved = RandomRaw();
    SetSeed(CellSeed(gx, gz));
    // The draws from the cell's seed must keep their order: x, z, the growth chance, then the turn
    // in GrowOn. An added or swapped draw changes the grass of every cell. With a scatter of 2, a
    // draw of 0.75 shifts the point by 3 - 2 = +1.
    const float x = RandomFloat() * 2.0f * scatter - scatter + point.x;
    const float z = RandomFloat() * 2.0f * scatter - scatter + point.z;
    patch.position.x = x;
    patch.position.z = z;
    GrassGround::Sample sample;
    if (ground->GetGroundInfo(x, z, sample)) {
        patch.position.y = sample.height;
        patch.colour = sample.colour;
        // For a unit normal, a minimum of 0.75 accepts slopes up to about 41 degrees. The scale
        // acts as a chance: the higher it is, the more cells pass the draw. The draw comes last,
        // so it is made only for cells that pass the other tests.
        if (sample.mesh != nullptr && sample.normal.y > minimumY && sample.scale >= RandomFloat())
            GrowOn(patch, sample.normal, sample.mesh, fadedIn);
    }
    // Has to be reached on every way through this method, or later users of the shared generator
    // would go on from the cell's seed.
    SetSeed(uint32_t(saved));
}

void Grass::GrowOn(GrassPatch& patch, const Vector3& normal, Mesh* mesh, bool fadedIn)
{
    // Forward runs downhill in the ground plane, so the patch leans with
    // the slope while its up row stays vertical.
    Vector3 forward(0.0f, 0.0f, 1.0f);
    // On flat ground the cross products below would be zero and could not be normalized, so the
    // default forward stays. A normal of (0.6, 0.8, 0) gives (0.48, -0.36, 0), normalized to (0.8,
    // -0.6, 0), which points downhill.
    if (!(normal == Up)) {
        forward = normal.Cross((-Up).Cross(normal));
        forward.Normalize();
    }
    Vector3 right = Up.Cross(forward);
    right.Normalize();
    const Vector3& at = patch.position;
    patch.world = Matrix4(right.x, right.y, right.z, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, forward.x, forward.y, forward.z,
        0.0f, at.x, at.y, at.z, 1.0f);
    // Multiplied from the left, the turn happens in the patch's own frame before the lean. The up
    // row stays (0, 1, 0), which the sway in UpdatePatch builds on.
    patch.world = Matrix4::RotationY(RandomFloat() * 2.0f * Pi) * patch.world;
    patch.state = GrassPatch::Placed;
    patch.age = fadedIn ? fadeTime : 0.0f;
    // Replaces the alpha that came with the ground colour; Fill works out the real one once the
    // distance is known.
    patch.colour.a = 0.0f;
    patch.mesh = mesh;
}

void Grass::ReleasePatch(GrassPatch& patch)
{
    PushFree(patch);
    patch.state = GrassPatch::Free;
    // The key is rebuilt from gx and gz, so these must not change while the patch holds its cell.
    cellMap->Remove(CellKey(patch.gx, patch.gz));
}

void Grass::ReleaseAll()
{
    // The old list is dropped, not walked: after a resize its pointers may lead to memory the
    // vector has given up.
    freeList = nullptr;
    for (size_t i = 0; i < patches.size(); ++i) {
        GrassPatch& patch = patches[i];
        patch.index = int(i);
        patch.distanceSq = -1.0f;
        drawOrder[i] = { -1.0f, int(i) };
        PushFree(patch);
        patch.state = GrassPatch::Free;
    }
    ForgetCells();
}

// Every entry is some patch's cell, and every patch is free now. Emptying
// the whole table, rather than looking up each patch's cell, also drops the
// cells of patches that a smaller pool has just cut off, which would else
// stay held for good.
void Grass::ForgetCells()
{
    // Next is asked to go on from an entry that was just removed, so this loop depends on the
    // table allowing that.
    for (int i = cellMap->Begin(); i != cellMap->End(); i = cellMap->Next(i))
        cellMap->Remove(cellMap->At(i).key);
}

void Grass::SetPatchCount(int oldCount, int newCount)
{
    if (oldCount == newCount)
        return;
    const int capacity = NextPowerOfTwo(newCount);
    // 200 patches need a capacity of 256, and so do 150, so going from one to the other keeps the
    // table and its old entries until ReleaseAll empties it.
    if (cellMap == nullptr || cellMap->Capacity() != capacity)
        cellMap = std::make_unique<HashMap<uint32_t, GrassPatch*>>(capacity);
    patches.resize(size_t(newCount));
    drawOrder.resize(size_t(newCount));
    ReleaseAll();
}

void Grass::PushFree(GrassPatch& patch)
{
    patch.nextFree = freeList;
    freeList = &patch;
}

GrassPatch* Grass::PopFree()
{
    GrassPatch* patch = freeList;
    if (patch != nullptr)
        freeList = patch->nextFree;
    return patch;
}

void Grass::Render()
{
    if (!isEnabled || !detailEnabled)
        return;
    GraphicsManager* graphics = GraphicsManager::Instance();
    graphics->PushMatrix(MatrixStack::World);
    shader->Apply(false);
    // Farthest first, unmeasured last; the index settles ties, so the same
    // keys always give the same order.
    std::sort(drawOrder.begin(), drawOrder.end(), [](const GrassDrawEntry& a, const GrassDrawEntry& b) {
        // Blending needs what lies behind to be drawn first, hence the descending keys.
        return a.key > b.key || (a.key == b.key && a.index < b.index);
    });
    for (const GrassDrawEntry& entry : drawOrder) {
        const GrassPatch& patch = patches[size_t(entry.index)];
        if (patch.state != GrassPatch::Placed)
            continue;
        // Apply ran once for all patches, so each colour must be sent to the device here, before
        // its mesh is drawn.
        shader->SetColor(patch.colour, true);
        graphics->SetMatrix(patch.world, MatrixStack::World);
        if (isRendered)
            patch.mesh->Render();
    }
    shader->End();
    graphics->PopMatrix(MatrixStack::World);
}

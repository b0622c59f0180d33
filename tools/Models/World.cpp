/*
 * Builds the world's models in code from simple solids and hands each finished file to the
 * SampleWriter. WriteWorld runs four steps that share nothing but that writer: archetypes, skies,
 * props and the camera path. Archetypes only fills a table; the shape and settings functions in it
 * run later, when WriteArchetype takes up each record. Bones are added to a rig before the file
 * receives it through AddRig, and meshes are then bound to the rig which that call returns.
 */
#include "World.h"

#include "Coats.h"
#include "Motions.h"
#include "NamesToCome.h"
#include "SampleWriter.h"

#include "Game/Characters/ModelManager.h"
#include "Library/Core/Math/MathHelpers.h"

#include <cmath>
#include <functional>
#include <set>

namespace {

using Kit::Skin;

void Walkable(Kit::BoneAttributes& a, int groundType)
{
    a.Int("SHADER", 1).Int("ISWALKABLE", 1).Int("GROUNDTYPE1", groundType);
}

// Marks the model as not walkable, but adds no collision shape; that comes only from the
// archetype's own collisions list.
void Solid(Kit::BoneAttributes& a)
{
    a.Int("SHADER", 1).Int("ISWALKABLE", 0);
}

// The centre is the middle of the floor, not of the box. With half sizes (5, 3, 4) the walls reach
// from 0 to 6, and a four-sided roof of radius 6.5 rises from there to 8.4. The plain level has no
// roof.
void Building(Kit::Geometry& g, const Vector3& centre, const Vector3& half, int detail)
{
    g.AddBox(centre + Vector3(0, half.y, 0), half, 0, Skin::Rigid(0));
    if (detail == 0)
        g.AddCone(centre + Vector3(0, 2 * half.y, 0), centre + Vector3(0, 2 * half.y + half.y * 0.8f, 0),
            std::max(half.x, half.z) * 1.3f, 0, Skin::Rigid(0), {}, 4);
}

// Makes a shape function for an archetype. Both vectors are captured by value because the function
// runs after this call has returned. The second is the middle of the box's underside: half height
// 0.05 at height 0.5 fills 0.5 to 0.6. The detail level is ignored, so its users here ask for one
// level only.
std::function<void(Kit::Geometry&, int)> Box(Vector3 half, Vector3 at = Vector3(0, 0, 0))
{
    return [half, at](Kit::Geometry& g, int) { g.AddBox(at + Vector3(0, half.y, 0), half, 0, Skin::Rigid(0)); };
}

// The result stays within 0.4 of zero and is exactly 0 wherever x is 0.
float Hills(float x, float z)
{
    return 0.4f * std::sin(x * 0.11f) * std::cos(z * 0.07f);
}

// The records are aggregates, so fields left off at the end keep their defaults: two detail
// levels, no collision shapes, no animation. Sizes given to AddBox are halves, but those in a
// collision are whole.
std::vector<Archetype> Archetypes()
{
    std::vector<Archetype> list;
    // Height is a plain function pointer, so only a function or a lambda without captures fits.
    // The tile is 64 wide and centred on the origin, with 16 cells a side in full detail (4 units
    // each) and 4 in plain.
    const auto ground = [](float (*height)(float, float)) {
        return [height](Kit::Geometry& g, int detail) {
            g.AddHeightField(Vector3(-32, 0, -32), 64.0f, detail == 0 ? 16 : 4, height, 0, Skin::Rigid(0));
        };
    };
    list.push_back({ "Ground", ground(Hills), [](auto& a) { Walkable(a, 0); } });
    list.push_back({ "Ground_Sand", ground([](float, float) { return 0.0f; }), [](auto& a) { Walkable(a, 1); } });
    // The practice yard's own tiles: flat 20 m squares of grass (ground
    // type 1) and of sand (2, heard as dirt), so that the yard's fixed
    // places stand on height 0.
    for (const auto& [tile, groundType] : { std::pair("Sector_Grass", 1), std::pair("Sector_Sand", 2) })
        list.push_back({ tile,
            [](Kit::Geometry& g, int detail) {
                // A flat square looks the same however it is divided, so the plain level makes do
                // with a single cell.
                g.AddHeightField(
                    Vector3(-10, 0, -10), 20.0f, detail == 0 ? 4 : 1, [](float, float) { return 0.0f; }, 0,
                    Skin::Rigid(0));
            },
            [groundType](auto& a) { Walkable(a, groundType); } });
    for (int i = 0; i < 4; ++i) {
        // Archetype keeps its name as a bare pointer, so the names are literals, which outlive the
        // list; one put together from i in a local string would dangle.
        static const char* const straw[] = { "Sector_Stable_StrawDirty00", "Sector_Stable_StrawDirty01",
            "Sector_Stable_StrawDirty02", "Sector_Stable_StrawDirty03" };
        list.push_back({ straw[i],
            [](Kit::Geometry& g, int) {
                // Lifted by 0.02 so that the straw does not lie in the same plane as a floor at
                // height 0.
                g.AddHeightField(
                    Vector3(-2, 0.02f, -2), 4.0f, 2, [](float, float) { return 0.0f; }, 0, Skin::Rigid(0));
            },
            [](auto& a) { a.Int("SHADER", 1).Int("ISSTAMP", 1).Int("TRANSPARENT", 1).Int("GROUNDTYPE1", 2); }, 1 });
    }
    list.push_back({ "DistObj_Grass",
        [](Kit::Geometry& g, int) {
            // Three blades whose feet stand at x -0.1, 0 and 0.1 and whose tips lean out to -0.15,
            // 0 and 0.15.
            for (int i = 0; i < 3; ++i)
                g.AddCone(Vector3(0.1f * float(i - 1), 0, 0), Vector3(0.15f * float(i - 1), 0.4f, 0.05f), 0.04f, 0,
                    Skin::Rigid(0), {}, 3);
        },
        [](auto& a) { a.Int("SHADER", 1).Int("TRANSPARENT", 1); }, 1 });
    // The collision box (10, 6, 8) is twice the half sizes (5, 3, 4), so it covers the walls but
    // not the roof. Change both together.
    list.push_back({ "House", [](Kit::Geometry& g, int d) { Building(g, Vector3(0, 0, 0), Vector3(5, 3, 4), d); },
        Solid, 2, { { "COL_Box01", Vector3(10, 6, 8) } } });
    // The practice: its waiting room with chairs and the treatment table
    // whose top stands 1.1 high where the examination puts the patient, and
    // the horse therapy room beside it.
    list.push_back({ "Praxis",
        [](Kit::Geometry& g, int d) {
            // The floor covers x -8 to 4 and z -4 to 8; the two walls below stand on its x edges
            // and run its whole length.
            g.AddHeightField(
                Vector3(-8, 0.01f, -4), 12.0f, 1, [](float, float) { return 0.0f; }, 0, Skin::Rigid(0));
            g.AddBox(Vector3(-8, 1.5f, 2), Vector3(0.1f, 1.5f, 6), 0, Skin::Rigid(0));
            g.AddBox(Vector3(4, 1.5f, 2), Vector3(0.1f, 1.5f, 6), 0, Skin::Rigid(0));
            // Centre 1.05 and half height 0.05 put the table top between 1.0 and 1.1, and the leg
            // below ends at 1.0, right under it. The collision box repeats this place and size, so
            // moving the table means changing all three.
            g.AddBox(Vector3(-3.502f, 1.05f, 2.326f), Vector3(0.9f, 0.05f, 0.45f), 0, Skin::Rigid(0));
            g.AddBox(Vector3(-3.502f, 0.5f, 2.326f), Vector3(0.1f, 0.5f, 0.1f), 0, Skin::Rigid(0));
            // Chairs are left out of the plain level. They stand 0.8 apart from x 3.4 down to
            // -0.6, which leaves gaps of 0.3.
            if (d == 0)
                // The waiting room's six chairs along the back wall.
                for (int chair = 0; chair < 6; ++chair)
                    g.AddBox(Vector3(3.4f - 0.8f * float(chair), 0.25f, -2.5f), Vector3(0.25f, 0.25f, 0.25f), 0,
                        Skin::Rigid(0));
            // The therapy room is a closed block in the same mesh, x -28.5 to -18.5 and 4 high,
            // and has no collision shape of its own.
            g.AddBox(Vector3(-23.5f, 2.0f, -10.58f), Vector3(5, 2, 4), 0, Skin::Rigid(0));
        },
        // The treatment table is the one solid piece inside.
        Solid, 2, { { "COL_Box01", Vector3(1.8f, 1.1f, 0.9f), Vector3(-3.502f, 0.0f, 2.326f) } } });
    for (const char* roof : { "praxis_roof", "therapy_roof", "Therapy_interiorRoof", "stable_roof", "doghouse_roof",
             "cathouse_roof", "smallanimalhouse_roof" })
        list.push_back({ roof,
            [](Kit::Geometry& g, int) {
                // Every roof in the list gets this same four-sided pyramid, from height 3 to 5.
                g.AddCone(Vector3(0, 3, 0), Vector3(0, 5, 0), 6.0f, 0, Skin::Rigid(0), {}, 4);
            },
            Solid, 1 });
    list.push_back({ "Stable", [](Kit::Geometry& g, int d) { Building(g, Vector3(0, 0, 0), Vector3(8, 2.5f, 4), d); },
        Solid, 2, { { "COL_Box01", Vector3(16, 5, 8) } } });
    for (int i = 0; i < 4; ++i) {
        static const char* const troughs[] = { "Trough00", "Trough01", "Trough02", "Trough03" };
        static const char* const food[] = { "Trough_Food_00", "Trough_Food_01", "Trough_Food_02", "Trough_Food_03" };
        list.push_back({ troughs[i], Box(Vector3(0.6f, 0.3f, 0.3f)), Solid, 1 });
        list.push_back({ food[i], Box(Vector3(0.5f, 0.05f, 0.25f), Vector3(0, 0.5f, 0)),
            [](auto& a) { a.Int("SHADER", 1).Int("TRANSPARENT", 1); }, 1 });
    }
    for (const char* house : { "BirdHouse", "CatHouse", "DogHouse", "SmallAnimalHouse" })
        list.push_back({ house, [](Kit::Geometry& g, int d) { Building(g, Vector3(0, 0, 0), Vector3(3, 2, 3), d); },
            Solid, 2, { { "COL_Box01", Vector3(6, 4, 6) } } });
    for (const char* bowl :
        { "BirdBowl_Food_00", "CatBowl_Food_00", "DogBowl_Food_00", "SmallBowlFood_00", "SmallBowlFood_01" })
        list.push_back({ bowl,
            [](Kit::Geometry& g, int) {
                g.AddCylinder(Vector3(0, 0, 0), Vector3(0, 0.08f, 0), 0.12f, 0, Skin::Rigid(0), {}, 8);
            },
            Solid, 1 });
    list.push_back({ "PaddockFence",
        [](Kit::Geometry& g, int) {
            // Five posts at x -4, -2, 0, 2 and 4 carry two rails 8 long; the collision box takes
            // the same length and the posts' height of 1.2.
            for (int post = 0; post <= 4; ++post)
                g.AddBox(Vector3(-4.0f + 2.0f * float(post), 0.6f, 0), Vector3(0.08f, 0.6f, 0.08f), 0, Skin::Rigid(0));
            for (const float y : { 0.5f, 1.0f })
                g.AddBox(Vector3(0, y, 0), Vector3(4.0f, 0.05f, 0.04f), 0, Skin::Rigid(0));
        },
        Solid, 1, { { "COL_Box01", Vector3(8, 1.2f, 0.2f) } } });
    for (const char* flowers : { "garden_flowers_a", "garden_flowers_b" })
        list.push_back({ flowers,
            [](Kit::Geometry& g, int) {
                // The blossoms run from x -0.6 to 0.6, every second one set back by 0.15 in z.
                for (int i = 0; i < 5; ++i)
                    g.AddEllipsoid(Vector3(0.3f * float(i - 2), 0.25f, 0.15f * float(i % 2)),
                        Vector3(0.12f, 0.12f, 0.12f), 0, Skin::Rigid(0), {}, 3, 5);
            },
            [](auto& a) { a.Int("SHADER", 1).Int("TRANSPARENT", 1).Int("ISWALKABLE", 1); }, 1 });
    list.push_back({ "SaddleCarry", Box(Vector3(0.3f, 0.1f, 0.35f), Vector3(0, 1.0f, 0)), Solid, 1 });
    list.push_back({ "Bed", Box(Vector3(1.0f, 0.3f, 2.0f)), Solid, 1, { { "COL_Box01", Vector3(2, 0.6f, 4) } } });
    list.push_back(
        { "Wardrobe", Box(Vector3(0.8f, 1.0f, 0.4f)), Solid, 1, { { "COL_Box01", Vector3(1.6f, 2, 0.8f) } } });
    for (const char* tree : { "TreeA", "TreeB" })
        list.push_back({ tree,
            [tree](Kit::Geometry& g, int d) {
                // The trunk has a radius of 0.25, but the collision cylinder is wider at 0.6. That
                // vector holds radius and height; AddCollision does not read its third number for
                // a cylinder.
                g.AddCylinder(Vector3(0, 0, 0), Vector3(0, 3, 0), 0.25f, 0, Skin::Rigid(0), {}, d == 0 ? 8 : 4);
                // The fifth letter picks the crown: 'A' gives a round one, anything else a cone. A
                // name added to the list therefore needs at least five letters.
                if (tree[4] == 'A')
                    g.AddEllipsoid(
                        Vector3(0, 4.5f, 0), Vector3(2, 2, 2), 0, Skin::Rigid(0), {}, d == 0 ? 6 : 3, d == 0 ? 8 : 4);
                else
                    g.AddCone(Vector3(0, 2, 0), Vector3(0, 7, 0), 2.0f, 0, Skin::Rigid(0), {}, d == 0 ? 8 : 4);
            },
            Solid, 2, { { "COL_Cylinder01", Vector3(0.6f, 3, 0) } } });
    // The surface lies at height 0 and WATERLEVEL repeats that number, so the two belong together.
    list.push_back({ "Water",
        [](Kit::Geometry& g, int) {
            g.AddHeightField(
                Vector3(-10, 0, -10), 20.0f, 2, [](float, float) { return 0.0f; }, 0, Skin::Rigid(0));
        },
        [](auto& a) { a.Int("SHADER", 3).Int("TRANSPARENT", 1).Int("ISWALKABLE", 0).Float("WATERLEVEL", 0.0f); }, 1 });
    // The closing true makes WriteArchetype write an opening animation as well, for example
    // "DoorFields_Animation".
    for (const char* door : { "DoorFields", "DoorWoods", "DoorBeach" })
        list.push_back(
            { door, Box(Vector3(1.5f, 1.2f, 0.08f)), Solid, 1, { { "COL_Box01", Vector3(3, 2.4f, 0.16f) } }, true });
    // The one trigger shape a level reads: a sphere of radius 1 scaled by
    // the element.
    list.push_back({ "Trigger_Sphere",
        [](Kit::Geometry& g, int) { g.AddEllipsoid(Vector3(0, 0, 0), Vector3(1, 1, 1), 0, Skin::Rigid(0), {}, 4, 6); },
        [](auto& a) { a.Int("SHADER", 1).Int("TRANSPARENT", 1).Int("ISWALKABLE", 1); }, 1,
        { { "COL_Sphere01", Vector3(0, 0, 2) } } });
    return list;
}

// The start of the bone's name decides how the size is read. "COL_Box01" with (10, 6, 8) gives
// WIDTH 10, HEIGHT 6 and LENGTH 8. A name that starts with neither "COL_Box" nor "COL_Sphere" is
// taken for a cylinder, a misspelt one included.
void AddCollision(Kit::Rig& rig, const Collision& collision)
{
    const std::string& bone = collision.bone;
    const Vector3& size = collision.size;
    // The bone hangs from the root and not from a level's bone, so the collision belongs to no
    // single level, and the opening animation, which keys only the "L0" bone, does not turn it.
    const int b = rig.Add(bone, rig.RootName(), collision.at);
    if (bone.rfind("COL_Box", 0) == 0)
        rig.Attributes(b).Float("LENGTH", size.z).Float("HEIGHT", size.y).Float("WIDTH", size.x);
    else if (bone.rfind("COL_Sphere", 0) == 0)
        rig.Attributes(b).Float("RADIUS", size.z);
    else
        rig.Attributes(b).Float("RADIUS", size.x).Float("HEIGHT", size.y);
}

} // namespace

// Fills the rig first (settings on the root, a bone for each level, then the collision bones),
// then adds one mesh per level to the file and writes it. The animation comes last and uses the
// same rig.
void WriteArchetype(SampleWriter& sample, const Archetype& archetype)
{
    const std::string name = archetype.name;
    Kit::Rig rig(name);
    archetype.settings(rig.Attributes(0));
    // One switching distance more than there are levels: the last one ends
    // the farthest level.
    rig.Attributes(0).Text("LOD", archetype.lods == 1 ? "0,300" : "0,60,300");
    for (int lod = 0; lod < archetype.lods; ++lod)
        rig.Add(name + "L" + std::to_string(lod), name, Vector3(0, 0, 0));
    for (const Collision& collision : archetype.collisions)
        AddCollision(rig, collision);
    Kit::ModelFile file(name + ".scene");
    const Kit::Rig& kept = file.AddRig(rig);
    // The coat depends on nothing but the name: its colour is looked up by name, and the length
    // modulo 4 gives the second argument, 1 for "House". Renaming an archetype can thus change its
    // look.
    const int material = file.Material(
        name + "_material", name + ".tga", Coats::Coat(Coats::ColourOf(name), int(name.size()) % 4, 32));
    std::vector<SinewMesh*> meshes;
    for (int lod = 0; lod < archetype.lods; ++lod) {
        // A new geometry for each level; one kept outside the loop would carry the full shape into
        // the plain mesh.
        Kit::Geometry geometry;
        archetype.shape(geometry, lod);
        // The mesh is named as its level's bone, which stands at the origin.
        meshes.push_back(file.AddMesh(name + "L" + std::to_string(lod), geometry, { material }, kept));
    }
    file.AddModel(kept, meshes);
    sample.Model("<CP>/models/" + name + ".sn2", file, "archetypes");
    if (archetype.animated) {
        // Over two seconds the bone turns 1.5 radians, about 86 degrees, around the upright axis.
        // Only the bone of level 0 is keyed, so a second level would stand still.
        Kit::Clip open(name + "_Animation", 2.0f);
        open.Key(name + "L0", 0.0f, {})
            .Key(name + "L0", 2.0f, { Kit::Turn::About(Vector3(0, 1, 0), 1.5f), Vector3(0, 0, 0) });
        sample.Animation(open, kept, name, "archetype animations");
    }
}

namespace {

// The sky of radius 500 is an ellipsoid half as high as it is wide. The land of radius 450 is a
// cylinder of radius 405 from -22.5 to 45, so it stands inside the sky.
Kit::Geometry Dome(float radius, bool sky)
{
    Kit::Geometry g;
    const int rings = 6, segments = 12;
    // The sky is seen from inside: negative radii turn its normals, and so
    // its front faces, inwards.
    if (sky)
        g.AddEllipsoid(
            Vector3(0, 0, 0), Vector3(-radius, -radius * 0.5f, -radius), 0, Skin::Rigid(0), {}, rings, segments);
    else
        g.AddCylinder(Vector3(0, -radius * 0.05f, 0), Vector3(0, radius * 0.1f, 0), radius * 0.9f, 0, Skin::Rigid(0),
            {}, segments);
    return g;
}

void WriteSkies(SampleWriter& sample)
{
    // Every variant shares the one sky model; the model manager lays the
    // variant's texture on it.
    std::set<std::string> written;
    for (int variant = 0; variant < ModelManager::SkyCount; ++variant) {
        const ModelManager::SkyVariant& sky = ModelManager::GetSkyVariant(variant);
        for (const bool outer : { true, false }) {
            const ModelManager::SkyPart& part = outer ? sky.sky : sky.land;
            const char* model = part.model;
            const char* path = part.file;
            const std::string texture = part.texture;
            Kit::Picture picture(64, 64, Kit::Rgba {});
            const Kit::Rgba top = outer ? Kit::Rgba { 90, 140, 220, 255 } : Coats::ColourOf(texture);
            picture.VerticalGradient(top, outer ? Kit::Rgba { 220, 230, 240, 255 } : Kit::Rgba { 70, 110, 60, 255 });
            // Written before the check on the model's path, since variants that share a model can
            // still bring textures of their own.
            sample.Texture(texture, picture, "sky textures");
            // The first variant to name a path makes its model, so the material in that file names
            // the first variant's texture.
            if (!written.insert(path).second)
                continue;
            Kit::ModelFile file(path);
            const Kit::Rig& rig = file.AddRig(Kit::Rig(model));
            // Keeps what follows the last '/'. Without a slash rfind gives npos, and adding 1
            // wraps to 0, so the whole name stays.
            const std::string textureName = texture.substr(texture.rfind('/') + 1);
            file.AddModel(rig,
                { file.AddMesh(std::string(model) + "Shape", Dome(outer ? 500.0f : 450.0f, outer),
                    { file.Material(std::string(model) + "_material", textureName) }, rig) });
            sample.Model(path, file, "skies");
        }
    }
}

void WriteProps(SampleWriter& sample)
{
    for (const NamesToCome::Prop& prop : NamesToCome::Props) {
        Kit::Rig rig(prop.root);
        // An empty bone name means that the prop has no bone besides its root.
        if (prop.bone[0] != '\0')
            rig.Add(prop.bone, prop.root, Vector3(0, 0.3f, 0.2f));
        Kit::ModelFile file(prop.file);
        const Kit::Rig& kept = file.AddRig(rig);
        const int material = file.Material(std::string(prop.root) + "_material", std::string(prop.root) + ".tga",
            Coats::Coat(Coats::ColourOf(prop.root), 0, 16));
        std::vector<SinewMesh*> meshes;
        for (size_t m = 0; m < prop.meshes.size(); ++m) {
            Kit::Geometry g;
            // The last bone is the prop's own one, or the root when none was added. Each further
            // mesh is 0.1 shorter: 0.3, 0.2, 0.1; a fourth would have no height left.
            g.AddCylinder(Vector3(0, 0, 0), Vector3(0, 0.3f - 0.1f * float(m), 0), 0.15f, 0,
                Skin::Rigid(kept.Count() - 1), {}, 6);
            meshes.push_back(file.AddMesh(prop.meshes[m], g, { material }, kept));
        }
        file.AddModel(kept, meshes);
        sample.Model(prop.file, file, "props");
        // Animation writes a name only once, so when props share one, the file keeps the rig and
        // track group of the prop that came first.
        for (const char* animation : prop.animations)
            sample.Animation(MotionFor(animation, kept), kept, prop.root, "prop animations");
    }

    // The arrow points along z: a shaft from -1 to 0.3, then a head that narrows from radius 0.4
    // to its tip at 1.
    Kit::ModelFile arrow(ModelManager::ArrowMeshFile);
    const Kit::Rig& arrowRig = arrow.AddRig(Kit::Rig("Arrow_RootBone"));
    Kit::Geometry shaft;
    shaft.AddCylinder(Vector3(0, 0, -1), Vector3(0, 0, 0.3f), 0.15f, 0, Skin::Rigid(0), {}, 6);
    shaft.AddCone(Vector3(0, 0, 0.3f), Vector3(0, 0, 1.0f), 0.4f, 0, Skin::Rigid(0), {}, 6);
    arrow.AddMesh(ModelManager::ArrowMeshName, shaft, { arrow.Material("Arrow_material") }, arrowRig);
    sample.Model(ModelManager::ArrowMeshFile, arrow, "props");

    const Kit::Rig bird = Kit::Rig::Bird(ModelManager::BirdModelName, 0.15f);
    Kit::ModelFile birdFile(ModelManager::BirdModelFile);
    const Kit::Rig& birdRig = birdFile.AddRig(bird);
    Kit::Geometry body;
    // Body and wings are placed where their bones stand and are each bound to that bone alone, so
    // a wing's motion moves its own box and leaves the body's shape as it is.
    body.AddEllipsoid(
        birdRig.WorldPosition(birdRig["bjBody"]), Vector3(0.03f, 0.03f, 0.05f), 0, Skin::Rigid(birdRig["bjBody"]));
    for (const char* wing : { "bjWing_L", "bjWing_R" })
        body.AddBox(birdRig.WorldPosition(birdRig[wing]), Vector3(0.06f, 0.005f, 0.03f), 0, Skin::Rigid(birdRig[wing]));
    birdFile.AddModel(
        birdRig, { birdFile.AddMesh("BirdShape", body, { birdFile.Material("Bird_material") }, birdRig) });
    sample.Model(ModelManager::BirdModelFile, birdFile, "props");
    sample.Animation(
        MotionFor(ModelManager::BirdAnimationName, birdRig), birdRig, ModelManager::BirdModelName, "prop animations");
}

// A camera that flies from key to key, always looking at its target.
Kit::Clip::Pose CameraAt(const Vector3& eye, const Vector3& target, const Vector3& rest)
{
    // Yaw is measured from z towards x, and pitch is positive when looking down. From (0, 18, -40)
    // to the origin, yaw is 0 and pitch about 0.42 radians. If eye and target coincide, both
    // angles are 0.
    const Vector3 look = target - eye;
    const float yaw = std::atan2(look.x, look.z);
    const float pitch = std::atan2(-look.y, std::sqrt(look.x * look.x + look.z * look.z));
    // The position is an offset from the bone's rest place: eye (0, 18, -40) with rest (0, 10, 0)
    // gives (0, 8, -40). The caller must pass the same rest that the rig's bone was given.
    return { Kit::Turn::About(Vector3(0, 1, 0), yaw) * Kit::Turn::About(Vector3(1, 0, 0), pitch), eye - rest };
}

void WriteCameraPath(SampleWriter& sample)
{
    Kit::Rig rig(NamesToCome::CameraPathModel);
    const Vector3 rest(0, 10, 0);
    for (const char* camera : NamesToCome::IntroCameras)
        rig.Add(camera, NamesToCome::CameraPathModel, rest);
    Kit::ModelFile model(NamesToCome::CameraPathModelFile);
    // The model consists of camera bones only, hence the empty list of meshes.
    model.AddModel(model.AddRig(rig), {});
    sample.Model(NamesToCome::CameraPathModelFile, model, "camera path");

    // Two flights of 20 seconds over the yard: the first circles it high,
    // the second sweeps low across it towards the practice.
    constexpr float Seconds = 20.0f;
    Kit::Clip flights("CameraPath_animations", Seconds);
    // Nine keys, 2.5 seconds apart. The last angle is a full turn, so the circle ends where it
    // began.
    for (int key = 0; key <= 8; ++key) {
        const float t = Seconds * float(key) / 8.0f;
        const float angle = 2.0f * Pi * float(key) / 8.0f;
        flights.Key(NamesToCome::IntroCameras[0], t,
            CameraAt(Vector3(40.0f * std::sin(angle), 18.0f, -40.0f * std::cos(angle)), Vector3(0, 0, 0), rest));
        // Runs from 0 to 1 and takes the eye from (-30, 4, -25) to (15, 6, -5). The fixed target
        // is, within rounding, where the treatment table stands in the Praxis model.
        const float across = float(key) / 8.0f;
        flights.Key(NamesToCome::IntroCameras[1], t,
            CameraAt(Vector3(-30.0f + 45.0f * across, 4.0f + 2.0f * across, -25.0f + 20.0f * across),
                Vector3(-3.5f, 1.0f, 2.3f), rest));
    }
    Kit::ModelFile path(NamesToCome::CameraPathAnimationFile);
    path.AddAnimation(flights, rig, NamesToCome::CameraPathModel);
    // Goes through Model and not Animation, because the path is given by NamesToCome and not
    // formed from the clip's name.
    sample.Model(NamesToCome::CameraPathAnimationFile, path, "camera path");
}

} // namespace

void WriteWorld(SampleWriter& sample)
{
    for (const Archetype& archetype : Archetypes())
        WriteArchetype(sample, archetype);
    WriteSkies(sample);
    WriteProps(sample);
    WriteCameraPath(sample);
}

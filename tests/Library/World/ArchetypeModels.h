// Terrain archetype models written by the model library's own writer: a
// rig whose root bone is named like the archetype and carries its settings,
// level-of-detail bones each with a mesh of its name (a cube unless told
// otherwise), collision-shape bones, and on request an animation file
// whose one track group is named after the archetype.
#pragma once

#include "tools/Kit/Models/Clip.h"
#include "tools/Kit/Models/Geometry.h"
#include "tools/Kit/Models/ModelFile.h"
#include "tools/Kit/Models/Rig.h"

#include <string>
#include <utility>
#include <vector>

class ArchetypeModel
{
public:
    explicit ArchetypeModel(const std::string& name)
        : name(name)
        , rig(name)
    {
    }

    // The root bone's attributes.
    Kit::BoneAttributes& Settings() { return rig.Attributes(0); }

    // A bone placed at offset from the root with a mesh of its name.
    ArchetypeModel& Lod(const std::string& bone, const Vector3& offset = Vector3(0.0f, 0.0f, 0.0f))
    {
        Kit::Geometry cube;
        cube.AddBox(Vector3(0.0f, 0.0f, 0.0f), Vector3(1.0f, 1.0f, 1.0f), 0, Kit::Skin::Rigid(0));
        return Lod(bone, offset, cube);
    }
    ArchetypeModel& Lod(const std::string& bone, const Vector3& offset, const Kit::Geometry& geometry)
    {
        rig.Add(bone, name, offset);
        meshes.emplace_back(bone, geometry);
        return *this;
    }
    // A bone without a mesh (a collision shape); its attributes.
    Kit::BoneAttributes& Bone(const std::string& bone, const Vector3& offset)
    {
        return rig.Attributes(rig.Add(bone, name, offset));
    }

    std::string Bytes() const
    {
        Kit::ModelFile file(name + ".scene");
        const Kit::Rig& kept = file.AddRig(rig);
        const int material = file.Material(name + "_material");
        std::vector<SinewMesh*> made;
        for (const auto& [bone, geometry] : meshes)
            made.push_back(file.AddMesh(bone, geometry, { material }, kept));
        file.AddModel(kept, made);
        return file.Bytes();
    }

    // An animation of two seconds that turns the first bone after the root.
    std::string AnimationBytes() const
    {
        Kit::Clip turn(name + "_Animation", 2.0f);
        const std::string& bone = rig.Name(1);
        turn.Key(bone, 0.0f, {}).Key(bone, 2.0f, { Kit::Turn::About(Vector3(0.0f, 1.0f, 0.0f), 1.5f), Vector3() });
        Kit::ModelFile file(name + "_Animation.anim");
        file.AddAnimation(turn, rig, name);
        return file.Bytes();
    }

private:
    std::string name;
    Kit::Rig rig;
    std::vector<std::pair<std::string, Kit::Geometry>> meshes;
};

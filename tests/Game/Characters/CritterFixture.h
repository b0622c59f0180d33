// Game models over the null graphics device, made from a small creature the
// sample kit's model writer builds into a temporary common folder:
//
// - "Critter": a root bone and a neck bone one unit up. Three meshes, each
//   one box with one material: "Torso" (material "ChestFur", half size 1 at
//   the origin, on the root), "Skull" (material "HeadFur", half size 0.5 at
//   (0, 3, 0), on the neck) and "Snout" (material "NoseTip", half size
//   0.05 at (3, 0, 0), on the root).
// - Its animations: "critter_walk" (2 s; the root walks 2 units along z,
//   so with root motion the model moves 1 unit a second), "critter_idle"
//   and "critter_sniff" (1 s each, standing), "critter_raise" (1 s; the
//   neck rises 2 units).
// - "Bunny": one mesh "LeftEars" of two boxes with the materials "ChestA"
//   and "HeadB", side by side at x = -1 and x = +1.
//
// The camera looks along +z at a point from 10 units in front of it, so the
// centre of the 1024 x 768 screen picks that point.
#pragma once

#include "Library/Graphics/Sinew/SinewModel.h"
#include "Library/Graphics/Sinew/SinewModelTemplate.h"
#include "tests/Library/Graphics/Sinew/SinewFixture.h"
#include "tools/Kit/Models/Clip.h"
#include "tools/Kit/Models/ModelFile.h"

#include <string>

class CritterTest : public SinewTest
{
protected:
    static constexpr float CentreX = 512.0f;
    static constexpr float CentreY = 384.0f;

    void SetUp() override
    {
        SinewTest::SetUp();
        folder.Write("common/models/critter/critter.sn2", CritterBytes());
        folder.Write("common/models/bunny/bunny.sn2", BunnyBytes());
        folder.Write("common/animations/critter_walk.sn2", ClipBytes(Walk()));
        folder.Write("common/animations/critter_idle.sn2", ClipBytes(Kit::Clip("idle", 1.0f).Key("Critter", 0.0f, {})));
        folder.Write(
            "common/animations/critter_sniff.sn2", ClipBytes(Kit::Clip("sniff", 1.0f).Key("Critter", 0.0f, {})));
        folder.Write("common/animations/critter_raise.sn2", ClipBytes(Raise()));
        for (const char* path : { "<CP>/models/critter/critter.sn2", "<CP>/models/bunny/bunny.sn2",
                 "<CP>/animations/critter_walk.sn2", "<CP>/animations/critter_idle.sn2",
                 "<CP>/animations/critter_sniff.sn2", "<CP>/animations/critter_raise.sn2" })
            EXPECT_NE(Load(path), nullptr) << path;
        LookAt(Vector3(0.0f, 0.0f, 0.0f));
    }

    Anim::SinewModel* NewModel(const char* name) const
    {
        Anim::SinewModelTemplate* found = scene->FindModelTemplate(name);
        return found != nullptr ? found->Instantiate() : nullptr;
    }

    void LookAt(const Vector3& target) const
    {
        graphics->SetMatrix(Matrix4::LookDirection(target - Vector3(0.0f, 0.0f, 10.0f), Vector3(0.0f, 0.0f, 1.0f),
                                Vector3(0.0f, 1.0f, 0.0f)),
            MatrixStack::View);
        graphics->SetMatrix(
            Matrix4::PerspectiveFov(HalfPi, 1024.0f / 768.0f, 1.0f, 100.0f, true), MatrixStack::Projection);
    }

private:
    static Kit::Rig CritterRig()
    {
        Kit::Rig rig("Critter");
        rig.Add("Neck", "Critter", Vector3(0.0f, 1.0f, 0.0f));
        return rig;
    }

    static std::string CritterBytes()
    {
        Kit::ModelFile file("critter.scene");
        const Kit::Rig& rig = file.AddRig(CritterRig());
        Kit::Geometry torso;
        torso.AddBox(Vector3(0.0f, 0.0f, 0.0f), Vector3(1.0f, 1.0f, 1.0f), 0, Kit::Skin::Rigid(0));
        Kit::Geometry skull;
        skull.AddBox(Vector3(0.0f, 3.0f, 0.0f), Vector3(0.5f, 0.5f, 0.5f), 0, Kit::Skin::Rigid(1));
        Kit::Geometry snout;
        snout.AddBox(Vector3(3.0f, 0.0f, 0.0f), Vector3(0.05f, 0.05f, 0.05f), 0, Kit::Skin::Rigid(0));
        SinewMesh* meshes[] = { file.AddMesh("Torso", torso, { file.Material("ChestFur") }, rig),
            file.AddMesh("Skull", skull, { file.Material("HeadFur") }, rig),
            file.AddMesh("Snout", snout, { file.Material("NoseTip") }, rig) };
        file.AddModel(rig, { meshes[0], meshes[1], meshes[2] });
        return file.Bytes();
    }

    static std::string BunnyBytes()
    {
        Kit::ModelFile file("bunny.scene");
        const Kit::Rig& rig = file.AddRig(Kit::Rig("Bunny"));
        Kit::Geometry ears;
        ears.AddBox(Vector3(-1.0f, 0.0f, 0.0f), Vector3(0.5f, 0.5f, 0.5f), 0, Kit::Skin::Rigid(0));
        ears.AddBox(Vector3(1.0f, 0.0f, 0.0f), Vector3(0.5f, 0.5f, 0.5f), 1, Kit::Skin::Rigid(0));
        SinewMesh* mesh = file.AddMesh("LeftEars", ears, { file.Material("ChestA"), file.Material("HeadB") }, rig);
        file.AddModel(rig, { mesh });
        return file.Bytes();
    }

    static Kit::Clip Walk()
    {
        Kit::Clip walk("walk", 2.0f);
        walk.Key("Critter", 0.0f, {}).Key("Critter", 2.0f, { {}, Vector3(0.0f, 0.0f, 2.0f) });
        return walk;
    }

    static Kit::Clip Raise()
    {
        Kit::Clip raise("raise", 1.0f);
        raise.Key("Neck", 0.0f, {}).Key("Neck", 1.0f, { {}, Vector3(0.0f, 2.0f, 0.0f) });
        return raise;
    }

    static std::string ClipBytes(const Kit::Clip& clip)
    {
        Kit::ModelFile file(clip.Name() + ".anim");
        file.AddAnimation(clip, CritterRig(), "Critter");
        return file.Bytes();
    }
};

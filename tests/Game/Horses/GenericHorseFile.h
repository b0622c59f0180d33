// The generic horse skeleton as the horse manager loads it: a root, the
// four hoof bones half a unit up and a body box of half size 0.5 one unit
// up; the profile's part meshes and coats are not there.
#pragma once

#include "tools/Kit/Models/ModelFile.h"

#include <string>

inline std::string GenericHorseFile()
{
    Kit::ModelFile file("horse.scene");
    Kit::Rig rig("GenericHorse_RootBone");
    for (const char* hoof : { "bjToe1_R", "bjToe1_L", "bjBall_R", "bjBall_L" })
        rig.Add(hoof, "GenericHorse_RootBone", Vector3(0.0f, 0.5f, 0.0f));
    const Kit::Rig& added = file.AddRig(rig);
    Kit::Geometry body;
    body.AddBox(Vector3(0.0f, 1.0f, 0.0f), Vector3(0.5f, 0.5f, 0.5f), 0, Kit::Skin::Rigid(0));
    file.AddModel(added, { file.AddMesh("Body", body, { file.Material("Coat") }, added) });
    return file.Bytes();
}

// Where the horse manager finds it below a test's folder.
constexpr const char* GenericHorsePath = "common/models/Horse_Generic_Model.sn2";

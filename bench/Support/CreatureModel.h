// A creature of 2,000 skinned vertices written with the sample kit's model
// writer: a body and a head on a neck (one mesh of two materials, "ChestFur"
// and "HeadFur", so picking finds the chest and the head), and a swing of
// the neck for it to play. The picking and treatment-room benchmarks use it.
#pragma once

#include "tools/Kit/Models/Clip.h"
#include "tools/Kit/Models/ModelFile.h"

#include <string>

namespace CreatureModel {

constexpr int BodyRings = 31;
constexpr int BodySegments = 39;
constexpr int HeadRings = 23;
constexpr int HeadSegments = 29;
constexpr int VertexCount = (BodyRings + 1) * (BodySegments + 1) + (HeadRings + 1) * (HeadSegments + 1);
static_assert(VertexCount == 2000);

inline Kit::Rig Rig()
{
    Kit::Rig rig("Creature");
    rig.Add("Neck", "Creature", Vector3(0.0f, 0.5f, 1.2f));
    return rig;
}

// The model "Creature".
inline std::string Bytes()
{
    Kit::ModelFile file("creature.scene");
    const Kit::Rig& rig = file.AddRig(Rig());
    Kit::Geometry body;
    body.AddEllipsoid(
        Vector3(0.0f, 0.0f, 0.0f), Vector3(1.0f, 0.6f, 1.5f), 0, Kit::Skin::Between(0, 1), {}, BodyRings, BodySegments);
    body.AddEllipsoid(
        Vector3(0.0f, 1.0f, 1.8f), Vector3(0.5f, 0.5f, 0.5f), 1, Kit::Skin::Rigid(1), {}, HeadRings, HeadSegments);
    SinewMesh* mesh = file.AddMesh("Body", body, { file.Material("ChestFur"), file.Material("HeadFur") }, rig);
    file.AddModel(rig, { mesh });
    return file.Bytes();
}

// Its neck swinging, two seconds a swing.
inline std::string SwingBytes()
{
    Kit::Clip swing("swing", 2.0f);
    swing.Swing("Neck", Vector3(1.0f, 0.0f, 0.0f), 0.3f, 0.0f);
    Kit::ModelFile file("swing.anim");
    file.AddAnimation(swing, Rig(), "Creature");
    return file.Bytes();
}

} // namespace CreatureModel

/*
 * Places two models round the element's position on each Update and draws them in Render. The
 * constructor measures the outer model once, and GetScale sets the wanted radius against that
 * size. Only the outer model's angle depends on the elapsed time; a moved element shows in the
 * models at the next Update.
 */
#include "Game/World/SkyDome.h"

#include "Library/Core/Data/Serializer.h"
#include "Library/Core/Math/AABB.h"
#include "Library/Core/Math/MathHelpers.h"
#include "Library/Core/Math/Matrix4.h"
#include "Library/Graphics/Meshes/Mesh.h"
#include "Library/Graphics/Models/Model.h"

SkyDome::SkyDome(Model* outer, Model* inner)
    : outerModel(outer)
    , innerModel(inner)
{
    if (outerModel != nullptr && outerModel->GetMeshCount() > 0) {
        Mesh* first = outerModel->GetMesh(0);
        // The bounds are brought up to date before their x extent is read.
        first->UpdateBounds();
        measuredSize = first->GetBounds().GetSize().x;
    }
    // Starting with both equal gives a scale of 1 until a radius is set or read.
    wantedRadius = measuredSize;
}

SkyDome::~SkyDome()
{
    delete outerModel;
    delete innerModel;
}

void SkyDome::Serialize(Serializer& serializer, const char* name)
{
    serializer.BeginGroup("SkyDome", name);
    GameElementBase::Serialize(serializer, name);
    serializer.SerializeFloat("RotationSpeed", rotationSpeed);
    serializer.SerializeFloat("Outer Height", outerHeight);
    serializer.SetOptions("angle", "");
    serializer.SerializeFloat("Outer Rotation", outerRotation);
    serializer.SerializeFloat("Inner Height", innerHeight);
    serializer.SetOptions("angle", "");
    serializer.SerializeFloat("Inner Rotation", innerRotation);
    serializer.SerializeFloat("WantedRadius", wantedRadius);
    serializer.EndGroup();
}

float SkyDome::GetScale() const
{
    // Without a measured size the scale would be undefined: the models keep
    // their own size.
    return measuredSize != 0.0f ? wantedRadius / measuredSize : 1.0f;
}

void SkyDome::Place(Model* model, float angle, float height, float dt) const
{
    if (model == nullptr)
        return;
    const float scale = GetScale();
    const Vector3 at = GetTransform()->GetTranslation();
    Matrix4 placed = Matrix4::Scaling(scale, scale, scale) * Matrix4::RotationY(angle);
    // Set after scaling and turning, so neither affects the position or the height offset.
    placed.SetTranslation(at.x, at.y + height, at.z);
    model->SetTransform(placed);
    model->Update(dt);
}

void SkyDome::Update(float dt)
{
    elapsed += dt;
    // The speed is in degrees and the start angle in radians, so only the first is converted. At
    // 0.5 degrees per second, 60 seconds turn the sky by 30 degrees, about 0.52 radians.
    Place(outerModel, rotationSpeed * elapsed * Pi / 180.0f + outerRotation, outerHeight, dt);
    Place(innerModel, innerRotation, innerHeight, dt);
}

void SkyDome::Render()
{
    if (outerModel != nullptr)
        outerModel->Render();
    if (innerModel != nullptr)
        innerModel->Render();
}

void SkyDome::SetPosition(const Vector3& at)
{
    // Changing a copy keeps the rest of the transform as it was.
    Matrix4 moved = *GetTransform();
    moved.SetTranslation(at.x, at.y, at.z);
    SetTransform(moved);
}

Vector3 SkyDome::GetPosition() const
{
    return GetTransform()->GetTranslation();
}

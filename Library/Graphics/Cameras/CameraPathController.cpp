/*
 * Moves a camera along an animated bone. The constructor loads the files and instantiates the path
 * model, SetBone picks the bone and Play the animation; Update then advances the model and turns
 * the bone's matrix into the camera's view. Without a path model the other methods do nothing to
 * the camera.
 */
#include "Library/Graphics/Cameras/CameraPathController.h"

#include "Library/Core/Base/Debug.h"
#include "Library/Core/Data/Serializer.h"
#include "Library/Core/Math/Matrix4.h"
#include "Library/Graphics/Cameras/Camera.h"
#include "Library/Graphics/Sinew/AnimationTracker.h"
#include "Library/Graphics/Sinew/Sinew.h"
#include "Library/Graphics/Sinew/SinewModel.h"
#include "Library/Graphics/Sinew/SinewModelTemplate.h"
#include "Library/Graphics/Sinew/SinewSkeleton.h"

CameraPathController::CameraPathController(const char* modelFile, const char* animationFile, const char* modelName)
{
    Anim::Sinew* scene = Anim::Sinew::Instance();
    scene->LoadFile(modelFile, 0, false);
    scene->LoadFile(animationFile, 0, false);
    // An unknown model name leaves pathModel null, which the methods that use it check for.
    if (Anim::SinewModelTemplate* pathTemplate = scene->FindModelTemplate(modelName))
        pathModel = pathTemplate->Instantiate();
}

CameraPathController::~CameraPathController()
{
    // The tracker was found through the model and is not deleted separately.
    delete pathModel;
}

void CameraPathController::Play(const char* animationName, float startClock)
{
    tracker = pathModel ? pathModel->FindTracker(animationName) : nullptr;
    if (tracker)
        tracker->Start(startClock);
}

void CameraPathController::Stop()
{
    if (tracker)
        tracker->Deactivate();
}

void CameraPathController::SetBone(const char* boneName)
{
    if (pathModel == nullptr)
        return;
    // A negative index marks a missing bone; Update then keeps the animation running but leaves
    // the view alone.
    boneIdx = pathModel->GetSkeleton()->FindBone(boneName);
    if (boneIdx < 0)
        Debug::Print("CameraPathController: the path has no bone %s\n", boneName);
}

void CameraPathController::Update(float dt, Camera& camera)
{
    // Without its model, or with a bone the model lacks, the path has
    // nothing to follow: the view stands.
    if (pathModel == nullptr)
        return;
    // Must come before the bone is read, or the view would show the previous pose.
    pathModel->Update(dt);
    // The upper bound matters too, since Serialize can load an index that SetBone never checked.
    if (boneIdx < 0 || boneIdx >= pathModel->GetSkeleton()->GetBoneCount())
        return;
    Matrix4 bone;
    pathModel->GetBoneMatrix(boneIdx, bone);
    // The view is the inverse of the bone's placement. MakeView expects the position negated, so a
    // bone at (1, 2, 3) gives (-1, -2, -3).
    position = -bone.GetTranslation();
    rotation = bone.GetRotation().Inverse();
    camera.SetViewMatrix(MakeView(rotation, position));
    // Every frame, so that a change of either property shows at once.
    if (tracker) {
        tracker->SetSpeed(speed);
        tracker->SetLoopCount(loopCount);
    }
}

void CameraPathController::Serialize(Serializer& serializer, const char* name)
{
    serializer.BeginGroup("CameraPathController", name);
    serializer.SerializeVector3("Position", position);
    serializer.SerializeMatrix3("Rotation", rotation);
    serializer.SerializeFloat("Speed", speed);
    serializer.SerializeInt("LoopCount", loopCount);
    serializer.SerializeInt("BoneIdx", boneIdx);
    serializer.EndGroup();
}

// What the avatar carries: the saddle, the bucket, the water can, the seed
// bag and the broom, each with its own model and loops.
#include "Game/Horses/Avatar.h"

#include "Game/Characters/ModelManager.h"
#include "Game/World/CastLookup.h"
#include "Library/Audio/SoundEngine.h"
#include "Library/Graphics/Meshes/Mesh.h"
#include "Library/Graphics/Sinew/AnimationTracker.h"
#include "Library/World/TerrainElement.h"

namespace {

// What sets one tool apart from another: its model, the two loops that model plays and the
// avatar's walk set to go with it.
struct ToolModel
{
    const char* file; // null: the saddle, which the model manager makes
    const char* rootBone;
    const char* walkLoop;
    const char* idleLoop;
    Avatar::WalkSet walkSet;
};

// Indexed by the tool's number, so the rows must stay in the order of the Tool values.
constexpr ToolModel ToolModels[Avatar::ToolCount] = {
    { nullptr, "Saddle_RootBone", "saddle_walk_loop_saddle", "saddle_idle_loop_saddle", Avatar::SaddleSet },
    { "<CP>/models/bucket_carry.sn2", "Bucket_RootBone", "Bucket_walk_loop", "Bucket_stand", Avatar::BucketSet },
    { "<CP>/models/WaterCan.sn2", "WaterCan_RootBone", "WaterCan_WalkWithWaterCan_Loop", "WaterCan_IdleWithWaterCan",
        Avatar::WaterCanSet },
    { "<CP>/models/SeedBag.sn2", "SeedBag_RootBone", "SeedBag_WalkWithSeedBag_Loop", "SeedBag_IdleWithSeedBag",
        Avatar::SeedBagSet },
    { "<CP>/models/Broom.sn2", "Broom_RootBone", "Broom_WalkWithBroom_Loop", "Broom_IdleWithBroom",
        Avatar::BroomSet },
};

// The bucket's meshes: the full one, then the empty one.
constexpr int FullBucketMesh = 0;
constexpr int EmptyBucketMesh = 1;
// The bucket that stands in the yard while the avatar does not carry it.
constexpr const char* YardBucket = "Bucket";

// Not for the saddle, whose row has no file; PickUpSaddleAgain gets that model from the model
// manager. The result goes to PickUpTool, which takes it over.
Anim::SinewModel* LoadTool(int tool)
{
    const ToolModel& made = ToolModels[tool];
    return ModelManager::InstantiateModel(made.rootBone, made.file, 0);
}

// A missing model or an index past the last mesh is ignored, so a model with fewer meshes does no
// harm.
void ShowMesh(Anim::SinewModel* model, int index, bool visible)
{
    if (model != nullptr && index < model->GetMeshCount())
        if (Mesh* mesh = model->GetMesh(index))
            mesh->SetVisible(visible);
}

// Does nothing where the level's cast has no such bucket.
void ShowYardBucket(bool visible)
{
    if (TerrainElement* bucket = FindTerrainElementInCast("Level", YardBucket))
        bucket->SetVisible(visible);
}

} // namespace

// ToolCount stands for empty hands, and callers must test for it before using the result as an
// index. The lowest number wins if several tools are marked as carried.
int Avatar::CarriedTool() const
{
    for (int tool = 0; tool < ToolCount; ++tool)
        if (tools[tool].carrying)
            return tool;
    return ToolCount;
}

// The tool whose loops should run. It differs from CarriedTool in its order and in passing over a
// bucket that is being tipped, which is still carried but has its loops stopped.
int Avatar::LoopedTool() const
{
    if (tools[BucketTool].carrying && !bucketTipping)
        return BucketTool;
    for (int tool : { BroomTool, WaterCanTool, SeedBagTool, SaddleTool })
        if (tools[tool].carrying)
            return tool;
    return ToolCount;
}

// Null when the tool has no model or the model lacks the loop; ToolIdleLoop does the same.
Anim::AnimationTracker* Avatar::ToolWalkLoop(int tool) const
{
    Anim::SinewModel* carried = tools[tool].model;
    return carried != nullptr ? carried->FindTracker(ToolModels[tool].walkLoop) : nullptr;
}

Anim::AnimationTracker* Avatar::ToolIdleLoop(int tool) const
{
    Anim::SinewModel* carried = tools[tool].model;
    return carried != nullptr ? carried->FindTracker(ToolModels[tool].idleLoop) : nullptr;
}

// Both loops are played together; their weights decide how much of each is seen.
void Avatar::RestartToolLoops(int tool, float speed)
{
    PlayTracker(ToolIdleLoop(tool), true, speed);
    PlayTracker(ToolWalkLoop(tool), true, speed);
}

// Takes ownership of the model and deletes the one held before for this tool. Callers set up the
// meshes first, so the tool comes into the hand already looking right.
void Avatar::PickUpTool(Tool tool, Anim::SinewModel* made)
{
    delete tools[tool].model;
    tools[tool].model = made;
    tools[tool].carrying = true;
    RestartToolLoops(tool, AnimSpeed());
    // The tool starts in its idle pose, without any of the walk.
    if (Anim::AnimationTracker* walk = ToolWalkLoop(tool))
        walk->SetWeight(0.0f);
    StopAllAnimations();
    SelectWalkSet(ToolModels[tool].walkSet);
}

void Avatar::DropTool(Tool tool)
{
    delete tools[tool].model;
    // Clears the pointer along with the carrying flag, so a later PickUpTool or DropTool deletes
    // null and not the same model twice.
    tools[tool] = {};
    StopAllAnimations();
    SelectWalkSet(NormalSet);
}

void Avatar::PickUpSaddle(int type)
{
    saddleType = type;
    PickUpSaddleAgain();
}

// Makes a new model of the type stored earlier, for a saddle that comes back into the hands
// without a new choice.
void Avatar::PickUpSaddleAgain()
{
    PickUpTool(SaddleTool, ModelManager::Instance()->CreateSaddleModel(saddleType));
}

void Avatar::DropSaddle()
{
    DropTool(SaddleTool);
}

// The carried bucket and the one in the yard stand for the same thing, so one is hidden while the
// other is seen; DropBucket swaps them back.
void Avatar::PickUpBucket(int foodType)
{
    SoundEngine::Instance()->PlaySound("bucket_pickup");
    Anim::SinewModel* bucket = LoadTool(BucketTool);
    // Of the model's two bucket meshes the full one stays in view until ShowEmptyBucket swaps
    // them.
    ShowMesh(bucket, EmptyBucketMesh, false);
    bucketFoodType = foodType;
    ShowYardBucket(false);
    PickUpTool(BucketTool, bucket);
}

void Avatar::DropBucket()
{
    DropTool(BucketTool);
    bucketFoodType = 0;
    // Without this the next bucket would be passed over by LoopedTool and carried without its
    // loops.
    bucketTipping = false;
    ShowYardBucket(true);
    SoundEngine::Instance()->PlaySound("bucket_drop");
}

void Avatar::ShowEmptyBucket()
{
    ShowMesh(tools[BucketTool].model, EmptyBucketMesh, true);
    ShowMesh(tools[BucketTool].model, FullBucketMesh, false);
}

// The flag goes up as the loops stop: LoopedTool then passes over the bucket, so
// UpdateCarriedItemAnimations does not start them again. It stays up until DropBucket.
void Avatar::StartBucketTip()
{
    bucketTipping = true;
    for (Anim::AnimationTracker* loop : { ToolIdleLoop(BucketTool), ToolWalkLoop(BucketTool) })
        StopTracker(loop);
}

void Avatar::PickUpWaterCan()
{
    Anim::SinewModel* can = LoadTool(WaterCanTool);
    ShowMesh(can, 0, true);
    PickUpTool(WaterCanTool, can);
}

void Avatar::PickUpSeedBag()
{
    Anim::SinewModel* bag = LoadTool(SeedBagTool);
    ShowMesh(bag, 0, true);
    PickUpTool(SeedBagTool, bag);
}

void Avatar::PickUpBroom()
{
    Anim::SinewModel* broom = LoadTool(BroomTool);
    ShowMesh(broom, 0, true);
    PickUpTool(BroomTool, broom);
}

void Avatar::DropBroom()
{
    DropTool(BroomTool);
}

void Avatar::PlayCarriedItemLoops(float speed)
{
    const int tool = LoopedTool();
    if (tool != ToolCount)
        RestartToolLoops(tool, speed);
}

// While IsMoving is false the loops are started again at the new speed; otherwise only the speed
// of the loops changes and they are not restarted.
void Avatar::SetCarriedItemLoopSpeed(float speed)
{
    if (!IsMoving()) {
        PlayCarriedItemLoops(speed);
        return;
    }
    const int tool = LoopedTool();
    if (tool == ToolCount)
        return;
    for (Anim::AnimationTracker* loop : { ToolIdleLoop(tool), ToolWalkLoop(tool) })
        if (loop != nullptr)
            loop->SetSpeed(speed);
}

void Avatar::UpdateCarriedItemAnimations()
{
    const int tool = LoopedTool();
    if (tool == ToolCount)
        return;
    // With a horse the speed is 1, as for the avatar's own loops in ResumeWalking, so tool and
    // body keep the same pace.
    RestartToolLoops(tool, HasHorse() ? 1.0f : AnimSpeed());
    if (Anim::AnimationTracker* idle = ToolIdleLoop(tool))
        idle->SetWeight(walkBlend);
    if (Anim::AnimationTracker* walk = ToolWalkLoop(tool))
        walk->SetWeight(1.0f - walkBlend);
}

// Gives the tool the avatar's rotation and leaves the rest of its transform, such as the position,
// alone. CarriedTool is used here, so a bucket being tipped keeps turning with the avatar too.
void Avatar::AlignCarriedItem()
{
    const int tool = CarriedTool();
    if (tool == ToolCount || tools[tool].model == nullptr)
        return;
    Matrix4 aligned = *tools[tool].model->GetTransform();
    aligned.SetRotation(GetTransform()->GetRotation());
    tools[tool].model->SetTransform(aligned);
}

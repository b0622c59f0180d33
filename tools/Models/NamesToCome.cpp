/*
 * Holds fixed name tables that the writers walk to decide which clips, props and textures to make.
 * The text matters beyond the lookup: MotionFor chooses a motion by words in a clip's name, and
 * the trough colours are hashed from the paths. The include must stay, because a const at
 * namespace scope is private to its file unless an earlier declaration, here the header's, makes
 * it extern.
 */
#include "NamesToCome.h"

namespace NamesToCome {

// The ending "NR" marks a clip on foot: "AvatarFemale_WalkLoopNR" moves the root on 1.3 * 1.4 =
// 1.82 metres, while "Avatar_WalkWithBroom_Loop" stays in place.
const std::vector<const char*> AvatarAnimations = {
    "AvatarFemale_WalkLoopNR",
    "AvatarMale_WalkLoopNR",
    "AvatarFemale_IdleNR",
    "AvatarFemale_IdleLookNR",
    "AvatarFemale_JoggingLoop",
    "AvatarFemale_WalkLoopSaddleNR",
    "AvatarFemale_IdleSaddleNR",
    "AvatarFemale_walk_loop_bucket",
    "AvatarFemale_stand_bucket",
    "AvatarFemale_StrokeNR",
    "AvatarFemale_GiveAppleNR",
    "AvatarFemale_MountNR",
    "AvatarFemale_Dismount",
    "AvatarFemale_bucket_tip_start",
    "AvatarFemale_bucket_tip_hold",
    "AvatarFemale_bucket_tip_end",
    "Avatar_WalkWithWaterCan_Loop",
    "Avatar_IdleWithWaterCan",
    "Avatar_WalkWithSeedBag_Loop",
    "Avatar_IdleWithSeedBag",
    "Avatar_WalkWithBroom_Loop",
    "Avatar_IdleWithBroom",
    "Avatar_Brooming_Loop",
    "Avatar_Seeding_Start",
    "Avatar_Seeding_Loop",
    "Avatar_Seeding_Stop",
    "Avatar_Watering_Start",
    "Avatar_Watering_Loop",
    "Avatar_Watering_Stop",
    "Avatar_HoldBall",
    "Avatar_ThrowBall",
};

// None of these names holds a gait word, so HorseSpeed gives 0 and the root does not travel.
// "Left" in a turn's name swings the root by 0.3, its absence by -0.3.
const std::vector<const char*> HorseYardAnimations = { "GenericHorse_TurnLeftLoop", "GenericHorse_TurnRightLoop",
    "GenericHorse_Stroke", "GenericHorse_TakeApple", "GenericHorse_Mount", "GenericHorse_Dismount",
    "GenericHorse_DipheadStart", "GenericHorse_DipheadLoop", "GenericHorse_DipheadEnd" };
// These match the first six horse clips word for word after the prefix, which gives each pair the
// same kind of motion and length.
const std::vector<const char*> TackYardAnimations = { "GenericTack_TurnLeftLoop", "GenericTack_TurnRightLoop",
    "GenericTack_Stroke", "GenericTack_TakeApple", "GenericTack_Mount", "GenericTack_Dismount" };

// The values fill Prop by position: file, root, bone, meshes, animations. An empty bone means
// none, and the ball has no animations.
const std::vector<Prop> Props = {
    { "<CP>/models/Ball.sn2", "Ball_bjMain", "", { "BallShape" }, {} },
    { "<CP>/models/Broom.sn2", "Broom_RootBone", "", { "BroomShape" },
        { "Broom_WalkWithBroom_Loop", "Broom_IdleWithBroom", "Broom_Brooming_Loop" } },
    { "<CP>/models/SeedBag.sn2", "SeedBag_RootBone", "", { "SeedBagShape" },
        { "SeedBag_WalkWithSeedBag_Loop", "SeedBag_IdleWithSeedBag", "SeedBag_Seeding_Start",
            "SeedBag_Seeding_Loop", "SeedBag_Seeding_Stop" } },
    { "<CP>/models/WaterCan.sn2", "WaterCan_RootBone", "WaterCan_bjMain", { "WaterCanShape" },
        { "WaterCan_WalkWithWaterCan_Loop", "WaterCan_IdleWithWaterCan", "WaterCan_Watering_Start",
            "WaterCan_Watering_Loop", "WaterCan_Watering_Stop" } },
    // Mesh 1 is the empty bucket, which the avatar hides.
    { "<CP>/models/bucket_carry.sn2", "Bucket_RootBone", "", { "BucketFullShape", "BucketEmptyShape" },
        { "Bucket_walk_loop", "Bucket_stand", "Bucket_tip_start", "Bucket_tip_hold", "Bucket_tip_end" } },
    { "<CP>/models/Saddle.sn2", "Saddle_RootBone", "", { "SaddleCarryShape" },
        { "saddle_walk_loop_saddle", "saddle_idle_loop_saddle" } },
};
const char* const CameraPathModel = "DummyCameras";
const char* const CameraPathModelFile = "<CP>/camerapath/CameraPath_model.SN2";
const char* const CameraPathAnimationFile = "<CP>/camerapath/CameraPath_animations.SN2";
const std::vector<const char*> IntroCameras = { "Introcam01", "Introcam02" };

const std::vector<const char*> TroughTextures = { "<CP>/models_textures/Trough_Hay.tga",
    "<CP>/models_textures/Trough_Oats.tga", "<CP>/models_textures/Trough_Pellets.tga" };

} // namespace NamesToCome

#include "NamesToCome.h"

namespace NamesToCome {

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

const std::vector<const char*> HorseYardAnimations = { "GenericHorse_TurnLeftLoop", "GenericHorse_TurnRightLoop",
    "GenericHorse_Stroke", "GenericHorse_TakeApple", "GenericHorse_Mount", "GenericHorse_Dismount",
    "GenericHorse_DipheadStart", "GenericHorse_DipheadLoop", "GenericHorse_DipheadEnd" };
const std::vector<const char*> TackYardAnimations = { "GenericTack_TurnLeftLoop", "GenericTack_TurnRightLoop",
    "GenericTack_Stroke", "GenericTack_TakeApple", "GenericTack_Mount", "GenericTack_Dismount" };

const char* const HorsePrefix = "GenericHorse_";
const char* const RiderPrefix = "AvatarFemale_";
const char* const TackPrefix = "GenericTack_";

// Each clip is long enough for the gait machine's exit clock out of its
// state and its start offset into it.
const std::vector<RidingSlot> RidingSlots = {
    { 1, "IdleLoop", "Idle", "Idle", 2.0f },
    { 2, "turn_left", "turn_left", "turn_left", 1.2f },
    { 3, "turn_right", "turn_right", "turn_right", 1.2f },
    { 4, "StandGallop", "StandGallop", "StandGallop", 2.0f },
    { 5, "CanterStop", "CanterStop", "CanterStop", 1.2f },
    { 6, "CanterLeanLeft", "CanterLeanLeft", "CanterLeanLeft", 1.0f },
    { 7, "CanterLeanRight", "CanterLeanRight", "CanterLeanRight", 1.0f },
    { 8, "CanterLoop", "CanterLoop", "CanterLoop", 1.0f },
    { 9, "GallopLeanLeft", "GallopLeanLeft", "GallopLeanLeft", 0.8f },
    { 10, "GallopLeanRight", "GallopLeanRight", "GallopLeanRight", 0.8f },
    { 11, "GallopLoop", "GallopLoop", "GallopLoop", 0.8f },
    { 12, "TrotLeanLeft", "TrotLeanLeft", "TrotLeanLeft", 1.0f },
    { 13, "TrotLeanRight", "TrotLeanRight", "TrotLeanRight", 1.0f },
    { 14, "TrotLoop", "TrotLoop", "TrotLoop", 1.0f },
    { 15, "WalkLeanLeft", "WalkLeanLeft", "WalkLeanLeft", 1.4f },
    { 16, "WalkLeanRight", "WalkLeanRight", "WalkLeanRight", 1.4f },
    { 17, "WalkLoop", "WalkLoop", "WalkLoop", 1.4f },
    { 18, "WalkStart", "WalkStart", "WalkStart", 1.0f },
    { 19, "WalkStop", "WalkStop", "WalkStop", 1.0f },
    { 20, "JumpGallopLow", "JumpGallopLow", "JumpGallopLow", 2.0f },
    { 21, "JumpGallopHigh", "JumpGallopHigh", "JumpGallopHigh", 2.0f },
    { 22, "JumpGallopMedium", "JumpGallopMedium", "JumpGallopMedium", 2.0f },
    { 23, "JumpGallopWide", "JumpGallopWide", "JumpGallopWide", 2.0f },
    { 24, "JumpGallopDown", "JumpGallopDown", "JumpGallopDown", 2.0f },
    { 25, "disobey_trot_left", "disobey_trot_left", "disobey_trot_left", 1.5f },
    { 26, "disobey_trot_right", "disobey_trot_right", "disobey_trot_right", 1.5f },
    { 27, "DisobeyCanterLeft", "DisobeyCanterLeft", "DisobeyCanterLeft", 1.5f },
    { 28, "DisobeyCanterRight", "DisobeyCanterRight", "DisobeyCanterRight", 1.5f },
    { 29, "disobey_gallop", "disobey_gallop", "disobey_gallop", 1.5f },
    { 30, "ShakeMane", "ShakeMane", "ShakeMane", 2.0f },
    { 31, "Stomp_FL", "Stomp_FL", "Stomp_FL", 1.2f },
    { 32, "Stomp_FR", "Stomp_FR", "Stomp_FR", 1.2f },
    { 33, "Stomp_RL", "Stomp_RL", "Stomp_RL", 1.2f },
    { 34, "Stomp_RR", "Stomp_RR", "Stomp_RR", 1.2f },
    { 35, "SniffGround", "SniffGround", "SniffGround", 2.0f },
    { 36, "gnaw_leg", "", "", 2.0f },
    { 37, "Scrabble", "", "", 1.6f },
    { 38, "Rearup", "", "", 2.0f },
    { 39, "SnortA", "", "", 1.2f },
    { 40, "grazing_start", "", "", 1.2f },
    { 41, "grazing_loop", "", "", 2.0f },
    { 42, "grazing_end", "", "", 1.2f },
    { 43, "", "KickSpur", "KickSpur", 0.8f },
    { 44, "", "Rowel", "Rowel", 0.8f },
    { 45, "ReinIn", "ReinIn", "ReinIn", 0.8f },
    { 46, "Flickmane", "", "Flickmane", 0.8f },
    { 47, "FlickTailA", "", "", 0.8f },
    { 48, "FlickTailB", "", "", 0.8f },
    { 49, "FlickTailC", "", "", 0.8f },
    { 50, "FlipEars_L", "", "", 0.8f },
    { 51, "FlipEars_R", "", "", 0.8f },
    { 52, "", "PunchAir", "", 1.0f },
    { 53, "", "HeadDrop", "", 1.0f },
};

const std::vector<Prop> Props = {
    { "<CP>/models/Ball.sn2", "Ball_bjMain", "", { "BallShape" }, {} },
    { "<CP>/models/Broom.sn2", "Broom_RootBone", "", { "BroomShape" },
        { "Broom_WalkWithBroom_Loop", "Broom_IdleWithBroom", "Broom_Brooming_Loop" } },
    { "<CP>/models/SeedBag.sn2", "SeedBag_RootBone", "", { "SeedBagShape" },
        { "SeedBag_WalkWithSeedBag_Loop", "SeedBag_IdleWithSeedBag" } },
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

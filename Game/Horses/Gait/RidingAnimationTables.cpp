// The gait machine's tables: the states as built, the hand-overs between
// them, the jumps, and the animation of each slot on each model.
#include "Game/Horses/Gait/RidingAnimations.h"

#include "Library/Core/Files/FileSystem.h"
#include "Library/Graphics/Sinew/Sinew.h"

#include <iterator>

namespace {

using namespace Gait;

// The built-in values of one state, which SetUpRows copies into a HorseGaitData. The animation
// numbers index Slots, and NoState marks a move the state doesn't offer: GALLOP has no up state,
// so SpeedUp fails there.
struct GaitRow
{
    int state;
    int main;
    int leanLeft;
    int leanRight;
    int up;
    int down;
    int disobeyLeft;
    int disobeyRight;
    // A one-shot row needs a real up state, because Update moves on to it without testing for
    // NoState.
    bool oneShot;
    float steerFactor;
    float speed;
};

// Indexed by state. GALLOP_IDLE's main animation is replaced at each use.
constexpr GaitRow GaitRows[] = {
    { STOPPED, 1, 0, 0, WALK_START, NoState, NoState, NoState, false, 0.0f, 0.1f },
    { WALK, 17, 15, 16, TROT, WALK_STOP, WALK_STOP, WALK_STOP, false, 1.2f, 2.0f },
    { TROT, 14, 12, 13, CANTER, WALK, TROT_DISOBEY_LEFT, TROT_DISOBEY_RIGHT, false, 1.5f, 3.0f },
    { CANTER, 8, 6, 7, GALLOP, TROT, CANTER_DISOBEY_LEFT, CANTER_DISOBEY_RIGHT, false, 1.25f, 5.0f },
    { GALLOP, 11, 9, 10, NoState, CANTER, GALLOP_DISOBEY, GALLOP_DISOBEY, false, 1.0f, 8.0f },
    { GALLOP_JUMP_LOW, 20, 0, 0, GALLOP, NoState, NoState, NoState, true, 0.0f, 0.1f },
    { GALLOP_JUMP_MEDIUM, 22, 0, 0, GALLOP, NoState, NoState, NoState, true, 0.0f, 0.1f },
    { GALLOP_JUMP_HIGH, 21, 0, 0, GALLOP, NoState, NoState, NoState, true, 0.0f, 0.1f },
    { GALLOP_JUMP_WIDE, 23, 0, 0, GALLOP, NoState, NoState, NoState, true, 0.0f, 0.1f },
    { GALLOP_JUMP_DOWN, 24, 0, 0, GALLOP, NoState, NoState, NoState, true, 0.0f, 0.1f },
    { WALK_START, 18, 0, 0, WALK, NoState, NoState, NoState, true, 0.0f, 0.1f },
    { WALK_STOP, 19, 0, 0, STOPPED, NoState, NoState, NoState, true, 0.0f, 0.1f },
    { TURN_LEFT, 2, 0, 0, WALK, NoState, NoState, NoState, false, 0.0f, 0.1f },
    { TURN_RIGHT, 3, 0, 0, WALK, NoState, NoState, NoState, false, 0.0f, 0.1f },
    { QUICK_START, 4, 0, 0, GALLOP, NoState, NoState, NoState, true, 0.0f, 1.0f },
    { QUICK_STOP, 5, 0, 0, STOPPED, NoState, NoState, NoState, true, 0.0f, 0.1f },
    { TROT_DISOBEY_RIGHT, 26, 0, 0, STOPPED, NoState, NoState, NoState, true, 0.0f, 0.1f },
    { TROT_DISOBEY_LEFT, 25, 0, 0, STOPPED, NoState, NoState, NoState, true, 0.0f, 0.1f },
    { CANTER_DISOBEY_RIGHT, 28, 0, 0, STOPPED, NoState, NoState, NoState, true, 0.0f, 0.1f },
    { CANTER_DISOBEY_LEFT, 27, 0, 0, STOPPED, NoState, NoState, NoState, true, 0.0f, 0.1f },
    { GALLOP_DISOBEY, 29, 0, 0, STOPPED, NoState, NoState, NoState, true, 0.0f, 0.1f },
    { GALLOP_IDLE, 30, 0, 0, STOPPED, NoState, NoState, NoState, true, 0.0f, 0.1f },
};
// A new state needs a row here, or its HorseGaitData would keep the defaults and have no
// animation.
static_assert(std::size(GaitRows) == StateCount);

using Transition = RidingAnimations::Transition;

// Used for each pair without a row below: the new animation starts at clock 0 and blends in over
// 0.3 seconds. The exit clock of -1 tells WaitFor that there is no fixed hand-over time, so a
// one-shot state runs to the end of its clip less the blend.
constexpr Transition DefaultTransition = { -1, -1, -1.0f, 0.0f, 0.3f };
constexpr Transition Transitions[] = {
    { WALK_START, WALK, 0.657f, 1.032f, 0.3f },
    { WALK_STOP, STOPPED, 0.916f, 0.0f, 0.01f },
    { WALK, WALK_STOP, 1.332f, 0.0f, 0.3f },
    { WALK, TROT, 0.96f, 0.45f, 0.3f },
    { TURN_LEFT, WALK, 0.57f, 0.57f, 0.3f },
    { TURN_RIGHT, WALK, 0.57f, 0.57f, 0.3f },
    { QUICK_START, GALLOP, 1.824f, 0.2f, 0.3f },
    { TROT, WALK, 0.15f, 0.65f, 0.3f },
    { TROT, CANTER, 0.6f, 0.65f, 0.3f },
    { CANTER, TROT, 0.65f, 0.6f, 0.3f },
    { CANTER, GALLOP, 0.37f, 0.235f, 0.3f },
    { GALLOP, CANTER, 0.235f, 0.37f, 0.3f },
    { GALLOP_JUMP_LOW, GALLOP, 1.866f, 0.2f, 0.3f },
    { GALLOP_JUMP_MEDIUM, GALLOP, 1.866f, 0.2f, 0.3f },
    { GALLOP_JUMP_HIGH, GALLOP, 1.866f, 0.2f, 0.3f },
    { GALLOP_JUMP_WIDE, GALLOP, 1.866f, 0.2f, 0.3f },
    { GALLOP_JUMP_DOWN, GALLOP, 1.866f, 0.2f, 0.3f },
};

// GetJumpData indexes this by jump kind, so the rows must stay in the order of the kinds; the
// assert below checks only their number.
constexpr RidingAnimations::JumpData Jumps[] = {
    { RidingAnimations::JumpLow, GALLOP_JUMP_LOW, 6.192f, 0.79f, 10.9f, 1.41f },
    { RidingAnimations::JumpMedium, GALLOP_JUMP_MEDIUM, 8.882f, 0.75f, 10.9f, 1.41f },
    { RidingAnimations::JumpHigh, GALLOP_JUMP_HIGH, 5.214f, 0.66f, 11.611f, 1.54f },
    { RidingAnimations::JumpWide, GALLOP_JUMP_WIDE, 5.321f, 0.66f, 13.719f, 1.5f },
    { RidingAnimations::JumpDown, GALLOP_JUMP_DOWN, 3.321f, 0.708f, 5.747f, 1.208f },
};
static_assert(std::size(Jumps) == RidingAnimations::JumpKindCount);

// Each model's prefix, in model order (horse, tack, rider).
constexpr const char* Prefixes[] = { "GenericHorse_", "GenericTack_", "AvatarFemale_" };
static_assert(std::size(Prefixes) == RidingAnimations::ModelKindCount);

// A slot's suffix on the horse, the tack and the rider; null where the
// model has no animation in it.
struct SlotNames
{
    const char* horse;
    const char* tack;
    const char* rider;
};

// The position in this table is the slot number that the gait rows and the slot lists below use,
// so a row inserted in the middle would shift them all. WALK's main animation 17, for instance, is
// WalkLoop, and its leans 15 and 16 are the two rows before that.
constexpr SlotNames Slots[] = {
    { nullptr, nullptr, nullptr },
    { "IdleLoop", "Idle", "Idle" },
    { "turn_left", "turn_left", "turn_left" },
    { "turn_right", "turn_right", "turn_right" },
    { "StandGallop", "StandGallop", "StandGallop" },
    { "CanterStop", "CanterStop", "CanterStop" },
    { "CanterLeanLeft", "CanterLeanLeft", "CanterLeanLeft" },
    { "CanterLeanRight", "CanterLeanRight", "CanterLeanRight" },
    { "CanterLoop", "CanterLoop", "CanterLoop" },
    { "GallopLeanLeft", "GallopLeanLeft", "GallopLeanLeft" },
    { "GallopLeanRight", "GallopLeanRight", "GallopLeanRight" },
    { "GallopLoop", "GallopLoop", "GallopLoop" },
    { "TrotLeanLeft", "TrotLeanLeft", "TrotLeanLeft" },
    { "TrotLeanRight", "TrotLeanRight", "TrotLeanRight" },
    { "TrotLoop", "TrotLoop", "TrotLoop" },
    { "WalkLeanLeft", "WalkLeanLeft", "WalkLeanLeft" },
    { "WalkLeanRight", "WalkLeanRight", "WalkLeanRight" },
    { "WalkLoop", "WalkLoop", "WalkLoop" },
    { "WalkStart", "WalkStart", "WalkStart" },
    { "WalkStop", "WalkStop", "WalkStop" },
    { "JumpGallopLow", "JumpGallopLow", "JumpGallopLow" },
    { "JumpGallopHigh", "JumpGallopHigh", "JumpGallopHigh" },
    { "JumpGallopMedium", "JumpGallopMedium", "JumpGallopMedium" },
    { "JumpGallopWide", "JumpGallopWide", "JumpGallopWide" },
    { "JumpGallopDown", "JumpGallopDown", "JumpGallopDown" },
    { "disobey_trot_left", "disobey_trot_left", "disobey_trot_left" },
    { "disobey_trot_right", "disobey_trot_right", "disobey_trot_right" },
    { "DisobeyCanterLeft", "DisobeyCanterLeft", "DisobeyCanterLeft" },
    { "DisobeyCanterRight", "DisobeyCanterRight", "DisobeyCanterRight" },
    { "disobey_gallop", "disobey_gallop", "disobey_gallop" },
    { "ShakeMane", "ShakeMane", "ShakeMane" },
    { "Stomp_FL", "Stomp_FL", "Stomp_FL" },
    { "Stomp_FR", "Stomp_FR", "Stomp_FR" },
    { "Stomp_RL", "Stomp_RL", "Stomp_RL" },
    { "Stomp_RR", "Stomp_RR", "Stomp_RR" },
    { "SniffGround", "SniffGround", "SniffGround" },
    { "gnaw_leg", nullptr, nullptr },
    { "Scrabble", nullptr, nullptr },
    { "Rearup", nullptr, nullptr },
    { "SnortA", nullptr, nullptr },
    { "grazing_start", nullptr, nullptr },
    { "grazing_loop", nullptr, nullptr },
    { "grazing_end", nullptr, nullptr },
    { nullptr, "KickSpur", "KickSpur" },
    { nullptr, "Rowel", "Rowel" },
    { "ReinIn", "ReinIn", "ReinIn" },
    { "Flickmane", "Flickmane", nullptr },
    { "FlickTailA", nullptr, nullptr },
    { "FlickTailB", nullptr, nullptr },
    { "FlickTailC", nullptr, nullptr },
    { "FlipEars_L", nullptr, nullptr },
    { "FlipEars_R", nullptr, nullptr },
    { nullptr, nullptr, "PunchAir" },
    { nullptr, nullptr, "HeadDrop" },
};
static_assert(std::size(Slots) == RidingAnimations::SlotCount);

// The slots the yard plays: standing, walking and trotting, the idles,
// grazing and the twitches.
constexpr int YardSubset[]
    = { 1, 14, 17, 18, 19, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 46, 47, 48, 49, 50, 51 };

// The slots must stay consecutive and in this order: PlayIdleVariation adds its number to the
// first slot, while GetIdleVariationName looks the same number up here.
constexpr int IdleVariationSlots[] = { 30, 31, 32, 33, 34, 35, 36, 37, 38, 39 };
static_assert(std::size(IdleVariationSlots) == RidingAnimations::IdleVariationCount);
// Unlike the list above this one has gaps: it leaves out the stomps at 31 to 34 and Rearup at 38,
// so an index here is not an offset from the first slot.
constexpr int StallIdleSlots[] = { 30, 35, 36, 37, 39, 46, 47, 48, 49, 50, 51 };
static_assert(std::size(StallIdleSlots) == RidingAnimations::StallIdleCount);

// Builds the full horse animation names in the order of the slots, so an index into the list is
// also an index into the names. A slot without a horse animation would give an empty name; the
// lists above hold none.
template <size_t Count> std::array<String, Count> HorseNames(const int (&slots)[Count])
{
    std::array<String, Count> names;
    for (size_t i = 0; i < Count; ++i)
        names[i] = RidingAnimations::GetHorseAnimationName(slots[i]);
    return names;
}

// Gives null both for a slot or kind out of range and for a slot the model doesn't have, such as
// 43 on the horse, so callers need only one test.
const char* SuffixOf(RidingAnimations::ModelKind kind, int slot)
{
    if (slot < 0 || slot >= RidingAnimations::SlotCount || kind < 0 || kind >= RidingAnimations::ModelKindCount)
        return nullptr;
    const SlotNames& names = Slots[slot];
    // The order must match the model kinds and Prefixes, or a model would get another model's
    // animation names.
    const char* const byKind[] = { names.horse, names.tack, names.rider };
    return byKind[kind];
}

// Loads or preloads the file of one slot, and does nothing where the model has no animation in it.
// Slot 17 on the horse leads to GenericHorse_WalkLoop.sn2.
void LoadSlot(RidingAnimations::ModelKind kind, int slot, bool preload)
{
    const String name = RidingAnimations::GetAnimationName(kind, slot);
    if (name.Length() == 0)
        return;
    const String path = String::FromFormat("<CP>/animations/%s.sn2", name.CStr());
    Anim::Sinew* scene = Anim::Sinew::Instance();
    // FileSystem gets the path already resolved by the scene, whereas LoadFile takes the project
    // path as it is.
    if (preload)
        FileSystem::Instance()->Preload(scene->ResolveProjectPath(path.CStr()).CStr(), "rb");
    else
        scene->LoadFile(path.CStr(), 0, true);
}

} // namespace

void RidingAnimations::SetUpRows()
{
    for (const GaitRow& row : GaitRows) {
        // The row's own state picks the target, so the copy doesn't depend on the table's order.
        // The animation speed isn't in the table and is left at its default until the settings are
        // read.
        HorseGaitData& gait = gaits[size_t(row.state)];
        gait.mainAnimation = row.main;
        gait.leanLeftAnimation = row.leanLeft;
        gait.leanRightAnimation = row.leanRight;
        gait.upState = row.up;
        gait.downState = row.down;
        gait.disobeyLeftState = row.disobeyLeft;
        gait.disobeyRightState = row.disobeyRight;
        gait.oneShot = row.oneShot ? 1 : 0;
        gait.steerFactor = row.steerFactor;
        gait.speed = row.speed;
    }
}

// The pointer leads into the constant table, so it stays valid and must not be deleted. A kind out
// of range gives null, which Jump takes as a refusal.
const RidingAnimations::JumpData* RidingAnimations::GetJumpData(int kind)
{
    return kind >= 0 && kind < JumpKindCount ? &Jumps[kind] : nullptr;
}

// Finds the timing for a change between two states. The direction matters: WALK to TROT has exit
// clock 0.96 and start offset 0.45, while TROT to WALK has 0.15 and 0.65. Callers can use the
// result without a test, since a pair without a row, such as CANTER to QUICK_STOP, gets the
// default.
const RidingAnimations::Transition& RidingAnimations::FindTransition(int from, int to)
{
    for (const Transition& row : Transitions)
        if (row.from == from && row.to == to)
            return row;
    return DefaultTransition;
}

String RidingAnimations::GetAnimationName(ModelKind kind, int slot)
{
    const char* suffix = SuffixOf(kind, slot);
    // The suffix is tested first because SuffixOf also checks the kind, which makes the index into
    // Prefixes valid. An empty string means that the model has no animation in the slot.
    return suffix != nullptr ? String(Prefixes[kind]) + String(suffix) : String();
}

// The index isn't checked, so it must lie between 0 and IdleVariationCount - 1.
const String& RidingAnimations::GetIdleVariationName(int index)
{
    // The names are built once, on the first call, and live until the program ends, so the
    // returned reference stays valid.
    static const auto names = HorseNames(IdleVariationSlots);
    return names[size_t(index)];
}

// The index counts through StallIdleSlots, not through slots: index 1 is slot 35, SniffGround. It
// must be below StallIdleCount, as it isn't checked.
const String& RidingAnimations::GetStallIdleName(int index)
{
    static const auto names = HorseNames(StallIdleSlots);
    return names[size_t(index)];
}

// Goes through either the yard's slots or the whole table for one model; LoadSlot passes over the
// slots that the model lacks, so the same lists serve all three.
void RidingAnimations::LoadAnimations(ModelKind kind, bool preload, bool subset)
{
    if (subset) {
        for (int slot : YardSubset)
            LoadSlot(kind, slot, preload);
        return;
    }
    // Slot 0 stands for no animation, so the count starts at 1.
    for (int slot = 1; slot < SlotCount; ++slot)
        LoadSlot(kind, slot, preload);
}

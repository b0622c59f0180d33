/*
 * Keeps the practice yard's state and derives the stable's dirt figures from it. The figures count
 * only stalls that IsStallUsed finds occupied in GameData, and take their weights and times from
 * BehaviourParameter, so both singletons must exist before they are asked for. A profile load runs
 * SerializeSave first and RepairLoaded afterwards.
 */
#include "Game/Data/CourtyardData.h"

#include "Game/Data/BehaviourParameter.h"
#include "Game/Data/GameData.h"
#include "Game/Data/Records/TableIndex.h"
#include "Game/Services/SaveGameArchive.h"
#include "Library/Core/Math/MathHelpers.h"

#include <algorithm>
#include <iterator>

namespace {

const Vector3 AvatarStart(-2.0025f, 0.0f, 12.153f);
// Half a turn, in radians.
constexpr float AvatarStartAngle = 3.1415927f;

} // namespace

void CourtyardData::Reset()
{
    avatarPosition = AvatarStart;
    avatarAngle = AvatarStartAngle;
    avatarMode = Alone;
    horseInHand = -1;
    horseAngle = 0.0f;
    horseSaddled = false;
    std::fill(std::begin(dailyFlags), std::end(dailyFlags), false);
    ClearGates();
    newDayDefaults = false;
    dayFlag = false;
}

// Sets what Reset leaves alone. The fields have no initialisers of their own, so a new one must be
// set here or in Reset, depending on whether it should survive the start of a day.
void CourtyardData::Construct()
{
    Reset();
    std::fill(std::begin(stallDirt), std::end(stallDirt), 0.0f);
    horsePosition = Vector3(0.0f, 0.0f, 0.0f);
    saddleType = 0;
}

void CourtyardData::ClearGates()
{
    std::fill(std::begin(wentTo), std::end(wentTo), false);
}

float CourtyardData::GetStallDirt(int stall) const
{
    return CheckTableIndex("CourtyardData", "GetStallDirt", stall, StallCount) ? stallDirt[stall] : 0.0f;
}

void CourtyardData::SetStallDirt(int stall, float value)
{
    if (CheckTableIndex("CourtyardData", "SetStallDirt", stall, StallCount))
        stallDirt[stall] = Clamp(value, 0.0f, 1.0f);
}

void CourtyardData::AddStallDirt(int stall, float delta)
{
    if (CheckTableIndex("CourtyardData", "AddStallDirt", stall, StallCount))
        stallDirt[stall] = Clamp(stallDirt[stall] + delta, 0.0f, 1.0f);
}

bool CourtyardData::GetDailyFlag(int flag) const
{
    // The check comes first, so a bad index never reaches the array.
    return CheckTableIndex("CourtyardData", "GetDailyFlag", flag, DailyFlagCount) && dailyFlags[flag];
}

void CourtyardData::SetDailyFlag(int flag, bool on)
{
    if (CheckTableIndex("CourtyardData", "SetDailyFlag", flag, DailyFlagCount))
        dailyFlags[flag] = on;
}

bool CourtyardData::WentTo(int gate) const
{
    return CheckTableIndex("CourtyardData", "WentTo", gate, GateCount) && wentTo[gate];
}

void CourtyardData::SetWentTo(int gate, bool on)
{
    if (CheckTableIndex("CourtyardData", "SetWentTo", gate, GateCount))
        wentTo[gate] = on;
}

bool CourtyardData::IsStallUsed(int stall)
{
    GameData* data = GameData::Instance();
    // The slot count can be smaller than the number of stalls; comparing first keeps GetHorseData
    // from being asked for a slot beyond it.
    return stall < data->GetHorseSlotCount() && !data->GetHorseData(stall).IsEmpty();
}

int CourtyardData::CountOwnHorses()
{
    int horses = 0;
    for (int stall = 0; stall < StallCount; ++stall)
        horses += IsStallUsed(stall) ? 1 : 0;
    return horses;
}

float CourtyardData::GetAverageDirt() const
{
    const BehaviourParameter* tuning = BehaviourParameter::Instance();
    float dirt = 0.0f;
    float weights = 0.0f;
    for (int stall = 0; stall < StallCount; ++stall) {
        if (!IsStallUsed(stall))
            continue;
        // With the default tuning, stalls at 0.8 and 0.2 give (0.8 * 2 + 0.2) / 3 = 0.6 instead of
        // the plain 0.5. Dirt exactly at the threshold still weighs 1.
        const float weight = stallDirt[stall] > tuning->threshold ? tuning->stableDirtinessWeight : 1.0f;
        dirt += stallDirt[stall] * weight;
        weights += weight;
    }
    // With no used stall the weights sum to 0, and the test avoids dividing by it.
    return weights > 0.0f ? dirt / weights : 0.0f;
}

// The dirtiest used stall, without the weighting of the average.
float CourtyardData::GetMaxDirt() const
{
    float dirt = 0.0f;
    for (int stall = 0; stall < StallCount; ++stall) {
        if (IsStallUsed(stall))
            dirt = std::max(dirt, stallDirt[stall]);
    }
    return dirt;
}

float CourtyardData::GetMuckOutTime() const
{
    const BehaviourParameter* tuning = BehaviourParameter::Instance();
    const float average = GetAverageDirt();
    // Each horse adds half of the base time: two horses at an average of 0.6 take 0.6 * 2 = 1.2
    // times muckOutTime. At 0.8 the default penalty applies as well, giving 0.8 * 2 * 1.3 = 2.08
    // times. Without horses the average, and so the time, is 0.
    float seconds = average * tuning->muckOutTime * (static_cast<float>(CountOwnHorses()) * 0.5f + 1.0f);
    if (average > tuning->threshold)
        seconds *= tuning->muckOutDirtyTimePenalty;
    return seconds;
}

// The values carry no names, so their order and number within the chunk are the format; reordering
// or inserting one shifts all that follow in existing profiles.
void CourtyardData::SerializeSave(SaveGameArchive& archive)
{
    archive.BeginChunk("CourtyardData");
    archive.SerializeFloat(avatarPosition.x);
    archive.SerializeFloat(avatarPosition.y);
    archive.SerializeFloat(avatarPosition.z);
    archive.SerializeFloat(avatarAngle);
    archive.SerializeInt(avatarMode);
    archive.SerializeInt(horseInHand);
    archive.SerializeFloat(horsePosition.x);
    archive.SerializeFloat(horsePosition.y);
    archive.SerializeFloat(horsePosition.z);
    archive.SerializeFloat(horseAngle);
    archive.SerializeInt(saddleType);
    archive.SerializeBool(horseSaddled);
    for (float& dirt : stallDirt)
        archive.SerializeFloat(dirt);
    archive.EndChunk();
}

void CourtyardData::RepairLoaded()
{
    RepairLoadedValue(avatarMode, Alone, Riding, Alone, "yard avatar mode");
    // -1, no horse in hand, is valid as well as being the default; otherwise the slot must be 0 to
    // 3.
    RepairLoadedValue(horseInHand, -1, StallCount - 1, -1, "yard horse in hand");
    RepairLoadedValue(saddleType, 0, HorseData::SaddleCount - 1, 0, "yard saddle type");
}

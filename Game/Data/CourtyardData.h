// CourtyardData: what the practice yard remembers between visits and days:
// where the avatar and the horse it led stood, whether the horse was
// saddled, the gate the player left through, and the dirt of the four
// stable stalls (stall n belongs to own horse slot n, 0 clean .. 1).
// Every indexed accessor checks its stall, flag or gate: one outside its
// table is logged and answered with 0 or false, or ignored.
//
// The stable's average dirt weighs dirty stalls (above the behaviour
// tuning's "Threshold") by "StableDirtinessWeight"; only stalls whose horse
// slot is in use count, and no such stall means 0.
#pragma once

#include "Library/Core/Math/Vector3.h"

class SaveGameArchive;

class CourtyardData
{
public:
    static constexpr int StallCount = 4;
    enum Gate
    {
        Fields = 0,
        Woods = 1,
        Beach = 2,
        Town = 3,
        GateCount = 4,
    };
    enum AvatarMode
    {
        Alone = 0,
        LeadingHorse = 1,
        Riding = 2,
    };
    static constexpr int DailyFlagCount = 4;

    CourtyardData() { Construct(); }

    // The start of a day; the stall dirt, the horse's position and the
    // saddle type stay.
    void Reset();
    void Construct();
    // The yard's block of the profile; flags of the day are not part of it.
    void SerializeSave(SaveGameArchive& archive);
    // After a load: the avatar's mode, the horse slot in hand and the saddle
    // type outside their ranges are logged and set to their defaults.
    void RepairLoaded();

    float GetStallDirt(int stall) const;
    void SetStallDirt(int stall, float value);
    void AddStallDirt(int stall, float delta);
    float GetAverageDirt() const;
    float GetMaxDirt() const;
    float GetMuckOutTime() const;

    Vector3 GetAvatarPosition() const { return avatarPosition; }
    void SetAvatarPosition(const Vector3& position) { avatarPosition = position; }
    float GetAvatarAngle() const { return avatarAngle; }
    void SetAvatarAngle(float angle) { avatarAngle = angle; }
    int GetAvatarMode() const { return avatarMode; }
    void SetAvatarMode(int mode) { avatarMode = mode; }
    int GetHorseInHand() const { return horseInHand; }
    void SetHorseInHand(int slot) { horseInHand = slot; }
    Vector3 GetHorsePosition() const { return horsePosition; }
    void SetHorsePosition(const Vector3& position) { horsePosition = position; }
    float GetHorseAngle() const { return horseAngle; }
    void SetHorseAngle(float angle) { horseAngle = angle; }
    int GetCarriedSaddle() const { return saddleType; }
    void SetSaddleType(int type) { saddleType = type; }
    bool IsHorseSaddled() const { return horseSaddled; }
    void SetHorseSaddled(bool on) { horseSaddled = on; }
    bool GetDailyFlag(int flag) const;
    void SetDailyFlag(int flag, bool on);
    bool WentTo(int gate) const;
    void SetWentTo(int gate, bool on);
    void ClearGates();
    bool HasNewDayDefaults() const { return newDayDefaults; }
    void SetNewDayDefaults(bool on) { newDayDefaults = on; }
    bool GetDayFlag() const { return dayFlag; }
    void SetDayFlag(bool on) { dayFlag = on; }

private:
    // Number of own horses and whether stall n's horse slot is in use.
    static int CountOwnHorses();
    static bool IsStallUsed(int stall);

    float stallDirt[StallCount];
    Vector3 avatarPosition;
    float avatarAngle;
    int avatarMode;
    int horseInHand;
    Vector3 horsePosition;
    float horseAngle;
    int saddleType;
    bool horseSaddled;
    bool dailyFlags[DailyFlagCount];
    bool wentTo[GateCount];
    bool newDayDefaults;
    bool dayFlag;
};

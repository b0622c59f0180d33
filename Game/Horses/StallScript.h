// StallScript: one of the yard's scripted sequences as a stall runs it
// (taking the horse out, putting it back, tipping the bucket into the
// trough, the meal, a stable idle). The scripts stand above the horses, so
// the stall starts them through the maker the script engine registers: it
// names the script and hands over the arguments, which the maker puts into
// the script's parameters under the names the comments give.
//
// Contract:
// - Start answers null without a maker or for a name the maker does not
//   know; the stall then runs no script.
// - The owner calls Update once a frame and deletes the script once
//   IsFinished answers true.
// - Main thread only.
#pragma once

#include "Library/Core/Base/String.h"
#include "Library/Core/Math/Matrix3.h"
#include "Library/Core/Math/Vector3.h"

#include <memory>

class GameModel;
class Horse;
class Stall;

namespace Anim {
class SinewModel;
}

class StallScript
{
public:
    struct Arguments
    {
        GameModel* avatar = nullptr; // model "avatar"
        Horse* horse = nullptr; // model and object "horse"
        Stall* stall = nullptr; // object "stall"
        Anim::SinewModel* bucket = nullptr; // object "bucket"
        int horseId = 0; // int "horseId"
        int itemId = 0; // int "itemId"
        float eatTime = 0.0f; // float "eatTime"
        Vector3 wayPoints[3]; // points "wayPoint1" to "wayPoint3"
        Vector3 target; // point "target"
        Vector3 initial; // point "initial"
        Vector3 sfxPos; // point "sfxPos"
        Matrix3 targetOrientation = Matrix3::Identity; // matrix "target_orientation"
        String horseAnim; // the strings under their own names
        String sfxName;
        String avatarAnimStart;
        String bucketAnimStart;
        String avatarAnimLoop;
        String bucketAnimLoop;
        String avatarAnimEnd;
        String bucketAnimEnd;
        String horseEatStart;
        String horseEatLoop;
        String horseEatEnd;
    };
    using Maker = std::unique_ptr<StallScript> (*)(const char* name, const Arguments& arguments);

    virtual ~StallScript() = default;
    virtual void Update(float dt) = 0;
    virtual bool IsFinished() const = 0;

    static void SetMaker(Maker newMaker) { maker = newMaker; }
    static std::unique_ptr<StallScript> Start(const char* name, const Arguments& arguments)
    {
        return maker != nullptr ? maker(name, arguments) : nullptr;
    }

private:
    static inline Maker maker = nullptr;
};

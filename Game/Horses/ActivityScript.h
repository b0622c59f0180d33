// ActivityScript: a scripted activity of the avatar with its horse
// (stroking, mounting, dismounting) as the avatar sees it. The scripts sit
// above the horses' folder: the yard's scripts register a maker that builds
// the named script with these parameters and runs it in the yard's world.
//
// Contract:
// - Create answers null while no maker is registered or when the maker does
//   not know the name; the caller then runs no script.
// - The owner calls Update once a frame and deletes the script once
//   IsFinished answers true.
// - Main thread only.
#pragma once

#include "Library/Core/Math/Matrix3.h"
#include "Library/Core/Math/Vector3.h"

#include <memory>

class GameModel;
class Horse;

namespace Anim {
class SinewModel;
}

class ActivityScript
{
public:
    // What the avatar hands its activity script, under the scripts' own
    // parameter names ("avatar", "horse", "tack", "initial", "target",
    // "target_orientation", "avatarAnim", "horseAnim", "tackAnim").
    struct Parameters
    {
        GameModel* avatar = nullptr;
        Horse* horse = nullptr;
        Anim::SinewModel* tack = nullptr;
        Vector3 initial;
        Vector3 target;
        Matrix3 targetOrientation;
        bool hasTargetOrientation = false;
        const char* avatarAnim = "";
        const char* horseAnim = "";
        const char* tackAnim = "";
    };
    using Maker = std::unique_ptr<ActivityScript> (*)(const char* name, const Parameters& parameters);

    virtual ~ActivityScript() = default;
    virtual void Update(float dt) = 0;
    virtual bool IsFinished() const = 0;

    static void SetMaker(Maker made) { maker = made; }
    static std::unique_ptr<ActivityScript> Create(const char* name, const Parameters& parameters)
    {
        return maker != nullptr ? maker(name, parameters) : nullptr;
    }

private:
    static inline Maker maker = nullptr;
};

// ScriptParameters: the named arguments of a script, one ordered map per
// kind of value. Whoever creates a script fills them before its first
// update; the script's body reads them by name in every pass. They stand
// with the horses because the stalls, the paddock and the avatar fill them
// for the scripts above.
//
// Contract:
// - Subscripting a name that is absent inserts it with its default: the
//   origin, the identity, 0, null or the empty text. A name nobody set
//   therefore reads as that default and never fails.
// - An object keeps the type it was stored with: GetObject answers null
//   for a name stored with another type, so a body can never take a stall
//   for a horse.
// - Assignment copies all seven maps; assigning to itself changes nothing.
// - Main thread only.
#pragma once

#include "Library/Core/Base/String.h"
#include "Library/Core/Math/Matrix3.h"
#include "Library/Core/Math/Vector3.h"

#include <map>
#include <variant>

class GameModel;
class Horse;
class Path;
class Stall;

namespace Anim {
class AnimationTracker;
class SinewModel;
} // namespace Anim

// What a script may be handed as an object: a horse to walk, a stall or a
// path, a door's animation, or a bucket or the tack to animate.
using ScriptObject = std::variant<std::monostate, Horse*, Stall*, Path*, Anim::AnimationTracker*, Anim::SinewModel*>;

class ScriptParameters
{
public:
    // The object stored under name when it is a T; null otherwise (the
    // entry is inserted empty when absent, like any other lookup).
    template <class T> T* GetObject(const char* name)
    {
        T** stored = std::get_if<T*>(&objects[name]);
        return stored != nullptr ? *stored : nullptr;
    }

    std::map<String, Vector3> positions;
    std::map<String, Matrix3> orientations;
    std::map<String, float> floats;
    std::map<String, int> ints;
    std::map<String, GameModel*> models;
    std::map<String, ScriptObject> objects;
    std::map<String, String> strings;
};

/*
 * Checks an animation's track groups before a handle is made and answers queries about them
 * afterwards. The queries follow pointers unchecked because they count on IsUsable having accepted
 * the animation.
 */
#include "Library/Graphics/Sinew/SinewAnimation.h"

#include "Library/Core/Base/Debug.h"

#include "ModelFile/Api/SinewAnimation.h"

namespace Anim {

SinewAnimation::SinewAnimation(SinewFile* file, const ::SinewAnimation* animation)
    : file(file)
    , animation(animation)
{
}

SinewAnimation::~SinewAnimation() = default;

bool SinewAnimation::IsUsable(const ::SinewAnimation* animation, const char* filePath)
{
    if (animation == nullptr) {
        Debug::Error("Animation file %s lists an animation that is missing; the file is not used\n", filePath);
        return false;
    }
    // A single null entry rejects the whole animation; an animation with no groups passes.
    for (int g = 0; g < animation->TrackGroups.Count; ++g) {
        if (animation->TrackGroups.Items[g] == nullptr) {
            Debug::Error("Animation file %s has a track group that is missing; the file is not used\n", filePath);
            return false;
        }
    }
    return true;
}

int SinewAnimation::GetTrackGroupCount() const
{
    return animation->TrackGroups.Count;
}

const char* SinewAnimation::GetTrackGroupName(int index) const
{
    // The index must lie from 0 to GetTrackGroupCount() - 1.
    const char* name = animation->TrackGroups.Items[index]->Name;
    return name != nullptr ? name : "";
}

} // namespace Anim

#include "Library/Graphics/Sinew/SinewAnimation.h"

#include "ModelFile/Api/SinewAnimation.h"

namespace Anim {

SinewAnimation::SinewAnimation(SinewFile* file, const ::SinewAnimation* animation)
    : file(file)
    , animation(animation)
{
}

SinewAnimation::~SinewAnimation() = default;

int SinewAnimation::GetTrackGroupCount() const
{
    return animation->TrackGroups.Count;
}

const char* SinewAnimation::GetTrackGroupName(int index) const
{
    const char* name = animation->TrackGroups.Items[index]->Name;
    return name != nullptr ? name : "";
}

} // namespace Anim

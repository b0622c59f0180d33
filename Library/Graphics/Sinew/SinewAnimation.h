// SinewAnimation: the named handle of one animation of a loaded file.
//
// Its name is the file's name without folder and ".sn2", given by the scene;
// the animation itself lives in the file, which must outlive the handle.
// A handle is only made for an animation that IsUsable accepts (it and each
// of its track groups are there).
#pragma once

#include "Library/Core/Base/Object.h"
#include "Library/Core/Base/Uncopyable.h"

struct SinewAnimation;

namespace Anim {

class SinewFile;

class SinewAnimation : public Object, public Uncopyable
{
public:
    SinewAnimation(SinewFile* file, const ::SinewAnimation* animation);
    ~SinewAnimation() override;

    // Whether a handle can be made for the animation; logs why not, naming the file.
    static bool IsUsable(const ::SinewAnimation* animation, const char* filePath);

    const ::SinewAnimation* GetAnimation() const { return animation; }
    SinewFile* GetFile() const { return file; }
    int GetTrackGroupCount() const;
    const char* GetTrackGroupName(int index) const;

private:
    SinewFile* file;
    const ::SinewAnimation* animation;
};

} // namespace Anim

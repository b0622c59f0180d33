// ScriptCourtyardUseFoodAndWater: the avatar tips its bucket into the
// stall's trough, avatar and bucket playing the start, hold and end of the
// tip together; the trough fills as the pour begins. A stall starts it.
// Without a bucket object the bucket's steps pass at once.
#pragma once

#include "Game/Places/Scripts/Script.h"

class ScriptCourtyardUseFoodAndWater : public Script
{
protected:
    void Body() override;

private:
    // One part of the tip: avatar and bucket start together, and the step
    // after waits for both.
    void PlayTip(const char* avatarAnimation, const char* bucketAnimation, float speed);
};

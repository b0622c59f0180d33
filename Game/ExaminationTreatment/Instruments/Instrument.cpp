/*
 * Supplies the steps that concrete instruments combine in their Update: locking the part, adding
 * progress, judging movement and driving the cursor and bar. ResetUse prepares a use,
 * LockOnFirstUse starts it, and Progress or the subclass sets a finished state, which IsDone then
 * sees. The bar and cursor are optional, so the helpers check for null and callers need not.
 */
#include "Game/ExaminationTreatment/Instruments/Instrument.h"

#include "Game/ExaminationTreatment/ProgressBar.h"
#include "Game/ExaminationTreatment/ToolCursor.h"
#include "Library/Core/Base/Debug.h"
#include "Library/Core/Data/Serializer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

Instrument::Instrument(float targetDuration)
    : targetDuration(targetDuration)
{
}

void Instrument::Serialize(Serializer& serializer, const char*)
{
    serializer.SerializeFloat("Perfect Moving Speed", perfectSpeed);
    serializer.SerializeFloat("Left Moving Speed Spread", leftSpread);
    serializer.SerializeFloat("Right Moving Speed Spread", rightSpread);
}

void Instrument::SerializeTarget(Serializer& serializer)
{
    serializer.SerializeFloat("Target Duration", targetDuration);
    KeepPositive(serializer, targetDuration, "Target Duration");
}

// Acts only when reading, so writing leaves the value alone. A setting of 0.005 becomes 0.01.
void Instrument::KeepPositive(const Serializer& serializer, float& seconds, const char* property) const
{
    if (!serializer.IsReading() || seconds >= MinimumSeconds)
        return;
    Debug::Warning("%s: \"%s\" %f is too short, using %f\n", GetClassName(), property, seconds, MinimumSeconds);
    seconds = MinimumSeconds;
}

void Instrument::SetSubstance(const String& name)
{
    substance = name;
    loaded = true;
}

// Stores the tracker's result for JudgeSpeed, which would otherwise judge the value of an earlier
// frame; UpdateGesture does the same for JudgeGesture.
void Instrument::UpdateSpeed(float dt)
{
    tracker.UpdateSpeed(dt);
    averageSpeed = tracker.GetAverageSpeed();
}

void Instrument::UpdateGesture(float dt)
{
    tracker.Update(dt);
    rubbingRate = tracker.GetRate();
}

// With the defaults the range is -150 to 450: 75 lies three quarters of the way up and gives about
// 0.92, 150 gives 1, and 300 lies halfway down and gives about 0.71.
float Instrument::Judge(float value) const
{
    constexpr float Epsilon = 1.1920929e-7f;
    const float low = perfectSpeed - leftSpread;
    const float high = perfectSpeed + rightSpread;
    // The check against Epsilon makes standing still count as 0 even when the left spread reaches
    // below zero. The range checks also keep the divisions below from dividing by zero when a
    // spread is 0.
    if (!std::isfinite(value) || value <= Epsilon || value <= low || value >= high)
        return 0.0f;
    constexpr float QuarterTurn = std::numbers::pi_v<float> / 2.0f;
    const float judged = value < perfectSpeed ? std::sin((value - low) / (perfectSpeed - low) * QuarterTurn)
                                              : std::sin((1.0f - (value - perfectSpeed) / (high - perfectSpeed)) * QuarterTurn);
    return std::clamp(judged, 0.0f, 1.0f);
}

// Leaves the substance, the loaded flag and the bar as they are; an instrument that needs them
// cleared does so itself.
void Instrument::ResetUse()
{
    progress = 0.0f;
    waitingForFirstUse = true;
    lockedPart = NoPart;
    completedPart = NoPart;
    state = Idle;
}

void Instrument::ShowProgress() const
{
    if (progressBar != nullptr)
        progressBar->SetProgress(progress / targetDuration);
}

void Instrument::Progress(float amount, int part)
{
    progress += amount;
    if (progress >= targetDuration) {
        // Capped so that the bar ends at exactly full: 3.99 + 0.02 of a target of 4 is stored as
        // 4.
        progress = targetDuration;
        state = Succeeded;
        completedPart = part;
    }
    ShowProgress();
}

// Later calls change neither the part nor the state until ResetUse sets waitingForFirstUse again.
bool Instrument::LockOnFirstUse(int part)
{
    if (!waitingForFirstUse)
        return false;
    waitingForFirstUse = false;
    lockedPart = part;
    state = InUse;
    return true;
}

void Instrument::PinPress(int part, int& pressPart) const
{
    // The part is taken only at the moment of pinning, so moving within a press does not change
    // it. Without a cursor nothing is ever pinned, and pressPart follows the part of each call.
    if (!IsPinned()) {
        Pin(true);
        pressPart = part;
    }
    PressCursor();
}

bool Instrument::ReleaseWhenDone() const
{
    if (!IsDone())
        return false;
    Pin(false);
    return true;
}

bool Instrument::IsPinned() const
{
    return cursor != nullptr && cursor->pinned;
}

void Instrument::Pin(bool on) const
{
    if (cursor != nullptr)
        cursor->pinned = on;
}

void Instrument::PressCursor() const
{
    if (cursor != nullptr)
        cursor->Press(PressScale, PressDuration);
}

void Instrument::SetCursorFrame(int frame) const
{
    if (cursor != nullptr)
        cursor->SetFrame(frame);
}

int Instrument::GetCursorFrameCount() const
{
    // Callers subtract 1 from this; the -1 they get without a cursor has no effect, because
    // SetCursorFrame then does nothing.
    return cursor != nullptr ? cursor->GetFrameCount() : 0;
}

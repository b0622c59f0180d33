// What the player uses on the animal during an examination. Fed the mouse
// every frame, an instrument decides what holding the button over a body
// part achieves, fills the progress bar, animates the tool cursor, and
// finally reports that its use is done, with success (5) or failure (6)
// and the part it was done on. It knows nothing of diseases: the
// examination matches a finished use against its tasks.
//
// The tuning comes from the examination's settings file, one group per
// instrument addressed by its cast name. Durations read from it are kept
// above MinimumSeconds, since each divides the bar or the cursor frame.
//
// The bar, cursor and billboards belong to the examination. Main thread
// only.
#pragma once

#include "Game/ExaminationTreatment/CursorGestureTracker.h"
#include "Library/Core/Base/Object.h"
#include "Library/Core/Base/String.h"
#include "Library/Core/Math/Vector3.h"

class BillboardManager;
class ProgressBar;
class ToolCursor;

class Instrument : public Object
{
public:
    enum State : int
    {
        Idle = 0,
        InUse = 1,
        WrongPart = 2,
        Succeeded = 5,
        Failed = 6,
    };
    // The body part code of no part: the cursor is beside the animal.
    static constexpr int NoPart = 15;
    static constexpr float MinimumSeconds = 0.01f;
    // How the cursor shrinks every frame the button is held.
    static constexpr float PressScale = 0.95f;
    static constexpr float PressDuration = 0.1f;

    // Writes the three speed-judging properties, without a group: the
    // judged instruments call it inside their own.
    void Serialize(Serializer& serializer, const char* name) override;

    void SetProgressBar(ProgressBar* bar) { progressBar = bar; }
    void SetCursor(ToolCursor* newCursor) { cursor = newCursor; }
    void SetBillboardManager(BillboardManager* manager) { billboards = manager; }
    void SetKindName(const String& name) { kindName = name; }
    const String& GetKindName() const { return kindName; }
    // The point on the animal under the cursor, written every frame.
    void SetHitPoint(const Vector3& point) { hitPoint = point; }

    // One frame of use; true once the use is done (state above 3).
    virtual bool Update(float dt, bool buttonHeld, int bodyPart) = 0;
    virtual void Hook() { }
    virtual void Reset() = 0;

    void SetSubstance(const String& name);
    const String& GetSubstance() const { return substance; }
    bool IsLoaded() const { return loaded; }

    void UpdateSpeed(float dt);
    void UpdateGesture(float dt);
    // 1 at the perfect speed, falling along a quarter sine to 0 at either
    // spread's end; 0 for nothing (or no number) at all.
    float Judge(float value) const;
    float JudgeSpeed() const { return Judge(averageSpeed); }
    float JudgeGesture() const { return Judge(rubbingRate); }

    int GetState() const { return state; }
    int GetLockedPart() const { return lockedPart; }
    int GetCompletedPart() const { return completedPart; }
    float GetProgress() const { return progress; }
    float GetTargetDuration() const { return targetDuration; }

protected:
    explicit Instrument(float targetDuration);

    // Idle, nothing done, no part locked.
    void ResetUse();
    // "Target Duration", kept above the minimum when read.
    void SerializeTarget(Serializer& serializer);
    // A duration read from the settings, kept above the minimum with a
    // warning naming the property.
    void KeepPositive(const Serializer& serializer, float& seconds, const char* property) const;
    // The bar shows progress of the target.
    void ShowProgress() const;
    // Adds to the progress; at the target the use succeeds on the part.
    void Progress(float amount, int part);
    // On the first frame of a use, locks the part and starts the use;
    // true on that frame.
    bool LockOnFirstUse(int part);
    // Pins the cursor where a press begins (remembering the part it began
    // on) and shrinks it for the press.
    void PinPress(int part, int& pressPart) const;
    // The end of a frame of an instrument that pins: a finished use lets
    // the cursor go and answers true.
    bool ReleaseWhenDone() const;
    bool IsPinned() const;
    void Pin(bool on) const;
    void PressCursor() const;
    void SetCursorFrame(int frame) const;
    int GetCursorFrameCount() const;
    bool IsDone() const { return state > 3; }

    ProgressBar* progressBar = nullptr;
    ToolCursor* cursor = nullptr;
    bool loaded = false;
    Vector3 hitPoint;
    BillboardManager* billboards = nullptr;
    bool waitingForFirstUse = true;
    int lockedPart = NoPart;
    int completedPart = NoPart;
    float perfectSpeed = 150.0f;
    float leftSpread = 300.0f;
    float rightSpread = 300.0f;
    String kindName;
    int state = Idle;
    String substance;
    CursorGestureTracker tracker;
    float averageSpeed = 0.0f;
    float rubbingRate = 0.0f;
    float progress = 0.0f;
    float targetDuration;
};

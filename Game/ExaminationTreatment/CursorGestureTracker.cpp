/*
 * Measures how the player moves the cursor: its average speed, and how often it turns back.
 * UpdateSpeed feeds a ring of speed samples and stands apart from the rest. Update and
 * UpdateOnAxis both end in CountReversals, which keeps the ages of recent turns and derives the
 * rate from them; they share the same three points, so the two kinds of input are not independent
 * gestures.
 */
#include "Game/ExaminationTreatment/CursorGestureTracker.h"

#include "Library/Graphics/Sprites/SpriteManager.h"
#include "Library/Input/GameActions.h"
#include "Library/Input/InputController.h"

#include <algorithm>
#include <cmath>
#include <numeric>

Vector2 CursorGestureTracker::ReadCursor()
{
    InputController* input = InputController::Instance();
    Vector2 cursor(input->GetValue(GameAction::PointerX, 0), input->GetValue(GameAction::PointerY, 0));
    SpriteManager::Instance()->PixelToVirtual(cursor);
    return cursor;
}

void CursorGestureTracker::UpdateSpeed(float dt)
{
    // A frame without time has no speed; the next sample covers the move.
    if (dt <= 0.0f)
        return;
    const Vector2 cursor = ReadCursor();
    speedSamples[size_t(sampleIndex)] = (cursor - lastPosition).Length() / dt;
    lastPosition = cursor;
    sampleIndex = (sampleIndex + 1) % SampleCount;
    averageSpeed = std::accumulate(speedSamples.begin(), speedSamples.end(), 0.0f) / float(SampleCount);
}

void CursorGestureTracker::Update(float dt)
{
    CountReversals(dt, ReadCursor());
}

void CursorGestureTracker::UpdateOnAxis(float dt, int axis)
{
    const Vector2 cursor = ReadCursor();
    // The other coordinate is held at 0, so movement across the chosen axis neither makes a step
    // nor disturbs a turn.
    CountReversals(dt, Vector2(axis == 0 ? cursor.x : 0.0f, axis == 1 ? cursor.y : 0.0f));
}

void CursorGestureTracker::CountReversals(float dt, const Vector2& cursor)
{
    for (float& age : reversalAges)
        age += dt;
    // Turns are appended with age 0 and age together, so the oldest is at the front and checking
    // there is enough.
    while (!reversalAges.empty() && reversalAges.front() > Window)
        reversalAges.pop_front();

    // Measured from the last stored point, not the last frame, so slow movement adds up to a step
    // while small jitter is ignored.
    if ((cursor - points[size_t(newestPoint)]).Length() > Step) {
        idleTime = 0.0f;
        if (StepTo(cursor)) {
            reversalAges.push_back(0.0f);
            reversalTime = 0.0f;
            rate = ComputeRate();
            // Leaves before the timeout below, so the frame of a turn adds nothing to the time
            // since that turn.
            return;
        }
    } else {
        ClearAfter(idleTime, dt, IdleLimit, reversalAges);
    }
    ClearAfter(reversalTime, dt, ReversalTimeout, reversalAges);
    rate = ComputeRate();
}

bool CursorGestureTracker::StepTo(const Vector2& cursor)
{
    newestPoint = (newestPoint + 1) % 3;
    points[size_t(newestPoint)] = cursor;
    // With the newest point at index 1, the oldest is at 2 and the previous at 0.
    const Vector2& oldest = points[size_t((newestPoint + 1) % 3)];
    const Vector2& previous = points[size_t((newestPoint + 2) % 3)];
    // Both directions start at the oldest point.
    Vector2 toPrevious = previous - oldest;
    Vector2 toNewest = cursor - oldest;
    // A zero vector has no direction and cannot be normalised, so such a step counts as no turn.
    if (toPrevious.LengthSquared() == 0.0f || toNewest.LengthSquared() == 0.0f)
        return false;
    toPrevious.Normalize();
    toNewest.Normalize();
    // Rounding may take the product of two opposite directions past -1.
    const float angle = std::acos(std::clamp(toPrevious.Dot(toNewest), -1.0f, 1.0f));
    // Points at x 0, 10 and -5 give opposite directions, an angle of Pi and a turn; 0, 10 and 4
    // give an angle of 0 and none.
    return std::fabs(angle - Pi) <= TurnTolerance;
}

// The timer grows by dt; past the limit the turns are forgotten and it
// starts again.
void CursorGestureTracker::ClearAfter(float& timer, float dt, float limit, std::deque<float>& ages)
{
    timer += dt;
    if (timer > limit) {
        ages.clear();
        timer = 0.0f;
    }
}

float CursorGestureTracker::ComputeRate() const
{
    const size_t count = reversalAges.size();
    if (count == 0)
        return 0.0f;
    if (count == 1)
        return 1.0f / Window;
    // Turns no time apart (frames with dt 0) have no rate yet.
    const float oldest = reversalAges.front();
    // Counts the gaps between turns: 3 turns with the oldest 0.5 seconds old give 2 / 0.5 = 4 per
    // second. The rate sinks as that age grows without a new turn.
    return oldest > 0.0f ? float(count - 1) / oldest : 0.0f;
}

// The cursor of the treatment room and of the yard's mini-games: it takes
// the look of the selected instrument or medicine (one entry of the screen
// file's cursor list), follows the mouse unless an instrument pins it,
// shrinks while pressed, steps through its frames when an instrument
// animates it and shakes when one asks for it in a frame.
//
// The 26th entry of the list is the default cursor; a list that short
// leaves the cursor without a sprite, which draws nothing. The sprites are
// not owned. Main thread only.
#pragma once

#include "Library/Core/Base/String.h"
#include "Library/Core/Math/Vector2.h"

#include <vector>

class SizeableFrameSprite;

class ToolCursor
{
public:
    static constexpr int DefaultEntry = 25;
    static constexpr float ShakePeriod = 0.017f;

    struct Entry
    {
        String name;
        SizeableFrameSprite* sprite = nullptr;
        int type = 0;
        int frameCount = 0;
    };

    // Adds a cursor; a null sprite makes an entry that draws nothing.
    void AddEntry(const String& name, SizeableFrameSprite* sprite, int type);
    // Shrinks or grows towards the target scale, reaching it in the
    // duration; only the first call of a frame counts.
    void Press(float targetScale, float duration);
    void Update(float dt);
    void Render();
    // The default cursor, at rest and following the mouse.
    void Reset();
    // The first entry of that name; an unknown name leaves the cursor.
    void SelectSprite(const String& name);

    void SetFrame(int n);
    int GetCurrentFrame() const;
    int GetFirstFrame() const { return 0; }
    int GetLastFrame() const { return GetFrameCount() - 1; }
    // At least 1 with a sprite; 0 without.
    int GetFrameCount() const;
    void AnimateToLastFrame(float duration);
    void AnimateToFirstFrame(float duration);

    // The current entry's sprite, or null.
    SizeableFrameSprite* GetSprite() const;
    int GetCurrentEntry() const { return current; }
    int GetEntryCount() const { return int(entries.size()); }
    float GetScale() const { return scale; }
    bool IsAnimating() const { return animating; }

    // Read and written directly by the examination and its instruments.
    bool visible = true;
    bool pinned = false;
    Vector2 position;
    int shakeX = 0;
    int shakeY = 0;

private:
    void UpdateScale(float dt);
    void UpdateAnimation(float dt);
    bool UpdateShake(float dt);

    bool pressed = false;
    float scale = 1.0f;
    float normalScale = 1.0f;
    float pressedScale = 1.0f;
    float scaleRate = 0.0f;
    bool animating = false;
    int targetFrame = 0;
    float frameTimer = 0.0f;
    float frameInterval = 1.0f;
    std::vector<Entry> entries;
    int current = DefaultEntry;
    float shakeTimer = 0.0f;
};

// One icon of the examination screen that the player can click: a drawer's
// instrument or medicine, or one of the screen's menu buttons. The sprite
// shows the item's state by its frame (0 deselected, 1 selected, 2
// inactive; an invisible item is not drawn). While the cursor is over an
// active item, "OnItemHover" goes to the listener every frame, and
// "OnItemClicked" once when the button is down: the item then counts as
// pressed until the button is released over it again, so holding the
// button and sliding off and on does not click twice, while pressing
// beside the item and sliding onto it clicks at once.
//
// An item fades with its own fade and grows towards a target scale for as
// long as someone presses it every frame, shrinking back at the same speed
// when they stop. The sprite is not owned. Main thread only.
#pragma once

#include "Library/Core/Base/String.h"
#include "Library/Core/Math/Rect.h"

class FrameSprite;
class MessageListener;

class ClickableItem
{
public:
    enum State : int
    {
        DeSelected = 0,
        Selected = 1,
        InActive = 2,
        Invisible = 3,
    };
    enum Fade : int
    {
        FadeIdle = 0,
        FadingIn = 1,
        FadingOut = 2,
    };

    // The hit rectangle takes the sprite's size.
    void SetSprite(FrameSprite* newSprite);
    FrameSprite* GetSprite() const { return sprite; }
    // Shows the state's frame when the sprite has it.
    void SetState(int newState);
    int GetState() const { return state; }
    void SetPosition(float x, float y);
    void SetAlpha(float alpha);
    void SetListener(MessageListener* newListener) { listener = newListener; }
    void SetCountItem(int item) { countItem = item; }
    int GetCountItem() const { return countItem; }
    void SetShowCount(bool show) { showCount = show; }
    bool GetShowCount() const { return showCount; }
    void SetName(const String& newName) { name = newName; }
    const String& GetName() const { return name; }
    void SetMessage(const String& newMessage) { message = newMessage; }
    const String& GetMessage() const { return message; }
    void SetTextId(int id) { textId = id; }
    int GetTextId() const { return textId; }

    // On a visible item with a sprite, whether the virtual-screen point is
    // on it.
    bool HitTest(float x, float y) const;
    // Grows towards the target scale, reaching it in the duration; only the
    // first call of a frame counts.
    void Press(float targetScale, float duration);
    void FadeIn();
    void FadeOut();
    // Back to the normal scale, no fade running, faded in.
    void ResetAppearance();
    // The fade, the zoom, the hover and click messages (only when
    // interactive), and the sprite's scale and place.
    bool Update(float dt, bool interactive);
    void Render();

    bool IsPressed() const { return pressed; }
    float GetScale() const { return scale; }
    const Rect& GetHitRect() const { return hitRect; }
    int GetFadeState() const { return fadeState; }

private:
    void UpdateFade(float dt);
    void UpdateZoom(float dt);
    void UpdatePointer();
    void PlaceSprite();

    int fadeState = FadeIdle;
    float fadeTime = 1.0f;
    float fadeDuration = 1.0f;
    String name;
    String message;
    int textId = 0;
    int state = InActive;
    FrameSprite* sprite = nullptr;
    MessageListener* listener = nullptr;
    Rect hitRect;
    bool pressed = false;
    bool zoomRequested = false;
    float scale = 1.0f;
    float normalScale = 1.0f;
    float targetScale = 1.0f;
    float scaleSpeed = 0.0f;
    int countItem = -1;
    bool showCount = false;
};

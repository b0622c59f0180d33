// The base of every menu widget: a name, the owning menu, the flags for
// enabled, visible, selected, highlighted and scrollable, a command run at
// every update, and the fade with which a widget slides or fades in and out
// when its menu changes its transition.
//
// A widget is made by the item registry from its screen element's name
// ("Menu" + element name), told its menu, built from its element (Create
// reads the common attributes first through ReadAttributes) and then owned
// by its menu. Fade states: 0 waiting to fade in, 1 fading in, 2 in, 3
// waiting to fade out, 4 fading out, 5 out, 6 idle (no transition). Every
// widget advances its fade in its own Update with UpdateFade and adds
// GetFadeOffset to its x when it draws. Main thread only.
#pragma once

#include "Library/Core/Base/Factory.h"
#include "Library/Core/Base/String.h"
#include "Library/Core/Math/Vector2.h"
#include "Library/Core/Objects/MessageListener.h"

class Menu;
class XmlNode;

class MenuItem : public MessageListener
{
public:
    enum FadeMode
    {
        FadeNone = 0,
        FadeScrollRight = 1,
        FadeScrollLeft = 2,
        FadeAlpha = 3,
    };
    enum FadeState
    {
        WaitingToFadeIn = 0,
        FadingIn = 1,
        FadedIn = 2,
        WaitingToFadeOut = 3,
        FadingOut = 4,
        FadedOut = 5,
        Idle = 6,
    };
    // How far a scrolling item sits beside its place when fully out.
    static constexpr float ScrollDistance = 1000.0f;

    MenuItem() = default;
    ~MenuItem() override = default;

    intptr_t OnMessage(int id, void* param) override { return MessageAnswer::NotHandled; }
    // Runs the "OnUpdate" command, when there is one.
    virtual void Update(float dt);
    // Runs one of the item's commands through its menu, with the item as
    // sender; an empty command, or an item outside a menu, runs nothing.
    void RunCommand(const String& command);
    virtual void Create(const XmlNode* element) = 0;
    virtual void Render() { }
    virtual void SetName(const char* newName) { name = newName; }
    virtual void SetMenu(Menu* owner) { menu = owner; }
    virtual const String& GetName() const { return name; }
    // x, y, width and height in the 800 x 600 virtual screen.
    virtual const float* GetRect() const = 0;
    virtual void SetFadeMode(int mode) { fadeMode = mode; }
    virtual void SetEnabled(bool on) { enabled = on; }
    virtual void Disable() { enabled = false; }
    virtual bool IsEnabled() const { return enabled; }
    virtual void SetVisible(bool on) { visible = on; }
    virtual void Hide() { visible = false; }
    virtual bool IsVisible() const { return visible; }
    virtual bool IsScrollable() const { return scrollable; }
    virtual void SetScrollable(bool on) { scrollable = on; }
    virtual void SetHighlighted(bool on) { highlighted = on; }
    virtual void Select() { selected = true; }
    virtual void Deselect() { selected = false; }
    virtual bool IsSelected() const { return selected; }
    virtual bool IsSelectable() const { return false; }
    virtual void SetFadeState(int state) { fadeState = state; }
    virtual int GetFadeState() const { return fadeState; }
    virtual float GetTargetLOffsetX() const { return targetLOffset.x; }
    virtual float GetTargetLOffsetY() const { return targetLOffset.y; }
    virtual float GetTargetROffsetX() const { return targetROffset.x; }
    virtual float GetTargetROffsetY() const { return targetROffset.y; }
    virtual void StartFade(float delay);
    virtual void UpdateFade(float dt);
    virtual float GetFadeOffset() const;
    // The menu's hit test asks every item that is not a plain rectangle
    // (buttons, message boxes) through this; the rest answer false and are
    // tested by their rectangle.
    virtual bool HasOwnHitTest() const { return false; }
    virtual bool IsHit(int x, int y) const { return false; }
    // The mouse came over the item at (x, y) of the virtual screen; a
    // message box selects the answer button there.
    virtual void SelectAt(int x, int y) { Select(); }

    void ReadAttributes(const XmlNode* element);
    float GetFadeAlpha() const { return fadeMode == FadeAlpha ? fadeProgress : 1.0f; }
    Menu* GetMenu() const { return menu; }
    bool IsHighlighted() const { return highlighted; }
    int GetFadeMode() const { return fadeMode; }
    float GetFadeProgress() const { return fadeProgress; }
    const String& GetOnUpdate() const { return onUpdate; }

protected:
    Menu* menu = nullptr;
    String name;
    String onUpdate;
    bool enabled = true;
    bool visible = true;
    bool selected = false;
    bool highlighted = false;
    bool scrollable = false;
    int fadeMode = FadeNone;
    int fadeState = Idle;
    float fadeDelay = 0.0f;
    float fadeProgress = 0.0f;
    Vector2 targetLOffset;
    Vector2 targetROffset;
};

using MenuItemFactory = Factory<MenuItem>;

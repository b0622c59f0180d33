// ContextActionItem ("ContextActionItem"): the bar in the lower left of the
// screen that names what the player is at (an animal, a stall, a cage, a
// garden bed) and offers the actions possible there in a list that rises
// above it.
//
// The world code fills it: the object's name, the entries (a text and an
// action id each; selectable entries can be highlighted and chosen, a
// disabled one is drawn greyed but is still chosen like any other), and
// FadeIn. The player opens the list by a click on the bar (or the HUD's
// confirm key), moves the highlight with the mouse or the up and down keys
// and chooses; the item then plays "buttonClick" and sends
// "ContextActionSelected" with a pointer to the action id, valid during the
// call, to the main program's current state. The list stays open: the
// receiver closes the item when its action starts. The item knows nothing
// of what the actions mean.
//
// One state number runs the fades: 0 the bar fades in, 1 the list opens,
// 2 the bar fades out, 3 the list closes, 4 both close (Close, from any
// state), 5 idle. FadeIn, FadeOut, OpenList, CloseList and the selection
// keys act only when idle; Close always does. While the HUD's overview map
// is requested the item only counts time and draws nothing.
//
// The bar's text shrinks by 0.9 a step until it is narrower than
// "objectBar text width", down to MinimumFitScale at most, so a width of 0
// or a text that cannot fit never stops the frame. Fade times of 0 or less
// give a box and a warning and take their defaults.
//
// Settings: group "ContextActionItem0" with the groups "item", "scrollbar"
// and "text colors". Holds one reference on the HUD texture and one on the
// button texture. Main thread only.
#pragma once

#include "Game/Hud/HudItem.h"
#include "Library/Core/Base/String.h"
#include "Library/Core/Math/Color.h"
#include "Library/Core/Math/Rect.h"
#include "Library/Core/Math/Vector2.h"

#include <initializer_list>
#include <memory>
#include <vector>

class ImageSprite;
class Texture;

class ContextActionItem : public HudItem
{
public:
    enum State : int
    {
        BarFadingIn = 0,
        ListOpening = 1,
        BarFadingOut = 2,
        ListClosing = 3,
        ClosingAll = 4,
        Idle = 5,
    };
    static constexpr const char* ButtonTexture = "<CP>/Menu/Screens/Textures/pc_buttons_alt.tga";
    static constexpr float DefaultFadeSeconds = 0.3f;
    static constexpr float DefaultListFadeSeconds = 0.25f;
    static constexpr float DefaultEntryFadeSeconds = 0.25f;
    static constexpr float FitStep = 0.9f;
    static constexpr float MinimumFitScale = 0.05f;
    static constexpr float SideBarWidth = 65.0f;
    // The pictures' texels: on the HUD texture the bar, the side bar's
    // corner (its height follows the list) and the dot; on the button
    // texture the icon of the closed and of the open list.
    static constexpr Rect BarTexels { 446.0f, 447.0f, 289.0f, 81.0f };
    static constexpr Vector2 SideBarTexel { 309.0f, 296.0f };
    static constexpr Rect DotTexels { 370.0f, 275.0f, 19.0f, 20.0f };
    static constexpr Rect ClosedIconTexels { 0.0f, 0.0f, 38.0f, 38.0f };
    static constexpr Rect OpenIconTexels { 38.0f, 0.0f, 38.0f, 38.0f };

    struct Entry
    {
        String text;
        int actionId = 0;
        bool selectable = true;
        bool disabled = false;
        float highlightProgress = 0.0f; // seconds, 0 .. entry fade time
        Vector2 row; // laid out by Update
        Rect textRect; // measured by Render; the entry's mouse area
    };

    explicit ContextActionItem(bool reportUnselectable = false);
    ~ContextActionItem() override;

    const char* GetClassName() const override { return "ContextActionItem"; }
    void Serialize(Serializer& serializer, const char* name) override;
    void Update(float dt) override;
    void Render() override;
    void Show() override;
    void Hide() override;
    void FadeIn() override;
    void FadeOut() override;
    bool IsVisible() const override { return visible; }
    bool IsIdle() const override { return state == Idle; }
    bool HandleMouse(float x, float y, bool pressed) override;
    bool IsMouseOver(int x, int y) const override;

    // For the world code.
    void SetObjectText(const String& text) { objectText = text; }
    void ClearEntries();
    void AddEntry(const String& text, int actionId);
    void SetEntryDisabled(int actionId, bool disabled);
    bool IsEntryDisabled(int actionId) const;
    void SetAllEntriesDisabled(bool disabled);
    void MakeEntryUnselectable(int actionId);
    void MakeAllEntriesUnselectable();
    bool HasEntry(int actionId) const;
    // Bar and list fade out, whatever runs; answers whether the list was open.
    bool Close();
    void CloseListNow();
    // When the item is not visible: the object text and one entry per text id
    // from the text table, with action ids counting up from firstActionId,
    // then FadeIn. A visible item is left as it is.
    void ShowContextActions(int firstActionId, int objectTextId, std::initializer_list<int> textIds);

    // For the HUD's keys.
    void OpenList();
    void CloseList();
    void SelectNext();
    void SelectPrevious();
    void ActivateHighlighted();

    bool enabled = true; // the bar opens the list on a click only while set

    State GetState() const { return state; }
    bool IsListOpen() const { return listOpen; }
    int GetHighlighted() const { return highlighted; }
    const String& GetObjectText() const { return objectText; }
    const std::vector<Entry>& GetEntries() const { return entries; }
    bool IsMouseOverBar() const { return mouseOverBar; }
    float GetHighlightBlend() const { return highlightBlend; }

private:
    Entry* FindEntry(int actionId);
    const Entry* FindEntry(int actionId) const;
    bool IsValidEntry(int index) const { return index >= 0 && index < int(entries.size()); }
    int FirstSelectable(int from, int step) const;
    float BarAlpha() const { return barTimer / fadeTime; }
    float ListAlpha() const { return BarAlpha() * listTimer / listFadeTime; }
    Vector2 ListOrigin() const { return itemPosition + listOffset; }
    Rect SideBarRect() const;
    void PlaySound(const char* name) const;

    // Update's steps.
    void AdvanceState(float dt);
    void LayOutEntries(float dt);
    void PlacePictures();
    // Render's steps.
    void RenderEntries();
    void RenderBarText();
    float FitObjectText();
    // HandleMouse on the open list.
    bool HandleListMouse(float x, float y, bool pressed);

    float time = 0.0f;
    bool visible = true;
    bool listOpen = false;
    State state = Idle;
    float barTimer = 1.0f; // seconds, 0 .. fade time
    float listTimer = 0.0f; // seconds, 0 .. list fade time
    float listHeight = 0.0f;
    int highlighted = -1;
    String objectText;
    String listTitle;
    std::vector<Entry> entries;
    bool reportUnselectable;
    bool pressed = false;
    bool mouseOverBar = false;
    int lastHovered = -1;
    float highlightBlend = 0.0f; // 0 .. 1, follows mouseOverBar

    // "item"
    Vector2 itemPosition { 24.0f, 503.0f };
    float textSize = 1.0f;
    Vector2 objectBarTextOffset { 70.0f, 10.0f };
    float fadeTime = DefaultFadeSeconds;
    Vector2 buttonIconOffset { 0.0f, 0.0f };
    float buttonIconScale = 1.0f;
    float blinkAlphaBase = 0.78f;
    Vector2 activeAreaPosition { 24.0f, 503.0f };
    Vector2 activeAreaSize { 289.0f, 81.0f };
    float objectBarTextWidth = 160.0f;
    float objectBarTextHeight = 26.0f;
    float objectHighlightScale = 0.15f;
    // "scrollbar"
    Vector2 listOffset { 0.0f, 0.0f };
    Vector2 entryTextOffset { 70.0f, 0.0f };
    Vector2 sideBarOffset { 17.0f, -44.0f };
    Vector2 sideBarDotOffset { 0.0f, 0.0f };
    float entryHeight = 29.0f;
    float sideBarClampOffset = 58.0f;
    float listFadeTime = DefaultListFadeSeconds;
    float entryHighlightScale = 0.15f;
    float entryFadeTime = DefaultEntryFadeSeconds;
    // "text colors"
    Color enabledObjectText { 255, 255, 255, 255 };
    Color disabledObjectText { 255, 255, 255, 255 };
    Color highlightedObjectText { 255, 255, 0, 255 };
    Color enabledEntry { 255, 255, 255, 255 };
    Color disabledEntry { 150, 150, 150, 255 };
    Color highlightedEntry { 255, 255, 0, 255 };
    Color highlightedDisabledEntry { 150, 200, 150, 255 };

    Texture* texture;
    Texture* buttonTexture;
    std::unique_ptr<ImageSprite> bar;
    std::unique_ptr<ImageSprite> sideBar;
    std::unique_ptr<ImageSprite> dot;
    std::unique_ptr<ImageSprite> buttonIcon;
};

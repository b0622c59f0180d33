// One of the examination's three drawers: a grey band across the middle of
// the screen that fades in over the animal with a grid of items, the name
// of the hovered one (and for goods how many the player has) underneath.
// The drawer is the listener of its items: a click decides the selection
// and tells the owner with "OnDrawerItemClicked" (the item's message, or
// null when the click took a toggled selection away); a hover sets the
// text and grows the item. While the drawer fades its items neither hover
// nor click.
//
// The items belong to the drawer; their sprites do not. Names compare
// exactly. Main thread only.
#pragma once

#include "Game/ExaminationTreatment/ClickableItem.h"
#include "Library/Core/Base/String.h"
#include "Library/Core/Objects/MessageListener.h"

#include <memory>
#include <vector>

class QuadSprite;

class Drawer : public MessageListener
{
public:
    static constexpr float ScreenWidth = 800.0f;
    static constexpr float ScreenHeight = 600.0f;
    static constexpr int ItemsPerRow = 7;
    static constexpr float ItemSpacing = 96.0f;
    static constexpr float FirstRowY = 240.0f;
    static constexpr float InfoTextY = 400.0f;
    // What GetItemState answers for a name no item has.
    static constexpr int NoItem = 5;

    Drawer(MessageListener* owner = nullptr, bool togglesSelection = false);
    ~Drawer() override;

    // The drawer listens to the item, which starts transparent.
    void AddItem(ClickableItem* item);
    // Rows of seven, centred on the screen.
    void Layout();
    void FadeIn();
    void FadeOut();
    void HideInstantly();
    void ShowInstantly();
    bool Update(float dt);
    void Render();
    intptr_t OnMessage(int id, void* param) override;

    bool SetItemState(const String& name, int state);
    int GetItemState(const String& name) const;
    bool SetItemCountIndex(const String& name, int itemIndex);
    void SetInfoText(const String& text) { infoText = text; }
    // A line of the room's info text: white, font "normal" at scale 1,
    // laid out over the whole screen; centred about x when asked.
    static void PrintWhite(const String& line, float x, float y, bool centred);
    const String& GetInfoText() const { return infoText; }
    // A selected item becomes deselected; every item shows its state anew
    // and loses its zoom and fade.
    void ResetItems();
    void RefreshItems();
    // Deselects every active item of another name; the named one is
    // selected (toggling drawer: selected or deselected in turn). True when
    // the named item is now the chosen one.
    bool SelectByName(const String& name);

    void SetOwner(MessageListener* newOwner) { owner = newOwner; }
    void SetTogglesSelection(bool toggles) { togglesSelection = toggles; }
    int GetFadeState() const { return fadeState; }
    float GetFadeTime() const { return fadeTime; }
    int GetItemCount() const { return int(items.size()); }
    ClickableItem* GetItem(int i) const { return items[size_t(i)].get(); }
    const QuadSprite& GetBackground() const { return *background; }

private:
    ClickableItem* FindItem(const String& name) const;
    void ShowHover(const ClickableItem& item);
    void RenderInfoText();

    int fadeState = ClickableItem::FadeIdle;
    float fadeTime = 0.0f;
    float fadeDuration = 0.25f;
    String infoText;
    std::unique_ptr<QuadSprite> background;
    std::vector<std::unique_ptr<ClickableItem>> items;
    MessageListener* owner = nullptr;
    bool togglesSelection = false;
};

// One screen of the menu system, built from its XML screen file.
//
// The menu keeps its widgets in document order and gives them a common
// frame: an origin and a scale for drawing in the 800 x 600 virtual screen,
// an alpha, a selection with keyboard stepping, and a fade transition in
// which every item comes in or leaves with a delay that depends on where it
// sits (transition states: 0 fading in, 1 fading out, 2 shown, 3 hidden).
//
// A menu has no behaviour of its own: it runs commands (";"-separated
// messages, each with an optional argument after its first blank) by
// sending each message with a MenuMessage to the menu manager, which
// handles some itself and hands the rest to the menu logics the screen
// names. A command is copied before it runs, so a message may change or
// retire the item or menu that issued it; the manager deletes a closed
// menu only in its next update.
//
// The menu owns its items and the XML documents it was built from (the
// screen file and every macro file it expanded). Main thread only.
#pragma once

#include "Library/Core/Base/String.h"
#include "Library/Core/Math/Vector2.h"
#include "Library/Core/Objects/MessageListener.h"

#include <map>
#include <memory>
#include <set>
#include <vector>

class MenuItem;
class XmlNode;
struct MenuMessage;

class Menu : public MessageListener
{
public:
    enum TransitionState
    {
        FadingIn = 0,
        FadingOut = 1,
        Shown = 2,
        Hidden = 3,
    };
    // Where screen and macro files live; the file system resolves the alias.
    static constexpr const char* ScreenFolder = "<CP>\\Menu\\Screens\\";
    // The logic every menu names last.
    static constexpr const char* MiscLogicName = "MiscMenuLogic";
    // A text expands at most this many placeholders; a text that names
    // itself again would otherwise grow for ever.
    static constexpr int MaxPlaceholderReplacements = 1000;
    // Macros may include macros; a file that includes itself would
    // otherwise be read until the stack runs out.
    static constexpr int MaxMacroDepth = 16;

    Menu();
    ~Menu() override;

    intptr_t OnMessage(int id, void* param) override;
    virtual bool Create(const XmlNode* node, bool takeOwnership);
    // Builds the children of node as items of this menu, without reading
    // it as a screen (a button group builds its buttons so).
    void CreateItems(const XmlNode* node);
    virtual bool DeleteItems();
    virtual void Update(float dt);
    virtual void Render();
    virtual int ExecuteCommand(MenuItem* sender, const char* command, MenuMessage* out);
    virtual void AddItem(MenuItem* item);
    virtual void RemoveItem(const char* itemName);
    virtual bool HasItem(const char* itemName, int n) const { return FindItem(itemName, n) != nullptr; }
    virtual bool IsFullScreen() const { return fullScreen; }
    virtual bool IsInteractive() const { return interactive; }
    virtual MenuItem* FindItem(const char* itemName, int n) const;
    virtual MenuItem* GetPreviousItem(int index) const;
    virtual MenuItem* GetNextItem(int index) const;
    virtual MenuItem* GetItemAt(int x, int y) const;
    virtual MenuItem* GetSelectedItem() const;
    virtual const String& GetSelectedItemName() const;
    virtual void SetOrigin(const Vector2& value) { origin = value; }
    virtual const Vector2& GetOrigin() const { return origin; }
    virtual void SetScale(const Vector2& value) { scale = value; }
    virtual const Vector2& GetScale() const { return scale; }
    virtual void ScaleXY(float* x, float* y) const;
    virtual void ScaleVector2(Vector2& v) const { ScaleXY(&v.x, &v.y); }
    virtual void ScaleRect(float rect[4]) const;
    virtual const std::vector<String>& GetLogicNames() const { return logicNames; }
    virtual int SendToItem(const char* itemName, int messageId, void* param);
    virtual void SelectItemAt(int index);
    virtual void SelectItem(const char* itemName);
    virtual void SelectPrevious() { Step(-1, "menu selected previous"); }
    virtual void SelectNext() { Step(1, "menu selected next"); }
    virtual void DeselectAll();
    virtual void DisableAll();
    virtual void StartTransition(int state);
    virtual int GetTransitionState() const { return transitionState; }
    virtual void ReplacePlaceholders(const String& text, String& out) const;
    virtual void PlaySound(const char* soundName);

    void SetName(const char* newName) { name = newName; }
    const String& GetName() const { return name; }
    void SetAlpha(float value);
    float GetAlpha() const { return menuAlpha; }
    void SetPlaceholder(const char* key, const String& value) { placeholders[key] = value; }
    // Replaces the command "menu forward" runs (the screen's "OnForward");
    // an empty one makes the forward key do nothing.
    void SetOnForward(const char* command) { onForward = command; }
    const String& GetOnForward() const { return onForward; }
    // Replaces the screen's "OnBack"; an empty one makes the back key do
    // nothing.
    void SetOnBack(const char* command) { onBack = command; }
    const String& GetOnBack() const { return onBack; }
    int IndexOfSelected() const;
    // -1 when no item has that name.
    int IndexOfItem(const char* itemName) const;
    // Null when no value of that name was given to the menu.
    int* GetEditValue(const char* valueName) const;
    void SetEditValue(const char* valueName, int* value) { editValues[valueName] = value; }
    // A menu of scale (1, 1) built from the named screen file; empty when
    // the file does not exist. The caller updates, draws and deletes it.
    static Menu* Load(const char* screenName);
    void RenderInScreenArea();

    void SetFadeDelayFactor(float factor) { fadeDelayFactor = factor; }
    float GetFadeDelayFactor() const { return fadeDelayFactor; }
    float GetFadeSpeed() const { return fadeSpeed; }
    bool IsSuppressingRendering() const { return suppressRendering; }
    bool HasMenuNavigation() const { return menuNavigation; }
    // A root attribute of the screen file; "" without a file.
    String GetScreenAttribute(const char* attributeName) const;
    int GetItemCount() const { return static_cast<int>(items.size()); }
    MenuItem* GetItem(int index) const { return items[index]; }
    // True when every item is idle (fade state 6).
    bool AreItemsIdle() const;

private:
    void CreateChild(const XmlNode* child);
    void ExpandMacro(const XmlNode* macro);
    void ReadRootAttributes(const XmlNode* node);
    int SendPiece(const String& piece, MenuMessage& message);
    bool IsSteppingTarget(int index) const;
    void Step(int direction, const char* message);
    bool IsTransitionComplete() const;
    // One placeholder at position p of out; answers where the scan goes on,
    // or -1 to stop. Counts the replacements it made.
    int ExpandPlaceholderAt(String& out, int p, int& replacements) const;

    String name;
    std::vector<MenuItem*> items;
    std::map<String, String> placeholders;
    // The texts that ran into the placeholder cap: each is told once, not in
    // every frame that draws it again.
    mutable std::set<String> overExpandedTexts;
    std::map<String, int*> editValues;
    int transitionState = FadingIn;
    Vector2 origin;
    Vector2 scale;
    float menuAlpha = 1.0f;
    bool fullScreen = false;
    bool interactive = true;
    bool suppressRendering = false;
    bool menuNavigation = true;
    std::vector<std::unique_ptr<const XmlNode>> ownedDocuments;
    String onBack;
    String onForward;
    std::vector<String> logicNames;
    float fadeDelayFactor = 0.01f;
    float fadeSpeed = 1.5f;
    int macroDepth = 0;
};

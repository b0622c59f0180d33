// The logic of the language menu: the five languages' flags in a row with
// the chosen one in the middle at full size and the others at half size,
// wrapping round it, and the chosen language's name in "%LANGUAGE%".
//
// The buttons ("NextLanguage", "PreviousLanguage") and the left and right
// keys step the choice between english and german only; from any other
// language they go to english. "SelectLanguage" makes the choice the game's
// language: the text table is read again, the settings file written (not
// while the save manager holds an error), the window titled in it, and the
// game goes on to the logos. Choosing the language already in use reads and
// writes nothing, but titles the window and goes on all the same.
//
// A language menu that lacks a flag picture ("flag_<language>", an image)
// keeps that language selectable; its entry has no picture to lay out and
// is passed over with a warning when the menu loads. The logic touches its
// menu only while that menu is open. Main thread only.
#pragma once

#include "Library/Menu/MenuLogic.h"

#include <vector>

class Menu;
class MenuImage;

class LanguageMenuLogic : public MenuLogic
{
public:
    static constexpr int LanguageCount = 5;
    static constexpr int English = 0;
    static constexpr int German = 3;
    static constexpr int WindowTitleTextId = 12070;
    // The virtual screen's middle and the step from one flag to the next.
    static constexpr float Centre = 400.0f;
    static constexpr float FlagSpacing = 500.0f;
    static constexpr float SelectedScale = 1.0f;
    static constexpr float OtherScale = 0.5f;

    struct Entry
    {
        int language = 0;
        MenuImage* flag = nullptr; // null when the menu has no such picture
        int nameTextId = 0;
    };

    intptr_t OnMessage(int id, void* param) override;
    void Update(float dt) override;

    // Where entry i lies from the selection a, in flag steps, wrapped so
    // that the flags sit on both sides of it.
    static int WrappedOffset(int i, int a, int count);
    // The next choice of the step buttons and keys.
    static int NextLanguage(int selected) { return selected == English ? German : English; }

    const std::vector<Entry>& GetEntries() const { return entries; }
    int GetSelected() const { return selected; }

private:
    void InitLanguage(Menu* sender);
    void StepLanguage();
    void Layout(int a);
    void SelectLanguage();
    // The menu that sent "InitLanguage", while it is still open.
    Menu* OpenMenu() const;

    std::vector<Entry> entries;
    int selected = 0;
    Menu* menu = nullptr;
};

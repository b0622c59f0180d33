// HorseNamingState: the overlay over the practice yard that renames the
// horse of the game data's current horse slot. It opens "HorseNamingMenu",
// puts the horse's name into the menu's static text "name", edits that text
// with the keys of the menu's on-screen keyboard ("EditName" with the key
// as argument) and, on "Close", stores a name of 1 to 9 characters in the
// horse's record or opens "NameInfo" over the menu. The stall that pushed it
// hid the head-up display; once the menu has gone it is shown again.
//
// Contract:
// - The edited name lives only in the menu's item "name"; the field never
//   holds more than MaxNameLength characters (one per byte), and a stored
//   name longer than that shows whole until the first key.
// - Key words are compared exactly, case included: "space" is five letters.
// - "Close" with a name of the wrong length keeps the overlay up and the
//   horse's name as it was; the only way out is an accepted name.
// - Without its menu, or a menu without the static text "name", there would
//   be no way out at all: the overlay then ends at once with a warning and
//   the head-up display comes back.
// - The pause key opens no pause menu over it.
// - Main thread only.
#pragma once

#include "Library/Application/OverlayState.h"

class Menu;
class MenuStaticText;

class HorseNamingState : public OverlayState
{
public:
    static constexpr const char* StateName = "HorseNamingState";
    static constexpr const char* MenuName = "HorseNamingMenu";
    static constexpr const char* InfoMenuName = "NameInfo";
    static constexpr const char* NameItem = "name";
    static constexpr int MaxNameLength = 9;

    bool Init() override;
    bool Exit() override;
    bool Update(float dt) override;
    bool Render() override { return true; }
    bool Render2D() override { return true; }
    int SystemMessage(const char*, void*, int) override { return 0; }
    intptr_t OnMessage(int messageId, void* parameter) override;
    bool IsActive() override;
    const char* GetName() const override { return StateName; }

private:
    // The item "name" of the top menu, or null.
    static MenuStaticText* FindNameText(Menu* menu);
    static void EditName(const char* key);
    static void Close();

    Menu* menu = nullptr;
};

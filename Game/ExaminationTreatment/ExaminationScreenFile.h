// The treatment room's screen file: the named sprites of the screen, the
// items of its three drawers, the tool cursor's sprites and the menu
// buttons, read from "ExaminationTreatment.xml" into sprites and plain
// records that the screen then builds its drawers, cursor and buttons from.
//
// The root's children are looked up by name, each section only when
// present (the first of that name). "Sprites" holds texture groups; each
// "SizeableFrameSprite" of a group becomes one sprite, kept by its name
// (the first of a name wins, later ones are skipped with a console line);
// a group whose texture cannot be made is skipped. Every other value of
// the file falls back to its default when absent or not in its table, so
// no file stops the room; a file that cannot be read gives nothing (the
// XML reader logs why).
//
// The sprites belong to this object. Main thread only.
#pragma once

#include "Library/Core/Base/String.h"
#include "Library/Graphics/Sprites/SizeableFrameSprite.h"

#include <array>
#include <map>
#include <memory>
#include <vector>

class XmlNode;

class ExaminationScreenFile
{
public:
    static constexpr const char* TextureFolder = "<CP>/Levels/ExaminationTreatment/Textures/";

    // The states of drawer items and buttons.
    enum ItemState : int
    {
        DeSelected = 0,
        Selected = 1,
        InActive = 2,
        Invisible = 3,
    };
    enum CursorType : int
    {
        Static = 0,
        OnetimeAnimation = 1,
        LoopAnimation = 2,
    };
    enum Drawer : int
    {
        ExaminationInstruments = 0,
        TreatmentInstruments = 1,
        Medicines = 2,
        DrawerCount = 3,
    };

    // A drawer item or a menu button. The message is what a click sends on
    // (the instrument or medicine it selects, or the button's command);
    // only buttons have a position.
    struct Item
    {
        String name;
        String sprite;
        String message;
        int textId = 0;
        int state = InActive;
        int x = 0;
        int y = 0;
    };
    struct Cursor
    {
        String name;
        String sprite;
        int type = Static;
    };

    // Reads the file through the file system; false when it gives no tree.
    bool Load(const char* path);
    // Reads a parsed file, adding to what is there.
    void Read(const XmlNode& root);

    // The sprite of that name, or null.
    SizeableFrameSprite* FindSprite(const char* name) const;
    int GetSpriteCount() const { return int(sprites.size()); }
    const std::vector<Item>& GetDrawerItems(Drawer drawer) const { return drawers[size_t(drawer)]; }
    const std::vector<Cursor>& GetCursors() const { return cursors; }
    const std::vector<Item>& GetMenuButtons() const { return buttons; }

    // "EStateDeSelected" .. "EStateInvisible"; InActive for any other text.
    static int FindItemState(const char* text);
    // "EStatic", "EOnetimeAnimation", "ELoopAnimation"; Static for any other.
    static int FindCursorType(const char* text);

private:
    void ReadSprites(const XmlNode& section);
    void ReadSpriteGroup(const XmlNode& group);
    void ReadSprite(const XmlNode& element, Texture* texture);
    static std::vector<Item> ReadItems(const XmlNode& section);

    std::map<String, std::unique_ptr<SizeableFrameSprite>> sprites;
    std::array<std::vector<Item>, DrawerCount> drawers;
    std::vector<Cursor> cursors;
    std::vector<Item> buttons;
};

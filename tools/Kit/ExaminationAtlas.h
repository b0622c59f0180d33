// ExaminationAtlas: what the treatment room's three sprite sheets hold and
// where. Pictures draws them and ExaminationXml cuts the screen file's
// sprites from them, both from this one list, so the two cannot drift
// apart.
//
// The instruments' drawer items have a sheet of their own, the medicines'
// another, and the third holds what is not in a drawer: the menu buttons,
// the help button and the tool cursor's sprites. The drawer items and the
// buttons show their state as their frame (0 normal, 1 selected,
// 2 inactive), so each has three frames side by side. The tool cursor has
// sprites of its own: a sprite an item shares with the cursor would be
// moved about by the pointer and faded out with the drawer. The cursors of
// the instruments that animate (the glove's squeeze, the forceps closing,
// the blood test and the loaded syringes, swab and tubes emptying) have
// several frames; the others one.
#pragma once

#include "tools/Kit/Picture.h"

#include <string>
#include <vector>

namespace Kit {

// A drawer item or button of the sheets: its sprite's name, and for a
// medicine its letters and colour.
struct ExaminationIcon
{
    const char* name;
    const char* label = "";
    Rgba color {};
};

// The sheets, in the screen file's order.
enum ExaminationSheet : int
{
    InstrumentSheet = 0,
    MedicineSheet = 1,
    InterfaceSheet = 2,
    ExaminationSheetCount = 3,
};

// A sheet's file below the room's texture folder, and its size in texels:
// its width fixed, its height as many rows as its sprites take.
struct SpriteSheet
{
    const char* file;
    int width = 0;
    int height = 0;
};

// A sprite of a sheet: frame 0 at (x, y), the others to its right.
struct AtlasSprite
{
    std::string name;
    ExaminationSheet sheet = InstrumentSheet;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int frames = 1;
    bool centred = false; // anchored at its centre, not its top-left corner
};

constexpr int IconCell = 64;
constexpr int ButtonSide = 56;
constexpr int StateFrames = 3;
constexpr int CursorFrames = 4;

// The instruments (in the drawers' order), the medicines, then the menu
// buttons (their sprites' names begin with "but_").
const std::vector<ExaminationIcon>& ExaminationIcons();
constexpr int InstrumentIconCount = 14;
constexpr int MedicineIconCount = 14;
// The cursor sprite of an instrument's icon.
std::string CursorSpriteOf(const char* instrument);
const std::vector<SpriteSheet>& ExaminationSheets();
// Every sprite of the sheets, sheet by sheet.
const std::vector<AtlasSprite>& ExaminationAtlas();

} // namespace Kit

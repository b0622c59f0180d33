/*
 * Computes once where each sprite of the three sheets lies and hands out the result by reference.
 * The icon list is the source: an icon's place in it picks the sheet, and a Packer per sheet gives
 * the sprite the next free spot. The cursor sprites follow the buttons on the interface sheet,
 * their names derived from the icons' or spelled out. Sheet heights are known only after the last
 * sprite is placed.
 */
#include "tools/Kit/ExaminationAtlas.h"

#include <cstring>

namespace Kit {

namespace {

// The order is part of the data: places 0 to 13 are instruments, 14 to 27 medicines, and the rest
// buttons. Among the medicines the four ointments come first and the disinfectant last, which the
// syringe loop relies on. An icon added to either group needs its count in the header raised too.
const std::vector<ExaminationIcon> Icons = {
    { "EStethoscope" },
    { "EGlove" },
    { "EMagnifyingGlass" },
    { "EThermometer" },
    { "EUltrasound" },
    { "EStoolTest" },
    { "ESwabBacterialTest" },
    { "EBloodTest" },
    { "ESyringe" },
    { "EForceps" },
    { "ESwab" },
    { "EMassageball" },
    { "ETube" },
    { "EEyeDrops" },
    { "EAntiparasiticOintment", "AP", { 90, 170, 80, 255 } },
    { "EHealingOintment", "He", { 235, 195, 60, 255 } },
    { "EAntiinflammatoryOintment", "AI", { 235, 130, 50, 255 } },
    { "EDewormerOintment", "Dw", { 150, 100, 190, 255 } },
    { "EAntibiotic", "Ab", { 70, 130, 220, 255 } },
    { "EStrengtheningdrug", "Sd", { 240, 170, 40, 255 } },
    { "EAntiparasitic", "Ap", { 80, 170, 90, 255 } },
    { "EPainkiller", "Pk", { 215, 60, 60, 255 } },
    { "EImmunosuppressive", "Im", { 150, 90, 200, 255 } },
    { "EThyroidinhibitor", "Ty", { 40, 170, 170, 255 } },
    { "ECartilagestrengthening", "Cs", { 200, 120, 60, 255 } },
    { "ESaline", "Sa", { 150, 200, 235, 255 } },
    { "ETypalserum", "Ts", { 220, 100, 160, 255 } },
    { "EDesinfectant", "Ds", { 170, 80, 30, 255 } },
    { "but_instruments" },
    { "but_medicines" },
    { "but_files" },
    { "but_quit" },
    { "but_tutorial" },
};

// The instruments whose cursor animates.
bool Animates(const char* instrument)
{
    for (const char* name : { "EGlove", "EBloodTest", "EForceps" }) {
        if (std::strcmp(name, instrument) == 0)
            return true;
    }
    return false;
}

// The sheets' files and widths: three drawer items a row on the drawers'
// sheets; the buttons and the cursors' strips of frames on the third.
constexpr int DrawerSheetWidth = 3 * IconCell * StateFrames;
// Indexed by ExaminationSheet, so the rows must keep the enum's order. A drawer sheet is 3 * 64 *
// 3 = 576 texels wide. The heights stay 0 here; Packer::Sheet gives the real ones.
constexpr SpriteSheet Sheets[ExaminationSheetCount] = {
    { "instruments.tga", DrawerSheetWidth },
    { "medicines.tga", DrawerSheetWidth },
    { "interface.tga", 1024 },
};

ExaminationSheet SheetOf(int icon)
{
    if (icon < InstrumentIconCount)
        return InstrumentSheet;
    return icon < InstrumentIconCount + MedicineIconCount ? MedicineSheet : InterfaceSheet;
}

// Lays a sheet's sprites out in rows from the top left, a sprite's frames
// never split between rows.
class Packer
{
public:
    explicit Packer(ExaminationSheet sheet)
        : sheet(sheet)
    {
    }
    void Add(std::vector<AtlasSprite>& sprites, std::string name, int side, int frames, bool centred = false)
    {
        // Each row is IconCell high whatever the sprite's side, so a side may not exceed 64. On
        // the interface sheet the five buttons take 5 * 168 = 840 texels and the first cursor ends
        // at 904; the glove's four frames would reach 1160, past 1024, so they start the next row
        // at (0, 64).
        if (x + side * frames > Sheets[sheet].width) {
            x = 0;
            y += IconCell;
        }
        sprites.push_back({ std::move(name), sheet, x, y, side, side, frames, centred });
        x += side * frames;
    }
    // The height counts the row in progress as full: 14 drawer items at three a row end in the
    // fifth row, y = 256, which gives 320.
    SpriteSheet Sheet() const { return { Sheets[sheet].file, Sheets[sheet].width, y + IconCell }; }

private:
    ExaminationSheet sheet;
    int x = 0;
    int y = 0;
};

struct SheetLayout
{
    std::vector<SpriteSheet> sheets;
    std::vector<AtlasSprite> sprites;
};

SheetLayout LayOutSheets()
{
    SheetLayout layout;
    std::vector<Packer> packers;
    for (int sheet = 0; sheet < ExaminationSheetCount; ++sheet)
        packers.emplace_back(ExaminationSheet(sheet));
    for (size_t i = 0; i < Icons.size(); ++i) {
        const bool button = std::strncmp(Icons[i].name, "but_", 4) == 0;
        packers[size_t(SheetOf(int(i)))].Add(
            layout.sprites, Icons[i].name, button ? ButtonSide : IconCell, StateFrames);
    }
    // The reference holds because packers gets no more elements after the first loop.
    Packer& cursors = packers[InterfaceSheet];
    for (int i = 0; i < InstrumentIconCount; ++i) {
        const char* name = Icons[size_t(i)].name;
        cursors.Add(layout.sprites, CursorSpriteOf(name), IconCell, Animates(name) ? CursorFrames : 1,
            std::strcmp(name, "EMassageball") == 0);
    }
    // These names have an underscore that the medicines' icon names lack, so they cannot be
    // derived from the icons; the screen file's cursor list spells them the same way.
    for (const char* tube :
        { "EAntiparasitic_ointment", "EHealing_ointment", "EAntiinflammatory_ointment", "EDewormer_ointment" })
        cursors.Add(layout.sprites, tube, IconCell, CursorFrames);
    cursors.Add(layout.sprites, "EDesinfectantSwab", IconCell, CursorFrames);
    cursors.Add(layout.sprites, "EHand", IconCell, 1);
    // The medicines a syringe takes: all but the ointments and the
    // disinfectant.
    for (int i = InstrumentIconCount + 4; i < InstrumentIconCount + MedicineIconCount - 1; ++i)
        cursors.Add(layout.sprites, std::string(Icons[size_t(i)].name) + "_syringe", IconCell, CursorFrames);
    for (const Packer& packer : packers)
        layout.sheets.push_back(packer.Sheet());
    return layout;
}

const SheetLayout& TheLayout()
{
    // Built at the first call and kept until the program ends, so references from
    // ExaminationSheets and ExaminationAtlas stay valid.
    static const SheetLayout layout = LayOutSheets();
    return layout;
}

} // namespace

const std::vector<ExaminationIcon>& ExaminationIcons()
{
    return Icons;
}

std::string CursorSpriteOf(const char* instrument)
{
    return std::string(instrument) + "_cursor";
}

const std::vector<SpriteSheet>& ExaminationSheets()
{
    return TheLayout().sheets;
}

const std::vector<AtlasSprite>& ExaminationAtlas()
{
    return TheLayout().sprites;
}

} // namespace Kit

#include "tools/Kit/ExaminationAtlas.h"

#include <cstring>

namespace Kit {

namespace {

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

// Lays the sprites out in rows from the top left, a sprite's frames never
// split between rows.
class Packer
{
public:
    void Add(std::string name, int side, int frames, bool centred = false)
    {
        if (x + side * frames > AtlasSide) {
            x = 0;
            y += IconCell;
        }
        sprites.push_back({ std::move(name), x, y, side, side, frames, centred });
        x += side * frames;
    }
    std::vector<AtlasSprite> sprites;

private:
    int x = 0;
    int y = 0;
};

std::vector<AtlasSprite> Layout()
{
    Packer packer;
    for (const ExaminationIcon& icon : Icons) {
        const bool button = std::strncmp(icon.name, "but_", 4) == 0;
        packer.Add(icon.name, button ? ButtonSide : IconCell, StateFrames);
    }
    for (int i = 0; i < InstrumentIconCount; ++i) {
        const char* name = Icons[size_t(i)].name;
        packer.Add(
            CursorSpriteOf(name), IconCell, Animates(name) ? CursorFrames : 1, std::strcmp(name, "EMassageball") == 0);
    }
    for (const char* tube :
        { "EAntiparasitic_ointment", "EHealing_ointment", "EAntiinflammatory_ointment", "EDewormer_ointment" })
        packer.Add(tube, IconCell, CursorFrames);
    packer.Add("EDesinfectantSwab", IconCell, CursorFrames);
    packer.Add("EHand", IconCell, 1);
    // The medicines a syringe takes: all but the ointments and the
    // disinfectant.
    for (int i = InstrumentIconCount + 4; i < InstrumentIconCount + MedicineIconCount - 1; ++i)
        packer.Add(std::string(Icons[size_t(i)].name) + "_syringe", IconCell, CursorFrames);
    return packer.sprites;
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

const std::vector<AtlasSprite>& ExaminationAtlas()
{
    static const std::vector<AtlasSprite> atlas = Layout();
    return atlas;
}

} // namespace Kit

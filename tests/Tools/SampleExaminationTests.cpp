// The sample's treatment room as the game reads it: the disease files give
// every species a disease from the first day, with every task read as the
// kit wrote it (no fallback of the reader steps in); every drawer item,
// cursor and button of the screen file draws a sprite the file cuts from
// one of its three sheets, and each sheet's sprites are drawn; the
// items look different in each state and the animated cursors move; the
// bars load and the info text reads on its bar; and the room's settings
// fill the objects of its cast by their names. On the null device, with
// the sample's loose files in the build folder.
#include "Game/Characters/PickableGameModel.h"
#include "Game/Characters/Population/AnimalController.h"
#include "Game/Data/AnimalData.h"
#include "Game/ExaminationController/ExaminationController.h"
#include "Game/Data/GameData.h"
#include "Game/ExaminationTreatment/BillboardManager.h"
#include "Game/ExaminationTreatment/ClickableItem.h"
#include "Game/ExaminationTreatment/DiseaseCatalogue.h"
#include "Game/ExaminationTreatment/ExaminationScreenFile.h"
#include "Game/ExaminationTreatment/ExaminationTreatment.h"
#include "Game/ExaminationTreatment/ExaminationTreatmentLevelParameter.h"
#include "Game/ExaminationTreatment/Marker.h"
#include "Game/ExaminationTreatment/MistakeIndicator.h"
#include "Game/ExaminationTreatment/ProgressBar.h"
#include "Game/ExaminationTreatment/Splinter.h"
#include "Library/Core/Data/XmlNode.h"
#include "Library/Core/Data/XmlParser.h"
#include "Library/Core/Files/FileSystem.h"
#include "Library/Core/Objects/CastManager.h"
#include "Library/Graphics/Device/Texture.h"
#include "Library/Graphics/Images/Image.h"
#include "Library/Graphics/Images/ImageReader.h"
#include "Library/Graphics/Sprites/SerializableImageSprite.h"
#include "Support/ConsoleCapture.h"
#include "Support/NullGraphics.h"
#include "Support/TempFolder.h"
#include "tools/Kit/Contrast.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// The game finds its files below its working folder, never outside it.
const char* const Sample = FENHAVEN_SAMPLE_DIR;

class SampleExamination : public testing::Test
{
protected:
    void SetUp() override
    {
        StartNullGraphics();
        FileSystem::Instance()->RemoveAlias("<CP>");
        FileSystem::Instance()->SetAlias("<CP>", "data/common");
        // As the game names its texture folders.
        FileSystem::Instance()->SetAlias("<TP>", "Textures");
        GameData::Instance()->ResetNewGame();
        console = std::make_unique<ConsoleCapture>();
    }
    void TearDown() override
    {
        GameData::Instance()->ResetNewGame();
        testing::internal::CaptureStdout(); // the textures still alive
        GraphicsManager::Instance()->Exit();
        testing::internal::GetCapturedStdout();
        FileSystem::Instance()->RemoveAlias("<CP>");
        FileSystem::Instance()->RemoveAlias("<TP>");
    }

    // What the reading printed, ending the capture so that the checks after
    // it are seen; no picture or file of the room may be missing.
    std::string Printed()
    {
        const std::string printed = console->Text();
        console.reset();
        EXPECT_EQ(printed.find("Failed to load"), std::string::npos) << printed;
        return printed;
    }

    WorkingFolder working { Sample };
    std::unique_ptr<ConsoleCapture> console;
};

// The disease elements of a parsed disease file, in file order.
std::vector<const XmlNode*> DiseaseElements(const XmlNode& root)
{
    std::vector<const XmlNode*> elements;
    for (int s = 0; s < root.GetChildCount(); ++s) {
        for (int d = 0; d < root.GetChildAt(s)->GetChildCount(); ++d)
            elements.push_back(root.GetChildAt(s)->GetChildAt(d));
    }
    return elements;
}

// The "Task" elements of the disease's lists of that name, in file order.
std::vector<const XmlNode*> TaskElements(const XmlNode& disease, const char* list)
{
    std::vector<const XmlNode*> tasks;
    for (int l = 0; l < disease.GetChildCount(); ++l) {
        const XmlNode& child = *disease.GetChildAt(l);
        for (int t = 0; child.IsNamed(list) && t < child.GetChildCount(); ++t)
            tasks.push_back(child.GetChildAt(t));
    }
    return tasks;
}

// The task as the file writes it and as the reader took it.
void ExpectAsWritten(const XmlNode& written, const Task& read, bool examination)
{
    EXPECT_STREQ(read.instrument.CStr(), written.GetAttribute("instrument", "").CStr());
    EXPECT_EQ(read.bodyPart, PickableGameModel::FindBodyPart(written.GetAttribute("bodyPart", "")));
    EXPECT_NE(read.bodyPart, BodyPart::Unknown);
    if (examination) {
        EXPECT_EQ(read.message, ExaminationTables::FindFinding(written.GetAttribute("message", "").CStr()));
        EXPECT_NE(read.message, ExaminationTables::NoFinding);
    } else {
        EXPECT_STREQ(read.medicine.CStr(), written.GetAttribute("medicine", "").CStr());
    }
}

TEST_F(SampleExamination, EverySpeciesHasADiseaseFromTheFirstDayAndEveryTaskReadsAsWritten)
{
    DiseaseCatalogue catalogue;
    catalogue.Load(ExaminationTreatment::DiseaseFiles);
    Printed();
    for (const char* path : ExaminationTreatment::DiseaseFiles) {
        SCOPED_TRACE(path);
        // Each file holds the diseases of one species alone, in order.
        const std::unique_ptr<XmlNode> file = XmlParser().ParseFile(path);
        ASSERT_NE(file, nullptr);
        ASSERT_EQ(file->GetChildCount(), 1);
        const std::vector<const XmlNode*> diseases = DiseaseElements(*file);
        const int speciesRead = DiseaseCatalogue::FindSpecies(file->GetChildAt(0)->GetName().CStr());
        ASSERT_GE(speciesRead, 0);
        ASSERT_EQ(catalogue.GetDiseaseCount(speciesRead, false), int(diseases.size()));
        for (size_t d = 0; d < diseases.size(); ++d) {
            const Disease& disease = catalogue.GetDisease(speciesRead, int(d), false);
            SCOPED_TRACE(disease.name.CStr());
            EXPECT_NE(disease.location, Disease::OtherLocation);
            EXPECT_NE(disease.descriptionTextId, 0);
            const std::vector<const XmlNode*> examination = TaskElements(*diseases[d], "ExaminationTasks");
            const std::vector<const XmlNode*> treatment = TaskElements(*diseases[d], "TreatmentTasks");
            ASSERT_FALSE(examination.empty());
            ASSERT_FALSE(treatment.empty());
            ASSERT_EQ(disease.examinationTasks.size(), examination.size());
            ASSERT_EQ(disease.treatmentTasks.size(), treatment.size());
            for (size_t t = 0; t < examination.size(); ++t)
                ExpectAsWritten(*examination[t], disease.examinationTasks[t], true);
            for (size_t t = 0; t < treatment.size(); ++t)
                ExpectAsWritten(*treatment[t], disease.treatmentTasks[t], false);
        }
        // A new game has bought nothing and keeps no inpatient.
        EXPECT_GE(catalogue.PickDisease(speciesRead, speciesRead == DiseaseCatalogue::Horse), 0)
            << "a patient of the species would be turned away";
    }
}

// The sprites the screen draws: its drawers' items, its cursors, its menu
// buttons and its help button.
std::set<const FrameSprite*> DrawnSprites(const ExaminationScreenFile& screen)
{
    std::vector<String> names = { ExaminationTreatment::HelpButtonSprite };
    for (int d = 0; d < ExaminationScreenFile::DrawerCount; ++d) {
        for (const ExaminationScreenFile::Item& item : screen.GetDrawerItems(ExaminationScreenFile::Drawer(d)))
            names.push_back(item.sprite);
    }
    for (const ExaminationScreenFile::Cursor& cursor : screen.GetCursors())
        names.push_back(cursor.sprite);
    for (const ExaminationScreenFile::Item& button : screen.GetMenuButtons())
        names.push_back(button.sprite);
    std::set<const FrameSprite*> sprites;
    for (const String& name : names) {
        if (const FrameSprite* sprite = screen.FindSprite(name.CStr()))
            sprites.insert(sprite);
    }
    return sprites;
}

TEST_F(SampleExamination, EveryItemCursorAndButtonOfTheScreenDrawsASpriteOfTheFile)
{
    ExaminationScreenFile screen;
    const bool loaded = screen.Load(ExaminationTreatment::ScreenFile);
    const std::string printed = Printed();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(printed.find("already loaded"), std::string::npos) << printed;
    const auto expectSprite
        = [&screen](const String& name) { EXPECT_NE(screen.FindSprite(name.CStr()), nullptr) << name.CStr(); };
    const struct
    {
        ExaminationScreenFile::Drawer drawer;
        size_t count;
        bool (*holds)(const char*);
    } drawers[] = {
        { ExaminationScreenFile::ExaminationInstruments, 8, ExaminationTables::IsExaminationInstrument },
        { ExaminationScreenFile::TreatmentInstruments, 6, ExaminationTables::IsTreatmentInstrument },
        { ExaminationScreenFile::Medicines, 14,
            [](const char* name) { return ExaminationTables::FindMedicine(name) != nullptr; } },
    };
    for (const auto& d : drawers) {
        const std::vector<ExaminationScreenFile::Item>& items = screen.GetDrawerItems(d.drawer);
        EXPECT_EQ(items.size(), d.count) << d.drawer;
        for (const ExaminationScreenFile::Item& item : items) {
            EXPECT_TRUE(d.holds(item.name.CStr())) << item.name.CStr() << " in drawer " << d.drawer;
            EXPECT_EQ(item.message, item.name) << "a click selects the item's own instrument or medicine";
            expectSprite(item.sprite);
        }
    }
    EXPECT_FALSE(screen.GetCursors().empty());
    for (const ExaminationScreenFile::Cursor& cursor : screen.GetCursors())
        expectSprite(cursor.sprite);
    EXPECT_FALSE(screen.GetMenuButtons().empty());
    for (const ExaminationScreenFile::Item& button : screen.GetMenuButtons())
        expectSprite(button.sprite);
    expectSprite(ExaminationTreatment::HelpButtonSprite);

    // The sprites come from three sheets, and nothing a sheet holds is
    // left undrawn.
    const std::set<const FrameSprite*> drawn = DrawnSprites(screen);
    EXPECT_EQ(int(drawn.size()), screen.GetSpriteCount()) << "a sprite of the file that nothing draws";
    std::set<String> sheets;
    for (const FrameSprite* sprite : drawn)
        sheets.insert(sprite->GetTexture()->GetName());
    EXPECT_EQ(sheets.size(), 3u);
}

// A picture of the room's texture folder, read by the game's own reader.
std::unique_ptr<Image> RoomPicture(const char* file)
{
    return ImageReader::Instance()->Load((String(ExaminationScreenFile::TextureFolder) + file).CStr());
}

// The pictures of the sheets the sprites are cut from, each read once by
// the game's own reader from where its texture was loaded.
class SheetPictures
{
public:
    const Image* Of(const FrameSprite& sprite)
    {
        std::unique_ptr<Image>& picture = pictures[sprite.GetTexture()];
        if (picture == nullptr) {
            picture = ImageReader::Instance()->Load(sprite.GetTexture()->GetName().CStr());
            EXPECT_NE(picture, nullptr) << sprite.GetTexture()->GetName().CStr();
            EXPECT_TRUE(picture == nullptr || picture->GetBitsPerPixel() == 32);
        }
        return picture.get();
    }

private:
    std::map<const Texture*, std::unique_ptr<Image>> pictures;
};

// The texels of one frame of the sprite, row after row.
std::string FrameTexels(SheetPictures& sheets, const FrameSprite& sprite, int frame)
{
    const Image* sheet = sheets.Of(sprite);
    if (sheet == nullptr || sheet->GetBitsPerPixel() != 32)
        return {};
    const Vector2& origin = sprite.GetFrameOrigin(frame);
    std::string texels;
    for (int y = 0; y < int(sprite.GetSize().y); ++y) {
        const uint8_t* row = sheet->GetPixels() + size_t(int(origin.y) + y) * size_t(sheet->GetPitch());
        texels.append(reinterpret_cast<const char*>(row) + size_t(origin.x) * 4, size_t(sprite.GetSize().x) * 4);
    }
    return texels;
}

// The cursors the room animates: the glove's squeeze, the forceps, the
// blood test, the tubes and the loaded swab and syringes.
bool Animated(const std::string& cursor)
{
    for (const char* name : { "EGlove", "EForceps", "EBloodTest", "EDesinfectantSwab" }) {
        if (cursor == name)
            return true;
    }
    return cursor.ends_with("_ointment") || cursor.ends_with("_syringe");
}

TEST_F(SampleExamination, ItemsShowTheirStatesAndTheCursorsAnimateOnSpritesOfTheirOwn)
{
    ExaminationScreenFile screen;
    ASSERT_TRUE(screen.Load(ExaminationTreatment::ScreenFile));
    Printed();
    SheetPictures sheets;
    std::vector<ExaminationScreenFile::Item> items = screen.GetMenuButtons();
    for (int d = 0; d < ExaminationScreenFile::DrawerCount; ++d) {
        const auto& drawer = screen.GetDrawerItems(ExaminationScreenFile::Drawer(d));
        items.insert(items.end(), drawer.begin(), drawer.end());
    }
    std::set<const FrameSprite*> itemSprites;
    for (const ExaminationScreenFile::Item& item : items) {
        SCOPED_TRACE(item.sprite.CStr());
        const FrameSprite* sprite = screen.FindSprite(item.sprite.CStr());
        ASSERT_NE(sprite, nullptr);
        itemSprites.insert(sprite);
        // The item shows its state as its frame only when it has that frame.
        ASSERT_GT(sprite->GetFrameCount(), ClickableItem::InActive);
        const std::string normal = FrameTexels(sheets, *sprite, ClickableItem::DeSelected);
        EXPECT_NE(FrameTexels(sheets, *sprite, ClickableItem::Selected), normal);
        EXPECT_NE(FrameTexels(sheets, *sprite, ClickableItem::InActive), normal);
    }
    for (const ExaminationScreenFile::Cursor& cursor : screen.GetCursors()) {
        SCOPED_TRACE(cursor.name.CStr());
        const FrameSprite* sprite = screen.FindSprite(cursor.sprite.CStr());
        ASSERT_NE(sprite, nullptr);
        // A shared sprite would follow the pointer out of its drawer and
        // fade away with it.
        EXPECT_EQ(itemSprites.count(sprite), 0u) << "the cursor draws an item's sprite";
        if (!Animated(cursor.name.CStr()))
            continue;
        ASSERT_GT(sprite->GetFrameCount(), 1);
        for (int frame = 1; frame < sprite->GetFrameCount(); ++frame)
            EXPECT_NE(FrameTexels(sheets, *sprite, frame), FrameTexels(sheets, *sprite, frame - 1)) << frame;
    }
}

// The info text is white in the font "normal" at (65, 9) of its bar; it
// must read even where the bar lies over a white wall.
TEST_F(SampleExamination, TheBarsLoadAndTheInfoTextReadsOnItsBar)
{
    const std::unique_ptr<Image> menu = RoomPicture("menu.tga");
    const std::unique_ptr<Image> info = RoomPicture("infobar.tga");
    Printed();
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(menu->GetWidth(), 800) << "the menu bar spans the screen";
    EXPECT_TRUE(menu->HasAlpha());
    ASSERT_EQ(info->GetBitsPerPixel(), 32);
    constexpr Kit::Rgba White { 255, 255, 255, 255 };
    constexpr int TextLeft = 65;
    constexpr int TextTop = 9;
    constexpr int LineHeight = 22;
    ASSERT_GE(info->GetHeight(), TextTop + LineHeight);
    double worst = 21.0;
    for (int y = TextTop; y < TextTop + LineHeight; ++y) {
        const uint8_t* row = info->GetPixels() + size_t(y) * size_t(info->GetPitch());
        for (int x = TextLeft; x < info->GetWidth() - 20; ++x) {
            const uint8_t* texel = row + size_t(x) * 4;
            const Kit::Rgba bar { texel[2], texel[1], texel[0], texel[3] };
            worst = std::min(worst, Kit::ContrastRatio(White, Kit::Over(bar, White)));
        }
    }
    EXPECT_GE(worst, 4.5);
}

TEST_F(SampleExamination, TheRoomsSettingsFillItsCastByTheNamesTheRoomGivesIt)
{
    ExaminationTreatmentLevelParameter level;
    ProgressBar bar;
    BillboardManager marks;
    Marker marker;
    MistakeIndicator mistakes;
    Splinter splinter;
    SerializableImageSprite menuBar;
    SerializableImageSprite infoBar;
    CastManager* casts = CastManager::Instance();
    Cast* cast = casts->CreateCast(
        "ExaminationTreatment", "<CP>/levels/courtyard/examinationtreatment_pc.txt", CastManager::CurrentState);
    cast->Add(&level, "LevelParameter", false);
    cast->Add(&bar, "Progress bar", false);
    cast->Add(&marks, "Billboard Manager", false);
    cast->Add(&marker, "Marker", false);
    cast->Add(&mistakes, "Mistake Indicator", false);
    cast->Add(&splinter, "Splinter", false);
    cast->Add(&menuBar, "MenuButton Background", false);
    cast->Add(&infoBar, "Infobar", false);
    // Six views for each small species and six for the horse.
    std::map<std::string, AnimalController> views;
    for (int species = 0; species <= AnimalData::SpeciesCount; ++species) {
        const std::string key = species < AnimalData::SpeciesCount ? AnimalData::GetSpeciesKey(species) : "Horse";
        for (const char* view : ExaminationController::ViewNames) {
            const std::string name = "View_controller_" + key + view;
            cast->Add(&views[name], name.c_str(), false);
        }
    }
    level.inpatientPickupGameTime = 0.0f;
    casts->LoadSettings(cast, cast->GetSettingsPath().CStr());
    casts->RemoveCast(cast);
    const std::string printed = Printed();
    EXPECT_EQ(printed.find("not found"), std::string::npos) << printed;
    EXPECT_EQ(printed.find("Failed to load settings"), std::string::npos) << printed;
    EXPECT_EQ(printed.find("cut off"), std::string::npos) << printed;
    EXPECT_FLOAT_EQ(level.inpatientPickupGameTime, 300.0f) << "the file was read";
    EXPECT_EQ(menuBar.GetPosition(), Vector2(0.0f, 528.0f)) << "the bar behind the menu buttons";
    EXPECT_EQ(menuBar.GetSize(), Vector2(800.0f, 72.0f));
    EXPECT_EQ(infoBar.GetPosition(), Vector2(40.0f, 40.0f));
    EXPECT_NE(menuBar.GetTexture(), nullptr) << "the room's own picture";
    // The room tells its views nothing of the patient: they look where it
    // stands on the table, the horse's from its place in the therapy house.
    const Vector3 table = ExaminationController::AnimalPlace;
    const Vector3 zoomed = views["View_controller_GuineaPig_Zoom"].targetPosition;
    EXPECT_NEAR(zoomed.x, table.x, 0.01f);
    EXPECT_NEAR(zoomed.z, table.z, 0.01f);
    EXPECT_GT(zoomed.y, table.y) << "above the table, at the guinea pig's middle";
    const Vector3 eye = views["View_controller_GuineaPig_Zoom"].GetEye();
    EXPECT_LT((eye - zoomed).Length(), 1.0f) << "close enough to see a guinea pig's eyes";
    EXPECT_LT(views["View_controller_Horse_Overview"].targetPosition.Length(), 2.0f) << "relative to the horse";
}

} // namespace

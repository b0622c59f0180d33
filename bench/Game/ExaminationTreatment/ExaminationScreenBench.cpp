// One frame of the examination screen as the room draws it with a drawer
// and the patient file open: the file and the drawer updated, then the
// drawer (its band and eight items), the file (sheet, header, lines and
// scroll bar) and the tool cursor drawn through the sprite batch on the
// null device. Each item draws inside a sprite batch of its own, nested in
// the drawer's, so the drawer still reaches the device as one batch;
// "drawCalls" counts what one frame hands to the device. The texts go to a
// batch that only counts them.
#include "Game/ExaminationTreatment/ClickableItem.h"
#include "Game/ExaminationTreatment/Drawer.h"
#include "Game/ExaminationTreatment/ExaminationTreatment.h"
#include "Game/ExaminationTreatment/PatientFileSheet.h"
#include "Library/Graphics/Device/GraphicsManager.h"
#include "Library/Graphics/Device/RenderDevice.h"
#include "Library/Graphics/Sprites/SpriteManager.h"
#include "Library/Platform/Render/Null/NullRenderDevice.h"
#include "Library/Text/TextDisplay.h"
#include "bench/Support/TextBench.h"
#include "tests/Library/Graphics/ImageFiles.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr float FrameSeconds = 1.0f / 60.0f;
const char* const Instruments[] = { "EStethoscope", "EGlove", "EMagnifyingGlass", "EThermometer", "EUltrasound",
    "EStoolTest", "ESwabBacterialTest", "EBloodTest" };

void Picture(const std::filesystem::path& path, int side)
{
    std::filesystem::create_directories(path.parent_path());
    ImageFiles::TgaHeader header;
    header.width = uint16_t(side);
    header.height = uint16_t(side);
    std::ofstream(path, std::ios::binary) << ImageFiles::Tga(header) + std::string(size_t(side * side * 4), '\x80');
}

// The room's pictures and a screen file of the eight examination
// instruments and 26 cursors in a temporary "<CP>"; the graphics manager
// on the null device with the sprite batch started; a block font.
struct Stage
{
    Stage()
    {
        const std::filesystem::path folder = std::filesystem::temp_directory_path() / "fenhaven-exam-bench";
        const std::filesystem::path roomFolder = folder / "Levels" / "ExaminationTreatment";
        Picture(roomFolder / "Textures" / "icons.tga", 256);
        Picture(roomFolder / "Textures" / "filessheet.tga", 64);
        Picture(folder / "Menu" / "Screens" / "Textures" / "hudElements.tga", 64);
        std::string xml = "<ExaminationTreatment><Sprites><Group texture='icons.tga'>"
                          "<SizeableFrameSprite name='icon' rectWidth='64' rectHeight='64' numFrames='3'/>"
                          "</Group></Sprites><ExaminationInstrumentsDrawer>";
        for (const char* name : Instruments)
            xml += std::string("<Item name='") + name + "' sprite='icon' message='" + name
                + "' textid='104000' state='EStateDeSelected'/>";
        xml += "</ExaminationInstrumentsDrawer><Cursors>";
        for (int i = 0; i < 26; ++i)
            xml += "<C name='hand' sprite='icon'/>";
        xml += "</Cursors></ExaminationTreatment>";
        std::ofstream(roomFolder / "ExaminationTreatment.xml") << xml;
        font = MakeBlockFont(folder);
        GraphicsManager::Instance()->Init(std::make_unique<Gfx::NullRenderDevice>());
        SpriteManager::Instance()->Init();
        TextDisplay& display = *TextDisplay::Instance();
        display.Init();
        display.AddFont("normal", font.get());
        display.Reset();
        display.SetFont("normal");
        display.SetQuadBatch(&batch);

        room = std::make_unique<ExaminationTreatment>();
        room->LoadScreen();
        drawer().ShowInstantly();
        tasks.assign(12, Task());
        sheet = std::make_unique<PatientFileSheet>();
        sheet->SetNames("Bramble", "Pony");
        sheet->SetSymptomText("The patient has been coughing for three days and eats little.");
        sheet->SetTasks(&tasks);
        sheet->Open();
        sheet->Update(1.0f);
    }
    Drawer& drawer() { return room->GetDrawer(ExaminationScreenFile::ExaminationInstruments); }
    const Gfx::NullRenderDevice& device() const
    {
        return static_cast<const Gfx::NullRenderDevice&>(GraphicsManager::Instance()->GetDevice()->GetPlatform());
    }

    std::unique_ptr<Font> font;
    CountingBatch batch;
    std::unique_ptr<ExaminationTreatment> room;
    std::vector<Task> tasks;
    std::unique_ptr<PatientFileSheet> sheet;
};

Stage& TheStage()
{
    static Stage* stage = new Stage;
    return *stage;
}

void BM_ExaminationScreenFrame(benchmark::State& state)
{
    Stage& stage = TheStage();
    auto& device = const_cast<Gfx::NullRenderDevice&>(stage.device());
    long drawCalls = 0;
    for (auto _ : state) {
        device.ClearCalls();
        stage.sheet->Update(FrameSeconds);
        stage.drawer().Update(FrameSeconds);
        stage.room->GetCursor().Update(FrameSeconds);
        stage.drawer().Render();
        stage.sheet->Render();
        stage.room->GetCursor().Render();
        drawCalls = device.CountCalls(Gfx::CallKind::DrawIndexedPrimitive);
    }
    state.counters["drawCalls"] = double(drawCalls);
    state.counters["items"] = double(stage.drawer().GetItemCount());
}
BENCHMARK(BM_ExaminationScreenFrame);

} // namespace

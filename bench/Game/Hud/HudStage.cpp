/*
 * Builds the stage once, on the first call of TheHudStage: picture files go to disk first, then
 * the device, textures, font, text display and input are set up in turn. The singletons receive
 * addresses of the stage's own members, so it has to outlive their use.
 */
#include "HudStage.h"

#include "Library/Core/Objects/CommonSettings.h"
#include "Library/Graphics/Device/TextureManager.h"
#include "Library/Input/InputController.h"
#include "Library/Platform/Render/Null/NullRenderDevice.h"
#include "Library/Text/TextDisplay.h"
#include "bench/Support/AllocationCount.h"
#include "tests/Library/Graphics/ImageFiles.h"

#include <fstream>
#include <string>

namespace {

std::string Picture(int side)
{
    ImageFiles::TgaHeader header;
    header.width = uint16_t(side);
    header.height = uint16_t(side);
    // Four bytes a pixel follow the header, all 0x80: a side of 64 gives 16384 bytes.
    return ImageFiles::Tga(header) + std::string(size_t(side * side * 4), '\x80');
}

} // namespace

// The cache is built from the device, so the device must stay declared before it in HudStage.
HudStage::HudStage()
    : folder(std::filesystem::temp_directory_path() / "fenhaven-hud-bench")
    , device(std::make_unique<Gfx::NullRenderDevice>())
    , cache(device)
{
    const std::filesystem::path textures = folder / "Menu" / "Screens" / "Textures";
    std::filesystem::create_directories(textures);
    std::filesystem::create_directories(folder / "settings");
    // Each temporary stream closes at the end of its statement, so the file is complete before the
    // next step.
    std::ofstream(textures / "hudElements.tga", std::ios::binary) << Picture(64);
    std::ofstream(textures / "pc_buttons_alt.tga", std::ios::binary) << Picture(16);
    std::ofstream(textures / "bonusicon.tga", std::ios::binary) << Picture(8);
    std::ofstream(textures / "arrowHud.tga", std::ios::binary) << Picture(8);
    device.Create(*CommonSettings::Instance());
    TextureManager::Instance()->Init(device, cache);
    font = MakeBlockFont(folder);
    TextDisplay& display = *TextDisplay::Instance();
    display.Init();
    display.AddFont("normal", font.get());
    display.Reset();
    display.SetFont("normal");
    display.SetQuadBatch(&batch);
    InputController::Instance()->RegisterInputMapper(&input);
}

HudStage& TheHudStage()
{
    // Never deleted, so the font, batch and input pointers stay valid during static destruction.
    static HudStage* stage = new HudStage;
    return *stage;
}

long HudAllocations()
{
    return AllocationCount();
}

// Loading 500 small textures (16 x 16 TGA, half of them run-length encoded)
// from a data pack held in memory, onto the null device, against decoding
// the same files from memory alone; and the device calls a frame of 2,000
// render-state changes from materials really makes.
#include "Library/Core/Files/DataPackWriter.h"
#include "Library/Core/Files/FileSystem.h"
#include "Library/Core/Objects/CommonSettings.h"
#include "Library/Graphics/Device/RenderDevice.h"
#include "Library/Graphics/Device/RenderStateBlock.h"
#include "Library/Graphics/Device/RenderStateCache.h"
#include "Library/Graphics/Device/Texture.h"
#include "Library/Graphics/Device/TextureManager.h"
#include "Library/Graphics/Images/Image.h"
#include "Library/Graphics/Images/TGALoader.h"
#include "Library/Platform/Render/Null/NullRenderDevice.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int TextureCount = 500;
constexpr int Side = 16;

// Builds a complete 32-bit TGA in memory: an 18-byte header and 256 pixels of 4 bytes. Even seeds
// give plain files of 18 + 1,024 = 1,042 bytes; odd seeds put a packet byte before each pixel,
// which makes 18 + 256 * 5 = 1,298 bytes.
std::vector<uint8_t> SmallTga(int seed)
{
    const bool runLength = seed % 2 == 1;
    // Width and height are each written as a low byte and a zero high byte, so Side has to fit in
    // one byte.
    std::vector<uint8_t> file
        = { 0, 0, uint8_t(runLength ? 10 : 2), 0, 0, 0, 0, 0, 0, 0, 0, 0, Side, 0, Side, 0, 32, 0x28 };
    for (int pixel = 0; pixel < Side * Side; ++pixel) {
        if (runLength) {
            // A run packet holding a single pixel: the high bit marks a run and the low seven bits
            // hold its length minus one. The decoder thus meets a new packet at every pixel.
            file.push_back(0x80);
        }
        // The cast keeps the low byte of the seed, so texture 300 gets 44 in its first channel,
        // the same as texture 44.
        for (const int channel : { seed, pixel, pixel / Side, 255 }) {
            file.push_back(uint8_t(channel));
        }
    }
    return file;
}

std::string TextureName(int i)
{
    return "<CP>/bench/texture" + std::to_string(i) + ".tga";
}

// A working folder with the pack, registered with the file system, and a
// null device with the texture manager on it.
class TexturePack
{
public:
    TexturePack()
        : folder(std::filesystem::temp_directory_path() / "fenhaven-texture-bench")
        , device(std::make_unique<Gfx::NullRenderDevice>())
        , cache(device)
    {
        std::filesystem::create_directories(folder);
        // The pack is registered below by its bare name, so the working folder has to be set
        // before that.
        std::filesystem::current_path(folder);
        DataPackWriter writer;
        for (int i = 0; i < TextureCount; ++i) {
            // The bytes stay in this member while the pack is built. Growing the outer vector
            // moves the inner ones without moving their buffers, so the pointers passed to Add
            // remain valid.
            files.push_back(SmallTga(i));
            // Has to agree with TextureName once "<CP>" is replaced by its alias "common":
            // "<CP>/bench/texture7.tga" becomes "common/bench/texture7.tga".
            const std::string name = "common/bench/texture" + std::to_string(i) + ".tga";
            writer.Add(name.c_str(), files.back().data(), int(files.back().size()), true);
        }
        const std::vector<uint8_t> pack = writer.Build();
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before AddDataFile needs it.
        std::ofstream(folder / "textures.dat", std::ios::binary)
            .write(reinterpret_cast<const char*>(pack.data()), std::streamsize(pack.size()));
        FileSystem::Instance()->SetAlias("<PP>", "project");
        FileSystem::Instance()->SetAlias("<CP>", "common");
        FileSystem::Instance()->AddDataFile("textures.dat", 1);
        device.Create(*CommonSettings::Instance());
        TextureManager::Instance()->Init(device, cache);
    }

    ~TexturePack()
    {
        // Runs while device and cache still exist, since members are destroyed only after this
        // body. The file system is shut down next, before the folder holding its pack is deleted.
        TextureManager::Instance()->Exit();
        FileSystem::Instance()->Shutdown();
        std::filesystem::remove_all(folder);
    }

    std::filesystem::path folder;
    std::vector<std::vector<uint8_t>> files;
    // Must stay declared ahead of cache, which is constructed from it; members are initialized in
    // declaration order.
    RenderDevice device;
    RenderStateCache cache;
};

void LoadTexturesFromPack(benchmark::State& state)
{
    TexturePack pack;
    std::vector<std::string> names;
    for (int i = 0; i < TextureCount; ++i) {
        names.push_back(TextureName(i));
    }
    std::vector<Texture*> textures(TextureCount);
    for (auto _ : state) {
        for (int i = 0; i < TextureCount; ++i) {
            textures[size_t(i)] = TextureManager::Instance()->LoadTexture(names[size_t(i)].c_str(), 1);
        }
        for (Texture* texture : textures) {
            // Pairs with the LoadTexture call above, and lies inside the timing, so the cost of
            // releasing is measured too.
            texture->Release();
        }
    }
    state.SetItemsProcessed(state.iterations() * TextureCount);
}

// The reference: the same files decoded from memory, no file system, no device.
void DecodeTexturesFromMemory(benchmark::State& state)
{
    std::vector<std::vector<uint8_t>> files;
    for (int i = 0; i < TextureCount; ++i) {
        files.push_back(SmallTga(i));
    }
    for (auto _ : state) {
        for (const std::vector<uint8_t>& file : files) {
            benchmark::DoNotOptimize(TGALoader::Decode(file, "bench.tga"));
        }
    }
    state.SetItemsProcessed(state.iterations() * TextureCount);
}

// Forty materials of ten states each, drawn in an order that keeps coming
// back to the same few, as a frame's meshes do: 200 blocks, 2,000 changes.
std::vector<RenderStateBlock> Materials()
{
    std::vector<RenderStateBlock> materials(40);
    for (size_t m = 0; m < materials.size(); ++m) {
        RenderStateBlock& block = materials[m];
        block.Set(RenderStateId::AlphaBlend, uint32_t(m % 2));
        block.Set(RenderStateId::DepthWrite, uint32_t(m % 2 == 0));
        block.Set(RenderStateId::Culling, uint32_t(m % 3 == 0 ? 2 : 1));
        block.Set(RenderStateId::Lighting, 1);
        block.Set(RenderStateId::AlphaTest, uint32_t(m % 4 == 0));
        block.Set(RenderStateId::ColorOperation, 3, 0);
        block.Set(RenderStateId::ColorOperation, uint32_t(m % 5 == 0 ? 3 : 0), 1);
        block.Set(RenderStateId::MinFilter, 1, 0);
        block.Set(RenderStateId::AddressU, uint32_t(m % 3), 0);
        // Differs for every material, so no two blocks are equal and a switch between materials
        // changes at least this state.
        block.Set(RenderStateId::StageConstant, uint32_t(0xFF000000 | m), 0);
    }
    return materials;
}

void RenderStateFrame(benchmark::State& state)
{
    auto owned = std::make_unique<Gfx::NullRenderDevice>();
    // Taken before ownership moves on; moving a unique_ptr leaves the object in place, so the call
    // log can still be read through this reference.
    Gfx::NullRenderDevice& null = *owned;
    RenderDevice device(std::move(owned));
    device.Create(*CommonSettings::Instance());
    RenderStateCache cache(device);
    cache.ApplyDefaultRenderStates();
    const std::vector<RenderStateBlock> materials = Materials();
    constexpr int Blocks = 200;
    size_t issued = 0;
    for (auto _ : state) {
        // Empties the log so that it covers one frame; the first time this also drops the calls
        // made by Create and the defaults.
        null.ClearCalls();
        for (int draw = 0; draw < Blocks; ++draw) {
            // The index is (draw * 7) % 13 plus draw / 50, so it runs from 0 to 15, inside the 40
            // materials. Draws 0, 1, 2 and 3 pick 0, 7, 1 and 8; draw 60 picks 4 + 1 = 5.
            cache.SetRenderStates(materials[size_t(draw * 7 % 13 + draw / 50)]);
        }
        // Overwritten each time, so the last frame is reported. Frames after the first start from
        // the states the previous one left, not from the defaults.
        issued = null.Calls().size();
    }
    // The 10 is the number of Set calls per block in Materials and must change with it.
    state.counters["requested"] = Blocks * 10;
    state.counters["issued"] = double(issued);
}

} // namespace

BENCHMARK(LoadTexturesFromPack)->Unit(benchmark::kMillisecond);
BENCHMARK(DecodeTexturesFromMemory)->Unit(benchmark::kMillisecond);
BENCHMARK(RenderStateFrame)->Unit(benchmark::kMicrosecond);

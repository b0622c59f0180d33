/*
 * Checks the life of a texture, from a file name or a size to its release. The TextureManager
 * resolves the folder aliases, picks the file, has it decoded and makes the device texture, or
 * hands out a shared default when that fails. Textures are counted by reference, and the last
 * release also unbinds them from the RenderStateCache. The manager, the file system and the
 * loading screen are single shared objects, so each test gives back what it took. Init needs the
 * device and the cache, and Exit comes before the file system is shut down.
 */
#include "tests/Library/Graphics/ImageFiles.h"
#include "tests/Library/Graphics/NullDeviceFixture.h"

#include "Library/Application/LoadingScreen.h"
#include "Library/Core/Files/FileSystem.h"
#include "Library/Core/Math/IntRect.h"
#include "Library/Graphics/Device/DeviceTexture.h"
#include "Library/Graphics/Device/RenderStateCache.h"
#include "Library/Graphics/Device/Texture.h"
#include "Library/Graphics/Device/TextureManager.h"
#include "Library/Graphics/Images/Image.h"
#include "Library/Graphics/Images/ImageReader.h"
#include "Library/Graphics/Images/PixelFormat.h"
#include "Support/TempFolder.h"

#include "Support/ConsoleCapture.h"

#include <gtest/gtest.h>

using namespace ImageFiles;

namespace {

// A top-down 32-bit TGA whose pixels are all one value.
Bytes SolidTga(int width, int height, char value)
{
    TgaHeader h;
    h.width = uint16_t(width);
    h.height = uint16_t(height);
    // Four bytes for each pixel, so a 4 by 4 image has 64 bytes after its header. Filling them
    // with one letter shows later which file a texture level came from.
    return Tga(h) + Bytes(size_t(width) * size_t(height) * 4, value);
}

// Textures in "<CP>" = common and "<PP>" = project below a temporary
// working folder, made on a null device.
class TextureFiles : public NullDeviceTest
{
protected:
    // Members are built in the order of their declaration, so the folder exists before its path is
    // used here. They are destroyed in reverse, the folder last.
    TextureFiles()
        : here(folder.Path())
        , cache(device)
    {
    }

    void SetUp() override
    {
        NullDeviceTest::SetUp();
        FileSystem::Instance()->SetAlias("<PP>", "project");
        FileSystem::Instance()->SetAlias("<CP>", "common");
        // The file that stands in for textures that fail to load. It is read when the default
        // texture is first needed and not in Init, so a test can still remove it after SetUp.
        folder.Write("common/misc_textures/missing.tga", SolidTga(2, 2, 'm'));
        manager->Init(device, cache);
    }

    void TearDown() override
    {
        manager->Exit();
        FileSystem::Instance()->Shutdown();
    }

    // Returns what was printed and hands the texture back through the reference. GoogleTest allows
    // one capture of stdout at a time, so this must not be called while another capture is open.
    std::string Load(const char* name, Texture*& texture, int levels = 1)
    {
        testing::internal::CaptureStdout();
        texture = manager->LoadTexture(name, levels);
        return testing::internal::GetCapturedStdout();
    }

    // Copies the raw bytes of one level, counted as 4 per pixel, so it suits 32-bit formats only.
    // The texture needs a device texture, which a deferred placeholder does not have yet.
    static Bytes Level(Texture& texture, int level)
    {
        Gfx::PlatformTexture& t = *texture.GetDeviceTexture()->texture;
        return { reinterpret_cast<const char*>(t.LevelData(level)),
            size_t(t.LevelWidth(level)) * size_t(t.LevelHeight(level)) * 4 };
    }

    TempFolder folder;
    WorkingFolder here;
    RenderStateCache cache;
    // The same object in every test, which is why Init and Exit frame each one.
    TextureManager* manager = TextureManager::Instance();
};

} // namespace

TEST_F(TextureFiles, SidesRoundUpToPowersOfTwoAndTheFullChainComesFromTheRealSize)
{
    // A level count of 0 asks for the full chain. The shorter real side decides its length: 60,
    // 30, 15, 7, 3, 1 makes 6 levels, while the rounded side of 64 would make 7.
    Texture* texture = manager->CreateTexture(100, 60, PixelFormat::A8R8G8B8, 0);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->GetWidth(), 128);
    EXPECT_EQ(texture->GetHeight(), 64);
    EXPECT_EQ(texture->GetLevelCount(), 6);
    EXPECT_EQ(texture->GetDeviceTexture()->texture->GetLevelCount(), 6);
    texture->Release();
}

TEST_F(TextureFiles, EachLoadedFileMovesTheLoadingScreenOnAndCountsItsMemory)
{
    folder.Write("common/wall.tga", SolidTga(4, 4, 'a'));
    folder.Write("common/wall.tga1", SolidTga(2, 2, 'b'));
    LoadingScreen* loading = LoadingScreen::Instance();
    loading->Open("Loading", "Bar", 10);
    Texture* wall = nullptr;
    Texture* again = nullptr;
    Load("<CP>/wall.tga", wall, 0);
    Load("<CP>/wall.tga", again, 0);
    // Two files were read for this texture, the image and its one mip level, yet together they
    // count as a single step.
    EXPECT_EQ(loading->GetDoneSteps(), 1) << "a texture already loaded reads no file";
    loading->Finish();

    EXPECT_EQ(wall->GetBitsPerPixel(), 32);
    EXPECT_EQ(wall->GetMemorySize(), 4 * 4 * 4 + 2 * 2 * 4);
    Texture* target = manager->CreateRenderTargetTexture(8, 2, PixelFormat::A8R8G8B8);
    // The wall takes 64 bytes for its first level and 16 for the second, 80 in all, and the target
    // adds 64.
    EXPECT_EQ(manager->GetTotalMemorySize(), 80 + 8 * 2 * 4);
    Texture* first = manager->GetTexture(0);
    EXPECT_EQ(first, wall);
    // Two loads and the GetTexture call each added a reference, so three of the four releases
    // below fall on the same texture.
    EXPECT_EQ(first->GetReferenceCount(), 3);
    EXPECT_EQ(manager->GetTexture(2), nullptr);
    for (Texture* t : { wall, again, first, target })
        t->Release();
}

TEST_F(TextureFiles, MipLevelsComeFromNumberedFilesInAnUnbrokenRow)
{
    folder.Write("common/wall.tga", SolidTga(4, 4, 'a'));
    folder.Write("common/wall.tga1", SolidTga(2, 2, 'b'));
    // File 2 is missing, so the search ends after file 1 and this one is never used. The texture
    // gets 2 levels, although a 4 by 4 image has room for 3.
    folder.Write("common/wall.tga3", SolidTga(1, 1, 'd'));
    Texture* wall = nullptr;
    Load("<CP>/wall.tga", wall, 0);
    ASSERT_NE(wall, nullptr);
    EXPECT_EQ(wall->GetLevelCount(), 2);
    EXPECT_EQ(wall->GetName(), "common\\wall.tga");
    EXPECT_EQ(Level(*wall, 0), Bytes(64, 'a'));
    EXPECT_EQ(Level(*wall, 1), Bytes(16, 'b'));
    wall->Release();
}

TEST_F(TextureFiles, TwoSpellingsOfOnePathShareOneTexture)
{
    folder.Write("common/textures/wall.tga", SolidTga(4, 4, 'a'));
    Texture* first = nullptr;
    Texture* second = nullptr;
    Load("<CP>/textures/wall.tga", first);
    // The alias in lower case, the backslash and the doubled slash all reduce to the same name, so
    // the second load finds the first texture.
    Load("<cp>\\textures//wall.tga", second);
    EXPECT_EQ(first, second);
    EXPECT_EQ(manager->LoadTextureIfPresent("<CP>/textures/wall.tga", 1), first);
    EXPECT_EQ(first->GetReferenceCount(), 3);
    first->Release();
    EXPECT_EQ(manager->GetTextureCount(), 1);
    // Releasing by name resolves the path as loading does. The project folder has no such file, so
    // the name leads to the common one and the count drops from 2 to 1.
    EXPECT_TRUE(manager->Release("<PP>/textures/wall.tga"));
    EXPECT_EQ(first->GetReferenceCount(), 1);
    first->Release();
    EXPECT_FALSE(manager->Release("<CP>/textures/wall.tga"));
    EXPECT_EQ(manager->GetTextureCount(), 0);
}

TEST_F(TextureFiles, AConvertedProjectCopyTakesThePlaceOfTheCommonTga)
{
    folder.Write("common/textures/wood.tga", SolidTga(4, 4, 't'));
    WiiHeader h;
    h.width = h.height = 4;
    // The project copy wins although the common folder was asked for and the extension differs.
    // The letters t and w tell which file was read.
    folder.Write("project/textures/wood.pc", Wii(h) + Bytes(64, 'w'));
    Texture* wood = nullptr;
    Load("<CP>/textures/wood.tga", wood);
    EXPECT_EQ(wood->GetName(), "project\\textures\\wood.pc");
    EXPECT_EQ(Level(*wood, 0), Bytes(64, 'w'));
    wood->Release();

    folder.Write("common/textures/oak.tga", SolidTga(4, 4, 't'));
    Texture* oak = nullptr;
    // It works the other way round too: a file asked for in the project folder but found only in
    // the common one is loaded from there.
    Load("<PP>/textures/oak.tga", oak);
    EXPECT_EQ(oak->GetName(), "common\\textures\\oak.tga");
    oak->Release();
}

TEST_F(TextureFiles, ACommonFolderInsideTheProjectFolderIsNotNamedTwice)
{
    FileSystem::Instance()->RemoveAlias("<PP>");
    FileSystem::Instance()->RemoveAlias("<CP>");
    FileSystem::Instance()->SetAlias("<PP>", "data");
    // The common folder now begins with the project path, so one path matches both aliases. The
    // resolved name must still contain the common folder once.
    FileSystem::Instance()->SetAlias("<CP>", "data/common");
    folder.Write("data/common/misc/badge.tga", SolidTga(2, 2, 'b'));
    Texture* badge = nullptr;
    const std::string log = Load("<CP>/misc/badge.tga", badge);
    EXPECT_EQ(log.find("default texture"), std::string::npos) << log;
    EXPECT_EQ(badge->GetName(), "data\\common\\misc\\badge.tga");
    badge->Release();
}

TEST_F(TextureFiles, FilesThatCannotBeLoadedGiveTheDefaultTexture)
{
    // A TGA header takes 18 bytes, so the cut leaves 12 of the 64 bytes of pixels.
    folder.Write("common/broken.tga", SolidTga(4, 4, 'x').substr(0, 30));
    // Wider than the device can make, even before rounding up.
    folder.Write("common/wide.tga", SolidTga(5000, 1, 'x'));
    for (const char* name : { "<CP>/none.tga", "<CP>/broken.tga", "<CP>/wide.tga", "<CP>/picture.bmp" }) {
        Texture* texture = nullptr;
        const std::string log = Load(name, texture);
        EXPECT_NE(
            log.find(std::string("Failed to load '") + name + "', using default texture instead!\n"), std::string::npos)
            << log;
        ASSERT_NE(texture, nullptr);
        // The default texture keeps its name as an alias path, unlike loaded files, whose names
        // are resolved.
        EXPECT_EQ(texture->GetName(), "<CP>/misc_textures/missing.tga");
        EXPECT_NE(texture->GetDeviceTexture(), nullptr);
        texture->Release();
    }
    Texture* fallback = manager->GetDefaultTexture();
    // One reference belongs to the manager and one to this call. A higher count would mean that
    // one of the four loads above kept an extra one.
    EXPECT_EQ(fallback->GetReferenceCount(), 2);
    // Asked only if present, a missing file gives nothing and holds nothing.
    {
        ConsoleCapture quiet;
        EXPECT_EQ(manager->LoadTextureIfPresent("<CP>/none.tga", 1), nullptr);
    }
    EXPECT_EQ(fallback->GetReferenceCount(), 2);
    fallback->Release();
}

TEST_F(TextureFiles, WithoutItsFileTheDefaultTextureIsOneMagentaPixel)
{
    std::filesystem::remove(folder / "common/misc_textures/missing.tga");
    testing::internal::CaptureStdout();
    Texture* fallback = manager->GetDefaultTexture();
    testing::internal::GetCapturedStdout();
    ASSERT_NE(fallback, nullptr);
    EXPECT_EQ(fallback->GetWidth(), 1);
    // The bytes lie in the order blue, green, red, alpha. The length is given because the second
    // byte is zero and would end a plain string.
    EXPECT_EQ(Level(*fallback, 0), Bytes("\xFF\x00\xFF\xFF", 4));
    fallback->Release();
}

TEST_F(TextureFiles, PaletteImagesBecomeThirtyTwoBitTextures)
{
    TgaHeader h;
    h.imageType = 1;
    h.pixelDepth = 8;
    h.colorMapType = 1;
    h.colorMapLength = 2;
    h.colorMapEntrySize = 32;
    h.width = h.height = 2;
    // This bit marks the rows as stored from the top, so they are not flipped.
    h.descriptor = 0x20;
    folder.Write("common/leaf.tga", Tga(h) + "\x01\x02\x03\x04\x05\x06\x07\x08" + Bytes("\x00\x01\x01\x00", 4));
    Texture* leaf = nullptr;
    EXPECT_NE(Load("<CP>/leaf.tga", leaf).find("INFO: Image format is converted from 1 to 5!\n"), std::string::npos);
    EXPECT_EQ(leaf->GetFormat(), PixelFormat::A8R8G8B8);
    EXPECT_FALSE(leaf->HasAlpha());
    // The pixel indices 0, 1, 1, 0 are replaced by the four bytes of their palette entries. The
    // fourth bytes, 4 and 8, are copied as they are, although the texture reports no alpha.
    EXPECT_EQ(Level(*leaf, 0), "\x01\x02\x03\x04\x05\x06\x07\x08\x05\x06\x07\x08\x01\x02\x03\x04");
    leaf->Release();
}

TEST_F(TextureFiles, DeferredLoadingFillsThePlaceholdersItHandedOut)
{
    folder.Write("common/grass.tga", SolidTga(8, 4, 'g'));
    LoadingScreen* loading = LoadingScreen::Instance();
    loading->Open("Loading", "Bar", 10);
    manager->SetDeferredLoading(true);
    Texture* grass = nullptr;
    Texture* missing = nullptr;
    Load("<CP>/grass.tga", grass, 0);
    // Whether a file exists is checked at once, even in deferred mode. A missing one gives the
    // default texture straight away and leaves nothing to fill later.
    Load("<CP>/sand.tga", missing, 0);
    EXPECT_EQ(grass->GetWidth(), 1);
    EXPECT_EQ(grass->GetDeviceTexture(), nullptr);
    EXPECT_EQ(missing->GetName(), "<CP>/misc_textures/missing.tga");
    manager->SetDeferredLoading(false);

    testing::internal::CaptureStdout();
    manager->LoadDeferred(true);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(loading->GetDoneSteps(), 1) << "one step per placeholder filled, none for a missing file";
    loading->Finish();
    // The placeholder itself is filled, so pointers handed out earlier stay valid and now show the
    // real size.
    EXPECT_EQ(grass->GetWidth(), 8);
    EXPECT_EQ(grass->GetHeight(), 4);
    ASSERT_NE(grass->GetDeviceTexture(), nullptr);
    EXPECT_EQ(Level(*grass, 0), Bytes(128, 'g'));
    grass->Release();
    missing->Release();
}

TEST_F(TextureFiles, ATextureIsUnboundBeforeItIsFreed)
{
    Texture* texture = manager->CreateTexture(4, 4, PixelFormat::A8R8G8B8, 1);
    cache.SetTexture(3, texture);
    EXPECT_TRUE(cache.StageHasAlpha(3));
    EXPECT_NE(null->GetTexture(3), nullptr);
    // Binding adds no reference, so this release is the last one. The device stage and the cache
    // entry must both be cleared first, or they would point to a freed texture.
    texture->Release();
    EXPECT_EQ(null->GetTexture(3), nullptr);
    EXPECT_FALSE(cache.StageHasAlpha(3));
    EXPECT_EQ(cache.GetRenderState(RenderStateId::StageTexture, 3).texture, nullptr);

    folder.Write("common/later.tga", SolidTga(2, 2, 'l'));
    manager->SetDeferredLoading(true);
    Texture* placeholder = nullptr;
    Load("<CP>/later.tga", placeholder);
    manager->SetDeferredLoading(false);
    // A placeholder has no device texture, but the cache still stores its pointer, so releasing it
    // has to clear the entry all the same.
    cache.SetTexture(1, placeholder);
    placeholder->Release();
    EXPECT_EQ(cache.GetRenderState(RenderStateId::StageTexture, 1).texture, nullptr);
}

TEST_F(TextureFiles, LockingTwiceFails)
{
    Texture* texture = manager->CreateTexture(4, 4, PixelFormat::A8R8G8B8, 2);
    // An empty rectangle locks the whole level. Level 1 of a 4 by 4 texture is 2 by 2, so a row
    // takes 2 * 4 = 8 bytes.
    Image* level = texture->Lock(IntRect(), LockMode::Write, 1);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->GetWidth(), 2);
    EXPECT_EQ(level->GetPitch(), 8);
    testing::internal::CaptureStdout();
    // One lock covers the whole texture, so level 0 is refused while level 1 is locked. The first
    // lock stays in force until Unlock.
    EXPECT_EQ(texture->Lock(IntRect(), LockMode::Write, 0), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout().rfind("LockedImage: ", 0), 0u);
    texture->Unlock();
    texture->Release();
}

TEST(TextureManagerExit, TexturesStillHeldAreListedAndOutliveTheDeviceSafely)
{
    // Made without the fixture, because the device has to be destroyed while the texture is still
    // held.
    auto device = std::make_unique<RenderDevice>(std::make_unique<Gfx::NullRenderDevice>());
    CreateQuietly(*device);
    auto cache = std::make_unique<RenderStateCache>(*device);
    TextureManager* manager = TextureManager::Instance();
    manager->Init(*device, *cache);
    Texture* kept = manager->CreateTexture(4, 4, PixelFormat::A8R8G8B8, 1);
    kept->SetName("kept.tga");
    kept->AddRef();
    cache->SetTexture(0, kept);

    testing::internal::CaptureStdout();
    manager->Exit();
    // The count is 2, from CreateTexture and AddRef; the binding to stage 0 adds none.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "TextureManager:\nTexture: kept.tga 2\n");
    // Exit frees the device texture but not the object, so the two late releases below need no
    // device.
    EXPECT_EQ(kept->GetDeviceTexture(), nullptr);
    // The cache refers to the device, so it goes first.
    cache.reset();
    device.reset();
    kept->Release();
    kept->Release();
    EXPECT_EQ(manager->GetTextureCount(), 0);
}

TEST_F(TextureFiles, TheExtensionPicksTheReader)
{
    WiiHeader h;
    const Bytes wii = Wii(h) + "wwww";
    const Bytes tga = SolidTga(1, 1, 't');
    folder.Write("common/MENU.TGA", tga);
    folder.Write("common/menu.tga7", tga);
    folder.Write("common/x.WII", wii);
    folder.Write("common/x.pc", wii);
    // The bytes are a valid TGA, so the refusal shows that the extension decides and not the
    // content.
    folder.Write("common/x.bmp", tga);
    folder.Write("common/x", tga);
    const struct
    {
        const char* name;
        bool loads;
    } cases[] = { { "<CP>/MENU.TGA", true }, { "<CP>/menu.tga7", true }, { "<CP>/x.WII", true }, { "<CP>/x.pc", true },
        { "<CP>/x.bmp", false }, { "<CP>/x", false } };
    for (const auto& c : cases) {
        testing::internal::CaptureStdout();
        EXPECT_EQ(ImageReader::Instance()->Load(c.name) != nullptr, c.loads) << c.name;
        const std::string log = testing::internal::GetCapturedStdout();
        // Only the name without an extension gets this message; the unknown extension fails
        // without it.
        EXPECT_EQ(log.find("has no extension") != std::string::npos, std::string(c.name) == "<CP>/x") << log;
    }
}

/*
 * Checks the scene's own clock and the callbacks through which the Sinew library gets memory,
 * reads files and logs, then the text dumps and the search for textures. Init installs the
 * allocator; several tests call the callbacks directly, as the library would, and compare what
 * they return or print. Output is caught with Quiet, so expected warnings can be compared as text
 * and stay out of the test log.
 */
#include "tests/Library/Graphics/Sinew/SinewFixture.h"

#include "Library/Graphics/Sinew/SinewFile.h"

#include <cstdint>

using Anim::Sinew;

TEST_F(SinewTest, InitTwiceKeepsTheClockAndShutdownTwiceIsHarmless)
{
    scene->Update(10.0f);
    // Init on a running scene changes nothing; the clock goes back to 0 only after a Shutdown.
    scene->Init();
    EXPECT_FLOAT_EQ(scene->GetElapsed(), 10.0f);
    scene->Shutdown();
    scene->Shutdown();
    EXPECT_FALSE(scene->IsInitialised());
    scene->Init();
    EXPECT_FLOAT_EQ(scene->GetElapsed(), 0.0f);
    SinewAllocateCallback* allocate = nullptr;
    SinewDeallocateCallback* deallocate = nullptr;
    SinewGetAllocator(&allocate, &deallocate);
    EXPECT_EQ(allocate, &Sinew::AllocateCallback);
    EXPECT_EQ(deallocate, &Sinew::DeallocateCallback);
}

// The period is 3600 seconds and is taken off only when passed: exactly 3600 stays, 3600.5 becomes
// 0.5.
TEST_F(SinewTest, ClocksAreMovedBackOnlyOncePastThePeriod)
{
    scene->Update(3600.0f);
    EXPECT_FLOAT_EQ(scene->GetElapsed(), 3600.0f);
    scene->Update(0.5f);
    EXPECT_FLOAT_EQ(scene->GetElapsed(), 0.5f);
}

TEST_F(SinewTest, AllocatorAlignsKeepsTheWholeHeapAddressAndRefusesWhatCannotBe)
{
    for (intptr_t alignment : { 0, 1, 4, 16, 64, 4096 }) {
        void* block = Sinew::AllocateCallback(__FILE__, __LINE__, alignment, 100);
        ASSERT_NE(block, nullptr) << alignment;
        // Requests below the minimum, 0 among them, are raised to it.
        const intptr_t expected = alignment < Sinew::MinimumAlignment ? Sinew::MinimumAlignment : alignment;
        EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % uintptr_t(expected), 0u) << alignment;
        // Fills the whole block, so one that came out too short after aligning would damage the
        // heap.
        std::memset(block, 0xAB, 100);
        Sinew::DeallocateCallback(__FILE__, __LINE__, block);
    }
    // Adding room for the alignment to this size would overflow, so it must be refused before the
    // sum is used.
    EXPECT_EQ(Sinew::AllocateCallback(__FILE__, __LINE__, 16, INTPTR_MAX), nullptr);
    EXPECT_EQ(Sinew::AllocateCallback(__FILE__, __LINE__, 16, -1), nullptr);
    // Freeing null must be accepted and do nothing.
    Sinew::DeallocateCallback(__FILE__, __LINE__, nullptr);
}

TEST_F(SinewTest, FilesAreReadThroughTheFileSystemAndTheLogGoesToTheConsole)
{
    SaveDog();
    EXPECT_EQ(Load("<CP>/models/dog/missing.sn2"), nullptr);
    Anim::SinewFile* file = Load("<CP>/models/dog/dog.sn2");
    ASSERT_NE(file, nullptr);
    EXPECT_TRUE(file->IsLoaded());
    EXPECT_EQ(file->GetSectionCount(), 8);
    // A damaged file is refused (the library says why through the log).
    folder.Write("common/models/dog/broken.sn2", "not a model file at all, only text of some length to read");
    Quiet([&] { EXPECT_EQ(scene->LoadFile("<CP>/models/dog/broken.sn2", 0, false), nullptr); });
    EXPECT_EQ(scene->GetFileCount(), 1);
    const std::string printed
        = Quiet([] { Sinew::LogCallback(SinewErrorLogMessage, SinewFileReadingLogMessage, "bad", nullptr); });
    // The names of type and origin come from the library, so the test fixes only the layout around
    // them.
    EXPECT_EQ(printed,
        std::string("Sinew: ") + SinewGetLogMessageTypeString(SinewErrorLogMessage) + " ("
            + SinewGetLogMessageOriginString(SinewFileReadingLogMessage) + ")\n  bad\n");
}

// The reads are at 6, back at 2, and then at 5, where the second ended (2 + 3). The third needs no
// seek, and a position tracked wrongly would show as other digits.
TEST_F(SinewTest, ReadsSeekOnlyWhenThePositionDiffers)
{
    folder.Write("common/bytes.bin", "0123456789");
    SinewFileReader* reader = Sinew::OpenFileReaderCallback(__FILE__, __LINE__, "<CP>/bytes.bin");
    ASSERT_NE(reader, nullptr);
    char buffer[4] = {};
    EXPECT_EQ(reader->ReadAtMost(__FILE__, __LINE__, reader, 6, 4, buffer), 4);
    EXPECT_EQ(std::string(buffer, 4), "6789");
    EXPECT_EQ(reader->ReadAtMost(__FILE__, __LINE__, reader, 2, 3, buffer), 3);
    EXPECT_EQ(std::string(buffer, 3), "234");
    EXPECT_EQ(reader->ReadAtMost(__FILE__, __LINE__, reader, 5, 4, buffer), 4);
    EXPECT_EQ(std::string(buffer, 4), "5678");
    reader->CloseFileReader(__FILE__, __LINE__, reader);
    Quiet([] { EXPECT_EQ(Sinew::OpenFileReaderCallback(__FILE__, __LINE__, "<CP>/none.bin"), nullptr); });
}

TEST_F(SinewTest, DumpsNameSectionsFileInfoAndTemplates)
{
    SaveDog();
    ASSERT_NE(Load("<CP>/models/dog/dog.sn2"), nullptr);
    const std::string path = "common/models/dog/dog.sn2";
    const std::string printed = Quiet([&] {
        // A plain relative path works here because the fixture's working folder is the temporary
        // one.
        scene->DumpFile(path.c_str());
        scene->DumpModelTemplates();
        scene->DumpFile("/nowhere/at/all.sn2");
    });
    EXPECT_NE(printed.find("File contains: 8 sections.\n"), std::string::npos) << printed;
    EXPECT_NE(printed.find("File created by Modeller (7.1)\n"), std::string::npos);
    EXPECT_NE(printed.find("File created with version 2.7.0.42 of Sinew.\n"), std::string::npos);
    EXPECT_NE(printed.find("Source file: dog.scene\n"), std::string::npos);
    EXPECT_NE(printed.find("Model 0: name:Dog\n"), std::string::npos);
    EXPECT_NE(printed.find("Error: unable to load sinew file!"), std::string::npos);
}

// The texture's own folders are dropped, whichever slash they use, its name is put in lower case
// and its ending becomes .tga. It is then looked for in a folder named after the model's folder
// plus _textures.
TEST_F(SinewTest, TexturesAreLookedForBesideTheModelFolder)
{
    const std::string printed = Quiet([&] {
        const String path = scene->ResolveTexturePath("<CP>/models/Horse/horse.sn2", "D:\\Art/Work/Horse_Body.PSD");
        const std::string text = path.CStr();
        EXPECT_EQ(text.substr(text.size() - 36), "models\\horse_textures\\horse_body.tga") << text;
        // Without a folder in the model path nothing stands before _textures; a warning is printed
        // and a path still comes back.
        EXPECT_STREQ(scene->ResolveTexturePath("horse.sn2", "a.psd").CStr(), "_textures\\a.tga");
        // A name without an ending is kept as it is, also with a warning.
        EXPECT_STREQ(scene->ResolveTexturePath("x\\y\\m.sn2", "noextension").CStr(), "x\\y_textures\\noextension");
    });
    EXPECT_NE(printed.find("!!!Warning!!! Malformed texture reference path 'horse.sn2'!\n"), std::string::npos);
    EXPECT_NE(printed.find("!!!Warning!!! Malformed texture path 'x\\y_textures\\noextension'!\n"), std::string::npos);
}

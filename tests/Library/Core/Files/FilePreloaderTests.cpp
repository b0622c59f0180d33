/*
 * Exercises reading files ahead of their use: Preload queues a path, reads start while the byte
 * budget is not used up, and a later Open takes the loaded file. Taking a file gives its bytes
 * back to the budget, which lets waiting paths start. The preloader is a shared instance, reached
 * here both directly and through the file system. Where a preload fails, the tests check that the
 * path is forgotten, the budget is released and the open goes on to its usual result.
 */
#include "Library/Core/Files/DataPack.h"
#include "Library/Core/Files/FilePreloader.h"
#include "Library/Core/Files/FileSystem.h"
#include "Support/ConsoleCapture.h"
#include "Support/FileSystemFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Fixture with shortcuts to the two shared instances and helpers to look into the queue and to
// block it.
class Preloading : public FileSystemFixture
{
protected:
    FileSystem* files = FileSystem::Instance();
    FilePreloader* preloader = FilePreloader::Instance();

    // The preloader is asked by resolved path, so tests may use an alias or another letter case.
    bool Queued(const char* path) const { return preloader->IsQueuedOrLoaded(files->ResolvePath(path)); }

    // Holds the whole budget, so that what is queued next stays queued.
    void FillBudget()
    {
        folder.Write("budget.bin", std::string(FilePreloader::BudgetBytes, 'b'));
        files->Preload("<PP>/budget.bin", "rb");
        // One file as large as the budget is admitted and leaves nothing for the next.
        ASSERT_EQ(preloader->GetBytesInFlight(), FilePreloader::BudgetBytes);
    }
};

} // namespace

TEST_F(Preloading, AFileQueuedTwiceIsReadOnceAndHandedOverTwice)
{
    folder.Write("cow.txt", "first");
    files->Preload("<PP>/cow.txt", "r");
    // A second request for the same file despite the other letter case. It returns null, but it
    // counts, so the file is now due to be handed over twice.
    EXPECT_EQ(files->Open("<PP>/COW.txt", "rb", FileSystem::PreloadOnly), nullptr);
    folder.Write("cow.txt", "changed on disk");
    EXPECT_EQ(Contents("<PP>/cow.txt"), "first"); // a copy
    EXPECT_TRUE(Queued("<PP>/cow.txt"));
    EXPECT_EQ(Contents("<PP>/cow.txt"), "first"); // the loaded file itself
    EXPECT_FALSE(Queued("<PP>/cow.txt"));
    EXPECT_EQ(preloader->GetBytesInFlight(), 0);
    // Both requests are used up, so this open reads the disk again.
    EXPECT_EQ(Contents("<PP>/cow.txt"), "changed on disk");
}

TEST_F(Preloading, RawOpensBypassThePreloader)
{
    folder.Write("cow.txt", "first");
    files->Preload("<PP>/cow.txt", "r");
    folder.Write("cow.txt", "second");
    EXPECT_EQ(Contents("<PP>/cow.txt", FileSystem::Raw), "second");
    // The raw open neither used nor dropped the preloaded file, which still waits for a normal
    // open.
    EXPECT_TRUE(Queued("<PP>/cow.txt"));
}

TEST_F(Preloading, PackedEntriesArePreloadedAndInflatedWhenTaken)
{
    const std::string text(20000, 'h');
    ASSERT_TRUE(files->AddDataFile(WritePack("p.dat", { { "horse.txt", text, true } }).c_str(), 0));
    files->Preload("HORSE.TXT", "rb");
    EXPECT_TRUE(Queued("horse.txt"));
    EXPECT_LT(preloader->GetBytesInFlight(), 20000); // the stored bytes
    EXPECT_EQ(Contents("horse.txt"), text);
    EXPECT_EQ(preloader->GetBytesInFlight(), 0);
}

TEST_F(Preloading, FilesOfPacksInMemoryAreNotReadAhead)
{
    ASSERT_TRUE(files->AddDataFile(WritePack("p.dat", { { "menu.xml", "<menu/>" } }).c_str(), 2));
    // The pack's bytes are already in memory, so there is nothing to read ahead and no budget to
    // spend.
    files->Preload("menu.xml", "rb");
    EXPECT_FALSE(Queued("menu.xml"));
    EXPECT_EQ(preloader->GetBytesInFlight(), 0);
    EXPECT_EQ(Contents("menu.xml"), "<menu/>");
}

TEST_F(Preloading, ReadsBeyondTheBudgetWaitUntilEarlierFilesAreTaken)
{
    // Slightly more than a third. With a budget of 100 this is 34: after two files 68 are in
    // flight, so the third still starts and brings it to 102, and the fourth must wait. A read
    // starts while any budget is left, even if it then goes over.
    const int third = FilePreloader::BudgetBytes / 3 + 1;
    for (const char* name : { "a.bin", "b.bin", "c.bin", "d.bin" }) {
        folder.Write(name, std::string(static_cast<size_t>(third), name[0]));
        files->Preload((std::string("<PP>/") + name).c_str(), "rb");
    }
    EXPECT_EQ(preloader->GetBytesInFlight(), 3 * third);
    EXPECT_EQ(preloader->GetQueuedCount(), 1);
    EXPECT_EQ(Contents("<PP>/a.bin")[0], 'a');
    // Taking a.bin freed its share, and d.bin started from the queue at once, which brings the
    // bytes in flight back to three files.
    EXPECT_EQ(preloader->GetQueuedCount(), 0);
    EXPECT_EQ(preloader->GetBytesInFlight(), 3 * third);
}

TEST_F(Preloading, TakingAFileFromMidQueueStartsItAtOnce)
{
    FillBudget();
    for (const char* name : { "a.txt", "b.txt", "c.txt" }) {
        folder.Write(name, name);
        files->Preload((std::string("<PP>/") + name).c_str(), "rb");
    }
    ConsoleCapture console;
    // b.txt stands between two waiting paths and no budget is free, yet the open must deliver it.
    // The warning marks the cost, and the neighbours must survive its removal.
    EXPECT_EQ(Contents("<PP>/b.txt"), "b.txt");
    EXPECT_TRUE(console.Contains("Performance Warning: RemoveFromQueue:"));
    EXPECT_TRUE(Queued("<PP>/a.txt"));
    EXPECT_TRUE(Queued("<PP>/c.txt"));
    EXPECT_EQ(Contents("<PP>/a.txt"), "a.txt");
    EXPECT_EQ(Contents("<PP>/c.txt"), "c.txt");
}

TEST_F(Preloading, AQueuedFileFoundInMemoryOrNowhereIsLookedForAsUsual)
{
    FillBudget();
    // Neither file exists yet. The full budget keeps both paths waiting, so they are looked for
    // only when they are opened.
    files->Preload("late.xml", "rb");
    files->Preload("<PP>/missing.txt", "rb");
    ASSERT_TRUE(files->AddDataFile(WritePack("p.dat", { { "late.xml", "<late/>" } }).c_str(), 2));
    // By now a pack in memory holds the file, so the open is served from there instead of by a
    // disk read.
    EXPECT_EQ(Contents("late.xml"), "<late/>");
    ConsoleCapture console;
    EXPECT_EQ(Contents("<PP>/missing.txt"), "<null>");
    EXPECT_TRUE(console.Contains("Couldn't preload file:"));
    EXPECT_FALSE(Queued("<PP>/missing.txt"));
}

TEST_F(Preloading, AFullQueueRefusesMorePathsWithoutOverwriting)
{
    FillBudget();
    // None of these files exists; with the budget used up only their paths are held, which is
    // enough to fill the queue.
    for (int i = 0; i < FilePreloader::QueueCapacity; ++i)
        files->Preload(("<PP>/queued" + std::to_string(i) + ".txt").c_str(), "rb");
    ConsoleCapture console;
    files->Preload("<PP>/one too many.txt", "rb");
    EXPECT_TRUE(console.Contains("is not preloaded"));
    EXPECT_EQ(preloader->GetQueuedCount(), FilePreloader::QueueCapacity);
    // The oldest path is the one that a write wrapping round the full queue would hit.
    EXPECT_TRUE(Queued("<PP>/queued0.txt"));
    EXPECT_FALSE(Queued("<PP>/one too many.txt"));
    preloader->Clear();
    EXPECT_TRUE(console.Contains("Queue is still filled!"));
    EXPECT_EQ(preloader->GetQueuedCount(), 0);
}

TEST_F(Preloading, AShortReadIsDroppedAndTheOpenGoesOn)
{
    const std::string pack = WritePack("cut.dat", { { "a.txt", std::string(100, 'a') } });
    ASSERT_TRUE(files->AddDataFile(pack.c_str(), 0));
    // The directory was accepted while the file was whole; now only 50 of the entry's 100 bytes
    // are left to read.
    std::filesystem::resize_file(folder / "cut.dat", DataPack::HeaderBytes + DataPack::EntryBytes + 50);
    ConsoleCapture console;
    files->Preload("a.txt", "rb");
    EXPECT_TRUE(console.Contains("came back short (50 of 100 bytes)"));
    EXPECT_FALSE(Queued("a.txt"));
    EXPECT_EQ(preloader->GetBytesInFlight(), 0);
    // With the short read dropped, the open tries the pack itself and fails on the same missing
    // bytes.
    EXPECT_EQ(Contents("a.txt"), "<null>");
}

TEST_F(Preloading, AnEntryThatDoesNotInflateIsDroppedWhenTaken)
{
    std::string bytes = PackBytes({ { "a.txt", std::string(3000, 'a'), true } });
    // The size is stored low byte first and 3000 is 0x0BB8, so raising this one byte by one is
    // enough.
    bytes[DataPack::HeaderBytes + 120] = static_cast<char>(0xB9); // unpacked size 3001 (0x0BB9)
    folder.Write("bad.dat", bytes);
    ASSERT_TRUE(files->AddDataFile("<PP>/bad.dat", 0));
    // The stored bytes are read without complaint; the wrong size shows only when the entry is
    // inflated on being taken.
    files->Preload("a.txt", "rb");
    ConsoleCapture console;
    EXPECT_EQ(Contents("a.txt"), "<null>");
    EXPECT_TRUE(console.Contains("bad.dat: entry a.txt does not inflate"));
    EXPECT_FALSE(Queued("a.txt"));
    EXPECT_EQ(preloader->GetBytesInFlight(), 0);
}

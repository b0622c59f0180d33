/*
 * Checks how the FileSystem singleton turns paths into files: alias replacement, case-blind
 * lookup, the choice between packs and disk, and the kind of File an open returns. The alias tests
 * compare strings alone, while those on the fixture write real files and packs into a folder,
 * register the packs with AddDataFile and read the result back. Aliases and registered packs live
 * in the shared instance, so a test that needs a different set calls Shutdown first and registers
 * again. The order of registration matters, because it decides both which pack counts as near and
 * the start offset of each. Many checks compare console text, so the wording of those messages is
 * fixed here as well.
 */
#include "Library/Core/Files/BufferedFile.h"
#include "Library/Core/Files/FilePreloader.h"
#include "Library/Core/Files/FileSystem.h"
#include "Library/Core/Files/FileUtil.h"
#include "Library/Core/Files/MemFile.h"
#include "Library/Core/Files/StdFile.h"
#include "Support/ConsoleCapture.h"
#include "Support/FileSystemFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Files = FileSystemFixture;

// The file system with a fixed set of aliases and no packs.
class Aliases : public testing::Test
{
protected:
    void SetUp() override
    {
        // The instance is shared by the whole process, so whatever an earlier test left in it has
        // to go before these aliases are set.
        files->Shutdown();
        files->SetAlias("<PP>", "C:/Games/Fenhaven");
        files->SetAlias("<TP>", "Textures");
        files->SetAlias("<CP>", "data/common");
    }
    void TearDown() override { files->Shutdown(); }

    FileSystem* files = FileSystem::Instance();
};

} // namespace

TEST_F(Aliases, ResolveReplacesTheFirstOfEachAliasAndNormalisesSeparators)
{
    // The first row shows that alias names match in any case and that slashes inside an alias's
    // own value are converted too. In the second row only the first <PP> is replaced and the next
    // stays as plain text, whereas two different aliases in one path, as in the third row, are
    // both replaced. Runs of separators collapse to a single backslash.
    const struct
    {
        const char* path;
        const char* resolved;
    } cases[] = {
        { "<cp>/Folder//file.txt", "data\\common\\Folder\\file.txt" },
        { "<PP>\\<PP>\\x", "C:\\Games\\Fenhaven\\<PP>\\x" },
        { "<CP>\\<TP>\\cow.tga", "data\\common\\Textures\\cow.tga" },
        { "a////b", "a\\b" },
        { "plain.txt", "plain.txt" },
    };
    for (const auto& c : cases)
        EXPECT_STREQ(files->ResolvePath(c.path).CStr(), c.resolved) << c.path;
}

TEST_F(Aliases, AliasPathIsTheReverse)
{
    // The path differs from the alias value data/common in both case and separators, so the
    // reverse match has to ignore both. Two aliases are put back in one call.
    EXPECT_STREQ(files->ToAliasPath("DATA\\common\\Textures\\cow.tga").CStr(), "<CP>\\<TP>\\cow.tga");
    // Once the alias is removed its name is ordinary text, so resolving leaves <CP> where it
    // stands.
    files->RemoveAlias("<CP>");
    EXPECT_STREQ(files->ResolvePath("<CP>\\x").CStr(), "<CP>\\x");
}

TEST_F(Files, MixedCasePathWithSlashesFindsTheLowerCasePackEntry)
{
    // The third field stores the entry compressed, so reading "moo" back also proves that the
    // entry is unpacked on the way.
    const std::string pack = WritePack("Settings.dat", { { "data\\common\\settings\\cow.txt", "moo", true } });
    ASSERT_TRUE(FileSystem::Instance()->AddDataFile(pack.c_str(), 0));
    FileSystem::Instance()->SetAlias("<CP>", "data/common");
    EXPECT_EQ(Contents("<CP>/Settings/COW.txt"), "moo");
    EXPECT_TRUE(FileSystem::Instance()->Exists("Data/Common/Settings/Cow.TXT"));
}

TEST_F(Files, DiskFilesAreFoundWhateverTheCaseTheCodeUses)
{
    // The folders and the name are written in mixed case and then asked for in all lower and all
    // upper case. On a case-sensitive disk a plain open of the requested spelling would fail, so
    // the real names have to be looked up.
    folder.Write("Data/Levels/Forest/General.TXT", "on disk");
    EXPECT_EQ(Contents("<PP>\\data\\levels\\forest\\general.txt"), "on disk");
    EXPECT_TRUE(FileSystem::Instance()->Exists("<pp>/DATA/LEVELS/FOREST/GENERAL.TXT"));
    // A file made after its folder was listed is found too.
    folder.Write("Data/Levels/Forest/Later.txt", "new");
    EXPECT_EQ(Contents("<PP>\\data\\levels\\forest\\LATER.TXT"), "new");
}

TEST_F(Files, DiskFilesUpToTheLimitArriveWholeLargerOnesBuffered)
{
    // The two sizes sit on either side of the limit, which is inclusive: a file of exactly
    // WholeFileLimit bytes is still loaded whole, and one byte more makes it buffered.
    folder.Write("exact.bin", std::string(FileSystem::WholeFileLimit, 'e'));
    folder.Write("over.bin", std::string(FileSystem::WholeFileLimit + 1, 'o'));
    // Normal chooses by size, Whole forces even the larger file into memory, and SkipPacks leaves
    // the larger file buffered.
    const struct
    {
        const char* path;
        int type;
        bool whole;
    } cases[] = {
        { "<PP>/exact.bin", FileSystem::Normal, true },
        { "<PP>/over.bin", FileSystem::Normal, false },
        { "<PP>/over.bin", FileSystem::Whole, true },
        { "<PP>/over.bin", FileSystem::SkipPacks, false },
    };
    for (const auto& c : cases) {
        File* file = FileSystem::Instance()->OpenReadText(c.path, c.type);
        ASSERT_NE(file, nullptr) << c.path;
        EXPECT_EQ(dynamic_cast<MemFile*>(file) != nullptr, c.whole) << c.path << " type " << c.type;
        EXPECT_EQ(dynamic_cast<BufferedFile*>(file) != nullptr, !c.whole) << c.path << " type " << c.type;
        // Adding 5 skips the characters "<PP>/", which leaves the bare name to look up in the
        // folder.
        EXPECT_EQ(ReadAll(file).size(), std::filesystem::file_size(folder / (c.path + 5)));
    }
    // Raw gives the bare disk file with neither wrapper, even though this file is small enough to
    // be loaded whole.
    File* raw = FileSystem::Instance()->OpenRead("<PP>/exact.bin", FileSystem::Raw);
    EXPECT_NE(dynamic_cast<StdFile*>(raw), nullptr);
    FileSystem::Close(raw);
}

TEST_F(Files, AFileInTwoPacksComesFromThePackNearestTheLastRead)
{
    // Every pack stores its own name under shared.txt, so the text read back tells which pack
    // served it. The "only" entry exists in a single pack, and reading it makes that pack the last
    // one read.
    for (const char* name : { "first.dat", "middle.dat", "last.dat" }) {
        const std::string pack = WritePack(name,
            { { "shared.txt", name }, { std::string("only ") + name, name }, { std::string(name) + ".pad", "..." } });
        ASSERT_TRUE(FileSystem::Instance()->AddDataFile(pack.c_str(), 0));
    }
    // Each read of an "only" entry moves the starting point, so the same request for shared.txt
    // gives last.dat first and middle.dat two lines later. Reordering these lines changes the
    // expected answers.
    EXPECT_EQ(Contents("only last.dat"), "last.dat");
    EXPECT_EQ(Contents("shared.txt"), "last.dat");
    EXPECT_EQ(Contents("only middle.dat"), "middle.dat");
    EXPECT_EQ(Contents("shared.txt"), "middle.dat");
    // Now the middle pack lacks it: first and last are equally near, and
    // the earlier one wins.
    FileSystem::Instance()->Shutdown();
    // Shutdown drops the aliases along with the packs, so <PP> has to be set again before the
    // packs can be named through it. The middle pack is rewritten while it is not registered.
    FileSystem::Instance()->SetAlias("<PP>", folder.Path().c_str());
    WritePack("middle.dat", { { "only middle.dat", "middle.dat" } });
    for (const char* name : { "first.dat", "middle.dat", "last.dat" })
        ASSERT_TRUE(FileSystem::Instance()->AddDataFile((std::string("<PP>/") + name).c_str(), 0));
    // This read puts the last position at index 1. The packs at index 0 and 2 are then both one
    // step away.
    EXPECT_EQ(Contents("only middle.dat"), "middle.dat");
    EXPECT_EQ(Contents("shared.txt"), "first.dat");
}

TEST_F(Files, WritesGoToDiskWhateverThePacksHold)
{
    ASSERT_TRUE(FileSystem::Instance()->AddDataFile(WritePack("p.dat", { { "note.txt", "packed" } }).c_str(), 2));
    FileSystem::Instance()->SetAlias("<CP>", ".");
    // The name passed to OpenWrite has no folder, so the working folder decides where it lands.
    // Making it the test folder lets folder.Read find the result.
    WorkingFolder here(folder.Path());
    File* file = FileSystem::Instance()->OpenWrite("note.txt", FileSystem::Normal);
    ASSERT_NE(dynamic_cast<StdFile*>(file), nullptr);
    file->write("disk", 4);
    FileSystem::Close(file);
    EXPECT_EQ(folder.Read("note.txt"), "disk");
    // The file just written does not hide the packed entry: a normal read still prefers the pack,
    // and only SkipPacks reaches the copy on disk.
    EXPECT_EQ(Contents("note.txt"), "packed");
    EXPECT_EQ(Contents("note.txt", FileSystem::SkipPacks), "disk");
}

TEST_F(Files, OnlyMissingFilesOtherThanPacksAndSavesAreNotedAsNotInThePacks)
{
    // The pack is registered but empty, so each name below misses in it.
    ASSERT_TRUE(FileSystem::Instance()->AddDataFile(WritePack("p.dat", {}).c_str(), 0));
    ConsoleCapture console;
    // The upper-case extension shows that the exemption for packs ignores case.
    EXPECT_EQ(Contents("<PP>/other.DAT"), "<null>");
    EXPECT_EQ(Contents("<PP>/profile.sav"), "<null>");
    // The capture collects everything printed since it was made, so this check has to come before
    // the request for missing.txt, which does print a note.
    EXPECT_FALSE(console.Contains("from datafile"));
    EXPECT_EQ(Contents("<PP>/missing.txt"), "<null>");
    EXPECT_TRUE(console.Contains("Couldn't open '"));
}

TEST_F(Files, PathsLeavingTheContentFoldersAreRefused)
{
    // The file is opened by its plain name first. The first path in the list leads back to that
    // same file, so its refusal comes from the ".." and not from a missing file. The others climb
    // out from behind an alias, start at a root with either slash, or hold a drive letter at the
    // front or in the middle.
    folder.Write("inside/secret.txt", "s");
    WorkingFolder here(folder.Path() / "inside");
    ASSERT_EQ(Contents("secret.txt"), "s");
    for (const char* path : { "../inside/secret.txt", "<PP>\\inside\\..\\..\\x", "/etc/hostname", "\\etc\\hostname",
             "c:\\windows\\win.ini", "data/D:/x" }) {
        // A new capture for each path keeps the message of an earlier path from satisfying the
        // check for a later one.
        ConsoleCapture console;
        EXPECT_EQ(Contents(path), "<null>") << path;
        EXPECT_FALSE(FileSystem::Instance()->Exists(path)) << path;
        EXPECT_TRUE(console.Contains("leaves the content folders, refused")) << path;
    }
    // Dots inside names are fine.
    folder.Write("inside/..name..", "dots");
    EXPECT_EQ(Contents("..name.."), "dots");
}

TEST_F(Files, RegistrationSkipsMissingAndRepeatedPacks)
{
    ConsoleCapture console;
    EXPECT_FALSE(FileSystem::Instance()->AddDataFile("<PP>/absent.dat", 0));
    // A file on disk is named as the system writes its path.
    EXPECT_TRUE(console.Contains("Warning: Datafile " + folder.Path().string() + "/absent.dat not found!!\n"))
        << console.Text();
    const std::string pack = WritePack("p.dat", {});
    EXPECT_TRUE(FileSystem::Instance()->AddDataFile(pack.c_str(), 0));
    // The second call passes a different number and is still turned down, so a pack is recognised
    // by its path alone.
    EXPECT_FALSE(FileSystem::Instance()->AddDataFile(pack.c_str(), 2));
    EXPECT_TRUE(console.Contains("is registered already"));
}

TEST_F(Files, FileLengthIsTheSizeAsDelivered)
{
    // A run of 4000 equal letters compresses to far fewer bytes, so a length of 4000 can only be
    // the unpacked size.
    ASSERT_TRUE(FileSystem::Instance()->AddDataFile(
        WritePack("p.dat", { { "packed.txt", std::string(4000, 'z'), true } }).c_str(), 0));
    folder.Write("disk.bin", std::string(123, 'd'));
    EXPECT_EQ(FileUtil::FileLength("PACKED.txt"), 4000);
    EXPECT_EQ(FileUtil::FileLength("<PP>/disk.bin"), 123);
    ConsoleCapture console;
    // A missing file gives 0, the same as an empty one would, so only the message tells them
    // apart. It quotes the path as it was passed, alias included.
    EXPECT_EQ(FileUtil::FileLength("<PP>/none.bin"), 0);
    EXPECT_TRUE(console.Contains("FileUtil::FileLength: file not found: <PP>/none.bin"));
}

TEST_F(Files, RemovingAPackShiftsTheStartOffsetsOfThoseAfterIt)
{
    // All three packs have the same content and therefore the same size S. They start at 0, S and
    // 2S, and once two.dat is removed three.dat moves down to S.
    const std::vector<PackItem> items = { { "a.txt", "aaaa" } };
    const std::string size = std::to_string(PackBytes(items).size());
    // Only two.dat has 'w' as its second letter, so it alone is registered with 2 and its
    // neighbours with 0.
    for (const char* name : { "one.dat", "two.dat", "three.dat" })
        ASSERT_TRUE(FileSystem::Instance()->AddDataFile(WritePack(name, items).c_str(), name[1] == 'w' ? 2 : 0));
    const std::string root = FileSystem::Instance()->ResolvePath("<PP>").CStr();
    {
        // The whole text is compared, so this capture may hold nothing but the one listing. The
        // block ends it before the next capture starts.
        ConsoleCapture console;
        FileSystem::Instance()->OutputAllOpenDataFiles();
        EXPECT_EQ(console.Text(),
            "###################################################\n"
            "##      FileSystem::OutputAllOpenDataFiles       ##\n\n"
            "Datafile: "
                + root + "\\one.dat 0\n" + "Datafile: " + root + "\\two.dat " + size + "\n" + "Datafile: " + root
                + "\\three.dat " + std::to_string(2 * std::stoi(size)) + "\n"
                + "\n##      FileSystem::OutputAllOpenDataFiles       ##\n"
                  "###################################################\n");
    }
    ConsoleCapture console;
    EXPECT_TRUE(FileSystem::Instance()->RemoveDataFile("<PP>/two.dat"));
    EXPECT_TRUE(console.Contains("FileSystem::RemoveDataFile: <PP>/two.dat\n"));
    FileSystem::Instance()->OutputAllOpenDataFiles();
    EXPECT_TRUE(console.Contains("three.dat " + size + "\n"));
    EXPECT_FALSE(FileSystem::Instance()->RemoveDataFile("<PP>/two.dat"));
    EXPECT_TRUE(console.Contains("FileSystem::RemoveDataFile <<PP>/two.dat> not found\n"));
    // The packs that are left must still be readable after their offsets have moved.
    EXPECT_EQ(Contents("a.txt"), "aaaa");
}

TEST_F(Files, OpenToMemoryHandsOverStoredBytesOfPacksAndFillsTheBufferFromDisk)
{
    const std::string text(3000, 'q');
    ASSERT_TRUE(FileSystem::Instance()->AddDataFile(
        WritePack("p.dat", { { "packed.txt", text, true }, { "plain.txt", "plain" } }).c_str(), 0));
    int stored = 0;
    int unpacked = 0;
    ASSERT_TRUE(FileSystem::Instance()->GetPackedSizes("packed.txt", stored, unpacked));
    EXPECT_EQ(unpacked, 3000);
    EXPECT_LT(stored, 3000);
    // False covers both an entry stored without compression and a name that is in no pack, so it
    // cannot be used to test whether a file exists.
    EXPECT_FALSE(FileSystem::Instance()->GetPackedSizes("plain.txt", stored, unpacked));
    EXPECT_FALSE(FileSystem::Instance()->GetPackedSizes("nowhere.txt", stored, unpacked));

    // A pack entry arrives as it is stored, compressed, in the buffer.
    {
        ConsoleCapture console;
        // The returned MemFile sits on this very array, as the Data() check shows, so the array
        // has to last until Close. The test does not delete it itself.
        auto* buffer = new unsigned char[4096];
        MemFile* file = FileSystem::Instance()->OpenToMemory("PACKED.txt", buffer, 4096);
        ASSERT_NE(file, nullptr);
        EXPECT_TRUE(console.Contains("+++ FileSystem::OpenToMemory found PACKED.txt in datafile\n"));
        EXPECT_EQ(file->size(), stored);
        EXPECT_EQ(file->Data(), buffer);
        EXPECT_EQ(buffer[0], 0x78); // a zlib stream, not the text
        FileSystem::Close(file);
    }

    folder.Write("disk.txt", "from disk");
    unsigned char buffer[16] = {};
    // Null is not a failure here: a file from disk is copied into the buffer and no MemFile is
    // made. A missing or too large file gives null as well, so a caller has to look at the buffer
    // or the console to tell these apart.
    EXPECT_EQ(FileSystem::Instance()->OpenToMemory("<PP>/disk.txt", buffer, sizeof buffer), nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), 9), "from disk");

    ConsoleCapture console;
    EXPECT_EQ(FileSystem::Instance()->OpenToMemory("<PP>/none.txt", buffer, sizeof buffer), nullptr);
    EXPECT_TRUE(console.Contains("FileSystem::OpenToMemory couldn't find file <PP>/none.txt"));
    // More bytes than the buffer holds are never written into it.
    folder.Write("big.txt", std::string(17, 'b'));
    // 17 bytes are one too many for the 16-byte buffer. The 'f' left over from "from disk" shows
    // that not even the part that would fit was copied.
    EXPECT_EQ(FileSystem::Instance()->OpenToMemory("<PP>/big.txt", buffer, sizeof buffer), nullptr);
    EXPECT_EQ(buffer[0], 'f');
    EXPECT_EQ(FileSystem::Instance()->OpenToMemory("packed.txt", buffer, 4), nullptr);
    EXPECT_TRUE(console.Contains("the buffer only 4"));
}

TEST_F(Files, GetPreloadedHandsOverWhatThePreloaderHolds)
{
    folder.Write("hay.txt", "hay");
    EXPECT_TRUE(FileSystem::Instance()->Preload("<PP>/hay.txt", "r"));
    // IsReady is asked straight after Preload with no wait, so the load has to be complete when
    // Preload returns. The preloader is asked with the resolved path, not with the alias.
    EXPECT_TRUE(FilePreloader::Instance()->IsReady(FileSystem::Instance()->ResolvePath("<PP>/hay.txt")));
    EXPECT_EQ(ReadAll(FileSystem::Instance()->GetPreloaded("<PP>/HAY.txt")), "hay");
    // Handing the file over removes it from the preloader, so a second request gets null and
    // IsReady turns false.
    EXPECT_EQ(FileSystem::Instance()->GetPreloaded("<PP>/hay.txt"), nullptr);
    EXPECT_FALSE(FilePreloader::Instance()->IsReady(FileSystem::Instance()->ResolvePath("<PP>/hay.txt")));
}

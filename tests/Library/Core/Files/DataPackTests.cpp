/*
 * Builds small pack files, registers them with the file system and reads their entries back, both
 * from disk and from memory. Damage is caught at two stages: a directory that does not add up
 * refuses the whole pack at registration, while an entry whose data is cut short or does not
 * inflate fails only when it is opened. The damage tests take an intact image, change single
 * fields by offset and look for the message on the console. The last test reads a built pack's
 * first entry directly to check how names and data are stored.
 */
#include "Library/Core/Files/ByteStream.h"
#include "Library/Core/Files/DataPack.h"
#include "Library/Core/Files/DataPackWriter.h"
#include "Library/Core/Files/FileSystem.h"
#include "Support/ConsoleCapture.h"
#include "Support/FileSystemFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

namespace {

using DataPacks = FileSystemFixture;

// Overwrites four bytes of a pack image in place. The stream is told it has 4 bytes whatever the
// string's length, so at + 4 must not exceed bytes.size().
void PutLittleEndian32(std::string& bytes, size_t at, uint32_t value)
{
    ByteStream(bytes.data() + at, 4, true).WriteUInt32(value);
}

// The directory follows the header directly, so a field of the first entry is at Entry0 plus its
// offset within the entry.
constexpr size_t Entry0 = DataPack::HeaderBytes;

// One way to spoil an intact image; apply edits the bytes it is given. The text in what labels a
// failing case, and the directory test also requires it in the console output.
struct Damage
{
    const char* what;
    std::function<void(std::string&)> apply;
};

} // namespace

TEST_F(DataPacks, EntriesArriveWholeFromDiskAndFromMemory)
{
    const std::string text(5000, 'k');
    const std::vector<PackItem> items = { { "data\\plain.txt", "plain bytes" }, { "data\\packed.txt", text, true } };
    // Mode 0 leaves the entries on disk until they are opened, mode 2 serves them from memory;
    // both must deliver the same bytes.
    for (const int mode : { 0, 2 }) {
        const std::string pack = WritePack("mode" + std::to_string(mode) + ".dat", items);
        ASSERT_TRUE(FileSystem::Instance()->AddDataFile(pack.c_str(), mode));
        EXPECT_EQ(Contents("data/plain.txt"), "plain bytes") << mode;
        EXPECT_EQ(Contents("data/packed.txt"), text) << mode;
        // Ends the pass, so that the next mode is not answered by this pack. The <PP> alias is set
        // again before the next pass uses the folder.
        FileSystem::Instance()->Shutdown();
        FileSystem::Instance()->SetAlias("<PP>", folder.Path().c_str());
    }
}

TEST_F(DataPacks, DeliveredEntriesKeepSpareBytesForTheLineReaders)
{
    const std::string text = std::string(300, 'x') + "\nlast line";
    const std::vector<PackItem> items = { { "plain.txt", text }, { "packed.txt", text, true } };
    // Copied or inflated from memory: 3 spare bytes; read from disk: the one
    // of an aligned memory file, unless it was inflated too.
    const struct
    {
        int mode;
        const char* name;
        int spare;
    } cases[] = { { 2, "plain.txt", 3 }, { 2, "packed.txt", 3 }, { 0, "plain.txt", 1 }, { 0, "packed.txt", 3 } };
    for (const auto& c : cases) {
        const std::string pack = WritePack("spare" + std::to_string(c.mode) + ".dat", items);
        ASSERT_TRUE(FileSystem::Instance()->AddDataFile(pack.c_str(), c.mode));
        // Spare bytes are a matter of memory files, so the cast also checks that the entry arrives
        // as one.
        auto* file = dynamic_cast<MemFile*>(FileSystem::Instance()->Open(c.name, "r", FileSystem::Normal));
        ASSERT_NE(file, nullptr) << c.mode << c.name;
        EXPECT_EQ(file->GetSpareBytes(), c.spare) << c.mode << c.name;
        // Consumes the line of 300 x. The line after it ends with the file and has no newline to
        // replace, so its terminator needs a byte behind the text.
        ReadLineInPlace(*file, 511);
        EXPECT_STREQ(ReadLineInPlace(*file, 511), "last line") << c.mode << c.name;
        FileSystem::Close(file);
        FileSystem::Instance()->Shutdown();
        FileSystem::Instance()->SetAlias("<PP>", folder.Path().c_str());
    }
}

TEST_F(DataPacks, AnEmptyPackRegistersAndHoldsNothing)
{
    // No entries is a valid directory: registration succeeds and lookups simply find nothing.
    ASSERT_TRUE(FileSystem::Instance()->AddDataFile(WritePack("empty.dat", {}).c_str(), 0));
    EXPECT_FALSE(FileSystem::Instance()->Exists("anything.txt"));
}

TEST_F(DataPacks, DamagedDirectoriesAreRefusedWithTheirName)
{
    // The name takes the first 104 bytes of an entry, so filling all of them leaves no terminator.
    // Offsets 104 and 108 place the entry's data and 120 holds its unpacked size. At header offset
    // 32 even a 3 is too much for this pack of two entries.
    const Damage damages[] = {
        { "shorter than its 64-byte header", [](std::string& b) { b.resize(40); } },
        { "does not fit in", [](std::string& b) { b.resize(Entry0 + 100); } },
        { "does not fit in", [](std::string& b) { PutLittleEndian32(b, 32, 0xFFFFFFFF); } },
        { "does not fit in", [](std::string& b) { PutLittleEndian32(b, 32, 3); } },
        { "reaches past the end of the pack", [](std::string& b) { PutLittleEndian32(b, Entry0 + 108, 0xFFFFFFF0); } },
        { "reaches past the end of the pack", [](std::string& b) { PutLittleEndian32(b, Entry0 + 104, 0x7FFFFFFF); } },
        { "reaches past the end of the pack", [](std::string& b) { b.resize(b.size() - 1); } },
        { "entry 0 has a name with no end", [](std::string& b) { std::memset(b.data() + Entry0, 'a', 104); } },
        { "claims 2147483647 unpacked bytes", [](std::string& b) { PutLittleEndian32(b, Entry0 + 120, 0x7FFFFFFF); } },
    };
    const std::string intact = PackBytes({ { "a.txt", std::string(300, 'a'), true }, { "b.txt", "b" } });
    for (const Damage& damage : damages) {
        // A new copy for each case, so that the damages do not add up.
        std::string bytes = intact;
        damage.apply(bytes);
        folder.Write("damaged.dat", bytes);
        ConsoleCapture console;
        EXPECT_FALSE(FileSystem::Instance()->AddDataFile("<PP>/damaged.dat", 0)) << damage.what;
        EXPECT_TRUE(console.Contains(damage.what)) << console.Text();
        EXPECT_TRUE(console.Contains("damaged.dat")) << damage.what;
        EXPECT_TRUE(console.Contains("pack refused")) << damage.what;
        // Refusal covers the whole pack: b.txt must not be found even where only a.txt was
        // damaged.
        EXPECT_FALSE(FileSystem::Instance()->Exists("b.txt")) << damage.what;
    }
}

TEST_F(DataPacks, AnEntryThatDoesNotInflateToItsSizeIsNotDelivered)
{
    const std::string intact = PackBytes({ { "a.txt", std::string(3000, 'a'), true } });
    // With a single entry, the stored data begins right behind one directory record.
    const size_t data = Entry0 + DataPack::EntryBytes;
    // The stream really inflates to 3000 bytes, so 2999 and 3001 miss by one on either side; the
    // first case flips bits inside the compressed data instead.
    const Damage damages[] = {
        { "bad stream", [data](std::string& b) { b[data + 5] = static_cast<char>(b[data + 5] ^ 0x55); } },
        { "too short", [](std::string& b) { PutLittleEndian32(b, Entry0 + 120, 2999); } },
        { "too long", [](std::string& b) { PutLittleEndian32(b, Entry0 + 120, 3001); } },
    };
    for (const Damage& damage : damages) {
        for (const int mode : { 0, 2 }) {
            std::string bytes = intact;
            damage.apply(bytes);
            const std::string name = std::string("bad") + std::to_string(mode) + ".dat";
            folder.Write(name, bytes);
            // Registration accepts all three damages, since it does not inflate the entries; the
            // failure belongs to the open below.
            ASSERT_TRUE(FileSystem::Instance()->AddDataFile(("<PP>/" + name).c_str(), mode));
            ConsoleCapture console;
            EXPECT_EQ(Contents("a.txt"), "<null>") << damage.what;
            EXPECT_TRUE(console.Contains(name + ": entry a.txt does not inflate")) << console.Text();
            FileSystem::Instance()->Shutdown();
            FileSystem::Instance()->SetAlias("<PP>", folder.Path().c_str());
        }
    }
}

TEST_F(DataPacks, AnEntryCutShortOnDiskAfterRegistrationIsNotDelivered)
{
    const std::string pack = WritePack("cut.dat", { { "a.txt", std::string(100, 'a') } });
    ASSERT_TRUE(FileSystem::Instance()->AddDataFile(pack.c_str(), 0));
    // Keeps the header, the one directory record and 50 of the entry's 100 bytes. The directory
    // was checked while the file was whole, so only the read can notice.
    std::filesystem::resize_file(folder / "cut.dat", DataPack::HeaderBytes + DataPack::EntryBytes + 50);
    ConsoleCapture console;
    EXPECT_EQ(Contents("a.txt"), "<null>");
    EXPECT_TRUE(console.Contains("cut.dat: entry a.txt cannot be read whole"));
}

TEST_F(DataPacks, APlainEntryIgnoresItsUnpackedSize)
{
    std::string bytes = PackBytes({ { "plain.txt", "as stored" } });
    // The unpacked size matters only for compressed entries. The same field with a huge value
    // refuses a pack whose entry is compressed.
    PutLittleEndian32(bytes, Entry0 + 120, 0xFFFFFFFF);
    PutLittleEndian32(bytes, Entry0 + 124, 0x12345678); // the stored hash is not trusted either
    folder.Write("p.dat", bytes);
    ASSERT_TRUE(FileSystem::Instance()->AddDataFile("<PP>/p.dat", 0));
    EXPECT_EQ(Contents("plain.txt"), "as stored");
}

TEST(DataPackWriter, StoresNamesAsTheyAreLookedUpAndRefusesWhatCannotBeFound)
{
    DataPackWriter writer;
    EXPECT_TRUE(writer.Add("Data/Common//Cow.TXT", "moo", 3, true));
    // Letter case, slash direction and doubled slashes are levelled before names are compared, so
    // this is the name just added and is refused as a duplicate.
    EXPECT_FALSE(writer.Add("data\\common\\cow.txt", "again", 5, false));
    // The name field has 104 bytes including the terminator: 104 characters do not fit, 103 just
    // do.
    EXPECT_FALSE(writer.Add(std::string(104, 'n').c_str(), "", 0, false));
    EXPECT_TRUE(writer.Add(std::string(103, 'n').c_str(), "", 0, false));
    std::vector<uint8_t> pack = writer.Build();
    ByteStream entry(pack.data() + Entry0, DataPack::EntryBytes, true);
    char name[DataPackEntry::NameBytes];
    entry.ReadBytes(name, DataPackEntry::NameBytes);
    EXPECT_STREQ(name, "data\\common\\cow.txt");
    // Steps over the two 32-bit fields at 104 and 108 to the one at 112, which is 0 for an entry
    // stored plain.
    entry.Skip(8);
    EXPECT_EQ(entry.ReadUInt32(), 0u); // "moo" does not shrink, so it is stored plain
}

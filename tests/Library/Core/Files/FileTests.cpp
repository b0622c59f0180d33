/*
 * Exercises the File classes over memory, disk, a read buffer and a window into another file,
 * together with the helpers that read lines and print through them. The line tests run one shared
 * table through both the copying and the in-place reader, so that the two keep the same rules. The
 * BufferedFile tests wrap a CountingFile, whose count tells whether a request was met from the
 * buffer or went to the source. Only the StdFile tests work on the disk, in a temporary folder of
 * their own where they need files.
 */
#include "Library/Core/Files/BufferedFile.h"
#include "Library/Core/Files/DataFile.h"
#include "Library/Core/Files/MemFile.h"
#include "Library/Core/Files/StdFile.h"
#include "Support/ConsoleCapture.h"
#include "Support/MessageBoxRecorder.h"
#include "Support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// A memory file over a copy of text, owning it, with the spare byte that the
// file system's memory files have.
std::unique_ptr<MemFile> MemoryFileOf(const std::string& text)
{
    // source only borrows the characters, and nothing writes through it. The clone has its own
    // memory, so the result may be changed in place and outlives both text and source.
    MemFile source;
    source.setBuffer(const_cast<char*>(text.data()), static_cast<int>(text.size()), nullptr);
    return std::unique_ptr<MemFile>(source.clone());
}

// A memory file that counts the reads it serves.
class CountingFile : public MemFile
{
public:
    explicit CountingFile(const std::string& text)
        : text(text)
    {
        // The buffer has to point into the member. The parameter of the same name may refer to a
        // temporary that is gone once the constructor's caller moves on.
        setBuffer(this->text.data(), static_cast<int>(this->text.size()), nullptr);
    }
    int read(void* destination, int count) override
    {
        ++reads;
        return MemFile::read(destination, count);
    }
    std::string text;
    int reads = 0;
};

std::vector<std::string> LinesOf(const std::string& text, int capacity)
{
    auto file = MemoryFileOf(text);
    std::vector<std::string> lines;
    // ReadLine may store capacity characters, and the extra element takes the terminator after
    // them.
    std::vector<char> buffer(capacity + 1);
    while (!file->eof())
        lines.emplace_back(ReadLine(*file, buffer.data(), capacity));
    return lines;
}

std::vector<std::string> LinesInPlaceOf(const std::string& text, int maxLength)
{
    auto file = MemoryFileOf(text);
    std::vector<std::string> lines;
    // The in-place reader signals the end with null, so unlike LinesOf this loop does not ask eof.
    // Each line is copied into a string before the next call.
    while (const char* line = ReadLineInPlace(*file, maxLength))
        lines.emplace_back(line);
    return lines;
}

struct LineCase
{
    std::string text;
    std::vector<std::string> lines;
};

// A line end takes one more line-end character with it, whichever of the two it is and in either
// order. In "a\n\n\nb" the first two characters end "a", the third ends an empty line, and "b"
// follows.
const std::vector<LineCase> lineCases = {
    { "a\r\nb", { "a", "b" } }, { "a\nb\n", { "a", "b" } }, { "a\rb\r", { "a", "b" } }, { "a\n\rb", { "a", "b" } },
    { "a\n\nb", { "a", "b" } }, // two line ends in a row count as one
    { "a\n\n\nb", { "a", "", "b" } }, { "abcdefgh\nxy", { "abcde", "fgh", "xy" } }, // over-long at 5
};

} // namespace

TEST(MemFile, ReadsAndWritesStopAtTheEnd)
{
    auto file = MemoryFileOf("0123456789");
    char buffer[16] {};
    // Four back from the end of 10 is position 6, so a request for 10 bytes gets the 4 that
    // remain.
    file->seek(-4, File::FromEnd);
    EXPECT_EQ(file->read(buffer, 10), 4);
    EXPECT_STREQ(buffer, "6789");
    EXPECT_EQ(file->tell(), 10);
    EXPECT_TRUE(file->eof());
    file->seek(8, File::FromStart);
    // From position 8 only two of the four bytes fit. The write is cut there and the file does not
    // grow.
    EXPECT_EQ(file->write("abcd", 4), 2);
    EXPECT_EQ(file->size(), 10);
    file->seek(-50, File::FromCurrent);
    EXPECT_EQ(file->read(buffer, 4), 0) << "a position before the start reads nothing";
}

TEST(File, ReadLineHandlesCrLfAndCrLfPairs)
{
    for (const LineCase& c : lineCases) {
        const int capacity = c.text.starts_with("abcdefgh") ? 5 : 255;
        EXPECT_EQ(LinesOf(c.text, capacity), c.lines) << c.text;
    }
}

TEST(File, ReadLineInPlaceFollowsTheSameRulesWithoutCopying)
{
    for (const LineCase& c : lineCases) {
        if (c.text.starts_with("abcdefgh"))
            continue; // the in-place cut loses the character at the cut
        EXPECT_EQ(LinesInPlaceOf(c.text, 511), c.lines) << c.text;
    }
    // The in-place reader ends a line by writing a terminator into the file's own memory. Cut at
    // 5, it overwrites the 'f', so the rest is "gh", where the copying reader still gives "fgh".
    EXPECT_EQ(LinesInPlaceOf("abcdefgh\nxy", 5), (std::vector<std::string> { "abcde", "gh", "xy" }));

    std::string text = "a\nlast";
    MemFile borrowed;
    borrowed.setBuffer(text.data(), static_cast<int>(text.size()), nullptr);
    EXPECT_STREQ(ReadLineInPlace(borrowed, 511), "a");
    EXPECT_EQ(ReadLineInPlace(borrowed, 511), nullptr) << "no spare byte to end the last line in";
    // The first line's '\n' has become a terminator inside text. The length 6 is needed because
    // the literal holds a zero in the middle.
    EXPECT_EQ(text, std::string("a\0last", 6));
}

TEST(File, PrintfCutsAtItsBuffer)
{
    std::vector<char> big(9000);
    MemFile file;
    file.setBuffer(big.data(), static_cast<int>(big.size()), nullptr);
    EXPECT_EQ(FilePrintf(file, "%d-%s", 7, "x"), 3);
    // After the first 3 bytes the file still has room for 8997, so the cut at 8191 comes from
    // FilePrintf and not from the end of the file.
    EXPECT_EQ(FilePrintf(file, "%s", std::string(9000, 'y').c_str()), 8191);
}

TEST(File, AlignedMemoryFileHasTheSizeAndASpareByte)
{
    auto source = MemoryFileOf("twelve bytes");
    std::unique_ptr<MemFile> memory(CreateAlignedMemFile(*source));
    EXPECT_EQ(memory->size(), 12);
    EXPECT_TRUE(memory->HasSpareByte());
    // CreateAlignedMemFile takes the size but leaves the reading to the caller. The source is
    // still at its start, so all 12 bytes can be read into the new memory.
    EXPECT_EQ(source->read(memory->Data(), 12), 12);
    EXPECT_STREQ(ReadLineInPlace(*memory, 511), "twelve bytes");
}

TEST(StdFile, WritesReadsAndAppends)
{
    TempFolder folder;
    const std::string path = (folder / "data.bin").string();
    StdFile file;
    ASSERT_TRUE(file.open(path.c_str(), "wb"));
    EXPECT_EQ(file.write("hello world", 11), 11);
    // The same object is opened three times. Closing in between gets the written bytes to disk
    // before the next open looks at them.
    file.close();

    ASSERT_TRUE(file.open(path.c_str(), "ab"));
    EXPECT_EQ(file.write("!", 1), 1);
    file.close();

    ASSERT_TRUE(file.open(path.c_str(), "rb"));
    EXPECT_EQ(file.size(), 12);
    char buffer[16] {};
    file.seek(6, File::FromStart);
    EXPECT_EQ(file.read(buffer, 16), 6);
    EXPECT_STREQ(buffer, "world!");
    EXPECT_TRUE(file.eof());
    // The file stands at its end here, yet "hello" arrives, so the second argument is a position
    // from the start of the file and not from the current one.
    EXPECT_TRUE(file.startRead(buffer, 0, 5));
    EXPECT_TRUE(file.poll());
    EXPECT_EQ(file.finishRead(), 5);
    EXPECT_EQ(std::string(buffer, 5), "hello");
}

TEST(StdFile, EnginePathsWithBackslashesReachTheDisk)
{
    TempFolder folder;
    folder.Write("sub/x.txt", "x");
    StdFile file;
    EXPECT_TRUE(file.open(((folder / "sub").string() + "\\x.txt").c_str(), "r"));
    EXPECT_TRUE(FileExistsOnDisk(((folder / "sub").string() + "\\x.txt").c_str()));
}

TEST(StdFile, FailedOpenWarnsOnTheConsoleExceptForAnEmptyName)
{
    StdFile file;
    testing::internal::CaptureStdout();
    EXPECT_FALSE(file.open("", "r"));
    // The first capture is closed here, so the silence for an empty name is checked apart from the
    // warning that follows.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    testing::internal::CaptureStdout();
    EXPECT_FALSE(file.open("no\\such\\file.txt", "r"));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "WARNING!!! Couldn't create file: no/such/file.txt 2\n")
        << "the path as the system writes it";
    EXPECT_FALSE(file.isOpen());
}

TEST(BufferedFile, ReadsTheWholeSourceAcrossRefills)
{
    std::string text;
    for (int i = 0; i < 300; ++i)
        text += static_cast<char>('a' + i % 26);
    auto* source = new CountingFile(text);
    BufferedFile file(source, 64, 16);
    std::string out(300, '\0');
    file.seek(3, File::FromStart);
    // Starting at 3 leaves 297 of the 300 bytes. With a buffer of 64 this single call has to
    // refill several times.
    EXPECT_EQ(file.read(out.data(), 300), 297);
    EXPECT_EQ(out.substr(0, 297), text.substr(3));
    EXPECT_TRUE(file.eof());
    file.close();
    EXPECT_FALSE(file.isOpen());
}

TEST(BufferedFile, SeekInsideTheBufferReadsNothingFromTheSource)
{
    auto* source = new CountingFile("0123456789abcdefghij");
    BufferedFile file(source, 16, 4);
    char c = 0;
    // Reading one byte fills the buffer with positions 0 to 15. Position 10 is then served from
    // it, while 18 lies outside and needs the source again.
    file.read(&c, 1);
    const int readsAfterFill = source->reads;
    file.seek(10, File::FromStart);
    file.read(&c, 1);
    EXPECT_EQ(c, 'a');
    EXPECT_EQ(source->reads, readsAfterFill);
    file.seek(18, File::FromStart);
    file.read(&c, 1);
    EXPECT_EQ(c, 'i');
    EXPECT_GT(source->reads, readsAfterFill);
    file.close();
}

TEST(BufferedFile, ReadInPlaceHandsOutTheBufferAndRefillsWhenUsedUp)
{
    auto* source = new CountingFile("0123456789abcdefghij");
    BufferedFile file(source, 8, 4);
    int available = -1;
    const unsigned char* bytes = file.readInPlace(5, available);
    ASSERT_EQ(available, 5);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes), 5), "01234");
    // Only what is left in the buffer, however much is asked for.
    bytes = file.readInPlace(100, available);
    ASSERT_EQ(available, 3);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes), 3), "567");
    EXPECT_EQ(file.tell(), 8);
    const int reads = source->reads;
    // The 8-byte buffer has been used up by 5 and 3 bytes, so this call refills it with positions
    // 8 to 15. Bytes handed out earlier should be used before such a call.
    bytes = file.readInPlace(100, available);
    ASSERT_EQ(available, 8);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes), 8), "89abcdef");
    EXPECT_GT(source->reads, reads);
    file.seek(0, File::FromEnd);
    file.readInPlace(4, available);
    EXPECT_EQ(available, 0);
    file.close();
}

TEST(BufferedFile, UnknownSeekModeIsReported)
{
    MessageBoxRecorder boxes;
    BufferedFile file(new CountingFile("abc"), 16, 4);
    file.seek(1, 7);
    DataFile window(&file, 0, 1);
    // Exactly two messages are expected, so the window reports its unknown mode without also
    // passing it on to file, which would add a third.
    window.seek(1, -1);
    EXPECT_EQ(boxes.Texts(),
        (std::vector<std::string> { "BufferedFile::seek unknown mode(7)\n", "DataFile::seek unknown mode(-1)\n" }));
    file.close();
}

TEST(DataFile, ReadsOnlyInsideItsWindow)
{
    CountingFile source("0123456789");
    ConsoleCapture console;
    {
        // The window covers source positions 3 to 6, and its own positions count from 0. Two back
        // from its end is therefore source position 5, and position 1 is the '4'.
        DataFile window(&source, 3, 4);
        EXPECT_TRUE(window.open("ignored", "rb"));
        EXPECT_EQ(window.size(), 4);
        char bytes[8] = {};
        EXPECT_EQ(window.read(bytes, 8), 4);
        EXPECT_EQ(std::string(bytes, 4), "3456");
        EXPECT_TRUE(window.eof());
        window.seek(-2, File::FromEnd);
        EXPECT_EQ(window.read(bytes, 8), 2);
        EXPECT_EQ(std::string(bytes, 2), "56");
        window.seek(1, File::FromStart);
        EXPECT_EQ(window.read(bytes, 1), 1);
        EXPECT_EQ(bytes[0], '4');
        window.seek(9, File::FromStart);
        EXPECT_EQ(window.read(bytes, 8), 0);
        EXPECT_EQ(window.write("xx", 2), 0);
        // Closing returns true but leaves the window open, since the source belongs to the test
        // and not to the window.
        EXPECT_TRUE(window.close());
        EXPECT_TRUE(window.isOpen());
    }
    // One message is expected for the explicit close and the destructor together, so the check
    // waits until the window is gone.
    EXPECT_EQ(console.Text(), "DataFile closed!!!\n");
    EXPECT_EQ(source.text, "0123456789");
}

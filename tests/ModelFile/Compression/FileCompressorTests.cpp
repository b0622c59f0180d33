/*
 * Drives the file compressor from its begin call to its end call and checks what comes out. Bytes
 * go in as memory parts, from a reader or from a file, and come out through a writer callback that
 * gathers them in memory. The end call gives the size and compression, which the round-trip tests
 * need to pad the gathered bytes, decompress them and compare them with the input. The other cases
 * cover the fallback to plain storage, refused compressions, failing writes and input that is
 * missing or too short, mostly judged by the errors logged.
 */
#include "CompressionTestSupport.h"

#include "ModelFile/Api/SinewCompression.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

struct MemoryWriter
{
    // Has to stay the first member: Append receives a pointer to this field and casts it back to
    // the whole MemoryWriter, which works only while both share one address.
    SinewFileWriter writer = { &MemoryWriter::Append };
    Bytes bytes;
    bool failing = false;

    static bool Append(SinewFileWriter* writer, size_t size, const void* data)
    {
        auto* self = reinterpret_cast<MemoryWriter*>(writer);
        const auto* begin = static_cast<const uint8_t*>(data);
        self->bytes.insert(self->bytes.end(), begin, begin + size);
        // A failing writer still keeps the bytes it was given; only the result tells the caller of
        // the failure.
        return !self->failing;
    }
};

struct Written
{
    // The starting values are ones no successful end call should leave behind, so an output that
    // was not filled in shows up in the comparisons.
    bool ended = false;
    int32_t size = -1;
    SinewCompression compression = SinewCompression(-1);
};

void Close(SinewFileReader* reader)
{
    reader->CloseFileReader(__FILE__, __LINE__, reader);
}

// Writes the three parts of a section through a file compressor.
Written CompressSection(
    int32_t expectedSize, SinewCompression compression, const std::vector<Bytes>& parts, MemoryWriter& writer)
{
    // The number of parts is announced here, and the loop below makes one compress call for each
    // of them.
    SinewFileCompressor* compressor = SinewBeginFileCompression(
        expectedSize, static_cast<int32_t>(parts.size()), compression, false, &writer.writer);
    EXPECT_NE(compressor, nullptr);
    for (const Bytes& part : parts)
        EXPECT_TRUE(SinewCompressContentsOfMemory(compressor, static_cast<int32_t>(part.size()), part.data()));
    Written written;
    written.ended = SinewEndFileCompression(compressor, &written.size, &written.compression);
    return written;
}

} // namespace

class FileCompressor : public CompressionTest
{
};

// The end call reports the compression the bytes went out with, which is
// what a tool records in its section table.
TEST_F(FileCompressor, WritesSectionsThatDecodeAgain)
{
    const Bytes section = TextBytes(30000, 8);
    // Cuts the 30000 bytes into parts of 10000, 2000 and 18000. The decompression below takes the
    // offsets of the two cuts, 10000 and 12000, not the sizes of the parts.
    const std::vector<Bytes> parts = { Bytes(section.begin(), section.begin() + 10000),
        Bytes(section.begin() + 10000, section.begin() + 12000), Bytes(section.begin() + 12000, section.end()) };
    for (const SinewCompression requested : { SinewNoCompression, SinewSquash1Compression }) {
        MemoryWriter writer;
        const Written written = CompressSection(static_cast<int32_t>(section.size()), requested, parts, writer);
        EXPECT_TRUE(written.ended) << requested;
        EXPECT_EQ(written.compression, requested);
        EXPECT_EQ(static_cast<size_t>(written.size), writer.bytes.size()) << requested;
        // The reported size leaves out the padding the decoder wants behind its input, so the
        // buffer grows only after the sizes were compared, and the decoder is still given
        // written.size.
        writer.bytes.resize(writer.bytes.size() + SinewGetCompressedBytesPaddingSize(written.compression));
        Bytes output(section.size());
        EXPECT_TRUE(SinewDecompressData(written.compression, false, written.size, writer.bytes.data(), 10000, 12000,
            static_cast<int32_t>(output.size()), output.data()));
        EXPECT_TRUE(output == section) << requested;
    }
    EXPECT_TRUE(CompressorErrors().empty());
}

// Told to expect far less than it gets, the compressor's buffer is too small
// for random data; the section is then stored plainly rather than cut off.
TEST_F(FileCompressor, OutgrownStreamFallsBackToPlainStorage)
{
    const Bytes random = RandomBytes(5000, 9);
    const std::vector<Bytes> parts
        = { Bytes(random.begin(), random.begin() + 2000), Bytes(random.begin() + 2000, random.end()) };
    MemoryWriter writer;
    const Written written = CompressSection(100, SinewSquash1Compression, parts, writer);
    EXPECT_TRUE(written.ended);
    EXPECT_EQ(written.compression, SinewNoCompression);
    // Plain storage is as long as the input, 2000 + 3000 bytes. The comparison below also shows
    // that the first part survives the fallback, though it was handed over in an earlier call.
    EXPECT_EQ(written.size, 5000);
    EXPECT_TRUE(writer.bytes == random);
}

// Squash0 has no encoder: asked for it, the compressor is not made, as for
// a compression nobody knows.
TEST_F(FileCompressor, RefusesSquash0UnknownCompressionAndFailedWrites)
{
    MemoryWriter writer;
    EXPECT_EQ(SinewBeginFileCompression(10, 1, SinewSquash0Compression, false, &writer.writer), nullptr);
    EXPECT_EQ(SinewBeginFileCompression(10, 1, SinewCompression(3), false, &writer.writer), nullptr);
    const auto errors = CompressorErrors();
    // Has to stop the test on a mismatch, since the next lines index both entries.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("Squash0 compression cannot be written"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("Unrecognized compression type 3"), std::string::npos) << errors[1];
    EXPECT_TRUE(writer.bytes.empty());

    // Both outputs start at values other than the expected ones, which proves that the end call
    // resets them even without a compressor.
    int32_t size = 5;
    SinewCompression compression = SinewSquash1Compression;
    EXPECT_FALSE(SinewEndFileCompression(nullptr, &size, &compression));
    EXPECT_EQ(size, 0);
    EXPECT_EQ(compression, SinewNoCompression);

    writer.failing = true;
    for (const SinewCompression compression : { SinewNoCompression, SinewSquash1Compression }) {
        SinewFileCompressor* compressor = SinewBeginFileCompression(8, 2, compression, false, &writer.writer);
        // The temporary bytes live only until the end of this statement. The empty second part
        // completes the two parts announced above. Neither result is checked: the test leaves open
        // which call notices the failing writer, as long as the end call returns false and a size
        // of 0.
        SinewCompressContentsOfMemory(compressor, 8, Bytes(8, 1).data());
        SinewCompressContentsOfMemory(compressor, 0, nullptr);
        size = 5;
        EXPECT_FALSE(SinewEndFileCompression(compressor, &size, nullptr)) << compression;
        EXPECT_EQ(size, 0) << compression;
    }
}

// A reader's or a file's contents: copied through the caller's small buffer
// when plain, read whole and compressed when Squash1; a reader that holds
// less than the size given fails the Squash1 read, a file that cannot be
// opened fails at once.
TEST_F(FileCompressor, CompressesWhatAReaderOrAFileHolds)
{
    const Bytes contents = TextBytes(5000, 10);
    const std::string fileName = ::testing::TempDir() + "FileCompressorContents.bin";
    {
        // The inner scope closes the stream, so the contents are on disk before a compressor opens
        // the file by name.
        std::ofstream file(fileName, std::ios::binary);
        file.write(reinterpret_cast<const char*>(contents.data()), std::streamsize(contents.size()));
    }
    const int32_t size = static_cast<int32_t>(contents.size());
    for (const bool fromFile : { false, true }) {
        for (const SinewCompression compression : { SinewNoCompression, SinewSquash1Compression }) {
            SCOPED_TRACE(testing::Message() << (fromFile ? "file " : "reader ") << compression);
            MemoryWriter writer;
            SinewFileCompressor* compressor = SinewBeginFileCompression(size, 1, compression, false, &writer.writer);
            // Much smaller than the contents and no divisor of them: 51 full buffers cover 4947 of
            // the 5000 bytes and leave a short last one of 53.
            uint8_t buffer[97];
            if (fromFile) {
                EXPECT_TRUE(SinewCompressContentsOfFile(compressor, size, fileName.c_str(), sizeof buffer, buffer));
            } else {
                SinewFileReader* reader = SinewCreateMemoryFileReader(__FILE__, __LINE__, size, contents.data());
                EXPECT_TRUE(SinewCompressContentsOfReader(compressor, size, reader, sizeof buffer, buffer));
                // The test owns the reader and closes it before the end call, so the compressor
                // must have taken all it needs by then.
                Close(reader);
            }
            Written written;
            written.ended = SinewEndFileCompression(compressor, &written.size, &written.compression);
            ASSERT_TRUE(written.ended);
            EXPECT_EQ(written.compression, compression);
            writer.bytes.resize(writer.bytes.size() + SinewGetCompressedBytesPaddingSize(compression));
            Bytes output(contents.size());
            EXPECT_TRUE(SinewDecompressDataChunk(compression, false, written.size, writer.bytes.data(),
                static_cast<int32_t>(output.size()), output.data()));
            EXPECT_TRUE(output == contents);
        }
    }
    // Cleans up and also sets the stage for the next case, which needs this name to lead to no
    // file.
    std::remove(fileName.c_str());
    EXPECT_TRUE(CompressorErrors().empty());

    MemoryWriter missingWriter;
    SinewFileCompressor* missing
        = SinewBeginFileCompression(size, 1, SinewSquash1Compression, false, &missingWriter.writer);
    EXPECT_FALSE(SinewCompressContentsOfFile(missing, size, fileName.c_str(), 0, nullptr));
    int32_t missingSize = 0;
    SinewEndFileCompression(missing, &missingSize, nullptr);
    // The log was empty before this case, so the failed open and the end call together logged
    // exactly one error.
    EXPECT_EQ(CompressorErrors().size(), 1u);

    MemoryWriter writer;
    // The reader is told of only 100 bytes while the compressor is asked for 200, so the read
    // comes up short.
    SinewFileReader* reader = SinewCreateMemoryFileReader(__FILE__, __LINE__, 100, contents.data());
    SinewFileCompressor* compressor = SinewBeginFileCompression(200, 1, SinewSquash1Compression, false, &writer.writer);
    EXPECT_FALSE(SinewCompressContentsOfReader(compressor, 200, reader, 0, nullptr));
    int32_t shortSize = 0;
    SinewEndFileCompression(compressor, &shortSize, nullptr);
    Close(reader);
    // The count still includes the error of the missing file, so only a number above 1 proves that
    // the short read logged one too.
    EXPECT_GT(CompressorErrors().size(), 1u);
}

// Writing loaded files again: recompressed, as raw images, or for another
// platform.
#include "ModelFile/Api/SinewCompression.h"
#include "ModelFile/Api/SinewFiles.h"
#include "ModelFile/Api/SinewObjects.h"

#include "ModelFile/Base/FileReader.h"
#include "ModelFile/Base/FileWriter.h"
#include "ModelFile/Base/Log.h"
#include "ModelFile/Base/Memory.h"
#include "ModelFile/Format/DataType.h"
#include "ModelFile/Format/FileLayout.h"
#include "ModelFile/Reading/ReadSteps.h"
#include "ModelFile/Writing/FileBuilder.h"

#include <cstring>
#include <vector>

namespace sinew {

namespace {

// Turns a loaded file or object tree into new bytes along three paths. Recompression feeds each
// section's parts to a FileBuilder, then marks the fix-ups and root at the places PartLocation
// derives from the old part stops, so the chunks must be added first. Raw conversion lets the
// builder write the tree with its root at offset 0. Platform conversion does not use the builder:
// the converted sections are compressed again and laid out by hand, with the loaded file's own
// section table updated on the way. The paths report failure by returning false, and a loaded file
// is freed only after its last use.
const SectionEntry* Sections(const SinewLoadedFile* file)
{
    return SinewGetSNWSectionArray(file->Header);
}

// A section offset as the builder names it: its part and the offset in it.
BuilderLocation PartLocation(const SectionEntry& section, uint32_t sectionIndex, uint32_t offset)
{
    if (offset < section.Stop0)
        return BuilderLocation { int32_t(sectionIndex), WordPart, offset };
    if (offset < section.Stop1)
        return BuilderLocation { int32_t(sectionIndex), HalfWordPart, offset - section.Stop0 };
    return BuilderLocation { int32_t(sectionIndex), BytePart, offset - section.Stop1 };
}

// The section index is tested first because it then indexes the table. The sum is taken in 64
// bits, so an offset near 4 GiB cannot wrap round to a small one. In a section of 100 bytes, 8
// bytes at offset 96 are refused (104 > 100), while a byte count of 0 accepts even offset 100, the
// section's end.
bool ReferenceIsInFile(const SinewLoadedFile* file, SNWReference reference, uint64_t byteCount)
{
    return reference.SectionIndex < uint32_t(file->SectionCount)
        && uint64_t(reference.Offset) + byteCount <= Sections(file)[reference.SectionIndex].ExpandedSize;
}

// Both pointer size and byte order must match, because recompression copies section bytes
// unchanged and treats pointer fields as sizeof(void*) wide.
bool IsThisPlatform(const SinewLoadedFile* file)
{
    int32_t pointerSize = 0, ownPointerSize = 0;
    bool littleEndian = true, ownLittleEndian = true;
    SinewGetMagicValueProperties(file->MagicCopy->MagicValue, &pointerSize, &littleEndian);
    SinewGetThisPlatformProperties(&ownPointerSize, &ownLittleEndian);
    return pointerSize == ownPointerSize && littleEndian == ownLittleEndian;
}

// Copies the sections of a file of this platform, part by part, into the
// builder with their fix-ups marked again; fix-ups that reach outside the
// file are dropped with a warning.
class Recompression
{
public:
    Recompression(SinewFileReader* reader, SinewLoadedFile* file, FileBuilder& builder)
        : reader(reader)
        , file(file)
        , builder(builder)
    {
    }

    // The compressions array is indexed by a section's old compression value, not by its section
    // number: with count 2, a section stored with value 1 gets compressions[1], while one stored
    // with value 2 keeps its own.
    bool CopySections(int32_t count, const SinewCompression* compressions)
    {
        for (int32_t s = 0; s < file->SectionCount; ++s) {
            const SectionEntry& section = Sections(file)[s];
            const uint32_t old = section.Compression;
            builder.SetSectionCompression(s, old < uint32_t(count) ? compressions[old] : SinewCompression(old));
            builder.SetSectionAlignment(s, section.Alignment);
            if (!SinewReadFileSection(reader, file, s))
                return false;
            const uint8_t* data = static_cast<const uint8_t*>(file->SectionMemory[s]);
            const uint32_t bounds[4] = { 0, section.Stop0, section.Stop1, section.ExpandedSize };
            // A section without memory adds no chunks but keeps its number, so references to later
            // sections still hold.
            for (int32_t part = 0; part < 3 && data; ++part) {
                BuilderLocation ignored {};
                // Each part goes in as a single chunk, so offsets within the part stay what they
                // were. That is why the returned place can be ignored: MarkFixups works the places
                // out again from the old stops.
                if (!builder.AddChunk(s, part, data + bounds[part], bounds[part + 1] - bounds[part], &ignored))
                    return false;
            }
        }
        return true;
    }

    // Needs CopySections to have run, as the marks refer to bytes already in the builder. A bad
    // fix-up costs only itself, whereas a bad root reference or a failed load fails the whole
    // call.
    bool MarkFixups()
    {
        uint32_t dropped = 0;
        for (int32_t s = 0; s < file->SectionCount; ++s) {
            const SectionEntry& section = Sections(file)[s];
            PointerFixup* pointers = nullptr;
            MarshallingFixup* marshallings = nullptr;
            bool loaded = LoadPointerFixups(reader, section, false, &pointers)
                && LoadMarshallingFixups(reader, section, false, &marshallings);
            // The loaded flag is tested in the loop condition rather than by an early return, so
            // that both arrays still reach Free when only the first one could be loaded.
            for (uint32_t i = 0; loaded && i < section.PointerFixupArrayCount; ++i) {
                const PointerFixup& fixup = pointers[i];
                // The source needs room for a whole pointer, the target only a valid place. These
                // tests must come before Location, which looks up the table by the target's
                // section index without checking it.
                if (!ReferenceIsInFile(file, SNWReference { uint32_t(s), fixup.FromOffset }, sizeof(void*))
                    || !ReferenceIsInFile(file, fixup.To, 0) || !FitsPart(section, fixup.FromOffset)) {
                    ++dropped;
                    continue;
                }
                builder.MarkPointer(PartLocation(section, uint32_t(s), fixup.FromOffset), Location(fixup.To));
            }
            for (uint32_t i = 0; loaded && i < section.MarshallingFixupArrayCount; ++i) {
                const MarshallingFixup& fixup = marshallings[i];
                if (!ReferenceIsInFile(file, SNWReference { uint32_t(s), fixup.Offset }, 0)
                    || !ReferenceIsInFile(file, fixup.Type, 0)) {
                    ++dropped;
                    continue;
                }
                builder.MarkMarshalling(
                    PartLocation(section, uint32_t(s), fixup.Offset), fixup.Count, Location(fixup.Type));
            }
            Free(pointers);
            Free(marshallings);
            if (!loaded)
                return false;
        }
        // Dropped fix-ups of all sections are counted together and give one warning, not one each.
        if (dropped)
            SINEW_LOG_WARNING(SinewFileReadingLogMessage, "Dropped %u fix-ups that reach outside the file", dropped);
        const SinewFileHeader& header = *file->Header;
        if (!ReferenceIsInFile(file, header.RootTypeReference, 0)
            || !ReferenceIsInFile(file, header.RootObjectReference, 0)) {
            SINEW_LOG_ERROR(SinewFileReadingLogMessage, "File has no root object");
            return false;
        }
        builder.SetRoot(Location(header.RootTypeReference), Location(header.RootObjectReference));
        return true;
    }

private:
    BuilderLocation Location(SNWReference reference) const
    {
        return PartLocation(Sections(file)[reference.SectionIndex], reference.SectionIndex, reference.Offset);
    }

    // A pointer field must lie whole in one part: the builder zeroes it there.
    static bool FitsPart(const SectionEntry& section, uint32_t offset)
    {
        const uint64_t end = uint64_t(offset) + sizeof(void*);
        return offset < section.Stop0 ? end <= section.Stop0
                                      : (offset < section.Stop1 ? end <= section.Stop1 : end <= section.ExpandedSize);
    }

    SinewFileReader* reader;
    SinewLoadedFile* file;
    FileBuilder& builder;
};

// One section of a converted file, compressed again as three chunks.
bool CompressSection(
    const SectionEntry& section, const void* data, bool byteReversed, MemoryWriter& stored, uint32_t* compression)
{
    // An empty section stores nothing, and its compression entry is left as it was.
    if (section.ExpandedSize == 0 || data == nullptr)
        return true;
    // Squash0 has no encoder: such a section is stored plainly.
    const auto asked = SinewCompression(section.Compression);
    SinewFileCompressor* compressor = SinewBeginFileCompression(int32_t(section.ExpandedSize), 3,
        asked == SinewSquash0Compression ? SinewNoCompression : asked, byteReversed, stored.Writer());
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    // Neighbouring bounds give the part sizes: stops of 64 and 64 with 100 bytes in all make
    // chunks of 64, 0 and 36. The empty part is still handed over, because the compressor was told
    // to expect three chunks.
    const uint32_t bounds[4] = { 0, section.Stop0, section.Stop1, section.ExpandedSize };
    bool compressed = compressor != nullptr;
    for (int part = 0; part < 3 && compressed; ++part)
        compressed
            = SinewCompressContentsOfMemory(compressor, int32_t(bounds[part + 1] - bounds[part]), bytes + bounds[part]);
    int32_t size = 0;
    // Receives the compression really used, which can differ from the one asked for; the section
    // table must record this one.
    SinewCompression written = SinewNoCompression;
    // The end call stands first in the condition so that it runs even after a chunk has failed.
    compressed = SinewEndFileCompression(compressor, &size, &written) && compressed;
    *compression = uint32_t(written);
    return compressed;
}

// The swap is done in the output after copying, so the source words stay in this machine's order
// and can still be read as numbers.
void PutWords(std::vector<uint8_t>& out, size_t offset, const void* words, size_t byteCount, bool reversed)
{
    std::memcpy(out.data() + offset, words, byteCount);
    if (reversed)
        Reverse32(byteCount, out.data() + offset);
}

// Lays a converted file out as the platform converter writes it: table, then
// per section its pointer fix-ups, marshalling fix-ups and data, no padding.
bool LayOutConvertedFile(SinewLoadedFile* file, const SectionFixups& fixups, const MagicBlock& magic, bool bigEndian,
    std::vector<uint8_t>& out)
{
    const int32_t count = file->SectionCount;
    SectionEntry* table = SinewGetSNWSectionArray(file->Header);
    std::vector<MemoryWriter> stored(static_cast<size_t>(count));
    // The table starts at byte 104 and takes 44 bytes per section, so with two sections the first
    // fix-up array starts at 104 + 88 = 192.
    uint64_t cursor = 104 + 44 * uint64_t(count);
    for (int32_t s = 0; s < count; ++s) {
        SectionEntry& entry = table[s];
        // The entry serves as input and output: its old compression value is the request and is
        // then overwritten with the one used.
        if (!CompressSection(entry, file->SectionMemory[s], bigEndian, stored[size_t(s)], &entry.Compression))
            return false;
        entry.DataSize = uint32_t(stored[size_t(s)].Size());
        entry.PointerFixupArrayOffset = uint32_t(cursor);
        cursor += uint64_t(entry.PointerFixupArrayCount) * sizeof(PointerFixup);
        entry.MarshallingFixupArrayOffset = uint32_t(cursor);
        cursor += uint64_t(entry.MarshallingFixupArrayCount) * sizeof(MarshallingFixup);
        entry.DataOffset = uint32_t(cursor);
        cursor += entry.DataSize;
    }
    // The cursor is 64 bits wide and only grows, so this one test covers every offset narrowed to
    // 32 bits above; if it fails, none of them is used.
    if (cursor > UINT32_MAX) {
        SINEW_LOG_ERROR(SinewFileWritingLogMessage, "File would be larger than 4 GiB");
        return false;
    }
    out.assign(size_t(cursor), 0);
    PutWords(out, 104, table, 44 * size_t(count), bigEndian);
    for (int32_t s = 0; s < count; ++s) {
        const SectionEntry& entry = table[s];
        if (entry.PointerFixupArrayCount)
            PutWords(out, entry.PointerFixupArrayOffset, fixups.Pointers[s],
                entry.PointerFixupArrayCount * sizeof(PointerFixup), bigEndian);
        if (entry.MarshallingFixupArrayCount)
            PutWords(out, entry.MarshallingFixupArrayOffset, fixups.Marshallings[s],
                entry.MarshallingFixupArrayCount * sizeof(MarshallingFixup), bigEndian);
        // Section data is copied without a swap, unlike the table and fix-ups, since the
        // compressor was already told the byte order.
        if (entry.DataSize)
            std::memcpy(out.data() + entry.DataOffset, stored[size_t(s)].Bytes(), entry.DataSize);
    }
    // A copy is changed here, so the loaded file's header keeps its own values.
    SinewFileHeader header = *file->Header;
    header.FileSize = uint32_t(cursor);
    header.SectionTableOffset = SectionTableOffset;
    // Taken over the table, fix-ups and data exactly as stored, so it must follow all the swaps
    // above. The first 104 bytes are left out, as they hold the checksum itself.
    header.FileCRC = SinewComputeCRC32(out.data() + 104, out.size() - 104);
    MagicBlock block = magic;
    block.HeaderSize = 104 + 44 * uint32_t(count);
    block.HeaderFormat = 0;
    block.Reserved[0] = block.Reserved[1] = 0;
    // The canonical magic value is already in the writer's order word by word.
    std::memcpy(out.data(), &block, sizeof block);
    // Only the second 16 bytes of the magic block are swapped here: the size, format and reserved
    // words.
    if (bigEndian)
        Reverse32(16, out.data() + 16);
    PutWords(out, 32, &header, sizeof header, bigEndian);
    return true;
}

} // namespace

SINEW_API bool SinewRecompressFile(
    const char* sourceFileName, const char* destinationFileName, int32_t count, const SinewCompression* compressions)
{
    SinewFileReader* reader = OpenNamedFile(sourceFileName);
    if (reader == nullptr)
        return false;
    SinewLoadedFile* file = SinewReadPartialFileFromReader(reader);
    bool written = file != nullptr;
    // Tested before any section is copied, because the builder would take foreign bytes as native
    // ones.
    if (written && !IsThisPlatform(file)) {
        SINEW_LOG_ERROR(SinewFileReadingLogMessage,
            "%s was written for another platform; convert it before recompressing it", sourceFileName);
        written = false;
    }
    if (written) {
        FileBuilder builder(file->SectionCount, file->Header->TypeTag);
        for (int32_t i = 0; i < 4; ++i)
            builder.SetExtraTag(i, file->Header->ExtraTags[i]);
        builder.SetStringDatabaseCRC(file->Header->StringDatabaseCRC);
        Recompression recompression(reader, file, builder);
        written = recompression.CopySections(count, compressions) && recompression.MarkFixups();
        // The source is closed before the destination is replaced, so that both names may mean the
        // same file. Clearing the pointer keeps the close below from running a second time.
        CloseFileReader(reader);
        reader = nullptr;
        written = written && builder.EndToFile(destinationFileName);
    }
    if (reader)
        CloseFileReader(reader);
    SinewFreeFile(file);
    return written;
}

SINEW_API bool SinewConvertFileInfoToRaw(const SinewFileInfo* info, const char* destinationFileName)
{
    if (info == nullptr)
        return false;
    // One section is enough, since a raw image is made from section 0 alone.
    FileBuilder builder(1, 0);
    // Starts out zeroed so that the Free at the end gets a null pointer, not a stray one, when the
    // build fails.
    BuiltFile image {};
    const bool built = builder.WriteRootTreeFirst(SinewFileInfoType, info) && builder.EndRaw(&image);
    const bool written = built && WriteWholeFile(destinationFileName, image.Bytes, image.Size);
    if (built && !written)
        SINEW_LOG_ERROR(SinewFileWritingLogMessage, "Unable to write %s", destinationFileName);
    Free(image.Bytes);
    return written;
}

SINEW_API bool SinewConvertFileToRaw(const char* sourceFileName, const char* destinationFileName)
{
    SinewLoadedFile* file = SinewReadEntireFile(sourceFileName);
    if (file == nullptr) {
        SINEW_LOG_WARNING(SinewFileReadingLogMessage, "Unable to read %s for raw conversion.", sourceFileName);
        return false;
    }
    // Null file info is turned away by the called function. The info belongs to the loaded file,
    // so the file is freed only after the image is written.
    const bool written = SinewConvertFileInfoToRaw(SinewGetFileInfo(file), destinationFileName);
    SinewFreeFile(file);
    return written;
}

// The reader and writer stay open for the caller; only the loaded file and its fix-ups are
// released here.
SINEW_API bool SinewPlatformConvertReaderToWriter(
    SinewFileReader* reader, SinewFileWriter* writer, const MagicBlock* destinationMagic, uint32_t reserved)
{
    (void)reserved;
    SinewLoadedFile* file = SinewReadPartialFileFromReader(reader);
    if (file == nullptr) {
        SINEW_LOG_ERROR(SinewFileReadingLogMessage, "PlatformConvertReaderToWriter: ReadPartialFileFromReader failed");
        return false;
    }
    // The destination magic is compared in both byte orders, since a file from a machine of the
    // other order holds its words reversed. A match only warns, and the conversion goes on.
    MagicBlock reversed = *destinationMagic;
    Reverse32(16, reversed.MagicValue);
    if (std::memcmp(file->MagicCopy->MagicValue, destinationMagic->MagicValue, 16) == 0
        || std::memcmp(file->MagicCopy->MagicValue, reversed.MagicValue, 16) == 0)
        SINEW_LOG_WARNING(SinewFileReadingLogMessage,
            "PlatformConvertReaderToWriter called when Source and Dest Magic values match.");
    int32_t pointerSize = 0;
    bool littleEndian = true;
    MagicBlock canonical {};
    // The source magic only has to be recognised. The destination's yields pointer size and byte
    // order, from which a fresh canonical block is made for the output.
    bool done = SinewGetMagicValueProperties(file->MagicCopy->MagicValue, nullptr, nullptr)
        && SinewGetMagicValueProperties(destinationMagic->MagicValue, &pointerSize, &littleEndian)
        && SinewGetMagicValueForPlatform(pointerSize, littleEndian, &canonical);
    if (!done)
        SINEW_LOG_ERROR(
            SinewFileReadingLogMessage, "PlatformConvertReaderToWriter: failed to obtain good platform information");
    // Zeroed so that it can be released below even if the conversion never filled it.
    SectionFixups fixups {};
    std::vector<uint8_t> bytes;
    try {
        // The order matters: the layout needs the section memory and fix-ups that the conversion
        // step fills, and nothing reaches the writer until the whole file stands in memory.
        done = done && ReadAndConvertFile(reader, file, pointerSize, littleEndian, &fixups)
            && LayOutConvertedFile(file, fixups, canonical, !littleEndian, bytes)
            && Write(writer, bytes.size(), bytes.data());
    } catch (const std::bad_alloc&) {
        // Caught here so that the fix-ups and file are still released and the caller gets false,
        // not an exception.
        SINEW_LOG_ERROR(SinewFileWritingLogMessage, "Out of memory while converting a file");
        done = false;
    }
    FreeSectionFixups(&fixups);
    SinewFreeFile(file);
    return done;
}

} // namespace sinew

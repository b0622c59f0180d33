/*
 * Reads the start of a model file and decides whether the rest can be interpreted at all. The
 * magic block comes first, because it tells the header's size and byte order; the header and
 * section table are then read as one block, put into this platform's order and checked for fit. A
 * caller gets the header block only on success and must free it. The entries of the table are
 * judged one at a time by a separate check.
 */
#include "ModelFile/Reading/ReadSteps.h"

#include "ModelFile/Api/SinewFiles.h"
#include "ModelFile/Api/SinewTypes.h"
#include "ModelFile/Base/FileReader.h"
#include "ModelFile/Base/Log.h"
#include "ModelFile/Base/Memory.h"
#include "ModelFile/Format/DataType.h"
#include "ModelFile/Format/FileLayout.h"
#include "ModelFile/Reading/LoadedFile.h"

#include <cstring>

namespace sinew {

namespace {

bool ClassifyMagic(SinewFileReader* reader, FileOpening* result, uint32_t* headerSize)
{
    if (!ReadExactly(reader, 0, MagicBlockSize, &result->Magic)) {
        SINEW_LOG_ERROR(SinewFileReadingLogMessage, "Unable to read magic value");
        return false;
    }
    if (!SinewIsSinewFile(&result->Magic, headerSize, &result->ByteReversed, &result->PointerSizeDiffers)) {
        SINEW_LOG_ERROR(SinewFileReadingLogMessage, "File is not a Sinew file");
        return false;
    }
    // The magic value is replaced by the standard one for its pointer size and byte order, so
    // later steps can ask the stored copy for these properties.
    int32_t pointerSize = 0;
    bool littleEndian = true;
    SinewGetMagicValueProperties(result->Magic.MagicValue, &pointerSize, &littleEndian);
    MagicBlock canonical;
    SinewGetMagicValueForPlatform(pointerSize, littleEndian, &canonical);
    std::memcpy(result->Magic.MagicValue, canonical.MagicValue, sizeof canonical.MagicValue);
    // Zero reads the same in either byte order, so this test needs no swap.
    if (result->Magic.HeaderFormat != 0) {
        SINEW_LOG_ERROR(SinewFileReadingLogMessage, "File has an unrecognized header format (%d)",
            static_cast<int32_t>(result->Magic.HeaderFormat));
        return false;
    }
    return true;
}

// The section table must lie inside the block that was read, after the header.
bool TableFits(const SinewFileHeader& header, uint32_t headerSize)
{
    // Worked out in 64 bits: a large offset plus a large section count would wrap in 32 bits and
    // could seem to fit.
    const uint64_t tableEnd
        = uint64_t(header.SectionTableOffset) + uint64_t(header.SectionCount) * sizeof(SectionEntry);
    if (header.SectionTableOffset < HeaderSize || header.SectionTableOffset % 4 != 0 || tableEnd > headerSize) {
        SINEW_LOG_ERROR(SinewFileReadingLogMessage,
            "Section table (offset %u, %u sections) does not fit the %u header bytes; file refused",
            header.SectionTableOffset, header.SectionCount, headerSize);
        return false;
    }
    return true;
}

} // namespace

bool ReadMagicAndHeader(SinewFileReader* reader, FileOpening* result)
{
    *result = FileOpening {};
    uint32_t headerSize = 0;
    if (!ClassifyMagic(reader, result, &headerSize))
        return false;
    // Checked before allocating, so that a damaged size cannot claim memory
    // the file does not back.
    if (headerSize < HeaderSize || !ReaderHolds(reader, MagicBlockSize, headerSize)) {
        SINEW_LOG_ERROR(SinewFileReadingLogMessage, "Unable to read file header");
        return false;
    }
    // The size is rounded up to whole words, 457 to 460 for instance, because Reverse32 below
    // works on 32-bit words. The padding is zeroed first.
    const size_t blockSize = (size_t(headerSize) + 3) & ~size_t(3);
    auto* header = static_cast<SinewFileHeader*>(AllocateAligned(8, blockSize));
    if (header == nullptr)
        return false;
    std::memset(header, 0, blockSize);
    if (!ReadExactly(reader, MagicBlockSize, headerSize, header)) {
        SINEW_LOG_ERROR(SinewFileReadingLogMessage, "Unable to read file header");
        Free(header);
        return false;
    }
    // The swap must come before TableFits, which reads the table's offset and count as numbers.
    if (result->ByteReversed)
        Reverse32(blockSize, header);
    if (!TableFits(*header, headerSize)) {
        Free(header);
        return false;
    }
    // From here the caller owns the block; on the failure paths above, Header stays null.
    result->Header = header;
    return true;
}

bool SectionEntryIsSound(const SectionEntry& section, int32_t sectionIndex)
{
    // An empty section gets no memory, so its alignment does not matter.
    const uint32_t alignment = section.Alignment;
    if (section.ExpandedSize == 0)
        return true;
    // A power of two shares no bit with the number below it: 64 & 63 is 0, while 48 & 47 is 32 and
    // is refused.
    if (alignment < MinimumSectionAlignment || alignment > MaximumSectionAlignment
        || (alignment & (alignment - 1)) != 0) {
        SINEW_LOG_ERROR(SinewFileReadingLogMessage,
            "Section %d has alignment %u (must be a power of two from %u to %u)", sectionIndex, alignment,
            MinimumSectionAlignment, MaximumSectionAlignment);
        return false;
    }
    // The stops split the section into three runs, so they must be in order and inside it; with
    // 100 bytes, stops 40 and 80 pass, 80 and 40 do not.
    if (section.Stop0 > section.Stop1 || section.Stop1 > section.ExpandedSize) {
        SINEW_LOG_ERROR(SinewFileReadingLogMessage, "Section %d has stops %u and %u outside its %u bytes", sectionIndex,
            section.Stop0, section.Stop1, section.ExpandedSize);
        return false;
    }
    // Without compression the stored bytes are the section's bytes, so the two sizes must agree.
    if (section.Compression == 0 && section.DataSize != section.ExpandedSize) {
        SINEW_LOG_ERROR(SinewFileReadingLogMessage, "Section %d is stored plainly in %u bytes but expands to %u",
            sectionIndex, section.DataSize, section.ExpandedSize);
        return false;
    }
    return true;
}

} // namespace sinew

/*
 * Sums a model file with CRC-32 in two ways. One reads the stored bytes of a named file block by
 * block and compares the result with the value in its header; the other sums the expanded sections
 * of a loaded file. The two cover different bytes, so their results are not comparable.
 */
#include "ModelFile/Base/FileReader.h"
#include "ModelFile/Base/Log.h"
#include "ModelFile/Base/Memory.h"
#include "ModelFile/Format/Crc32.h"
#include "ModelFile/Format/FileLayout.h"
#include "ModelFile/Reading/LoadedFile.h"
#include "ModelFile/Reading/ReadSteps.h"

namespace sinew {

namespace {

constexpr int32_t kCrcBlockBytes = 65536;

// The sum starts at the section table. TableFits keeps that table behind the fixed header, so the
// header's own FileCRC field is not part of the bytes it is compared with.
bool CrcOfRestMatches(SinewFileReader* reader, const SinewFileHeader& header)
{
    uint8_t* block = static_cast<uint8_t*>(AllocateAligned(4, kCrcBlockBytes));
    if (block == nullptr)
        return false;
    uint32_t running = BeginCRC32;
    int64_t position = int64_t(MagicBlockSize) + header.SectionTableOffset;
    while (position <= INT32_MAX) {
        const int32_t got
            = reader->ReadAtMost(__FILE__, __LINE__, reader, static_cast<int32_t>(position), kCrcBlockBytes, block);
        if (got <= 0)
            break;
        running = AddToCRC32(running, block, size_t(got));
        position += got;
    }
    Free(block);
    return EndCRC32(running) == header.FileCRC;
}

} // namespace

SINEW_API bool SinewFileCRCIsValid(const char* fileName)
{
    SinewFileReader* reader = OpenNamedFile(fileName);
    if (reader == nullptr)
        return false;
    FileOpening opening;
    // The header comes first, since it holds both the expected sum and the offset where summing
    // starts.
    const bool valid = ReadMagicAndHeader(reader, &opening) && CrcOfRestMatches(reader, *opening.Header);
    Free(opening.Header);
    CloseFileReader(reader);
    return valid;
}

SINEW_API uint32_t SinewGetInMemoryFileCRC(const SinewLoadedFile* file)
{
    if (file == nullptr) {
        SINEW_LOG_ERROR(SinewFileReadingLogMessage, "File is not allowed to be 0");
        return 0;
    }
    if (file->Header == nullptr) {
        SINEW_LOG_ERROR(SinewFileReadingLogMessage, "File->Header is not allowed to be 0");
        return 0;
    }
    uint32_t running = BeginCRC32;
    // Sections without memory are skipped, so a partly read file gives the sum of what it holds.
    for (int32_t i = 0; i < file->SectionCount; ++i) {
        if (file->SectionMemory[i])
            running
                = AddToCRC32(running, file->SectionMemory[i], SinewGetSNWSectionArray(file->Header)[i].ExpandedSize);
    }
    return EndCRC32(running);
}

} // namespace sinew

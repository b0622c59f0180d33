#include "ModelFile/Api/SinewSetup.h"
#include "ModelFile/Base/FileReader.h"
#include "ModelFile/Base/Log.h"
#include "ModelFile/Base/Memory.h"
#include "ModelFile/Format/Crc32.h"
#include "ModelFile/Format/FileLayout.h"
#include "ModelFile/Reading/LoadedFile.h"
#include "ModelFile/Reading/ReadSteps.h"

namespace {

constexpr int32_t kCrcBlockBytes = 65536;

bool CrcOfRestMatches(SinewFileReader* reader, const SinewFileHeader& header)
{
    uint8_t* block = static_cast<uint8_t*>(SinewAllocateAligned(4, kCrcBlockBytes));
    if (block == nullptr)
        return false;
    uint32_t running = SinewBeginCRC32;
    int64_t position = int64_t(SinewMagicBlockSize) + header.SectionTableOffset;
    while (position <= INT32_MAX) {
        const int32_t got
            = reader->ReadAtMost(__FILE__, __LINE__, reader, static_cast<int32_t>(position), kCrcBlockBytes, block);
        if (got <= 0)
            break;
        running = SinewAddToCRC32(running, block, size_t(got));
        position += got;
    }
    SinewFree(block);
    return SinewEndCRC32(running) == header.FileCRC;
}

} // namespace

bool SinewFileCRCIsValid(const char* fileName)
{
    SinewFileReader* reader = SinewOpenNamedFile(fileName);
    if (reader == nullptr)
        return false;
    SinewFileOpening opening;
    const bool valid = SinewReadMagicAndHeader(reader, &opening) && CrcOfRestMatches(reader, *opening.Header);
    SinewFree(opening.Header);
    SinewCloseFileReader(reader);
    return valid;
}

uint32_t SinewGetInMemoryFileCRC(const SinewLoadedFile* file)
{
    if (file == nullptr) {
        SinewLogError(SinewFileReadingLogMessage, "File is not allowed to be 0");
        return 0;
    }
    if (file->Header == nullptr) {
        SinewLogError(SinewFileReadingLogMessage, "File->Header is not allowed to be 0");
        return 0;
    }
    uint32_t running = SinewBeginCRC32;
    for (int32_t i = 0; i < file->SectionCount; ++i) {
        if (file->SectionMemory[i])
            running = SinewAddToCRC32(
                running, file->SectionMemory[i], SinewGetSNWSectionArray(file->Header)[i].ExpandedSize);
    }
    return SinewEndCRC32(running);
}

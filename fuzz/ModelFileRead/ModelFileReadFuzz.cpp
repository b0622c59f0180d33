// Any bytes as a model file on disk, read whole the two ways the game reads
// model files: by name through the library's own file reader, and through
// a reader the application makes. The CRC check reads the file by name as
// well, and an accepted file's CRC is taken in memory. Both reads, and reads
// with the library's blocks packed end to end and spaced apart, must give
// the same verdict: it follows from the file's bytes alone.
#include "ModelFile/Api/SinewFiles.h"
#include "fuzz/Support/ScratchFolder.h"
#include "fuzz/Support/SpanFileReader.h"
#include "tests/ModelFile/Support/PlacingAllocator.h"

#include <cstdlib>

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1 << 24)
        return 0;
    const std::string path = ScratchFolder::Write("model.sn2", data, size);
    if (path.empty())
        return 0;
    SinewLoadedFile* byName = SinewReadEntireFile(path.c_str());
    SpanFileReader reader(data, int32_t(size));
    SinewLoadedFile* byReader = SinewReadEntireFileFromReader(reader.Reader());
    if ((byName == nullptr) != (byReader == nullptr))
        std::abort();
    PlacingAllocator::RequireVerdictEverywhere(data, size, byName != nullptr);
    SinewFileCRCIsValid(path.c_str());
    if (byName != nullptr)
        SinewGetInMemoryFileCRC(byName);
    SinewFreeFile(byName);
    SinewFreeFile(byReader);
    return 0;
}

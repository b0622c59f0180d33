// The object-settings text reader, reading into an object with a field of
// every kind and a nested object.
#include "Library/Core/Data/AsciiSerializer.h"
#include "tests/Support/SettingsTestObjects.h"

#include <cstdint>
#include <memory>

using namespace SettingsTestObjects;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1 << 24)
        return 0;
    MemFile view;
    view.setBuffer(const_cast<uint8_t*>(data), static_cast<int>(size), nullptr);
    std::unique_ptr<MemFile> file(view.clone());
    AsciiSerializer reader(*file, "fuzz.txt");
    Horse horse;
    reader.SerializeObject(AsciiSerializer::AnyObjectName, horse);
    return 0;
}

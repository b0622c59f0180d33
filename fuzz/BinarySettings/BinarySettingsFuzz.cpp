// Any bytes as the compact object settings, read into an object with a field
// of every kind and a nested object, as a binary settings file is read.
#include "Library/Core/Data/BinarySerializer.h"
#include "Library/Core/Files/MemFile.h"
#include "tests/Support/SettingsTestObjects.h"

#include <cstdint>
#include <memory>

using namespace SettingsTestObjects;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1 << 20)
        return 0;
    MemFile view;
    view.setBuffer(const_cast<uint8_t*>(data), static_cast<int>(size), nullptr);
    std::unique_ptr<MemFile> file(view.clone());
    BinarySerializer reader(*file, false);
    Horse horse;
    reader.SerializeObject("Star", horse);
    // A second object after the first, as a file of several holds them.
    reader.SerializeObject("Blaze", horse);
    return 0;
}

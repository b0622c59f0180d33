// A pack's header and directory, and the delivery of every entry, from
// bytes held in memory as the game holds its start-up packs.
#include "Library/Core/Files/DataPack.h"

#include <cstdint>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1 << 24)
        return 0;
    MemFile view;
    view.setBuffer(const_cast<uint8_t*>(data), static_cast<int>(size), nullptr);
    DataPack pack("fuzz.dat", std::unique_ptr<File>(view.clone()));
    if (!pack.ReadDirectory())
        return 0;
    for (int i = 0; i < pack.GetEntryCount(); ++i)
        delete pack.ReadPackEntry(i);
    return 0;
}

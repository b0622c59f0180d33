// Builds data packs in the layout that DataPack reads: header, directory,
// then each entry's bytes, plain or as a zlib stream.
//
// Names are given as paths relative to the content roots as the game asks
// for them (aliases already replaced); they are stored as the file system
// looks them up: "/" turned into "\", doubled separators collapsed, lower
// case. A name of more than 103 characters, a name given twice, or
// contents that would push the pack past 2 GiB are refused with an error.
#pragma once

#include "Library/Core/Base/String.h"

#include <cstdint>
#include <string>
#include <vector>

class DataPackWriter
{
public:
    // With compress, the entry is stored as a zlib stream when that is
    // smaller than its bytes, else plain.
    bool Add(const char* name, const void* bytes, int size, bool compress);
    // The whole pack.
    std::vector<uint8_t> Build() const;

private:
    struct Item
    {
        String name;
        std::vector<uint8_t> stored;
        uint32_t unpackedSize;
        bool compressed;
    };

    std::vector<Item> items;
    int64_t dataBytes = 0;
};

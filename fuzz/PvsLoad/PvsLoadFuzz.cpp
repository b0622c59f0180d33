// Any bytes as a level's "visibility.pvs", read for two elements named as
// the seeds name theirs, into sets of two grid sizes. A file that is
// refused must leave every element's bits as they were; one that is taken
// must give each element no bits or a whole array, every cell of which is
// then read.
#include "Library/World/TerrainElement.h"
#include "Library/World/TerrainPvSet.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

void ReadInto(int gridSize, const uint8_t* bytes, size_t size)
{
    TerrainElement buried;
    buried.SetName("Buried");
    TerrainElement standing;
    standing.SetName("Standing");
    const std::vector<TerrainElement*> elements = { &buried, &standing };
    TerrainPvSet set(gridSize);
    uint8_t* kept = new uint8_t[size_t(set.GetBitBytes())]();
    standing.SetPvsBits(kept);
    const bool read = set.Read(elements, bytes, int(size), "visibility.pvs");
    if (!read && (standing.GetPvsBits() != kept || buried.GetPvsBits() != nullptr))
        std::abort();
    volatile int hidden = 0;
    for (const TerrainElement* element : elements) {
        for (int x = 0; x < set.GetGridSize(); ++x) {
            for (int z = 0; z < set.GetGridSize(); ++z)
                hidden = hidden + (set.IsVisible(*element, x, z) ? 0 : 1);
        }
    }
    // A camera anywhere lands in a cell of the grid.
    for (const float far : { -1e30f, 0.0f, 1e30f }) {
        if (set.GetCellX(far) < 0 || set.GetCellX(far) >= set.GetGridSize() || set.GetCellZ(far) < 0
            || set.GetCellZ(far) >= set.GetGridSize())
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    if (size > 1 << 16)
        return 0;
    ReadInto(4, bytes, size);
    ReadInto(16, bytes, size);
    return 0;
}

// A run-length map of an 8-bit image: for each row the runs of equal bytes,
// so that a large map of small numbers (zones of a level) costs little
// memory and a lookup walks only one row.
//
// Lookup answers the byte at a column and row, 0 outside the image.
#pragma once

#include <cstdint>
#include <vector>

class Image;

class RunLengthMap
{
public:
    // Reads the 8-bit image through ImageReader::LoadResolved; false, with
    // an empty map, when there is none or it is not 8-bit.
    bool Load(const char* path);
    // False, with an empty map, for an image that is not 8-bit.
    bool Build(const Image& image);
    uint8_t Lookup(int column, int row) const;

    int GetWidth() const { return width; }
    int GetHeight() const { return height; }
    int GetRunCount() const { return int(runs.size()); }

private:
    struct Run
    {
        uint8_t value;
        int length;
    };

    int width = 0;
    int height = 0;
    // Index of each row's first run; the row ends where the next begins.
    std::vector<int> rowStarts;
    std::vector<Run> runs;
};

/*
 * Build cuts each image row into runs of equal bytes, kept in one vector for all rows, and Lookup
 * adds up run lengths within one row until it passes the wanted column. Both rely on rowStarts to
 * tell where a row's runs begin.
 */
#include "Library/Graphics/Images/RunLengthMap.h"

#include "Library/Graphics/Images/Image.h"
#include "Library/Graphics/Images/ImageReader.h"

#include <memory>

bool RunLengthMap::Load(const char* path)
{
    const std::unique_ptr<Image> image = ImageReader::Instance()->LoadResolved(path);
    if (image == nullptr) {
        *this = RunLengthMap();
        return false;
    }
    return Build(*image);
}

bool RunLengthMap::Build(const Image& image)
{
    *this = RunLengthMap();
    if (image.GetBitsPerPixel() != 8 || image.GetPixels() == nullptr) {
        return false;
    }
    width = image.GetWidth();
    height = image.GetHeight();
    for (int y = 0; y < height; ++y) {
        rowStarts.push_back(int(runs.size()));
        const uint8_t* row = image.GetPixels() + size_t(y) * size_t(image.GetPitch());
        for (int x = 0; x < width; ++x) {
            // Testing x > 0 keeps a run from crossing into the next row, and keeps back() off an
            // empty vector at the first pixel.
            if (x > 0 && row[x] == runs.back().value) {
                ++runs.back().length;
            } else {
                runs.push_back({ row[x], 1 });
            }
        }
    }
    // One extra entry closes the last row, so Lookup can read row + 1 for any valid row.
    rowStarts.push_back(int(runs.size()));
    return true;
}

uint8_t RunLengthMap::Lookup(int column, int row) const
{
    if (row < 0 || row >= height || column < 0) {
        return 0;
    }
    int total = 0;
    // With runs of 3 and 2, column 3 passes the first (3 is not above 3) and lands in the second
    // (5 is); a column past the width matches no run.
    for (int run = rowStarts[size_t(row)]; run < rowStarts[size_t(row) + 1]; ++run) {
        total += runs[size_t(run)].length;
        if (total > column) {
            return runs[size_t(run)].value;
        }
    }
    return 0;
}

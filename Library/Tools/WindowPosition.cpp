/*
 * Saves a window's rectangle as a checked byte record and puts a window back from it.
 * SetFromWindowPos only fills the record in memory; Write packs that record and stores it, so it
 * comes second. Restore goes the other way: Read unpacks and checks the stored bytes without
 * touching the record in memory, and Place fits the result to the desktop.
 */
#include "Library/Tools/WindowPosition.h"

#include "Library/Tools/MovableWindow.h"
#include "Library/Tools/RegistryKey.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int RecordNumbers = WindowPosition::RecordBytes / 4;

// Shifts give the same byte order on any processor: 258 is stored as 2, 1, 0, 0.
void StoreLittleEndian(int32_t value, uint8_t* bytes)
{
    const auto bits = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<uint8_t>(bits >> (8 * i));
}

int32_t LoadLittleEndian(const uint8_t* bytes)
{
    uint32_t bits = 0;
    for (int i = 0; i < 4; ++i)
        bits |= static_cast<uint32_t>(bytes[i]) << (8 * i);
    return static_cast<int32_t>(bits);
}

} // namespace

WindowPosition::WindowPosition(const char* valueName, int rootKey, const char* keyPath)
    : keyPath(keyPath)
    , valueName(valueName)
{
    // Any other root leaves the key null, so Read and Write return false.
    if (rootKey == CurrentUser)
        key = RegistryKey::Create(keyPath);
}

WindowPosition::~WindowPosition() = default;

int32_t WindowPosition::Check(int32_t x, int32_t y, int32_t width, int32_t height)
{
    // Added as unsigned numbers because signed overflow is undefined: 2147483647 + 1 + 0 + 0 wraps
    // to -2147483648.
    const uint32_t sum = static_cast<uint32_t>(x) + static_cast<uint32_t>(y) + static_cast<uint32_t>(width)
        + static_cast<uint32_t>(height);
    return static_cast<int32_t>(sum);
}

void WindowPosition::SetFromWindowPos(const WindowRect& position)
{
    record[0] = position.x;
    record[1] = position.y;
    record[2] = position.width;
    record[3] = position.height;
    record[4] = Check(position.x, position.y, position.width, position.height);
}

bool WindowPosition::Write()
{
    if (key == nullptr)
        return false;
    std::vector<uint8_t> bytes(RecordBytes);
    for (int i = 0; i < RecordNumbers; ++i)
        StoreLittleEndian(record[i], &bytes[static_cast<size_t>(4 * i)]);
    return key->SetValue(valueName.CStr(), bytes);
}

bool WindowPosition::Read(int& x, int& y, int& width, int& height) const
{
    std::vector<uint8_t> bytes;
    // The length must be checked before the loop below, which reads all 20 bytes without a test of
    // its own.
    if (key == nullptr || !key->QueryValue(valueName.CStr(), bytes) || bytes.size() != RecordBytes)
        return false;
    int32_t stored[RecordNumbers];
    for (int i = 0; i < RecordNumbers; ++i)
        stored[i] = LoadLittleEndian(&bytes[static_cast<size_t>(4 * i)]);
    if (stored[4] != Check(stored[0], stored[1], stored[2], stored[3]))
        return false;
    x = stored[0];
    y = stored[1];
    width = stored[2];
    height = stored[3];
    return true;
}

void WindowPosition::Place(MovableWindow& window, int x, int y, int width, int height, bool keepSize) const
{
    // A desktop need not start at 0 (the tools' starts below the menu
    // bar): a window is cut to the desktop's extent, not to its far edge,
    // so that the cut window never reaches over the near one.
    // A stored record may hold any numbers: sizes below 0 count as 0, and
    // the sums are taken wide enough not to overflow.
    const DesktopRect desktop = window.GetDesktopRect();
    x = std::max(x, desktop.left);
    y = std::max(y, desktop.top);
    width = std::clamp(width, 0, std::max(desktop.right - desktop.left, 0));
    height = std::clamp(height, 0, std::max(desktop.bottom - desktop.top, 0));
    // On a desktop from 0 to 800, x 700 and width 300 would end at 1000, so x becomes 500. The
    // width was cut first, so this never moves x below the left edge.
    if (int64_t(x) + width > desktop.right)
        x = desktop.right - width;
    if (int64_t(y) + height > desktop.bottom)
        y = desktop.bottom - height;
    window.MoveWindow(x, y, width, height, keepSize);
}

bool WindowPosition::Restore(MovableWindow& window, bool keepSize) const
{
    int x = 0, y = 0, width = 0, height = 0;
    if (!Read(x, y, width, height)) {
        window.CenterWindow();
        return false;
    }
    Place(window, x, y, width, height, keepSize);
    return true;
}

// Where a tool window was: a 20-byte record under the window's value name in
// a key of the tools' settings store (RegistryKey), written at every move
// and read back on the next start, so the windows come back where they
// were.
//
// The record is x, y, width and height, then their sum as a check, each a
// signed 32-bit little-endian number, the sum taken with 32-bit wrapping. A
// stored value of another length or with a wrong check is ignored and the
// window opens centred; so it does when the store cannot be opened, in
// which case nothing is written either. Placing keeps a window on its
// desktop: a rectangle partly off it is pulled back in, one larger than it
// is cut to its size. Only the current user's store exists. Main thread
// only.
#pragma once

#include "Library/Core/Base/String.h"

#include <cstdint>
#include <memory>

class MovableWindow;
class RegistryKey;

// A window's rectangle as a position change reports it.
struct WindowRect
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool operator==(const WindowRect&) const = default;
};

class WindowPosition
{
public:
    static constexpr int CurrentUser = 1;
    static constexpr int RecordBytes = 20;
    static constexpr const char* WindowPositionsKey = "software\\FHV\\WindowPositions";

    // Opens (or creates) the key; without one Read and Write fail quietly.
    WindowPosition(const char* valueName, int rootKey, const char* keyPath);
    virtual ~WindowPosition();
    WindowPosition(const WindowPosition&) = delete;
    WindowPosition& operator=(const WindowPosition&) = delete;

    void SetFromWindowPos(const WindowRect& position);
    // False without a key or when the value cannot be written.
    bool Write();
    // True only for a stored record of 20 bytes whose check holds.
    bool Read(int& x, int& y, int& width, int& height) const;
    void Place(MovableWindow& window, int x, int y, int width, int height, bool keepSize) const;
    // Places the window as stored, or centres it (false).
    bool Restore(MovableWindow& window, bool keepSize) const;

    // The check of a record: the four numbers' sum, wrapping at 32 bits.
    static int32_t Check(int32_t x, int32_t y, int32_t width, int32_t height);

    const String& GetName() const { return valueName; }
    const String& GetKeyPath() const { return keyPath; }
    bool IsOpen() const { return key != nullptr; }

private:
    // x, y, width, height and the check.
    int32_t record[5] = { 0, 0, 0, 0, 0 };
    String keyPath;
    std::unique_ptr<RegistryKey> key;
    String valueName;
};

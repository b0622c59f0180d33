// A tool window's remembered position, under a name in a key of the tools'
// settings store (a hive and a key path such as
// "software\FHV\WindowPositions"). Opening the record creates the key.
//
// The store lives in memory for the program's run; the editor tools that
// restore their windows from it bring the file behind it.
#pragma once

#include "Library/Core/Base/String.h"

struct WindowRect
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

class WindowPosition
{
public:
    static constexpr int CurrentUser = 1;

    WindowPosition(const char* name, int hive, const char* keyPath);
    ~WindowPosition();
    WindowPosition(const WindowPosition&) = delete;
    WindowPosition& operator=(const WindowPosition&) = delete;

    // False when nothing was stored under the name yet.
    bool Read(WindowRect& rect) const;
    void Write(const WindowRect& rect);

    const String& GetName() const { return name; }
    const String& GetKeyPath() const { return keyPath; }
    bool IsOpen() const { return open; }
    static bool KeyExists(int hive, const char* keyPath);

private:
    String name;
    int hive;
    String keyPath;
    bool open = false;
};

#include "Library/Tools/WindowPosition.h"

#include <map>
#include <string>

namespace {

using Key = std::pair<int, std::string>;

// Keys of the store with their named values.
std::map<Key, std::map<std::string, WindowRect>>& Store()
{
    static std::map<Key, std::map<std::string, WindowRect>> store;
    return store;
}

std::string Lower(const char* text)
{
    std::string out(text);
    for (char& c : out)
        c = String::ToLower(c);
    return out;
}

} // namespace

WindowPosition::WindowPosition(const char* name, int hive, const char* keyPath)
    : name(name)
    , hive(hive)
    , keyPath(keyPath)
{
    Store()[{ hive, Lower(keyPath) }]; // creates the key
    open = true;
}

WindowPosition::~WindowPosition()
{
    open = false;
}

bool WindowPosition::Read(WindowRect& rect) const
{
    const auto& values = Store()[{ hive, Lower(keyPath.CStr()) }];
    const auto found = values.find(name.CStr());
    if (found == values.end())
        return false;
    rect = found->second;
    return true;
}

void WindowPosition::Write(const WindowRect& rect)
{
    Store()[{ hive, Lower(keyPath.CStr()) }][name.CStr()] = rect;
}

bool WindowPosition::KeyExists(int hive, const char* keyPath)
{
    return Store().count({ hive, Lower(keyPath) }) != 0;
}

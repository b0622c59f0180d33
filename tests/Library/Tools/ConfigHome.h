// Points $XDG_CONFIG_HOME at a fresh folder for one test, so the tools'
// settings store is written there and nowhere else.
#pragma once

#include "Support/TempFolder.h"

#include <cstdlib>
#include <string>

class ConfigHome
{
public:
    ConfigHome()
    {
        const char* old = std::getenv("XDG_CONFIG_HOME");
        hadPrevious = old != nullptr;
        previous = hadPrevious ? old : "";
        setenv("XDG_CONFIG_HOME", folder.Path().c_str(), 1);
    }
    ~ConfigHome()
    {
        if (hadPrevious)
            setenv("XDG_CONFIG_HOME", previous.c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
    }
    ConfigHome(const ConfigHome&) = delete;
    ConfigHome& operator=(const ConfigHome&) = delete;

    // The store's file of window positions.
    std::string PositionsFile() const { return folder.Read("Fenhaven/WindowPositions"); }
    void WritePositionsFile(const std::string& text) const { folder.Write("Fenhaven/WindowPositions", text); }

    TempFolder folder;

private:
    std::string previous;
    bool hadPrevious = false;
};

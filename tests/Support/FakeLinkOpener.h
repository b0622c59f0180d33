// Puts a stand-in "xdg-open" first on the search path for its lifetime: a
// shell script that records how many arguments each call got and what they
// were, so tests see what would have been opened without starting a browser.
#pragma once

#include "Support/TempFolder.h"

#include <string>
#include <vector>

class FakeLinkOpener
{
public:
    FakeLinkOpener();
    ~FakeLinkOpener();
    FakeLinkOpener(const FakeLinkOpener&) = delete;
    FakeLinkOpener& operator=(const FakeLinkOpener&) = delete;

    // The arguments of each call so far, oldest first. Waits (a few seconds
    // at most) until calls calls have finished writing.
    std::vector<std::vector<std::string>> Calls(size_t calls) const;
    const TempFolder& Folder() const { return folder; }

private:
    TempFolder folder;
    std::string previousPath;
};

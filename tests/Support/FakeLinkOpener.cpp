/*
 * Swaps the desktop's link opener for a recording shell script and reads the record back. The
 * constructor writes the script and puts its folder at the front of PATH, child processes append
 * to a log file, and Calls polls that file until enough whole calls parse.
 */
#include "Support/FakeLinkOpener.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <thread>

namespace {

// Each call writes its argument count, its arguments one a line, then
// "end", so a half-written call is never taken for a whole one.
std::vector<std::vector<std::string>> ParseCalls(const std::string& text)
{
    std::vector<std::vector<std::string>> calls;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::vector<std::string> arguments(static_cast<size_t>(std::stoi(line)));
        for (std::string& argument : arguments)
            std::getline(lines, argument);
        // The text "2", "a", "b", "end" gives one call; cut after "a", the closing word is missing
        // and the call is dropped.
        if (!std::getline(lines, line) || line != "end")
            break;
        calls.push_back(arguments);
    }
    return calls;
}

} // namespace

FakeLinkOpener::FakeLinkOpener()
{
    const std::string log = (folder / "calls.txt").string();
    folder.Write("bin/xdg-open",
        "#!/bin/sh\n{ printf '%s\\n' \"$#\"; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; echo end; } >> '" + log
            + "'\n");
    std::filesystem::permissions(folder / "bin/xdg-open", std::filesystem::perms::owner_all);
    const char* path = std::getenv("PATH");
    previousPath = path != nullptr ? path : "";
    setenv("PATH", ((folder / "bin").string() + ":" + previousPath).c_str(), 1);
}

FakeLinkOpener::~FakeLinkOpener()
{
    setenv("PATH", previousPath.c_str(), 1);
}

std::vector<std::vector<std::string>> FakeLinkOpener::Calls(size_t calls) const
{
    std::vector<std::vector<std::string>> found;
    // 500 tries of 10 ms give about five seconds, after which whatever was found is returned.
    for (int tries = 0; tries < 500; ++tries) {
        found = ParseCalls(folder.Read("calls.txt"));
        if (found.size() >= calls)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return found;
}

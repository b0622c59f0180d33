// Collects the library's log lines during a test.
#pragma once

#include "ModelFile/Runtime/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Gathers the library's log lines into one static list while a test runs. SetUp empties the list
// before it installs the callback, so a test sees only its own lines, and TearDown takes the
// callback away again.
class LogCapture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Lines().clear();
        const SinewLogCallback callback = {Capture, nullptr};
        SinewSetLogCallback(&callback);
    }
    void TearDown() override { SinewSetLogCallback(nullptr); }

    // True when some captured line ends with the text.
    static bool Logged(const std::string& text)
    {
        for (const std::string& line : Lines())
            if (line.size() >= text.size() && line.compare(line.size() - text.size(), text.size(), text) == 0)
                return true;
        return false;
    }

    static std::vector<std::string>& Lines()
    {
        // Static because Capture has no fixture to reach; the callback passes it a null user
        // pointer.
        static std::vector<std::string> lines;
        return lines;
    }

private:
    static void Capture(int32_t, int32_t, const char* text, void*) { Lines().push_back(text); }
};

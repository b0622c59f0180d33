// Collects what the model library logs during a test, so that tests can
// check the messages a fault must produce.
#pragma once

#include "ModelFile/Api/SinewSetup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

struct LoggedMessage
{
    int32_t type;
    int32_t origin;
    std::string text;
};

class SinewLogCapture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Messages().clear();
        const SinewLogCallback callback = { Capture, nullptr };
        SinewSetLogCallback(&callback);
    }
    void TearDown() override { SinewSetLogCallback(nullptr); }

    static std::vector<LoggedMessage>& Messages()
    {
        static std::vector<LoggedMessage> messages;
        return messages;
    }

    // Whether any message contains the text.
    static bool Logged(const std::string& text)
    {
        for (const LoggedMessage& message : Messages()) {
            if (message.text.find(text) != std::string::npos)
                return true;
        }
        return false;
    }

    static int32_t ErrorCount()
    {
        int32_t count = 0;
        for (const LoggedMessage& message : Messages())
            count += message.type == SinewErrorLogMessage;
        return count;
    }

private:
    static void Capture(SinewLogMessageType type, SinewLogMessageOrigin origin, const char* text, void*)
    {
        Messages().push_back({ type, origin, text });
    }
};

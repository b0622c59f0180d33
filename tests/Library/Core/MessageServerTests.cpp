#include "Library/Core/MessageListener.h"
#include "Library/Core/MessageServer.h"
#include "Support/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each test gets a server of its own, so ids count from 4096 whatever ran
// before.
class MessageIds : public testing::Test
{
protected:
    MessageServer server;
};

class Recorder : public MessageListener
{
public:
    intptr_t OnMessage(int id, void* param) override
    {
        received.push_back(id);
        if (forward != nullptr)
            MessageServer::SendMessage(forward, id + 1, nullptr);
        return param != nullptr ? *static_cast<int*>(param) : -1;
    }

    std::vector<int> received;
    MessageListener* forward = nullptr;
};

} // namespace

TEST_F(MessageIds, CountFromFirstUseAndStayTheSame)
{
    EXPECT_EQ(server.GetMessageId("menu select"), 4096);
    EXPECT_EQ(server.GetMessageId("SwitchState"), 4097);
    EXPECT_EQ(server.GetMessageId("menu select"), 4096);
    EXPECT_EQ(server.GetMessageId("Menu Select"), 4098); // names are case-sensitive
}

TEST_F(MessageIds, NameOfAnIdIsFoundOrReportedUnknown)
{
    server.GetMessageId("OnItemClicked");
    String name;
    EXPECT_TRUE(server.GetMessageName(4096, name));
    EXPECT_STREQ(name.CStr(), "OnItemClicked");
    EXPECT_FALSE(server.GetMessageName(12, name));
    EXPECT_STREQ(name.CStr(), "<unknown message>");
}

TEST_F(MessageIds, AFullTableRefusesNewNamesLoudly)
{
    for (int i = 0; i < MessageServer::NameCapacity; ++i)
        ASSERT_EQ(server.GetMessageId(("command " + std::to_string(i)).c_str()), 4096 + i);
    ConsoleCapture console;
    EXPECT_EQ(server.GetMessageId("one too many"), 0);
    EXPECT_TRUE(console.Contains("[one too many] gets no id"));
    EXPECT_EQ(server.GetMessageId("command 7"), 4096 + 7); // known names still answer
}

TEST_F(MessageIds, ShutdownForgetsNamesButNeverReusesIds)
{
    server.GetMessageId("a");
    server.Shutdown();
    EXPECT_EQ(server.GetMessageId("b"), 4097);
}

TEST(MessageServer, SendDeliversAtOnceAndReturnsTheAnswer)
{
    Recorder first;
    Recorder second;
    first.forward = &second;
    int answer = 7;
    EXPECT_EQ(MessageServer::SendMessage(&first, 4100, &answer), 7);
    // The nested message was handled before the first send returned.
    EXPECT_EQ(first.received, std::vector<int> { 4100 });
    EXPECT_EQ(second.received, std::vector<int> { 4101 });
}

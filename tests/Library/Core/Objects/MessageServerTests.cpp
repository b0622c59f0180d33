/*
 * Checks the two jobs of MessageServer: giving message names their ids, and carrying messages to
 * listeners. Names and listeners are numbered separately, both from 4096, and Shutdown forgets
 * both. SendMessage is static and calls one listener directly, while BroadcastMessage goes through
 * those registered with a server. The listeners here record what reaches them, so the tests can
 * compare order and content.
 */
#include "Library/Core/Objects/MessageListener.h"
#include "Library/Core/Objects/MessageServer.h"
#include "Support/ConsoleCapture.h"
#include "Support/MessageBoxRecorder.h"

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

// Keeps the ids it receives. With forward set, it sends the next id on from inside its own
// handler, which makes a nested send.
class Recorder : public MessageListener
{
public:
    intptr_t OnMessage(int id, void* param) override
    {
        received.push_back(id);
        if (forward != nullptr)
            MessageServer::SendMessage(forward, id + 1, nullptr);
        // A param that is not null must point to an int, whose value becomes the answer; null
        // answers -1.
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
    // Ids start at 4096, so 12 belongs to no name. The call returns false and still overwrites the
    // string, replacing OnItemClicked.
    EXPECT_FALSE(server.GetMessageName(12, name));
    EXPECT_STREQ(name.CStr(), "<unknown message>");
}

TEST_F(MessageIds, AFullTableRefusesNewNamesLoudly)
{
    for (int i = 0; i < MessageServer::NameCapacity; ++i)
        ASSERT_EQ(server.GetMessageId(("command " + std::to_string(i)).c_str()), 4096 + i);
    ConsoleCapture console;
    // 0 lies below the first id, so callers can tell a refusal from a real id.
    EXPECT_EQ(server.GetMessageId("one too many"), 0);
    EXPECT_TRUE(console.Contains("[one too many] gets no id"));
    EXPECT_EQ(server.GetMessageId("command 7"), 4096 + 7); // known names still answer
}

TEST_F(MessageIds, ShutdownForgetsNamesButNeverReusesIds)
{
    server.GetMessageId("a");
    server.Shutdown();
    // The name a had 4096. Shutdown drops the name but the count goes on, so b gets 4097.
    EXPECT_EQ(server.GetMessageId("b"), 4097);
}

TEST(MessageServer, SendDeliversAtOnceAndReturnsTheAnswer)
{
    Recorder first;
    Recorder second;
    first.forward = &second;
    int answer = 7;
    // The first recorder gets 4100 and sends 4101 with a null param to the second, whose -1 is
    // dropped. The outer send still returns the 7 read through the first one's param.
    EXPECT_EQ(MessageServer::SendMessage(&first, 4100, &answer), 7);
    // The nested message was handled before the first send returned.
    EXPECT_EQ(first.received, std::vector<int> { 4100 });
    EXPECT_EQ(second.received, std::vector<int> { 4101 });
}

TEST_F(MessageIds, ListenersGetIdsFrom4096AndBroadcastsReachThemInOrder)
{
    std::vector<int> order;
    // All the listeners write to one shared vector, which shows the order between them; a Recorder
    // shows only its own messages.
    struct Tagged : MessageListener
    {
        Tagged(std::vector<int>& order, int tag)
            : order(order)
            , tag(tag)
        {
        }
        intptr_t OnMessage(int, void*) override
        {
            order.push_back(tag);
            return 5;
        }
        std::vector<int>& order;
        int tag;
    };
    Tagged a(order, 1), b(order, 2), c(order, 3);
    // Registered as b, a, c, so the broadcast must give 2, 1, 3: the order of registration, not of
    // tags or construction.
    EXPECT_EQ(server.RegisterListener(&b), 4096);
    EXPECT_EQ(server.RegisterListener(&a), 4097);
    EXPECT_EQ(server.RegisterListener(&c), 4098);
    // Target 0 reaches all three. Each handler answers 5, yet the broadcast returns 0, so answers
    // do not come back this way.
    EXPECT_EQ(server.BroadcastMessage(0, 4200, nullptr), 0);
    EXPECT_EQ(order, (std::vector<int> { 2, 1, 3 }));

    // Only listeners whose listenerId matches a non-zero target are called.
    order.clear();
    c.listenerId = 4098;
    server.BroadcastMessage(4098, 4200, nullptr);
    EXPECT_EQ(order, std::vector<int> { 3 });
}

TEST_F(MessageIds, UnregisteringTakesTheListenerOffAndReportsWhatWasMissing)
{
    Recorder a, b;
    server.RegisterListener(&a);
    server.RegisterListener(&b);
    // Starts capturing after the registrations, so the empty text below speaks for the successful
    // removal alone.
    ConsoleCapture console;
    EXPECT_TRUE(server.UnregisterListener(&a));
    EXPECT_EQ(console.Text(), "");
    server.BroadcastMessage(0, 4300, nullptr);
    EXPECT_TRUE(a.received.empty());
    EXPECT_EQ(b.received, std::vector<int> { 4300 });

    // Removing a listener twice still returns true. The result does not tell whether it was
    // registered; only the two console lines do.
    EXPECT_TRUE(server.UnregisterListener(&a));
    EXPECT_TRUE(console.Contains("MessageServer::UnregisterListener - listener not found\n"));
    EXPECT_TRUE(console.Contains("MessageServer::UnregisterListener - listener id not found\n"));
}

TEST_F(MessageIds, ShutdownForgetsListenersAndPostOnlyShowsABox)
{
    Recorder a;
    server.RegisterListener(&a);
    server.Shutdown();
    server.BroadcastMessage(0, 4300, nullptr);
    EXPECT_TRUE(a.received.empty());

    MessageBoxRecorder boxes;
    // Returns 1 although the message is not delivered, so the result says nothing about delivery.
    EXPECT_EQ(server.PostMessage(&a, 4300, nullptr, 0), 1);
    EXPECT_EQ(boxes.Texts(), std::vector<std::string> { "MessageServer::PostMessage: NOT IMPLEMENTED!" });
    EXPECT_TRUE(a.received.empty());
}

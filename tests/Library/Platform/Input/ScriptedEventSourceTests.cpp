/*
 * Checks that a scripted source hands out events in order, each after its number of idle checks,
 * and that relative motion adds up until it is taken.
 */
#include "Library/Platform/Input/ScriptedEventSource.h"

#include <gtest/gtest.h>

TEST(ScriptedEventSource, EventsBecomeDueAfterTheirIdleChecks)
{
    ScriptedEventSource source;
    source.Push(InputEvent::Key(InputEventType::KeyDown, 'A'));
    source.Push(InputEvent::Of(InputEventType::Close), 2);

    InputEvent event;
    ASSERT_TRUE(source.HasEvent());
    ASSERT_TRUE(source.Poll(event));
    EXPECT_EQ(event.key, 'A');

    // The two HasEvent calls that return false use up the count of 2; the failed Poll between them
    // uses none.
    EXPECT_FALSE(source.HasEvent());
    EXPECT_FALSE(source.Poll(event));
    EXPECT_FALSE(source.HasEvent());
    ASSERT_TRUE(source.HasEvent());
    ASSERT_TRUE(source.Poll(event));
    EXPECT_EQ(event.type, InputEventType::Close);
    EXPECT_TRUE(source.IsEmpty());
}

TEST(ScriptedEventSource, RelativeMotionIsTakenOnce)
{
    ScriptedEventSource source;
    source.AddRelativeMotion(3, -2);
    source.AddRelativeMotion(1, 1);
    int dx = 0;
    int dy = 0;
    source.TakeRelativeMotion(dx, dy);
    EXPECT_EQ(dx, 4);
    EXPECT_EQ(dy, -1);
    source.TakeRelativeMotion(dx, dy);
    EXPECT_EQ(dx, 0);
    EXPECT_EQ(dy, 0);
}

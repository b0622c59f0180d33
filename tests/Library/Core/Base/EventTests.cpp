/*
 * Checks delegates and the events that hold lists of them. Listeners append their name and the
 * fired value to one shared string, so its text shows which handlers ran and in what order. Some
 * listeners add or remove handlers during a firing, which tests iteration over a changing list.
 */
#include "Library/Core/Base/Event.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Listener
{
    void Hear(int value) { heard += name + std::to_string(value) + " "; }
    // Acts on the value 1 alone, so a firing with another value leaves the list as it is.
    void AddAnother(int value)
    {
        if (event != nullptr && value == 1)
            event->Add(Event<int>::Handler(other, &Listener::Hear));
    }
    void RemoveOther(int) { event->Remove(Event<int>::Handler(other, &Listener::Hear)); }
    int Twice(int value) { return 2 * value; }

    std::string name;
    // A reference to the test's string, which has to be declared before the listeners and outlive
    // them.
    std::string& heard;
    Event<int>* event = nullptr;
    Listener* other = nullptr;
};

} // namespace

TEST(Delegate, EqualsByObjectAndFunctionAndCopiesOutliveTheSource)
{
    std::string heard;
    Listener a { "a", heard }, b { "b", heard };
    using IntDelegate = Delegate<void, int>;
    EXPECT_TRUE(IntDelegate(&a, &Listener::Hear) == IntDelegate(&a, &Listener::Hear));
    EXPECT_FALSE(IntDelegate(&a, &Listener::Hear) == IntDelegate(&b, &Listener::Hear));
    EXPECT_FALSE(IntDelegate(&a, &Listener::Hear) == IntDelegate(&a, &Listener::RemoveOther));
    EXPECT_FALSE(IntDelegate(&a, &Listener::Hear) == IntDelegate());

    auto* source = new IntDelegate(&a, &Listener::Hear);
    IntDelegate copy(*source);
    delete source;
    // Called after the source is deleted, so the copy must not depend on the source's memory.
    copy(3);
    EXPECT_EQ(heard, "a3 ");
    EXPECT_EQ((Delegate<int, int>(&a, &Listener::Twice)(21)), 42);
    EXPECT_EQ((Delegate<int, int>()(21)), 0) << "an empty delegate does nothing";
}

TEST(Event, FiresInOrderOfAddingAndTwiceForATargetAddedTwice)
{
    std::string heard;
    Listener a { "a", heard }, b { "b", heard };
    Event<int> event;
    // Firing with no handlers is allowed and leaves the text empty.
    event.Fire(0);
    event.Add({ &b, &Listener::Hear });
    event.Add({ &a, &Listener::Hear });
    event.Add({ &b, &Listener::Hear });
    EXPECT_EQ(event.Count(), 3);
    event.Fire(1);
    EXPECT_EQ(heard, "b1 a1 b1 ");
}

TEST(Event, RemoveTakesOneEntryAndClearTakesAll)
{
    std::string heard;
    Listener a { "a", heard }, b { "b", heard };
    Event<int> event;
    event.Add({ &a, &Listener::Hear });
    event.Add({ &b, &Listener::Hear });
    event.Add({ &a, &Listener::Hear });
    EXPECT_TRUE(event.Remove({ &a, &Listener::Hear }));
    EXPECT_FALSE(event.Remove({ &a, &Listener::RemoveOther }));
    event.Fire(1);
    // The entries were a, b, a; the order b, a shows that Remove took the first match.
    EXPECT_EQ(heard, "b1 a1 ");
    event.Clear();
    EXPECT_EQ(event.Count(), 0);
    event.Fire(2);
    EXPECT_EQ(heard, "b1 a1 ");
}

TEST(Event, ChangesWhileFiringDoNotBreakTheIteration)
{
    std::string heard;
    Event<int> event;
    Listener late { "late", heard };
    Listener adder { "adder", heard, &event, &late };
    Listener victim { "victim", heard };
    Listener remover { "remover", heard, &event, &victim };
    event.Add({ &adder, &Listener::AddAnother });
    // Enough entries that the added one makes the list move in memory.
    for (int i = 0; i < 20; ++i)
        event.Add({ &remover, &Listener::RemoveOther });
    event.Add({ &victim, &Listener::Hear });
    // The adder appends late, the first remover takes out victim, and the other nineteen find
    // nothing to remove. One entry came and one went, so the count stays 1 + 20 + 1 = 22.
    event.Fire(1);
    EXPECT_EQ(heard, "late1 ") << "added while firing: called in the same firing; removed: not called";
    EXPECT_EQ(event.Count(), 22);
}

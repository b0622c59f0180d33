/*
 * Checks that a singleton is built once, on first use, and that singletons are destroyed at exit
 * in reverse order of creation; a last test covers the frame clock's sums.
 */
#include "Library/Core/Base/Singleton.h"
#include "Library/Core/Base/TimeInfo.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace {

class Counted : public Singleton<Counted>
{
public:
    Counted() { ++constructed; }
    // Counts over the whole process, so the test's initial zero holds only while nothing has asked
    // for the instance earlier.
    static inline int constructed = 0;
};

class Early : public Singleton<Early>
{
public:
    ~Early() override { std::fputs("~Early\n", stderr); }
};

// Uses Early while it is built, so Early must outlive it.
class Late : public Singleton<Late>
{
public:
    Late() { Early::Instance(); }
    ~Late() override { std::fputs("~Late\n", stderr); }
};

} // namespace

TEST(Singleton, OneInstanceBuiltOnFirstUse)
{
    EXPECT_EQ(Counted::constructed, 0);
    Counted* first = Counted::Instance();
    EXPECT_EQ(Counted::Instance(), first);
    EXPECT_EQ(Counted::constructed, 1);
}

TEST(Singleton, DestroyedAtExitInReverseOrderOfCreation)
{
    // The statement runs in a child process, so its exit leaves this one alive; the destructors'
    // order is read from the child's stderr. Late starts first, but Early is finished inside
    // Late's constructor and so is destroyed last.
    EXPECT_EXIT(
        {
            Late::Instance();
            std::exit(0);
        },
        testing::ExitedWithCode(0), "~Late\n~Early\n");
}

TEST(TimeInfo, AccumulatesFrameSteps)
{
    TimeInfo info;
    for (int i = 0; i < 3; ++i)
        info.Update(0.016f);
    EXPECT_FLOAT_EQ(info.GetTime(), 0.016f + 0.016f + 0.016f);
    EXPECT_FLOAT_EQ(info.GetDelta(), 0.016f);
    EXPECT_EQ(info.GetFrameCount(), 3);
}

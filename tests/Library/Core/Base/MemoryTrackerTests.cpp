/*
 * Exercises the tracking allocator through its static interface: blocks are allocated with a file
 * name, a line and a category, and the totals, the category figures and the records found by
 * address are compared after each step. The ledger is shared static state, so a fixture
 * initialises it before a test and shuts it down afterwards. Console reports are checked by
 * capturing stdout, and call stacks by installing a platform hook around one allocation.
 */
#include "Library/Core/Base/MemoryTracker.h"
#include "Library/Platform/System/PlatformHooks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class Tracker : public testing::Test
{
protected:
    // Eight is the ledger's capacity, small enough to fill in a test: a ninth live block is
    // refused.
    void SetUp() override { MemoryTracker::Init(8); }
    void TearDown() override { MemoryTracker::Shutdown(); }
};

} // namespace

TEST_F(Tracker, RecordsAndReleasesBlocksWithTheirFigures)
{
    void* a = MemoryTracker::Alloc(10, "a.cpp", 1, 6, 0);
    void* b = MemoryTracker::Alloc(30, "b.cpp", 2, 8, 0);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(MemoryTracker::GetBlockCount(), 2);
    EXPECT_EQ(MemoryTracker::GetTotalBytes(), 40);
    EXPECT_EQ(MemoryTracker::GetCategoryBytes(6), 10);
    EXPECT_EQ(MemoryTracker::GetCategoryCount(8), 1);
    const MemoryTracker::Record* record = MemoryTracker::Find(b);
    ASSERT_NE(record, nullptr);
    EXPECT_STREQ(record->file, "b.cpp");
    EXPECT_EQ(record->line, 2);

    MemoryTracker::Free(a);
    EXPECT_FALSE(MemoryTracker::IsTracked(a));
    EXPECT_TRUE(MemoryTracker::IsTracked(b)) << "other records stay findable after a removal";
    EXPECT_EQ(MemoryTracker::GetTotalBytes(), 30);
    EXPECT_EQ(MemoryTracker::GetCategoryCount(6), 0);
    MemoryTracker::Free(b);
    EXPECT_EQ(MemoryTracker::GetBlockCount(), 0);
}

TEST_F(Tracker, FullLedgerRefusesInsteadOfProbingForEver)
{
    std::vector<void*> blocks;
    for (int i = 0; i < 8; ++i)
        blocks.push_back(MemoryTracker::Alloc(16, "full.cpp", i, 0, 0));
    testing::internal::CaptureStdout();
    EXPECT_EQ(MemoryTracker::Alloc(16, "full.cpp", 9, 0, 0), nullptr);
    const std::string output = testing::internal::GetCapturedStdout();
    // Searching backwards from position 0 can match only at the start, so this is a prefix check:
    // the refusal comes first and the block listing follows it.
    EXPECT_EQ(output.rfind("MemoryTracker full!\n===== Allocated memory blocks ==== \n", 0), 0u) << output;
    for (void* block : blocks)
        MemoryTracker::Free(block);
    EXPECT_EQ(MemoryTracker::GetBlockCount(), 0);
}

TEST_F(Tracker, UnknownFreeOnlyReports)
{
    void* kept = MemoryTracker::Alloc(4, "a_rather_long_folder_name/and_a_long_file_name.cpp", 7, 1, 0);
    int stranger = 0;
    testing::internal::CaptureStdout();
    MemoryTracker::Free(&stranger);
    const std::string output = testing::internal::GetCapturedStdout();
    // The listing keeps only the last 32 characters of a long path, so the file name and line
    // survive.
    EXPECT_NE(output.find("( - 4 - ) er_name/and_a_long_file_name.cpp(7)\n"), std::string::npos) << output;
    EXPECT_NE(output.find("Total blocks:    1 1\n"), std::string::npos);
    EXPECT_EQ(MemoryTracker::GetBlockCount(), 1);
    MemoryTracker::Free(kept);
}

namespace {

void FakeStack(int count, void** frames, int skip)
{
    // Slot and skip both show in the value: slot 0 with a skip of 2 gives 0x102, slot 3 gives
    // 0x402.
    for (int i = 0; i < count; ++i)
        frames[i] = reinterpret_cast<void*>(static_cast<uintptr_t>(0x100 * (i + 1) + skip));
}

} // namespace

TEST_F(Tracker, CallStacksComeFromThePlatformHook)
{
    void* quiet = MemoryTracker::Alloc(4, "a.cpp", 1, 0, 0);
    const MemoryTracker::Record* record = MemoryTracker::Find(quiet);
    ASSERT_NE(record, nullptr);
    for (void* frame : record->callStack)
        EXPECT_EQ(frame, nullptr) << "the default hook captures nothing";

    const Platform::CallStackHook previous = Platform::SetCallStackHook(FakeStack);
    void* traced = MemoryTracker::Alloc(4, "b.cpp", 2, 0, 0);
    // The hook is restored before the assertions, so a failing ASSERT cannot leave the fake one
    // installed for later tests.
    Platform::SetCallStackHook(previous);
    record = MemoryTracker::Find(traced);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->callStack[0], reinterpret_cast<void*>(0x102));
    EXPECT_EQ(record->callStack[3], reinterpret_cast<void*>(0x402));
    MemoryTracker::Free(quiet);
    MemoryTracker::Free(traced);
}

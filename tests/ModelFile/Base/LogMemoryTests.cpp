/*
 * Checks the text that log messages arrive with, the names given to message types and origins, and
 * the allocator hooks. The log tests read what their fixture captured; the memory tests install a
 * counting pair of functions or use the default one.
 */
#include "ModelFile/Base/Log.h"
#include "ModelFile/Base/Memory.h"
#include "tests/ModelFile/Support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

TEST_F(SinewLogCapture, LocatedMessagesBeginWithFileAndLine)
{
    sinew::LogFormat(SinewErrorLogMessage, SinewFileReadingLogMessage, "/src/ModelFile/Reader.cpp", 42,
        "SectionIndex %d is out of range [0, %d)", 9, 8);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].type, SinewErrorLogMessage);
    EXPECT_EQ(Messages()[0].origin, SinewFileReadingLogMessage);
    // Only the file name is left of the path.
    EXPECT_EQ(Messages()[0].text, "Reader.cpp(42): SectionIndex 9 is out of range [0, 8)");
}

TEST_F(SinewLogCapture, OverlongMessagesAreCutNotOverrun)
{
    const std::string huge(10000, 'x');
    sinew::LogFormat(SinewWarningLogMessage, SinewDataTypeLogMessage, "a.cpp", 1, "%s", huge.c_str());
    ASSERT_EQ(Messages().size(), 1u);
    // The length is that of the whole text, so the file and line at its start use up part of the
    // 4095 characters.
    EXPECT_EQ(Messages()[0].text.size(), 4095u);
}

TEST(SinewLog, NamesOfTypesAndOrigins)
{
    EXPECT_STREQ(SinewGetLogMessageTypeString(SinewWarningLogMessage), "Warning");
    // The numbers are the interface: the game prints the names they stand for.
    EXPECT_STREQ(SinewGetLogMessageOriginString(SinewLogMessageOrigin(17)), "FileReading");
    EXPECT_STREQ(SinewGetLogMessageOriginString(SinewLogMessageOrigin(19)), "Compressor");
    EXPECT_STREQ(SinewGetLogMessageOriginString(SinewLogMessageOrigin(33)), "DataType");
    EXPECT_STREQ(SinewGetLogMessageOriginString(SinewLogMessageOrigin(999)), "(unknown origin)");
    EXPECT_STREQ(SinewGetLogMessageTypeString(SinewLogMessageType(7)), "(unknown type)");
}

namespace {

// Nothing sets these back to zero, so the exact counts below need a single test to use them.
int allocations = 0;
int deallocations = 0;

void* CountingAllocate(const char*, int32_t, intptr_t alignment, intptr_t size)
{
    ++allocations;
    void* block = nullptr;
    // On failure posix_memalign returns an error code and block is not to be relied on, so null is
    // returned instead.
    return posix_memalign(&block, static_cast<size_t>(alignment), static_cast<size_t>(size)) == 0 ? block : nullptr;
}

void CountingDeallocate(const char*, int32_t, void* block)
{
    ++deallocations;
    free(block);
}

} // namespace

TEST(SinewMemory, InstalledAllocatorServesEveryBlockAndAlignmentHolds)
{
    SinewSetAllocator(CountingAllocate, CountingDeallocate);
    void* block = sinew::AllocateAligned(64, 100);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % 64, 0u);
    sinew::Free(block);
    // Freeing null must not reach the installed function, or the count would be 2.
    sinew::Free(nullptr);
    SinewSetAllocator(nullptr, nullptr);
    EXPECT_EQ(allocations, 1);
    EXPECT_EQ(deallocations, 1);
}

TEST(SinewMemory, RefusesBadAlignmentAndHugeSizes)
{
    // 24 is not a power of two.
    EXPECT_EQ(sinew::AllocateAligned(24, 16), nullptr);
    // Room for alignment added to a size this close to the maximum would wrap round to a small
    // number.
    EXPECT_EQ(sinew::AllocateAligned(16, SIZE_MAX - 4), nullptr);
    void* empty = sinew::AllocateSize(0);
    EXPECT_NE(empty, nullptr);
    sinew::Free(empty);
}

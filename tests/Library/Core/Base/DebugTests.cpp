/*
 * Checks what the log prints, writes to its file and shows in message boxes. Tests that open the
 * file do so in a child process and compare its contents in the parent; the others capture
 * standard output in this process. Message boxes are replaced through a platform hook, which
 * belongs to the whole process and has to be put back.
 */
#include "Library/Core/Base/Debug.h"
#include "Library/Platform/System/Platform.h"
#include "Support/MessageBoxRecorder.h"
#include "Support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

// The log is one object per process, so whatever opens "log.txt" runs in a
// child process (a death test that ends with code 0) inside a temporary
// working folder; the parent then reads the file the child left.
namespace {

using testing::ExitedWithCode;

class DebugLog : public testing::Test
{
protected:
    // Takes a plain function pointer, so the work cannot capture anything; a failure is reported
    // by leaving with another code, as with exit(3). The empty pattern accepts whatever the child
    // writes to standard error.
    void InChild(void (*work)())
    {
        EXPECT_EXIT(
            {
                WorkingFolder here(folder.Path());
                Debug::Instance()->Open();
                work();
                std::exit(0);
            },
            ExitedWithCode(0), "");
    }
    std::string Log() const { return folder.Read("log.txt"); }

    TempFolder folder;
};

int BoxToStandardError(const char* text)
{
    std::fprintf(stderr, "box: %s\n", text);
    return 1;
}

} // namespace

TEST_F(DebugLog, ErrorsAndWarningsGoToTheFileWithTheirPrefixes)
{
    InChild([] {
        Debug::Print("console only\n");
        Debug::Error("x=%d", 5);
        Debug::Warning("%s", "");
        Debug::Warning("ends with a line feed\n");
        Debug::Error("%s", "a name with %s in it");
        // The counters are checked in the child, because the parent's copies do not change.
        if (Debug::Instance()->GetErrorCount() != 2 || Debug::Instance()->GetWarningCount() != 2)
            std::exit(3);
    });
    EXPECT_EQ(Log(),
        "***ERROR: x=5\n"
        "***WARNING: \n"
        "***WARNING: ends with a line feed\n"
        "***ERROR: a name with %s in it\n");
}

TEST_F(DebugLog, TwoRunsAppendToTheSameFile)
{
    InChild([] { Debug::Error("first run"); });
    InChild([] {
        if (Debug::Instance()->Open())
            std::exit(3); // a second Open does nothing
        Debug::Error("second run");
    });
    EXPECT_EQ(Log(), "***ERROR: first run\n***ERROR: second run\n");
}

TEST_F(DebugLog, OpenCreatesAnEmptyFile)
{
    InChild([] { Debug::Print("nothing for the file\n"); });
    EXPECT_TRUE(std::filesystem::exists(folder / "log.txt"));
    EXPECT_EQ(Log(), "");
}

TEST_F(DebugLog, FatalLogsShowsTheBoxAndEndsWithCodeOne)
{
    // Does not use InChild, since Fatal itself ends the process with code 1. The hook copies the
    // box text to standard error, where the death test can match it.
    EXPECT_EXIT(
        {
            WorkingFolder here(folder.Path());
            Platform::SetMessageBoxHook(BoxToStandardError);
            Debug::Instance()->Open();
            Debug::Fatal("cannot go on: %s", "no data");
        },
        ExitedWithCode(1), "box: cannot go on: no data");
    EXPECT_EQ(Log(), "***ERROR: cannot go on: no data\n");
}

TEST(Debug, WorksBeforeOpenWithoutAFile)
{
    TempFolder folder;
    WorkingFolder here(folder.Path());
    testing::internal::CaptureStdout();
    Debug::Error("before %s", "open");
    // Before Open the console gets the bare text, without the prefix that the file lines carry.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "before open");
    EXPECT_FALSE(std::filesystem::exists(folder / "log.txt"));
}

TEST(Debug, LongMessagesAreCutNotOverrun)
{
    const std::string huge(10000, 'x');
    testing::internal::CaptureStdout();
    Debug::Print("%s", huge.c_str());
    // One byte of MessageBytes is kept for the terminating zero.
    EXPECT_EQ(testing::internal::GetCapturedStdout().size(), static_cast<size_t>(Debug::MessageBytes - 1));
}

namespace {

int nestedAnswer = 0;

int BoxThatAsksForAnother(const char* text)
{
    // Runs while the outer box is still open, so this call has to return without reaching the
    // hook; otherwise the two would call each other without end.
    nestedAnswer = Debug::ShowMessageBox("%s", "a second box");
    return 7;
}

} // namespace

TEST(Debug, ASecondBoxWhileOneIsShowingIsDropped)
{
    Platform::MessageBoxHook previous = Platform::SetMessageBoxHook(BoxThatAsksForAnother);
    testing::internal::CaptureStdout();
    // The outer call passes on the hook's 7, while the dropped inner call answers 1 and prints
    // nothing.
    EXPECT_EQ(Debug::ShowMessageBox("first %d", 1), 7);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "first 1");
    EXPECT_EQ(nestedAnswer, 1);
    Platform::SetMessageBoxHook(previous);

    MessageBoxRecorder boxes;
    Debug::ShowMessageBox("again");
    EXPECT_EQ(boxes.Texts(), std::vector<std::string> { "again" }) << "the guard is released after a box";
}

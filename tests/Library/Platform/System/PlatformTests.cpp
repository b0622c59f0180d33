#include "Library/Platform/System/Platform.h"
#include "Library/Platform/System/SystemFile.h"
#include "Support/TempFolder.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace {

std::atomic<bool> boxOpened = false;
bool boxEndedByTheGame = false;

} // namespace

TEST(Platform, MemoryFillRepeatsTheLowByte)
{
    unsigned char bytes[4] = { 1, 2, 3, 4 };
    EXPECT_EQ(static_cast<unsigned>(MemoryFill(bytes, 0x1AB, 3)), 0xABABABABu);
    EXPECT_EQ(bytes[0], 0xAB);
    EXPECT_EQ(bytes[2], 0xAB);
    EXPECT_EQ(bytes[3], 4);
}

TEST(Platform, EmptyCopiesAndFillsAcceptNullPointers)
{
    // The data of an empty file is null; the sanitizers stop on a null
    // pointer handed to the C library even for zero bytes.
    EXPECT_EQ(MemoryCopy(nullptr, nullptr, 0), 0u);
    EXPECT_EQ(MemoryFill(nullptr, 0, 0), 0);
}

TEST(Platform, DefaultBoxAnswersAtOnceInAHeadlessRun)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    const Platform::MessageBoxHook previous = Platform::SetMessageBoxHook(nullptr);
    EXPECT_EQ(Platform::ShowMessageBox("nobody is there to press OK"), 1);
    Platform::SetMessageBoxHook(previous);
}

// A box stands in for the system's: a forked process, waited for as the
// system's box is. SIGTERM while it is open ends it, the wait returns, and
// the game knows it is to end; later boxes answer at once.
int ForkedBox(const char*)
{
    boxOpened = true;
    const pid_t box = fork();
    if (box == 0) {
        alarm(10); // should the box never be ended, it goes by itself and the test fails
        for (;;)
            pause();
    }
    int status = 0;
    while (waitpid(box, &status, 0) == -1 && errno == EINTR) { }
    boxEndedByTheGame = WIFEXITED(status);
    return 1;
}

TEST(Platform, ASignalEndsTheGameAndClosesAnOpenBox)
{
    Platform::InstallTerminationHandlers();
    EXPECT_EQ(Platform::GetTerminationSignal(), 0);
    const Platform::MessageBoxHook previous = Platform::SetMessageBoxHook(ForkedBox);
    std::thread sender([] {
        while (!boxOpened)
            std::this_thread::yield();
        std::this_thread::sleep_for(std::chrono::milliseconds(50)); // the box is being waited for
        kill(getpid(), SIGTERM);
    });
    EXPECT_EQ(Platform::ShowMessageBox("a box nobody closes"), 1);
    sender.join();
    EXPECT_TRUE(boxEndedByTheGame);
    EXPECT_EQ(Platform::GetTerminationSignal(), SIGTERM);
    boxOpened = false;
    EXPECT_EQ(Platform::ShowMessageBox("after the signal"), 1);
    EXPECT_FALSE(boxOpened) << "no box waits for a player once the game is ending";
    Platform::SetMessageBoxHook(previous);
    Platform::InstallTerminationHandlers();
}

TEST(SystemFile, ReadsAndWritesAtOffsetsAndAppendsAtTheEnd)
{
    TempFolder folder;
    const std::string path = (folder / "f.bin").string();
    SystemFile file;
    ASSERT_TRUE(file.Open(path.c_str(), SystemFile::Access::Write));
    EXPECT_EQ(file.WriteAt("0123456789", 10, 0), 10);
    EXPECT_EQ(file.WriteAt("ab", 2, 4), 2);
    ASSERT_TRUE(file.Open(path.c_str(), SystemFile::Access::Append));
    EXPECT_EQ(file.WriteAt("!", 1, 0), 1) << "the offset of an appending write does not matter";
    ASSERT_TRUE(file.Open(path.c_str(), SystemFile::Access::Read));
    EXPECT_EQ(file.Size(), 11);
    char buffer[16] {};
    EXPECT_EQ(file.ReadAt(buffer, 16, 2), 9);
    EXPECT_STREQ(buffer, "23ab6789!");
    EXPECT_EQ(file.ReadAt(buffer, 4, 50), 0);
    EXPECT_EQ(file.WriteAt("x", 1, 0), 0) << "a file opened for reading refuses writes";
}

TEST(SystemFile, FailedOpenKeepsTheSystemError)
{
    SystemFile file;
    EXPECT_FALSE(file.Open("no\\such\\file", SystemFile::Access::Read));
    EXPECT_EQ(file.LastError(), 2);
    EXPECT_FALSE(file.IsOpen());
    EXPECT_FALSE(SystemFile::Exists("no\\such\\file"));
}

/*
 * Interrupts saves from outside and checks that the last good profile survives. The saving runs in
 * forked children, which inherit the manager and the save folder; the parent learns the result
 * only from the files and the exit status. It waits for a child to end before it reads, so nothing
 * is still being written then. Unfinished .tmp files may stay behind until PrepareProfile removes
 * them.
 */
#include "SaveGamesFixture.h"

#include "Library/Platform/System/Platform.h"
#include "Support/ConsoleCapture.h"

#include <csignal>
#include <cstdio>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct Profile
{
    const char* name;
    int money;
};

// Name and money differ in both, so a file mixed from two saves would match neither pair.
constexpr Profile Profiles[] = { { "Alpha", 111 }, { "Beta", 222 } };

void Put(const Profile& profile)
{
    GameData* data = GameData::Instance();
    data->SetPlayerName(profile.name);
    data->SetMoney(profile.money);
    data->SetProfileUsed(true);
}

// Saves the two profiles by turns into slot 0 until it is killed.
[[noreturn]] void SaveForever(SaveGameManager& manager)
{
    // The endless saves would otherwise flood the test's output with their lines.
    std::freopen("/dev/null", "w", stdout);
    // Starts with "Beta", so the child's first finished save already differs from the "Alpha" the
    // parent wrote.
    for (int turn = 1;; turn ^= 1) {
        Put(Profiles[turn]);
        manager.SaveProfile(0);
    }
}

using SaveInterruption = SaveGamesFixture;

// The names of the unfinished files in the save folder.
std::vector<std::string> Unfinished(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() == ".tmp")
            names.push_back(entry.path().filename().string());
    }
    return names;
}

TEST_F(SaveInterruption, AKilledSaveAlwaysLeavesTheLastGoodProfile)
{
    Put(Profiles[0]);
    ASSERT_TRUE(manager.SaveProfile(0));
    // Text still in the buffer would be copied into each child by the fork and could be printed
    // again.
    std::fflush(stdout);
    int replaced = 0;
    // The waits before the kill grow from 0 to 39 * 503 = 19617 microseconds.
    for (int kill = 0; kill < 40; ++kill) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0)
            SaveForever(manager);
        // Spread over the first few saves, so the kill lands at every step
        // of one: writing, flushing, renaming.
        usleep(useconds_t((kill * 503) % 20000));
        // The loop variable hides the function of the same name, hence the leading colons.
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);

        GameData::Instance()->ResetNewGame();
        ASSERT_TRUE(manager.LoadProfile(0)) << "after kill " << kill;
        const String& name = GameData::Instance()->GetPlayerName();
        const int money = GameData::Instance()->GetMoney();
        EXPECT_TRUE((name == "Alpha" && money == 111) || (name == "Beta" && money == 222))
            << name.CStr() << " " << money;
        replaced += name == "Beta" ? 1 : 0;
    }
    // Printed and not checked, because the number depends on the machine's timing.
    std::printf("%d of 40 loads found \"Beta\", which only the child writes\n", replaced);
    EXPECT_TRUE(manager.PrepareProfile());
    EXPECT_EQ(manager.GetProfileState(0), 0);
    EXPECT_TRUE(Unfinished(SaveFolder()).empty()) << "preparing the folder removes what the kills left";
}

TEST_F(SaveInterruption, WhatAKilledSaveLeftIsRemovedWhenTheFolderIsNextPrepared)
{
    Put(Profiles[0]);
    ASSERT_TRUE(manager.SaveProfile(1));
    const std::string good = Bytes("fhvn09_2.sav");
    Write("fhvn09_2.sav.tmp", good.substr(0, 1000));
    Write("settings.sav.tmp", "");
    // Ends in .tmp but does not carry the name of a save file, so the cleaning has to leave it
    // alone.
    Write("notes.tmp", "not the game's");
    ConsoleCapture console;
    ASSERT_TRUE(manager.PrepareProfile());
    EXPECT_EQ(Unfinished(SaveFolder()), std::vector<std::string> { "notes.tmp" });
    EXPECT_TRUE(console.Contains("removed what an interrupted save of fhvn09_2.sav left behind"));
    EXPECT_TRUE(console.Contains("removed what an interrupted save of settings.sav left behind"));
    EXPECT_EQ(Bytes("fhvn09_2.sav"), good);
    EXPECT_EQ(manager.GetProfileLabel(1), "Alpha");
}

TEST_F(SaveInterruption, ASaveBeyondTheFileSizeLimitFailsWithItsErrorLine)
{
    Put(Profiles[0]);
    ASSERT_TRUE(manager.SaveProfile(0));
    const std::string good = Bytes("fhvn09_1.sav");
    std::fflush(stdout);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // By default the signal for passing the limit ends the process. With it ignored, the write
        // fails with an error that the save can report.
        Platform::IgnoreFileSizeLimitSignal();
        // 1000 bytes are fewer than the 5088 of a profile, so the save must fail. The limit is set
        // in the child and does not touch the parent.
        const rlimit limit { 1000, RLIM_INFINITY };
        setrlimit(RLIMIT_FSIZE, &limit);
        Put(Profiles[1]);
        ConsoleCapture console;
        const bool saved = manager.SaveProfile(0);
        const bool told = console.Contains("!!Error!! SaveProfile: Error while writing file!\n");
        // Leaves at once, without the fixture's clean-up or the rest of the test run, which belong
        // to the parent. Status 0 means that the save failed, printed its line and set its error.
        _exit(!saved && told && manager.GetError() == SaveGameManager::SaveFailed ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the save reports its failure";
    EXPECT_EQ(Bytes("fhvn09_1.sav"), good) << "the last good profile stays";
}

} // namespace

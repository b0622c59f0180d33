#include "SaveGamesFixture.h"

#include <csignal>
#include <cstdio>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct Profile
{
    const char* name;
    int money;
};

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
    std::freopen("/dev/null", "w", stdout);
    for (int turn = 1;; turn ^= 1) {
        Put(Profiles[turn]);
        manager.SaveProfile(0);
    }
}

using SaveInterruption = SaveGamesFixture;

TEST_F(SaveInterruption, AKilledSaveAlwaysLeavesTheLastGoodProfile)
{
    Put(Profiles[0]);
    ASSERT_TRUE(manager.SaveProfile(0));
    std::fflush(stdout);
    int replaced = 0;
    for (int kill = 0; kill < 40; ++kill) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0)
            SaveForever(manager);
        // Spread over the first few saves, so the kill lands at every step
        // of one: writing, flushing, renaming.
        usleep(useconds_t((kill * 503) % 20000));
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
    std::printf("%d of 40 loads found \"Beta\", which only the child writes\n", replaced);
    EXPECT_TRUE(manager.PrepareProfile());
    EXPECT_EQ(manager.GetProfileState(0), 0);
}

} // namespace

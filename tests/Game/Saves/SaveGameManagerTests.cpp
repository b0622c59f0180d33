/*
 * Runs the save manager against a temporary player folder: profiles and settings are saved,
 * damaged or blocked on disk by the tests, then read back through the same manager. The game data
 * and the settings are singletons, so a test that checks a load first changes them, or the values
 * it finds could be the ones it set itself. The files are also examined as bytes, deciphered with
 * the default key or hashed with a local SHA-256. That hash has its own test against known
 * digests, because the pinned file at the end rests on it.
 */
#include "SaveGamesFixture.h"

#include "Game/Data/SaveSystemCheck.h"
#include "Game/Services/GameSettings.h"
#include "Game/Services/SaveGameArchive.h"
#include "Library/Core/Files/FileSystem.h"
#include "Library/Core/Objects/CommonSettings.h"
#include "Library/Text/TextManager.h"
#include "Support/ConsoleCapture.h"

#include <array>
#include <cstdio>
#include <vector>

namespace {

// The expected labels go through the same text manager as the real ones, so a comparison holds
// whatever text table is loaded.
String Text(int id)
{
    return TextManager::Instance()->GetText(id);
}

// Takes its argument by value and works on that copy in place, so the caller's bytes stay as they
// were. The settings test below also uses it to encipher changed bytes again, which needs a cipher
// that undoes itself when applied twice with the same key.
std::string Deciphered(std::string bytes)
{
    SaveCipher(SaveGameArchive::DefaultKey, reinterpret_cast<uint8_t*>(bytes.data()), int(bytes.size()));
    return bytes;
}

using SaveGames = SaveGamesFixture;

TEST_F(SaveGames, AFirstStartWritesThreeEmptyProfilesAndTheSettings)
{
    ConsoleCapture console;
    EXPECT_TRUE(manager.LoadSettings()) << "no settings file is the normal first start";
    EXPECT_TRUE(console.Contains("LoadSettings: no settings file yet; the defaults are used and saved\n"));
    EXPECT_FALSE(console.Contains("rror")) << console.Text();
    EXPECT_FALSE(console.Contains("WARNING")) << console.Text();
    EXPECT_EQ(std::filesystem::file_size(SaveFolder() / "settings.sav"), 5088u);
    ASSERT_TRUE(manager.PrepareProfile());
    // Slots count from 0 but file names from 1: slot 2 is fhvn09_3.sav.
    EXPECT_TRUE(console.Contains("SaveGameManager::PrepareProfile: Couldn't find profile 2\n"));
    EXPECT_EQ(manager.GetError(), 0);

    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(SaveFolder())) {
        ++files;
        EXPECT_EQ(entry.file_size(), 5088u) << entry.path();
    }
    // Three profiles and the settings make four; a temporary file left in the folder would make
    // five.
    EXPECT_EQ(files, 4) << "no temporary files are left behind";
    for (int index = 0; index < 3; ++index) {
        EXPECT_TRUE(std::filesystem::exists(SaveFolder() / SaveGameManager::ProfileFileName(index)));
        // State 1 is an empty profile. The tests below also meet 0, a used profile that reads
        // back, and 2, a damaged one or a slot number that does not exist.
        EXPECT_EQ(manager.GetProfileState(index), 1);
        EXPECT_EQ(manager.GetProfileLabel(index), Text(10200));
    }
    EXPECT_TRUE(manager.LoadSettings());

    // The next start finds them all and writes nothing.
    const std::string before = Bytes("fhvn09_1.sav");
    EXPECT_TRUE(manager.PrepareProfile());
    EXPECT_TRUE(console.Contains("SaveGameManager::PrepareProfile: Found profile 0\n"));
    // Comparing the bytes, not just the size, is what shows a rewrite: each file is 5088 bytes
    // long whatever it holds.
    EXPECT_EQ(Bytes("fhvn09_1.sav"), before);
}

TEST_F(SaveGames, AProfileComesBackWithItsSummary)
{
    GameData* data = GameData::Instance();
    data->SetPlayerName("Marlene");
    data->SetMoney(4321);
    data->SetDay(13);
    data->SetProfileUsed(true);
    ASSERT_TRUE(manager.SaveProfile(1));
    EXPECT_EQ(Bytes("fhvn09_2.sav").size(), 5088u);

    // The outputs start at -1, which is none of the expected values, so an output left untouched
    // fails the checks.
    int weekday = -1, week = -1, money = -1;
    manager.GetProfileSummary(1, weekday, week, money);
    // Still the first day: the summary names day 13 itself.
    EXPECT_EQ(weekday, 6);
    // Weeks count from 1 and have seven days: 13 = 7 + 6, the sixth day of the second week.
    EXPECT_EQ(week, 2);
    EXPECT_EQ(money, 4321);
    EXPECT_EQ(manager.GetProfileState(1), 0);
    EXPECT_EQ(manager.GetProfileLabel(1), "Marlene");

    // Puts the name, money and day back to a new game, so the checks after the load can only pass
    // with values from the file.
    data->ResetNewGame();
    ASSERT_TRUE(manager.LoadProfile(1));
    EXPECT_EQ(data->GetPlayerName(), "Marlene");
    EXPECT_EQ(data->GetMoney(), 4321);
    EXPECT_EQ(data->GetDay(), 13);
}

TEST_F(SaveGames, DamagedProfilesShowAsDamagedAndDeleteMakesThemEmpty)
{
    ASSERT_TRUE(manager.PrepareProfile());
    const std::string whole = Bytes("fhvn09_1.sav");
    std::string flipped = whole;
    // One flipped bit keeps the size at 5088, so only a check of the contents can notice it. The
    // other damages change the size, to 5089, 5000 and 0 bytes.
    flipped[20] ^= 0x01;
    const std::vector<std::pair<const char*, std::string>> damages = {
        { "a byte more", whole + "x" },
        { "cut short", whole.substr(0, 5000) },
        { "empty", "" },
        { "a flipped value byte", flipped },
    };
    for (const auto& [what, bytes] : damages) {
        SCOPED_TRACE(what);
        Write("fhvn09_3.sav", bytes);
        // Preparing succeeds although slot 2 is damaged: the damage is kept as the state of that
        // slot and is not an error of the manager.
        EXPECT_TRUE(manager.PrepareProfile());
        EXPECT_EQ(manager.GetError(), 0) << "a damaged profile does not stop the saves";
        EXPECT_EQ(manager.GetProfileState(2), 2);
        EXPECT_EQ(manager.GetProfileLabel(2), Text(10201));
        EXPECT_EQ(manager.GetProfileState(0), 1);

        // Deleting leaves a profile that loads, not a gap. The next round writes its own damage
        // over it, so the rounds do not depend on each other.
        EXPECT_TRUE(manager.DeleteProfile(2));
        EXPECT_EQ(manager.GetProfileState(2), 1);
        EXPECT_TRUE(manager.LoadProfile(2));
    }
}

TEST_F(SaveGames, AFailedSaveEmptiesEverySlotUntilTheNextPrepare)
{
    GameData::Instance()->SetPlayerName("Ida");
    GameData::Instance()->SetProfileUsed(true);
    ASSERT_TRUE(manager.SaveProfile(0));
    // A folder where the profile should be: the file cannot be replaced.
    std::filesystem::create_directories(SaveFolder() / "fhvn09_2.sav" / "in the way");
    ConsoleCapture console;
    EXPECT_FALSE(manager.SaveProfile(1));
    EXPECT_TRUE(console.Contains("!!Error!! SaveProfile: Error while writing file!\n"));
    // The error stays set until the next PrepareProfile. While it is set, the manager shows every
    // slot as empty, slot 0 included, although its good file is still on disk.
    EXPECT_EQ(manager.GetError(), 5);
    EXPECT_FALSE(SaveSystemCheck::IsWorking()) << "the day flow asks the manager";
    for (int index = 0; index < 3; ++index) {
        EXPECT_EQ(manager.GetProfileState(index), 1);
        EXPECT_EQ(manager.GetProfileLabel(index), Text(10200));
        int weekday = -1, week = -1, money = -1;
        manager.GetProfileSummary(index, weekday, week, money);
        // Each of the three should be 0. Outputs left at their start values would add up to -3.
        EXPECT_EQ(weekday + week + money, 0);
    }
    int title = 0, body = 0, number = -1;
    manager.GetErrorTexts(title, body, number);
    EXPECT_EQ(title, 12010);
    EXPECT_EQ(body, 12007);
    EXPECT_EQ(number, 0);

    std::filesystem::remove_all(SaveFolder() / "fhvn09_2.sav");
    // Preparing again clears the error and reads the folder afresh. Ida's name comes back from the
    // file of slot 0, which the failed save of slot 1 did not touch.
    EXPECT_TRUE(manager.PrepareProfile());
    EXPECT_EQ(manager.GetError(), 0);
    EXPECT_TRUE(SaveSystemCheck::IsWorking());
    EXPECT_EQ(manager.GetProfileLabel(0), "Ida");
}

TEST_F(SaveGames, TheSamplesErrorScreenNamesTheOperationThatFailed)
{
    // Loads the sample's English table, because the wording itself is checked here and not only
    // the text ids.
    FileSystem::Instance()->SetAlias("<SAMPLE>", FENHAVEN_SAMPLE_DIR "/data/common");
    ASSERT_TRUE(TextManager::Instance()->LoadFile("<SAMPLE>\\text_english.csv"));
    // Looks up the text of the manager's latest error at the moment it is called, so each call has
    // to follow the operation it is about.
    const auto body = [this] {
        int title = 0, bodyId = 0, number = 0;
        manager.GetErrorTexts(title, bodyId, number);
        return std::string(Text(bodyId).CStr());
    };
    // The fixture only initialises the manager, so no profile file exists yet and the load has
    // nothing to read.
    EXPECT_FALSE(manager.LoadProfile(0));
    EXPECT_NE(body().find("could not be loaded"), std::string::npos) << body();
    // One folder in place of the file makes both the save and the delete of slot 1 fail.
    std::filesystem::create_directories(SaveFolder() / "fhvn09_2.sav" / "in the way");
    EXPECT_FALSE(manager.SaveProfile(1));
    EXPECT_NE(body().find("could not be saved"), std::string::npos) << body();
    EXPECT_FALSE(manager.DeleteProfile(1));
    EXPECT_NE(body().find("could not be deleted"), std::string::npos) << body();
    // The text manager outlives the test, so the table is emptied for the tests that follow.
    TextManager::Instance()->Clear();
}

TEST_F(SaveGames, ProfileNumbersOutsideTheThreeAreRefused)
{
    ConsoleCapture console;
    EXPECT_FALSE(manager.SaveProfile(3));
    EXPECT_FALSE(manager.LoadProfile(-1));
    EXPECT_FALSE(manager.DeleteProfile(7));
    // A slot that does not exist reports the same state as a damaged one, and its label is empty.
    EXPECT_EQ(manager.GetProfileState(3), 2);
    EXPECT_EQ(manager.GetProfileLabel(-2), "");
    EXPECT_TRUE(console.Contains("!!Error!! SaveProfile: no profile 3\n"));
    // After Exit even valid requests are refused. The fixture's destructor calls Exit once more,
    // so a second call has to do no harm.
    manager.Exit();
    EXPECT_FALSE(manager.PrepareProfile());
    EXPECT_FALSE(manager.SaveSettings());
}

TEST_F(SaveGames, TheSettingsComeBackAndReachTheCommonSettings)
{
    GameSettings* settings = GameSettings::Instance();
    // 0.25 and 0.5 have exact float values, so they can be compared with plain equality after the
    // round trip.
    settings->SetMusicVolume(0.25f);
    settings->SetSoundVolume(0.5f);
    settings->SetLanguage(3);
    settings->SetAlternativeControls(true);
    settings->SetAlwaysShowFirstTimeMessages(true);
    settings->SetScreenSize(800, 600);
    settings->SetQuality(1);
    ASSERT_TRUE(manager.SaveSettings());

    settings->Reset();
    // Language and controls are set by hand besides the Reset, so the values checked below have to
    // come from the file, whatever Reset covers.
    settings->SetLanguage(0);
    settings->SetAlternativeControls(false);
    ASSERT_TRUE(manager.LoadSettings());
    EXPECT_EQ(settings->GetMusicVolume(), 0.25f);
    EXPECT_EQ(settings->GetSoundVolume(), 0.5f);
    EXPECT_EQ(settings->GetLanguage(), 3);
    EXPECT_TRUE(settings->UsesAlternativeControls());
    EXPECT_TRUE(settings->GetAlwaysShowFirstTimeMessages());
    EXPECT_EQ(settings->GetQuality(), 1);
    // Loading also hands the screen size and the language on to the common settings.
    EXPECT_EQ(CommonSettings::Instance()->GetScreenWidth(), 800);
    EXPECT_EQ(CommonSettings::Instance()->GetScreenHeight(), 600);
    EXPECT_EQ(CommonSettings::Instance()->GetLanguage(), 3);
    // The common settings outlive this test, and the next one expects width 1024 and language 0 in
    // them.
    CommonSettings::Instance()->SetScreenSize(1024, 768);
    CommonSettings::Instance()->SetLanguage(0);
    settings->SetLanguage(0);
}

// The settings' plain layout: header 8, "Volumes" 8 + 8 + 4, "Game"
// 8 + 6 + 4, then "Graphics" with its values from byte 54.
constexpr int GraphicsValues = 54;

TEST_F(SaveGames, ADamagedGraphicsChunkLeavesTheCommonSettingsAndKeepsTheLanguage)
{
    GameSettings* settings = GameSettings::Instance();
    settings->SetLanguage(2);
    settings->SetScreenSize(640, 480);
    settings->SetQuality(0);
    settings->SetMusicVolume(0.5f);
    ASSERT_TRUE(manager.SaveSettings());
    std::string plain = Deciphered(Bytes("settings.sav"));
    // The header's 8 bytes, 20 for "Volumes" and 18 for "Game" end at 46; the 8 bytes that open
    // "Graphics" bring its values to 54. The flipped bit therefore damages "Graphics" alone, and
    // the two chunks before it stay whole.
    plain[GraphicsValues] ^= 0x10;
    // Applying the cipher a second time enciphers the changed bytes again.
    Write("settings.sav", Deciphered(plain));

    settings->SetLanguage(0);
    // The load fails as a whole, yet the language from the whole "Game" chunk stays in the game
    // settings. It is not passed on to the common settings.
    EXPECT_FALSE(manager.LoadSettings());
    EXPECT_EQ(settings->GetLanguage(), 2);
    EXPECT_EQ(CommonSettings::Instance()->GetLanguage(), 0);
    // The volume falls back to its default although its own chunk was whole, and the quality does
    // the same. The screen size follows the common settings, not the saved 640 by 480.
    EXPECT_EQ(settings->GetMusicVolume(), 1.0f);
    EXPECT_EQ(settings->GetQuality(), 2);
    EXPECT_EQ(settings->GetScreenWidth(), CommonSettings::Instance()->GetScreenWidth());
    EXPECT_EQ(CommonSettings::Instance()->GetScreenWidth(), 1024);
    settings->SetLanguage(0);
}

TEST_F(SaveGames, SettingsOutOfRangeLoadAsTheirDefaults)
{
    GameSettings* settings = GameSettings::Instance();
    settings->SetMusicVolume(7.0f);
    // The one value within its range, to show that a bad neighbour does not cost it its saved
    // value.
    settings->SetSoundVolume(0.75f);
    settings->SetLanguage(42);
    settings->SetScreenSize(-5, 100000);
    settings->SetQuality(9);
    ASSERT_TRUE(manager.SaveSettings());

    // Capturing starts after the save, so the range message found below was printed by the load.
    ConsoleCapture console;
    // Values out of range do not make the load fail; each is replaced by its default alone.
    EXPECT_TRUE(manager.LoadSettings());
    EXPECT_EQ(settings->GetMusicVolume(), 1.0f);
    EXPECT_EQ(settings->GetSoundVolume(), 0.75f);
    EXPECT_EQ(settings->GetLanguage(), 0);
    EXPECT_EQ(settings->GetScreenWidth(), 1024);
    EXPECT_EQ(settings->GetScreenHeight(), 768);
    EXPECT_EQ(settings->GetQuality(), 2);
    EXPECT_TRUE(console.Contains("GameSettings: quality 9 out of range, 2 used"));
    EXPECT_EQ(CommonSettings::Instance()->GetLanguage(), 0);
}

// SHA-256 of a byte string, as hexadecimal.
std::string Sha256(const std::string& message)
{
    // The round constants of the standard. A wrong digit here would show in the known digests
    // below.
    static constexpr uint32_t K[64] = { 0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1,
        0x923f82a4, 0xab1c5ed5, 0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7,
        0xc19bf174, 0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
        0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967, 0x27b70a85,
        0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85, 0xa2bfe8a1, 0xa81a664b,
        0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070, 0x19a4c116, 0x1e376c08, 0x2748774c,
        0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3, 0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208,
        0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2 };
    // Valid for n from 1 to 31 only, since shifting a 32-bit value by 32 is undefined. The calls
    // use 2 to 25.
    auto rotate = [](uint32_t x, int n) { return (x >> n) | (x << (32 - n)); };
    std::string data = message;
    // Taken before the padding is added, because the length counts the message alone, in bits.
    const uint64_t bits = uint64_t(message.size()) * 8;
    // One 0x80 byte, then zeros up to 56 past a multiple of 64, which leaves room for the 8 length
    // bytes. "abc" grows from 3 to 4, 56 and then 64 bytes, one block. A message of 56 bytes no
    // longer fits and takes two.
    data += char(0x80);
    while (data.size() % 64 != 56)
        data += char(0);
    // The length goes in with its highest byte first.
    for (int i = 7; i >= 0; --i)
        data += char(bits >> (8 * i));
    std::array<uint32_t, 8> h
        = { 0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a, 0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19 };
    for (size_t block = 0; block < data.size(); block += 64) {
        uint32_t w[64];
        for (int i = 0; i < 16; ++i) {
            const auto* b = reinterpret_cast<const uint8_t*>(data.data() + block + 4 * i);
            // The bytes are read as unsigned so that values from 0x80 up are not sign-extended,
            // and put together by shifts so that the host's byte order does not matter.
            w[i] = uint32_t(b[0]) << 24 | uint32_t(b[1]) << 16 | uint32_t(b[2]) << 8 | b[3];
        }
        // Stretches the block's 16 words to 64, each built from earlier ones. The sums are meant
        // to wrap at 32 bits, which unsigned arithmetic guarantees.
        for (int i = 16; i < 64; ++i) {
            const uint32_t s0 = rotate(w[i - 15], 7) ^ rotate(w[i - 15], 18) ^ (w[i - 15] >> 3);
            const uint32_t s1 = rotate(w[i - 2], 17) ^ rotate(w[i - 2], 19) ^ (w[i - 2] >> 10);
            w[i] = w[i - 16] + s0 + w[i - 7] + s1;
        }
        // The rounds work on a copy, because the old hash is added to their result afterwards.
        std::array<uint32_t, 8> v = h;
        for (int i = 0; i < 64; ++i) {
            const uint32_t s1 = rotate(v[4], 6) ^ rotate(v[4], 11) ^ rotate(v[4], 25);
            const uint32_t choice = (v[4] & v[5]) ^ (~v[4] & v[6]);
            const uint32_t t1 = v[7] + s1 + choice + K[i] + w[i];
            const uint32_t s0 = rotate(v[0], 2) ^ rotate(v[0], 13) ^ rotate(v[0], 22);
            const uint32_t majority = (v[0] & v[1]) ^ (v[0] & v[2]) ^ (v[1] & v[2]);
            // Moves from the top down, so each value is read before it is overwritten. The sums
            // above have to be finished by then, as they use the old places.
            for (int j = 7; j > 0; --j)
                v[j] = v[j - 1];
            // After the move, place 4 holds the old place 3, which is the one the standard adds
            // to.
            v[4] += t1;
            v[0] = t1 + s0 + majority;
        }
        for (int i = 0; i < 8; ++i)
            h[i] += v[i];
    }
    std::string hex;
    // Eight hexadecimal digits and the terminator. The zero padding in the format keeps every word
    // at eight digits.
    char digits[9];
    for (uint32_t word : h) {
        std::snprintf(digits, sizeof digits, "%08x", word);
        hex += digits;
    }
    return hex;
}

TEST(Sha256, KnownDigests)
{
    // The three lengths cover padding alone, a single block, and 16 blocks: 1000 bytes are padded
    // to 1024.
    EXPECT_EQ(Sha256(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(Sha256("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(Sha256(std::string(1000, 'a')), "41edece42d63e8d9bf515a9ba6932e1c20cbc9f5a5d134645adb5db1b9737ea3");
}

// The largest profile there can be: the longest names, four horses.
void MakeLargestProfile(GameData& data)
{
    const std::string longest(GameData::MaxNameLength, 'x');
    // Longer than allowed on purpose: the stored name has to come out at exactly MaxNameLength.
    data.SetPlayerName((longest + "and more").c_str());
    data.SetMoney(98765);
    data.SetDay(40);
    data.SetTime(15, 45, 10);
    data.SetFacilityLevel(GameData::Stable, 3);
    data.SetFirstHorse(HorseData(longest.c_str(), 2));
    // The first horse takes slot 0, so the loop starts at 1 and fills the rest, with records 11,
    // 12 and 13.
    for (int horse = 1; horse < GameData::OwnHorseSlotCount; ++horse)
        data.AddOwnHorse(HorseData((longest + "too long").c_str(), 10 + horse));
    data.SetProfileUsed(true);
}

TEST_F(SaveGames, TheLargestProfileFitsAndItsFileIsPinned)
{
    GameData* data = GameData::Instance();
    MakeLargestProfile(*data);
    // The random fill is part of the file, so the seed is set right before the save. Whatever was
    // drawn earlier then cannot change the hash.
    SetSeed(12345);
    ASSERT_TRUE(manager.SaveProfile(0));
    const std::string file = Bytes("fhvn09_1.sav");
    // The same size as an empty profile's file: the largest contents still fit into the fixed
    // length.
    ASSERT_EQ(file.size(), 5088u);
    // Any change to the format, the cipher, the checksums or the fill, or to
    // the profile's blocks, changes this.
    EXPECT_EQ(Sha256(file), "37cd11dde21a33cb9a80cbf6c3b1464a94d398bd2723b66d4f2e869c61b22380");

    data->ResetNewGame();
    ASSERT_TRUE(manager.LoadProfile(0));
    EXPECT_EQ(data->GetHorseCount(), 4);
    EXPECT_EQ(data->GetPlayerName().Length(), uint32_t(GameData::MaxNameLength));
}

} // namespace

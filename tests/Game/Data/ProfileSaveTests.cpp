/*
 * Saves profiles with SaveGameArchive and loads them again, to check both what comes back and
 * which bytes lie in the file. GameData::SerializeSave serves both directions; whether it writes
 * or reads depends on the BeginSave or BeginLoad called before it. The first tests compare saved
 * and loaded profiles, whole, cut short and at their largest. The next ones show that a value
 * outside its range is replaced with a warning while the profile still counts as intact. The last
 * ones undo the cipher and work on the plain bytes, by a table of offsets or by exchanging single
 * values.
 */
#include "Game/Data/GameData.h"
#include "Game/Services/SaveGameArchive.h"
#include "Library/Core/Math/MathHelpers.h"

#include "Support/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

namespace {

// Size of every profile file here. The largest profile takes 4804 bytes with its end marker, as
// tested below, so 284 are left.
constexpr int ProfileBytes = 5088;

struct SavedProfile
{
    std::vector<uint8_t> file = std::vector<uint8_t>(ProfileBytes);
    // Bytes written before the end marker, as EndSave returns them; the marker's four bytes are
    // not counted.
    int used = 0;
    bool failed = false;
};

// GameData is not const because the same SerializeSave also loads. The error is asked for after
// EndSave, so that a failure while closing the file counts as well.
SavedProfile Save(GameData& data)
{
    SavedProfile saved;
    SetSeed(1); // the same fill after the data each time
    SaveGameArchive archive;
    archive.BeginSave(saved.file.data(), ProfileBytes);
    data.SerializeSave(archive);
    saved.used = archive.EndSave();
    saved.failed = archive.HasError();
    return saved;
}

// Loads the first bytes of the file; true when the archive stayed intact.
bool Load(std::vector<uint8_t> file, GameData& data, int bytes = ProfileBytes)
{
    // The file comes by value, so the archive works on a copy and the caller's saved bytes can be
    // loaded or compared again.
    SaveGameArchive archive;
    archive.BeginLoad(file.data(), bytes);
    data.SerializeSave(archive);
    archive.EndLoad();
    return !archive.HasError();
}

// A profile in the middle of a game, with a value in most saved fields.
std::unique_ptr<GameData> PlayedProfile()
{
    auto data = std::make_unique<GameData>();
    data->SetPlayerName("Marlene");
    // 12345 + 55 - 20 leaves 12380. AddMoney and SpendMoney are used so that the income and
    // expense totals get values too.
    data->SetMoney(12345);
    data->AddMoney(55);
    data->SpendMoney(20);
    data->AddCarrot();
    data->SetDay(17);
    data->SetTime(14, 30, 0);
    data->CountPatientTreated();
    data->AddStatistic(GameData::ClothesSpending, 70);
    data->AddRidingTotal(GameData::RidingTotalB, 2.5f);
    data->AdvanceClock(1.5f);
    data->SetCameraSetting(0, 0.25f);
    data->SetCameraSetting(1, 0.75f);
    data->SetFirstPlayedShown("Lexicon", true);
    data->UnlockFeature(GameData::FeatureForest);
    data->SetItemCount(34, 9);
    data->SetBookFlag(3, true);
    // Raised before AddOwnHorse below, since a stable at its starting level 1 has no horse slots.
    data->SetFacilityLevel(GameData::Stable, 2);
    data->SetFacilityUnderConstruction(GameData::DogHouse, true);
    data->SetCurrentObjective(5);
    data->SetObjectiveState(5, 2);
    data->SetBonus(3);
    data->SetBonusPickedUp(42, true);
    data->GetAvatarData().hatType = 2;
    data->GetCourtyardData().SetStallDirt(1, 0.5f);
    data->GetCityData().SetSpare(6);
    data->SetLoanInstalment(75);
    data->GetHorseOffer(2).SetTexture(3);
    data->SetFirstHorse(HorseData("Nugget", 2));
    data->AddOwnHorse(HorseData("Pepper", 11));
    data->GetHorseData(1).SetInpatientDaysRemaining(2);
    AnimalData cat;
    cat.SetSpecies(1);
    cat.SetCageIndex(3);
    cat.SetLocation(AnimalData::CatHouse);
    data->AddAnimal(cat);
    data->SetFlowerBedsState(3);
    data->SetFlowerBedsNext(1);
    return data;
}

} // namespace

TEST(ProfileSave, AProfileFillsItsFileAndLoadsBackAsItWasSaved)
{
    const auto played = PlayedProfile();
    const SavedProfile saved = Save(*played);
    ASSERT_FALSE(saved.failed);
    EXPECT_LE(saved.used, ProfileBytes);

    auto loaded = std::make_unique<GameData>();
    // None of these three is part of a profile; they are set beforehand to show that a load leaves
    // them alone.
    loaded->AddToRecentListA("Colic");
    loaded->AddGuestHorse(HorseData("Visitor", 10));
    loaded->SetObjectiveNew(9, true);
    ASSERT_TRUE(Load(saved.file, *loaded));
    // Saving again gives the same file, so every saved field came back.
    const SavedProfile again = Save(*loaded);
    EXPECT_EQ(again.used, saved.used);
    // Whole files are compared, the fill behind the data included; this works because Save sets
    // the same seed before each save.
    EXPECT_EQ(again.file, saved.file);

    EXPECT_STREQ(loaded->GetPlayerName().CStr(), "Marlene");
    EXPECT_EQ(loaded->GetMoney(), 12380);
    EXPECT_EQ(loaded->GetDay(), 17);
    EXPECT_FLOAT_EQ(loaded->GetCameraSetting(0), 0.25f);
    EXPECT_FLOAT_EQ(loaded->GetPlayTime(), 1.5f);
    EXPECT_FALSE(loaded->IsFeatureLocked(GameData::FeatureForest));
    EXPECT_EQ(loaded->GetHorseCount(), 2);
    EXPECT_STREQ(loaded->GetHorseData(1).GetName().CStr(), "Pepper");
    EXPECT_EQ(loaded->GetAnimalData(0).GetCageIndex(), 3);
    EXPECT_EQ(loaded->GetFlowerBedsState(), 3);
    EXPECT_EQ(loaded->GetFlowerBedsNext(), 1);
    EXPECT_EQ(loaded->GetCurrentObjective(), 5);
    // What is not part of a profile stays as it was.
    EXPECT_TRUE(loaded->IsInRecentListA("Colic"));
    // Own horses take slots 0 to 3, so the guest stands in slot 4.
    EXPECT_STREQ(loaded->GetHorseData(4).GetName().CStr(), "Visitor");
    EXPECT_TRUE(loaded->IsObjectiveNew(9));
    EXPECT_EQ(loaded->GetStatistic(GameData::LoanPaidToday), 0);
}

TEST(ProfileSave, ACutProfileKeepsTheFieldsAfterTheCut)
{
    const auto played = PlayedProfile();
    const SavedProfile saved = Save(*played);
    ASSERT_FALSE(saved.failed);

    auto loaded = std::make_unique<GameData>();
    // These two lie behind the cut and get values the saved profile does not have, so a load that
    // reached them would show.
    loaded->SetFlowerBedsNext(2);
    loaded->GetAnimalData(25).SetCageIndex(7);
    // The file ends inside the animal blocks.
    EXPECT_FALSE(Load(saved.file, *loaded, saved.used - 200));
    // Counted from the end, the flower beds take the last 20 bytes and each animal record 88, so a
    // cut of 200 takes the last four bytes of animal 23 and everything behind them. Animal 0 is
    // read completely, animal 25 and the flower beds not at all.
    EXPECT_STREQ(loaded->GetPlayerName().CStr(), "Marlene");
    EXPECT_EQ(loaded->GetAnimalData(0).GetSpecies(), 1);
    EXPECT_EQ(loaded->GetAnimalData(25).GetCageIndex(), 7);
    EXPECT_EQ(loaded->GetFlowerBedsNext(), 2);
    EXPECT_EQ(loaded->GetFlowerBedsState(), 0);
}

TEST(ProfileSave, TheLargestProfileFits)
{
    GameData data;
    const std::string longest(GameData::MaxNameLength, 'x');
    // Names typed too long are cut, so no later save can run out of room.
    data.SetPlayerName((longest + "overflow").c_str());
    data.SetFacilityLevel(GameData::Stable, 3);
    data.SetFirstHorse(HorseData(longest.c_str(), 2));
    // Starts at 1 because SetFirstHorse has filled slot 0.
    for (int horse = 1; horse < GameData::OwnHorseSlotCount; ++horse)
        data.AddOwnHorse(HorseData((longest + "and more").c_str(), 10));
    ASSERT_EQ(data.GetHorseCount(), 4);
    // Five names of 32 letters, the player's and four horses', add 160 bytes to the fixed 4644,
    // which makes 4804. The used count leaves out the end marker, hence the 4 added to it.
    const SavedProfile saved = Save(data);
    EXPECT_FALSE(saved.failed);
    // The fixed part of such a profile, end marker included, is 4644 bytes.
    EXPECT_EQ(saved.used + 4, 4644 + 5 * GameData::MaxNameLength);

    GameData loaded;
    EXPECT_TRUE(Load(saved.file, loaded));
    EXPECT_EQ(loaded.GetHorseData(3).GetName().Length(), uint32_t(GameData::MaxNameLength));
}

TEST(ProfileSave, ValuesOutsideTheirTablesAreRepairedAndTheProfileStillLoads)
{
    GameData damaged;
    damaged.SetFacilityLevel(GameData::Stable, 2);
    // AddOwnHorse fills the slots from 1 on; slot 0 is left to SetFirstHorse.
    damaged.AddOwnHorse(HorseData("Wild", 10));
    HorseData& horse = damaged.GetHorseData(1);
    // The setters take these numbers as they are, so the save holds them and the repair is left to
    // the load.
    horse.SetCatalogIndex(7);
    horse.SetSaddle(9);
    horse.SetBlanket(-3);
    horse.SetLocation(5);
    AnimalData strange;
    strange.SetSpecies(2);
    strange.SetLocation(12);
    strange.SetCageIndex(-4);
    strange.SetTextureVariant(8);
    damaged.AddAnimal(strange);
    // Animal 1 has not been added; only its species is written, and a number that names none must
    // load as a free record.
    damaged.GetAnimalData(1).StoreSpecies(40);
    damaged.SetFacilityLevel(GameData::Praxis, 9);
    damaged.SetFacilityLevel(GameData::GateWoods, -1);
    const SavedProfile saved = Save(damaged);
    ASSERT_FALSE(saved.failed);

    GameData loaded;
    ConsoleCapture console;
    EXPECT_TRUE(Load(saved.file, loaded)) << "a repaired profile is no damaged one";
    EXPECT_TRUE(console.Contains("damaged profile: horse saddle 9 is outside 0..3, using 0"));
    // 7 lies below the file horses, which start at 10, yet names no horse either; the index goes
    // back to 0.
    EXPECT_TRUE(console.Contains("damaged profile: horse catalogue index 7 names no horse"));
    const HorseData& repaired = loaded.GetHorseData(1);
    EXPECT_EQ(repaired.GetCatalogIndex(), 0);
    EXPECT_EQ(repaired.GetSaddle(), 0);
    EXPECT_EQ(repaired.GetBlanket(), 0);
    EXPECT_EQ(repaired.GetLocation(), HorseData::InStall);
    const AnimalData& animal = loaded.GetAnimalData(0);
    EXPECT_EQ(animal.GetLocation(), AnimalData::NoHouse);
    EXPECT_EQ(animal.GetCageIndex(), -1);
    EXPECT_EQ(animal.GetTextureVariant(), 0);
    EXPECT_EQ(loaded.GetAnimalData(1).GetSpecies(), AnimalData::NoSpecies);
    // A level out of range does not simply become 0: the Praxis goes back to 1, the gate to 0.
    EXPECT_EQ(loaded.GetFacilityLevel(GameData::Praxis), 1);
    EXPECT_EQ(loaded.GetFacilityLevel(GameData::GateWoods), 0);
}

namespace {

// A value a loaded profile must bring back into its range: the last good
// value, a damaged one and what it becomes, how to put a value into the
// profile before the save and where to find it after the load.
struct UpperBound
{
    const char* what;
    // Good and damaged value lie one apart in each row, so a limit that is off by one fails on one
    // side or the other.
    int lastGood;
    int damagedValue;
    // Cage, disease and horse in hand go back to -1; the saddle, the avatar mode and the avatar's
    // parts go back to 0.
    int repairedTo;
    void (*damage)(GameData& data, int value);
    int (*read)(GameData& data);
};

// Animal 0, since StableAndCattery adds a single animal; the profile passed in must come from
// there.
AnimalData& CagedCat(GameData& data)
{
    return data.GetAnimalData(0);
}

// The profile of each case: a stable with one own horse and one caged cat.
std::unique_ptr<GameData> StableAndCattery()
{
    auto data = std::make_unique<GameData>();
    // The horse disease row needs this horse: an empty slot is saved as its id alone, so a disease
    // set there would not reach the file.
    data->SetFirstHorse(HorseData("Nugget", 2));
    AnimalData cat;
    cat.SetSpecies(1);
    cat.SetLocation(AnimalData::CatHouse);
    cat.SetCageIndex(2);
    data->AddAnimal(cat);
    return data;
}

// The yard and the avatar, whose numbers pick horses, saddles and model
// parts, and the cage and disease, which index the houses and disease lists.
const UpperBound UpperBounds[] = {
    { "animal cage", GameData::AnimalCount - 1, GameData::AnimalCount, -1,
        [](GameData& d, int v) { CagedCat(d).SetCageIndex(v); },
        [](GameData& d) { return d.GetAnimalData(0).GetCageIndex(); } },
    { "animal disease", RandomMax, RandomMax + 1, -1, [](GameData& d, int v) { CagedCat(d).SetDiseaseIndex(v); },
        [](GameData& d) { return d.GetAnimalData(0).GetDiseaseIndex(); } },
    { "horse disease", RandomMax, RandomMax + 1, -1, [](GameData& d, int v) { d.GetHorseData(0).SetDiseaseIndex(v); },
        [](GameData& d) { return d.GetHorseData(0).GetDiseaseIndex(); } },
    { "yard horse in hand", 3, 4, -1, [](GameData& d, int v) { d.GetCourtyardData().SetHorseInHand(v); },
        [](GameData& d) { return d.GetCourtyardData().GetHorseInHand(); } },
    { "yard horse in hand", -1, -2, -1, [](GameData& d, int v) { d.GetCourtyardData().SetHorseInHand(v); },
        [](GameData& d) { return d.GetCourtyardData().GetHorseInHand(); } },
    { "yard saddle type", 3, 4, 0, [](GameData& d, int v) { d.GetCourtyardData().SetSaddleType(v); },
        [](GameData& d) { return d.GetCourtyardData().GetCarriedSaddle(); } },
    { "yard avatar mode", 2, 3, 0, [](GameData& d, int v) { d.GetCourtyardData().SetAvatarMode(v); },
        [](GameData& d) { return d.GetCourtyardData().GetAvatarMode(); } },
    { "avatar base", 3, 4, 0, [](GameData& d, int v) { d.GetAvatarData().base = v; },
        [](GameData& d) { return d.GetAvatarData().base; } },
    { "avatar hair length", 1, 2, 0, [](GameData& d, int v) { d.GetAvatarData().hairLength = v; },
        [](GameData& d) { return d.GetAvatarData().hairLength; } },
    { "avatar hair colour", 3, 4, 0, [](GameData& d, int v) { d.GetAvatarData().hairColour = v; },
        [](GameData& d) { return d.GetAvatarData().hairColour; } },
    { "avatar head type", 2, 3, 0, [](GameData& d, int v) { d.GetAvatarData().headType = v; },
        [](GameData& d) { return d.GetAvatarData().headType; } },
    { "avatar top type", 4, 5, 0, [](GameData& d, int v) { d.GetAvatarData().topType = v; },
        [](GameData& d) { return d.GetAvatarData().topType; } },
    { "avatar top variant", 2, 3, 0, [](GameData& d, int v) { d.GetAvatarData().topVariant = v; },
        [](GameData& d) { return d.GetAvatarData().topVariant; } },
    { "avatar trousers type", 4, 5, 0, [](GameData& d, int v) { d.GetAvatarData().trousersType = v; },
        [](GameData& d) { return d.GetAvatarData().trousersType; } },
    { "avatar trousers variant", 2, 3, 0, [](GameData& d, int v) { d.GetAvatarData().trousersVariant = v; },
        [](GameData& d) { return d.GetAvatarData().trousersVariant; } },
    { "avatar shoes type", 4, 5, 0, [](GameData& d, int v) { d.GetAvatarData().shoesType = v; },
        [](GameData& d) { return d.GetAvatarData().shoesType; } },
    { "avatar shoes variant", 2, 3, 0, [](GameData& d, int v) { d.GetAvatarData().shoesVariant = v; },
        [](GameData& d) { return d.GetAvatarData().shoesVariant; } },
    { "avatar hat type", 4, 5, 0, [](GameData& d, int v) { d.GetAvatarData().hatType = v; },
        [](GameData& d) { return d.GetAvatarData().hatType; } },
    { "avatar hat variant", 0, -1, 0, [](GameData& d, int v) { d.GetAvatarData().hatVariant = v; },
        [](GameData& d) { return d.GetAvatarData().hatVariant; } },
};

} // namespace

TEST(ProfileSave, NumbersThatIndexAreRepairedAtTheUpperEndToo)
{
    // Two rows test the lower end instead: a horse in hand of -2 becomes -1, and a hat variant of
    // -1 becomes 0.
    for (const UpperBound& bound : UpperBounds) {
        // The damaged value is part of the trace because "yard horse in hand" stands in the table
        // twice, with 4 and with -2.
        SCOPED_TRACE(std::string(bound.what) + " " + std::to_string(bound.damagedValue));
        // Builds, changes, saves and loads a profile of its own for each value, so nothing carries
        // over from the good load to the damaged one.
        const auto loadedWith = [&bound](int value, GameData& loaded) {
            auto saved = StableAndCattery();
            bound.damage(*saved, value);
            return Load(Save(*saved).file, loaded);
        };
        GameData good;
        ASSERT_TRUE(loadedWith(bound.lastGood, good));
        EXPECT_EQ(bound.read(good), bound.lastGood);

        GameData repaired;
        // Opened after the good load, so the warning found below belongs to the damaged value.
        ConsoleCapture console;
        EXPECT_TRUE(loadedWith(bound.damagedValue, repaired));
        EXPECT_EQ(bound.read(repaired), bound.repairedTo);
        EXPECT_TRUE(console.Contains(
            std::string("damaged profile: ") + bound.what + " " + std::to_string(bound.damagedValue) + " is outside"));
    }
}

namespace {

// The bytes one value of the profile is stored as.
using Bytes = std::vector<uint8_t>;

// Lowest byte first: 12380 is 0x305C and becomes 5C 30 00 00. The cast to unsigned gives -1 the
// bytes FF FF FF FF and keeps the shifts free of the sign.
Bytes Int(int value)
{
    const auto v = uint32_t(value);
    return { uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24) };
}

// Takes the float's bits and not its numeric value: 0.5f is 0x3F000000 and becomes 00 00 00 3F.
Bytes Float(float value)
{
    uint32_t v = 0;
    std::memcpy(&v, &value, sizeof v);
    return Int(int(v));
}

// A flag takes one byte, so the numbers behind it need not start at multiples of four.
Bytes Bool(bool value)
{
    return { uint8_t(value ? 1 : 0) };
}

// A length byte and then the letters, with no terminator: "Nugget" takes 7 bytes. The single
// length byte limits a text to 255.
Bytes Text(const std::string& text)
{
    Bytes bytes = { uint8_t(text.size()) };
    bytes.insert(bytes.end(), text.begin(), text.end());
    return bytes;
}

// A chunk's opening: the marker 0xBABE and the tag of its name.
Bytes Chunk(const char* name)
{
    // The marker is stored low byte first, like the tag. The name itself is not in the file, and
    // these four bytes are only the first half of a chunk's header.
    const uint16_t tag = SaveChunkTag(name);
    return { 0xBE, 0xBA, uint8_t(tag), uint8_t(tag >> 8) };
}

struct KnownBytes
{
    int offset;
    Bytes bytes;
    const char* what;
};

// A profile with a value of its own in each block, the values chosen so that
// two neighbours never hold the same bytes.
std::unique_ptr<GameData> KnownProfile()
{
    auto data = std::make_unique<GameData>();
    // Kept false because the flag next to it, for the first day, is true; equal flags would hide
    // an exchange of the two.
    data->SetProfileUsed(false);
    // Each letter more or less here, or in "Nugget" below, moves all the offsets behind it in the
    // table.
    data->SetPlayerName("Marlene");
    data->SetMoney(12345);
    data->AddMoney(55);
    data->SpendMoney(20);
    data->SetCarrotCount(7);
    data->SetDay(17);
    data->SetTime(14, 30, 0);
    // Counter n gets 100 + n, so a value names its own counter: shop spending A is counter 17 and
    // lies at 62 + 4 * 17 = 130.
    for (int counter = 0; counter < GameData::SavedCounterRun; ++counter)
        data->AddStatistic(counter, 100 + counter);
    // This one is not saved. The 999 would show if it were: the table expects 201 straight after
    // the run's last value, 118.
    data->AddStatistic(GameData::LoanPaidToday, 999);
    data->AddStatistic(GameData::LoanPaidTotal, 201);
    data->AddStatistic(GameData::ShopSpendingC, 202);
    data->AddStatistic(GameData::ClothesSpending, 203);
    data->AddStatistic(GameData::BestDayPatients, 9);
    data->AddRidingTotal(GameData::RidingTotalA, 1.25f);
    data->AddRidingTotal(GameData::RidingTotalB, 2.5f);
    // Stored in reverse, the second value at 186 and the first at 190; two different numbers are
    // needed to see it.
    data->SetCameraSetting(0, 0.25f);
    data->SetCameraSetting(1, 0.75f);
    data->SetFirstPlayedShown("Lexicon", true);
    data->UnlockFeature(GameData::FeatureForest);
    // Items take four bytes each from 269 on, so item 34 lies at 269 + 136 = 405.
    data->SetItemCount(34, 9);
    data->SetBookFlag(3, true);
    data->SetFacilityLevel(GameData::Stable, 2);
    // The flag is the last value in a facility's block of 25 bytes, 20 bytes in: the stable's
    // block begins at 1050 and has it at 1070, the DogHouse block begins at 1100 and has it at
    // 1120.
    data->SetFacilityUnderConstruction(GameData::DogHouse, true);
    data->SetCurrentObjective(5);
    data->SetObjectiveState(5, 2);
    data->SetBonus(3);
    // Pick-ups are single bytes from 1406 on, so number 42 lies at 1448; its neighbour 41 is
    // checked to be unset.
    data->SetBonusPickedUp(42, true);
    AvatarData& avatar = data->GetAvatarData();
    avatar.base = 3;
    avatar.hairLength = 1;
    avatar.hairColour = 2;
    avatar.shoesVariant = 1;
    avatar.hatType = 4;
    avatar.hatVariant = 2;
    CourtyardData& yard = data->GetCourtyardData();
    yard.SetAvatarPosition(Vector3(1.0f, 2.0f, 3.0f));
    yard.SetAvatarAngle(0.5f);
    yard.SetAvatarMode(CourtyardData::Riding);
    yard.SetHorseInHand(1);
    yard.SetHorsePosition(Vector3(4.0f, 5.0f, 6.0f));
    yard.SetHorseAngle(-0.75f);
    yard.SetSaddleType(3);
    yard.SetHorseSaddled(true);
    yard.SetStallDirt(0, 0.125f);
    yard.SetStallDirt(3, 0.875f);
    data->GetCityData().SetAvatarPosition(Vector3(7.0f, 8.0f, 9.0f));
    data->GetCityData().SetSpare(6);
    data->SetLoanInstalment(75);
    // Offer records are 52 bytes long, so record 2 begins at 1707 + 104 = 1811.
    data->GetHorseOffer(2).SetModel(1);
    data->GetHorseOffer(2).SetTexture(3);
    // The only own horse, so slots 1 to 3 are saved empty: 16 bytes each for the header, the id -1
    // and the closing, against 112 for slot 0.
    data->SetFirstHorse(HorseData("Nugget", 2));
    HorseData& horse = data->GetHorseData(0);
    horse.SetDaysOwned(5);
    horse.SetDaysWorking(3);
    horse.SetBraided(true);
    horse.SetSaddle(2);
    horse.SetBlanket(1);
    horse.SetLocation(HorseData::InPaddock);
    horse.SetDiseaseIndex(4);
    horse.SetInpatientDaysRemaining(6);
    horse.GetProperties().SetValue(AnimalProperties::Endurance, 0.625f);
    horse.GetProperties().SetRate(AnimalProperties::FeedingRate, 0.5f);
    AnimalData cat;
    cat.SetSpecies(1);
    cat.SetNicknameId(110205);
    cat.SetTextureVariant(2);
    cat.SetLocation(AnimalData::CatHouse);
    cat.SetCageIndex(3);
    cat.SetDiseaseIndex(8);
    cat.SetInpatientDaysRemaining(4);
    // Steps of 1/32 are exact in a float and give each property a value of its own: property 7
    // gets 0.71875, found 28 bytes after property 0.
    for (int property = 0; property < AnimalProperties::Count; ++property)
        cat.GetProperties().SetValue(property, 0.5f + float(property) / 32.0f);
    cat.GetProperties().SetRate(AnimalProperties::ActivityRate, 0.25f);
    // The other animal records stay free but are saved at full length, 88 bytes each, so animal 25
    // lies at 2075 + 25 * 88 = 4275.
    data->AddAnimal(cat);
    data->SetFlowerBedsState(3);
    data->SetFlowerBedsNext(1);
    return data;
}

// Where the profile's blocks put KnownProfile's values: every chunk is 8
// bytes of header before its values and 4 after them.
const KnownBytes KnownProfileBytes[] = {
    { 0, Int(int(SaveGameArchive::Magic)), "magic" },
    { 8, Chunk("General"), "General" },
    { 16, Bool(false), "profile used" },
    { 17, Bool(true), "first day" },
    { 18, Text("Marlene"), "player name" },
    { 26, Int(12380), "money" },
    { 30, Int(7), "carrot count" },
    { 34, Int(17), "day" },
    { 38, Float(52200.0f), "time" },
    { 42, Int(55), "total income" },
    { 46, Int(20), "total expenses" },
    { 54, Chunk("Statistics"), "Statistics" },
    { 62, Int(100), "patients treated today" },
    { 66, Int(101), "customers today" },
    { 130, Int(117), "shop spending A" },
    { 134, Int(118), "shop spending B" },
    { 138, Int(201), "loan paid total, after no loan paid today" },
    { 142, Int(202), "shop spending C" },
    { 146, Int(203), "clothes spending" },
    { 150, Float(1.25f), "riding total A" },
    { 154, Float(2.5f), "riding total B" },
    { 158, Float(0.0f), "play time" },
    { 162, Int(55), "best day income" },
    { 166, Int(20), "largest day expenses" },
    { 170, Int(9), "best day patients" },
    { 178, Chunk("CameraSettings"), "CameraSettings" },
    { 186, Float(0.75f), "second camera value first" },
    { 190, Float(0.25f), "first camera value" },
    { 198, Chunk("MiniGames"), "MiniGames" },
    { 231, Bool(false), "first played \"Qualification\"" },
    { 232, Bool(true), "first played \"Lexicon\"" },
    { 244, Chunk("LockedFeatures"), "LockedFeatures" },
    { 252, Bool(true), "\"fields\" locked" },
    { 253, Bool(false), "\"forest\" unlocked" },
    { 261, Chunk("Items"), "Items" },
    { 405, Int(9), "item 34" },
    { 529, Int(1), "item 65, a top to start with" },
    { 817, Int(3), "item 137, a food to start with" },
    { 989, Int(0), "item 180" },
    { 997, Chunk("Books"), "Books" },
    { 1007, Bool(false), "book 2" },
    { 1008, Bool(true), "book 3" },
    { 1025, Chunk("FacilityData"), "Praxis" },
    { 1033, Int(1), "Praxis level" },
    { 1050, Chunk("FacilityData"), "Stable" },
    { 1058, Int(2), "Stable level" },
    { 1062, Int(0), "Stable first spare" },
    { 1070, Bool(false), "Stable under construction" },
    { 1120, Bool(true), "DogHouse under construction" },
    { 1233, Int(0), "GateBeach level" },
    { 1250, Chunk("Objectives"), "Objectives" },
    { 1258, Int(5), "current objective" },
    { 1262, Int(1), "objective \"FIRST\"" },
    { 1282, Int(2), "objective 5" },
    { 1374, Chunk("Efficiency"), "Efficiency" },
    { 1382, Int(0), "first efficiency value" },
    { 1394, Chunk("BonusPickUps"), "BonusPickUps" },
    { 1402, Int(3), "bonus pick-ups collected" },
    { 1447, Bool(false), "pick-up 41" },
    { 1448, Bool(true), "pick-up 42" },
    { 1510, Chunk("AvatarData"), "AvatarData" },
    { 1518, Int(3), "avatar base" },
    { 1522, Int(1), "avatar hair length" },
    { 1526, Int(2), "avatar hair colour" },
    { 1554, Int(1), "avatar shoes variant" },
    { 1558, Int(4), "avatar hat type" },
    { 1562, Int(2), "avatar hat variant" },
    { 1570, Chunk("CourtyardData"), "CourtyardData" },
    { 1578, Float(1.0f), "yard avatar x" },
    { 1586, Float(3.0f), "yard avatar z" },
    { 1590, Float(0.5f), "yard avatar angle" },
    { 1594, Int(2), "yard avatar mode" },
    { 1598, Int(1), "yard horse in hand" },
    { 1602, Float(4.0f), "yard horse x" },
    { 1614, Float(-0.75f), "yard horse angle" },
    { 1618, Int(3), "yard saddle type" },
    { 1622, Bool(true), "yard horse saddled" },
    { 1623, Float(0.125f), "stall 0 dirt" },
    { 1635, Float(0.875f), "stall 3 dirt" },
    { 1643, Chunk("CityData"), "CityData" },
    { 1651, Float(7.0f), "town avatar x" },
    { 1659, Float(9.0f), "town avatar z" },
    { 1663, Int(6), "town spare" },
    { 1671, Chunk("Banking"), "Banking" },
    { 1679, Int(75), "loan instalment" },
    { 1687, Chunk("Horses"), "Horses" },
    { 1695, Int(1), "own horses" },
    { 1699, Int(0), "last horse id" },
    { 1707, Chunk("HorseCatalogItem"), "catalogue record 0" },
    { 1715, Int(50100), "record 0 name id" },
    { 1727, Int(2), "record 0 price" },
    { 1731, Int(4), "record 0 breed gene A" },
    { 1751, Int(2), "record 0 pattern gene B" },
    { 1811, Chunk("HorseCatalogItem"), "catalogue record 2" },
    { 1823, Int(1), "record 2 model" },
    { 1827, Int(3), "record 2 texture" },
    { 1915, Chunk("HorseData"), "horse slot 0" },
    { 1923, Int(0), "horse id" },
    { 1927, Text("Nugget"), "horse name" },
    { 1934, Int(5), "horse days owned" },
    { 1938, Int(3), "horse days working" },
    { 1942, Bool(true), "horse braided" },
    { 1943, Int(2), "horse catalogue index" },
    { 1947, Int(2), "horse saddle" },
    { 1951, Int(100), "horse price" },
    { 1955, Int(1), "horse blanket" },
    { 1959, Int(1), "horse location" },
    { 1963, Int(0), "horse location info" },
    { 1967, Int(4), "horse disease" },
    { 1971, Int(6), "horse inpatient days" },
    { 1999, Float(0.625f), "horse endurance" },
    { 2015, Float(0.5f), "horse feeding rate" },
    { 2027, Chunk("HorseData"), "horse slot 1" },
    { 2035, Int(-1), "empty slot's id" },
    { 2039, { uint8_t(~SaveChunkTag("HorseData")), uint8_t(~SaveChunkTag("HorseData") >> 8) }, "empty slot's end" },
    { 2075, Chunk("AnimalData"), "animal 0" },
    { 2083, Int(110205), "animal nickname" },
    { 2087, Int(1), "animal species" },
    { 2091, Int(2), "animal texture variant" },
    { 2095, Int(1), "animal location" },
    { 2099, Int(3), "animal cage" },
    { 2103, Int(8), "animal disease" },
    { 2107, Int(4), "animal inpatient days" },
    { 2111, Float(0.5f), "animal health" },
    { 2115, Float(0.53125f), "animal cleanliness" },
    { 2139, Float(0.71875f), "animal experience" },
    { 2147, Float(0.25f), "animal activity rate" },
    { 4275, Chunk("AnimalData"), "animal 25" },
    { 4287, Int(AnimalData::NoSpecies), "a free animal record" },
    { 4363, Chunk("Flower Beds"), "Flower Beds" },
    { 4371, Int(3), "flower beds state" },
    { 4375, Int(1), "flower beds next" },
    { 4383, Int(int(SaveGameArchive::EndMarker)), "end marker" },
};

} // namespace

TEST(ProfileSave, EveryBlockLiesAtItsOffsetsInTheFile)
{
    // A field order wrong in the writer and the reader alike still loads back
    // as it was saved; only the bytes themselves show it.
    const auto known = KnownProfile();
    SavedProfile saved = Save(*known);
    ASSERT_FALSE(saved.failed);
    // The same offset at which the table expects the end marker, since used counts the bytes
    // before it.
    EXPECT_EQ(saved.used, 4383);
    // Running the cipher a second time with the same key gives the plain bytes back, in place.
    SaveCipher(SaveGameArchive::DefaultKey, saved.file.data(), ProfileBytes);
    for (const KnownBytes& expected : KnownProfileBytes) {
        const Bytes found(
            saved.file.begin() + expected.offset, saved.file.begin() + expected.offset + int(expected.bytes.size()));
        EXPECT_EQ(found, expected.bytes) << expected.what << " at " << expected.offset;
    }
}

namespace {

// The profile file with one value (at offset, size bytes, a text's length
// byte included) replaced by bytes of the same sum. A value counts into the
// chunk's and the file's checksums by the sum of its bytes, so both still
// hold: the way to put into a file what the game itself never writes.
std::vector<uint8_t> WithValueReplaced(std::vector<uint8_t> file, int offset, int size, const Bytes& bytes)
{
    // The value is exchanged in plain bytes; the same call at the end puts the cipher back on.
    SaveCipher(SaveGameArchive::DefaultKey, file.data(), int(file.size()));
    const auto at = file.begin() + offset;
    // Money shows how this works: 5C 30 00 00 and 00 00 5C 30 add up alike but read as 12380 and
    // 811335680.
    EXPECT_EQ(std::accumulate(at, at + size, 0), std::accumulate(bytes.begin(), bytes.end(), 0));
    // erase returns the place behind the removed bytes, and the new ones go in there. They may be
    // more than were removed: the longer name pushes the rest back by 8 bytes.
    file.insert(file.erase(at, at + size), bytes.begin(), bytes.end());
    // Brings the file back to its length; after the longer name, the 8 bytes cut off come from the
    // fill at the end.
    file.resize(ProfileBytes);
    SaveCipher(SaveGameArchive::DefaultKey, file.data(), int(file.size()));
    return file;
}

struct ForeignValue
{
    const char* what;
    // Offsets hold for the profile saved in the test below, with its name of 32 letters.
    int offset;
    int size;
    Bytes bytes;
    const char* warning;
    bool (*repaired)(const GameData& data);
};

// The profile is named with 32 "z"; a name of 24 "a" and 16 "b" has the
// same sum. The other values have their bytes in another order.
const ForeignValue ForeignValues[] = {
    { "a name of 40 bytes", 18, 33, Text(std::string(24, 'a') + std::string(16, 'b')),
        "name 'aaaaaaaaaaaaaaaaaaaaaaaabbbbbbbbbbbbbbbb' cut to 32 characters",
        [](const GameData& d) { return d.GetPlayerName() == (std::string(24, 'a') + std::string(8, 'b')).c_str(); } },
    { "money above the limit", 51, 4, { 0x00, 0x00, 0x5C, 0x30 },
        "damaged profile: money 811335680 is outside -999999..999999, using 0",
        [](const GameData& d) { return d.GetMoney() == 0; } },
    { "a day beyond any game", 59, 4, { 0x00, 0x00, 0x00, 0x11 },
        "damaged profile: day 285212672 is outside 0..999999, using 0",
        [](const GameData& d) { return d.GetDay() == 0; } },
    { "a time after the day's end", 63, 4, { 0x00, 0xE8, 0x47, 0x4B },
        "damaged profile: time 13101056.000000, using the start of the day",
        [](const GameData& d) { return d.GetTime() == GameData::DayStartTime; } },
};

} // namespace

TEST(ProfileSave, NamesMoneyTimeAndDayOutOfRangeLoadAsTheirWarningsSay)
{
    GameData data;
    // A name of 32 letters moves the money from 26, where it lies behind "Marlene", to 18 + 33 =
    // 51. With the length byte, the name's sum is 32 + 32 * 122 = 3936, the same as 40 + 24 * 97 +
    // 16 * 98 for the foreign name.
    data.SetPlayerName(std::string(GameData::MaxNameLength, 'z').c_str());
    data.SetMoney(12380);
    data.SetDay(17);
    // 14:30 is 52200 seconds; exchanging the two highest bytes of that float gives the 13101056 of
    // the warning.
    data.SetTime(14, 30, 0);
    const SavedProfile saved = Save(data);
    ASSERT_FALSE(saved.failed);
    for (const ForeignValue& value : ForeignValues) {
        SCOPED_TRACE(value.what);
        GameData loaded;
        ConsoleCapture console;
        // The checksums still hold, so the result depends on the range checks alone, and they must
        // not mark the archive as failed.
        EXPECT_TRUE(Load(WithValueReplaced(saved.file, value.offset, value.size, value.bytes), loaded))
            << "a value out of range does not make the profile damaged";
        EXPECT_TRUE(console.Contains(value.warning));
        EXPECT_TRUE(value.repaired(loaded));
        // The carrot count lies right behind the money. After the foreign name it is found only if
        // all 40 letters were read before the name was cut to 32.
        EXPECT_EQ(loaded.GetCarrotCount(), data.GetCarrotCount()) << "the fields after it are read in their places";
    }
}

// GameData's key tables and the accessors of items, books, facilities,
// locks, first-time messages and objectives.
#include "Game/Data/GameData.h"

#include "Game/Data/FacilitySign.h"
#include "Game/Data/GameDataParameter.h"
#include "Game/Data/HudNotices.h"
#include "Game/Services/GameSettings.h"
#include "Game/Services/MessageBoxManager.h"
#include "Library/Core/Base/Debug.h"
#include "Library/Core/Objects/Cast.h"
#include "Library/Core/Objects/CastManager.h"
#include "Library/World/TerrainConditions.h"

#include <algorithm>
#include <cstring>
#include <numeric>

namespace {

// A level's terrain elements exist only at the facility levels of their
// "Upgrades" mask; the terrain stands below the profile and asks through
// this.
const bool presenceQuerySet = [] {
    // Registered during static initialisation. The callback fetches GameData when it is asked, not
    // now, so the profile need not exist yet.
    TerrainConditions::SetPresenceQuery(
        [](const char* name, int mask) { return GameData::Instance()->IsObjectShownAtLevel(name, mask); });
    return true;
}();

// The item keys before and after the 57 clothing articles, whose keys are
// empty. The misspellings are the keys the shops and menus look up.
const char* const ItemKeysBeforeClothes[GameData::FirstClothingItem] = { "BOOK_USEFUL_TIPS", "BOOK_HORSE_CARE1",
    "BOOK_HORSE_CARE2", "BOOK_HORSE_CARE3", "BOOK_GUEST_CARE1", "BOOK_GUEST_CARE2", "BOOK_GUEST_CARE3", "BOOK_BREEDER1",
    "BOOK_BREEDER2", "BOOK_BREEDER3", "BOOK_TRAINER1", "BOOK_TRAINER2", "BOOK_TRAINER3", "BOOK_THERAPIST1",
    "BOOK_THERAPIST2", "BOOK_THERAPIST3", "HOSE_STATION", "BLANKET_A", "BLANKET_B", "BLANKET_C", "SADDLE_A", "SADDLE_B",
    "SADDLE_C", "SADDLE_D", "SADDLE_E", "ANITPARASITE_CREAM", "DISINFECTANT", "ANTIPARASITE_JAB", "VACCINE",
    "ANTIBOTIC", "VITAMINE_JAB", "PAINKILLERS", "BOOSTER", "BANDAGES", "HAY", "OATS", "PELLETS", "SUPPLEMENTS",
    "FRIESIAN_A", "FRIESIAN_B", "FRIESIAN_C", "FRIESIAN_D", "FRIESIAN_E", "FRIESIAN_F", "FRIESIAN_G", "FRIESIAN_H",
    "FRIESIAN_I", "HANNOVERIAN_A", "HANNOVERIAN_B", "HANNOVERIAN_C", "HANNOVERIAN_D", "HANNOVERIAN_E", "HANNOVERIAN_F",
    "HANNOVERIAN_G", "HANNOVERIAN_H", "HANNOVERIAN_I", "ANDALUSIAN_A", "ANDALUSIAN_B", "ANDALUSIAN_C", "ANDALUSIAN_D",
    "ANDALUSIAN_E", "ANDALUSIAN_F", "ANDALUSIAN_G", "ANDALUSIAN_H", "ANDALUSIAN_I" };
// The 65 keys above plus the 57 clothing articles.
constexpr int FirstItemAfterClothes = 122;
// Position decides the item number: FLYER_CAMPAIGN_DAY is entry 43 here and so item 122 + 43 =
// 165. The profile saves item counts by position, so inserting or reordering keys would shift the
// counts of existing saves.
const char* const ItemKeysAfterClothes[GameData::ItemCount - FirstItemAfterClothes] = { "ANTIPARASITIC_OINTMENT",
    "HEALING_OINTMENT", "ANTI_INFLAMMATORY_OINTMENT", "DEWORMER_PASTE", "ANTIBIOTIC", "STRENGTHENING_DRUG",
    "ANTIPARASITIC_AGENT", "PAIN_KILLER", "IMMUNOSUPPRESSIVE", "THYROID_INHIBITOR", "CARTILAGE_STRENGTHENER", "SALINE",
    "TYPAL_SERUM", "Fenhaven_DISINFECTANT", "EYE_DROPS", "STANDARD_RODENT_FOOD", "STANDARD_BIRD_FOOD",
    "STANDARD_RABBIT_FOOD", "STANDARD_CAT_FOOD", "STANDARD_DOG_FOOD", "STANDARD_HORSE_FOOD", "PREMIUM_RODENT_FOOD",
    "PREMIUM_BIRD_FOOD", "PREMIUM_RABBIT_FOOD", "PREMIUM_CAT_FOOD", "PREMIUM_DOG_FOOD", "PREMIUM_HORSE_FOOD",
    "SUPREME_RODENT_FOOD", "SUPREME_BIRD_FOOD", "SUPREME_RABBIT_FOOD", "SUPREME_CAT_FOOD", "SUPREME_DOG_FOOD",
    "SUPREME_HORSE_FOOD", "HORSE_CHRISSIE", "HORSE_MACKY", "HORSE_ROSE", "STANDARD_SADDLE", "QUALITY_SADDLE",
    "SPORTS_SADDLE", "STANDARD_FLOWER_SEED", "MASSAGE_BALL", "STOOL_TEST", "BLOOD_TEST", "FLYER_CAMPAIGN_DAY",
    "NEWSPAPER_CAMPAIGN_DAY", "TV_CAMPAIGN_DAY", "LOAN_A_DAY", "LOAN_B_DAY", "LOAN_C_DAY", "LOAN_D_DAY", "LOAN_E_DAY",
    "BOOK_CATS", "BOOK_DOGS", "BOOK_HORSES", "BOOK_EXERCISE_THERAPY", "QUALIFICATION_CATS", "QUALIFICATION_DOGS",
    "QUALIFICATION_HORSES", "QUALIFICATION_EXERCISE_THERAPY" };

// The order is that of profile.featureLocked, which is saved by position.
const char* const FeatureNames[GameData::FeatureCount]
    = { "fields", "forest", "beach", "FirstPlayedPaddock", "CarrotPickedUp" };

// Each key's position is its slot in profile.firstPlayedShown, also saved by position, so the
// order must stay.
const char* const FirstPlayedKeys[GameData::FirstPlayedCount] = { "CourtyardState", "RidingState", "RidingStateRace",
    "RidingStateCompetition", "RidingStateNoEnergy", "EndOfDayState", "AvatarMenuState", "CollectFoodWater",
    "HorseProperties", "BonusPickup", "FirstHorseCollected", "FirstDay", "ShopMenuState", "StatsState", "Hayloft",
    "Objectives", "Pharmacy", "FoodStore_food", "FoodStore_horses", "FoodStore_saddles", "FoodStore_seeds",
    "MedicalCenter", "AdvertisingAgency", "Bank", "Study", "Qualification", "Lexicon", "InventoryStats",
    "Garden_seeding", "Garden_watering", "Cleaning", "Feeding", "Stroking", "PlayBall" };

// Indexed by facility number. The same names find the facility signs in their cast, so they must
// match those exactly.
const char* const FacilityNames[GameData::FacilityCount] = { "Praxis", "Stable", "TherapyHouse", "DogHouse", "CatHouse",
    "SmallAnimalHouse", "GateFields", "GateWoods", "GateBeach" };

// The level objects of each building, by exact name; the stable also owns
// every straw sector.
struct FacilityObjects
{
    int facility;
    // Rows with fewer than five names are filled up with null pointers, which the lookup has to
    // skip.
    const char* names[5];
};
// The gates have no row; GetFacilityLevelForObject finds them by their facility name instead.
const FacilityObjects LevelObjects[] = {
    { GameData::Praxis, { "praxis_ground", "praxis_roof", "praxis_wall", "courtyard_terrace", "Sector_Terrace" } },
    { GameData::Stable, { "Stable", "stable_ground", "stable_roof", "stable_wall" } },
    { GameData::TherapyHouse, { "Therapy", "therapy_ground", "therapy_roof", "therapy_wall" } },
    { GameData::DogHouse,
        { "doghouse_ground", "doghouse_roof", "doghouse_wall", "sector_doghousefront", "sector_doghousepath" } },
    { GameData::CatHouse, { "cathouse_ground", "cathouse_roof", "cathouse_wall", "sector_cathousefront" } },
    { GameData::SmallAnimalHouse,
        { "smallanimalhouse_ground", "smallanimalhouse_roof", "smallanimalhouse_wall",
            "sector_smallanimalhousefront" } },
};
const char* const StableStrawPrefix = "Sector_Stable_Straw";

bool EqualsNoCase(const char* a, const char* b)
{
    return String(a).EqualsNoCase(b);
}

// The index of name in the table, or the table's length.
template <size_t N> int IndexIn(const char* const (&table)[N], const char* name, bool ignoreCase)
{
    // The first match wins. The exact comparison is a strcmp, so name must not be null there.
    for (size_t i = 0; i < N; ++i) {
        if (ignoreCase ? EqualsNoCase(table[i], name) : std::strcmp(table[i], name) == 0)
            return int(i);
    }
    return int(N);
}

// Does no range check of its own: index must lie from 0 to ItemCount - 1. Item 165, for example,
// is past the clothes and reads entry 165 - 122 = 43 of the second table.
const char* ItemKey(int index)
{
    if (index < GameData::FirstClothingItem)
        return ItemKeysBeforeClothes[index];
    if (index < FirstItemAfterClothes)
        return "";
    return ItemKeysAfterClothes[index - FirstItemAfterClothes];
}

} // namespace

// Facilities.

int GameData::GetFacilityLevel(int index) const
{
    // An index refused by CheckIndex reads as level 0; the setters below ignore such an index.
    return CheckIndex("GetFacilityLevel", index, FacilityCount) ? facilities[index].GetLevel() : 0;
}

void GameData::SetFacilityLevel(int index, int level)
{
    if (CheckIndex("SetFacilityLevel", index, FacilityCount))
        facilities[index].SetLevel(level);
}

bool GameData::IsFacilityUnderConstruction(int index) const
{
    return CheckIndex("IsFacilityUnderConstruction", index, FacilityCount) && facilities[index].IsUnderConstruction();
}

void GameData::SetFacilityUnderConstruction(int index, bool on)
{
    if (CheckIndex("SetFacilityUnderConstruction", index, FacilityCount))
        facilities[index].SetUnderConstruction(on);
}

// The highest level a facility can have, not the number of different levels: RepairLoaded uses it
// as the inclusive upper bound, with 0 as the lowest level.
int GameData::GetFacilityLevelCount(int index)
{
    if (index == Praxis || index == TherapyHouse)
        return 2;
    // Must come before the general test below, which the gates would also pass and so get 3.
    if (index >= GateFields && index <= GateBeach)
        return 1;
    if (index >= 0 && index < FacilityCount)
        return 3;
    return 0;
}

// Case matters here, unlike for feature names. An unknown name gives FacilityCount, which callers
// must test before indexing.
int GameData::GetFacilityIndex(const char* name)
{
    return IndexIn(FacilityNames, name, false);
}

const char* GameData::GetFacilityName(int index)
{
    return CheckIndex("GetFacilityName", index, FacilityCount) ? FacilityNames[index] : "";
}

// A bad index passes the first test, because it reads as not under construction, but it is then
// stopped by NoUpgrade.
bool GameData::CanUpgradeFacility(int index) const
{
    return !IsFacilityUnderConstruction(index) && GetFacilityUpgradeType(index) != FacilitySign::NoUpgrade;
}

// The answer comes from the facility's sign, looked up by name and asked about the current level.
// Without the cast, or without a sign of that name and type, no upgrade is offered.
int GameData::GetFacilityUpgradeType(int index) const
{
    if (!CheckIndex("GetFacilityUpgradeType", index, FacilityCount))
        return FacilitySign::NoUpgrade;
    const Cast* signs = CastManager::Instance()->GetCast(FacilitySign::CastName);
    const auto* sign
        = signs != nullptr ? dynamic_cast<const FacilitySign*>(signs->FindNamed(FacilityNames[index])) : nullptr;
    return sign != nullptr ? sign->GetUpgradeType(facilities[index].GetLevel()) : FacilitySign::NoUpgrade;
}

// Tries the exact object names first, then the straw prefix, then the facility names themselves.
// Returns -1 for an object that belongs to no facility, which IsObjectShownAtLevel takes as having
// no level restriction.
int GameData::GetFacilityLevelForObject(const char* name) const
{
    for (const FacilityObjects& objects : LevelObjects) {
        for (const char* object : objects.names) {
            if (object != nullptr && std::strcmp(object, name) == 0)
                return facilities[objects.facility].GetLevel();
        }
        // Tested within the stable's row, since the straw sectors are matched by how their names
        // begin and not listed one by one.
        if (objects.facility == Stable && String(name).StartsWith(StableStrawPrefix))
            return facilities[Stable].GetLevel();
    }
    // Catches names missing from the table, such as "GateFields", which is facility 6.
    const int facility = GetFacilityIndex(name);
    return facility < FacilityCount ? facilities[facility].GetLevel() : -1;
}

// Bit n of the mask stands for facility level n. Mask 6, binary 110, shows the object at levels 1
// and 2 and hides it at 0 and 3.
bool GameData::IsObjectShownAtLevel(const char* name, int mask) const
{
    // An empty mask means no restriction, so the name need not be looked up at all.
    if (mask == 0)
        return true;
    const int level = GetFacilityLevelForObject(name);
    if (level == -1)
        return true;
    // The range test keeps the shift below the width of the mask, where it is defined, and the
    // unsigned cast keeps a set top bit from being treated as a sign.
    return level >= 0 && level < 32 && (unsigned(mask) >> level & 1u) != 0;
}

// Feature locks.

bool GameData::IsFeatureLocked(int index) const
{
    // A refused index counts as unlocked.
    return CheckIndex("IsFeatureLocked", index, FeatureCount) && profile.featureLocked[index];
}

void GameData::LockFeature(int index)
{
    if (CheckIndex("LockFeature", index, FeatureCount))
        profile.featureLocked[index] = true;
}

void GameData::UnlockFeature(int index)
{
    if (CheckIndex("UnlockFeature", index, FeatureCount))
        profile.featureLocked[index] = false;
}

// Ignores case and returns FeatureCount when nothing matches.
int GameData::GetFeatureIndex(const char* name)
{
    return IndexIn(FeatureNames, name, true);
}

const char* GameData::GetFeatureName(int index)
{
    return CheckIndex("GetFeatureName", index, FeatureCount) ? FeatureNames[index] : "";
}

// First-time messages.

int GameData::GetFirstPlayedIndex(const char* key)
{
    return IndexIn(FirstPlayedKeys, key, false);
}

// Points straight into the profile, so writing through the result changes what is saved. Callers
// must allow for null on an unknown key.
bool* GameData::FirstPlayedFlag(const char* key)
{
    const int index = GetFirstPlayedIndex(key);
    if (index < FirstPlayedCount)
        return &profile.firstPlayedShown[index];
    // Falling back to another key's flag would hide or repeat that message.
    Debug::Warning("GameData: unknown first-time message key '%s', ignored\n", key);
    return nullptr;
}

bool GameData::IsFirstPlayedShown(const char* key) const
{
    // An unknown key reads as not yet shown.
    const bool* flag = FirstPlayedFlag(key);
    return flag != nullptr && *flag;
}

void GameData::SetFirstPlayedShown(const char* key, bool shown)
{
    if (bool* flag = FirstPlayedFlag(key))
        *flag = shown;
}

void GameData::ClearFirstPlayed()
{
    profile.firstPlayedShown.fill(false);
}

// Returns true just when the message box was opened. An unknown key shows nothing in any mode,
// even mode 0.
bool GameData::ShowFirstPlayedMessage(const char* messageBoxName, const char* key, int mode)
{
    bool* flag = FirstPlayedFlag(key);
    if (flag == nullptr)
        return false;
    // Mode 1 repeats a seen message only when the game settings ask for
    // every first-time message each time.
    const bool always = GameSettings::Instance()->GetAlwaysShowFirstTimeMessages();
    // Mode 0 shows the message each time, mode 2 once, and other values than 0 to 2 never. For a
    // message already seen, with the setting off, only mode 0 is due; with it on, mode 1 is as
    // well. Showing sets the flag in each mode, so a mode 0 call silences a later mode 2 call for
    // the same key.
    const bool due = mode == 0 || (mode == 1 && (always || !*flag)) || (mode == 2 && !*flag);
    if (!due)
        return false;
    MessageBoxManager::Instance()->ShowMessageBox(messageBoxName, "", "");
    *flag = true;
    return true;
}

// Objectives.

int GameData::GetObjectiveState(int index) const
{
    return CheckIndex("GetObjectiveState", index, ObjectiveCount) ? profile.objectiveState[index] : 0;
}

void GameData::SetObjectiveState(int index, int state)
{
    // Setting the same state again stops here, so a new mark that has been cleared meanwhile is
    // not raised a second time.
    if (!CheckIndex("SetObjectiveState", index, ObjectiveCount) || profile.objectiveState[index] == state)
        return;
    profile.objectiveState[index] = state;
    // New and OpenB raise the mark and Done removes it; other states leave it as it was.
    if (state == ObjectiveState::New || state == ObjectiveState::OpenB)
        SetObjectiveNew(index, true);
    else if (state == ObjectiveState::Done)
        SetObjectiveNew(index, false);
}

bool GameData::IsObjectiveNew(int index) const
{
    return CheckIndex("IsObjectiveNew", index, ObjectiveCount) && profile.objectiveNew[index];
}

void GameData::SetObjectiveNew(int index, bool on)
{
    if (!CheckIndex("SetObjectiveNew", index, ObjectiveCount))
        return;
    profile.objectiveNew[index] = on;
    // Worked out from the whole array, not from this one flag: with two new objectives, clearing
    // one leaves the marker on.
    SetObjectiveMarker(
        std::any_of(profile.objectiveNew.begin(), profile.objectiveNew.end(), [](bool isNew) { return isNew; }));
}

void GameData::ClearObjectiveNewFlags()
{
    profile.objectiveNew.fill(false);
    SetObjectiveMarker(false);
}

void GameData::SetObjectiveMarker(bool on)
{
    // Stored in the profile even when there is no HUD to show it.
    profile.objectiveMarker = on;
    if (HudNotices* hud = HudNotices::Find())
        hud->SetObjectiveNotification(on);
}

void GameData::SetCurrentObjective(int index)
{
    if (CheckIndex("SetCurrentObjective", index, ObjectiveCount))
        profile.currentObjective = index;
}

int GameData::GetObjectiveIndex(const char* name)
{
    return ObjectiveTable::IndexOf(name);
}

// Relies on ObjectiveTable having an entry for each index below ObjectiveCount, as the result of
// Find is used directly.
const char* GameData::GetObjectiveName(int index)
{
    return CheckIndex("GetObjectiveName", index, ObjectiveCount) ? ObjectiveTable::Find(index)->key : "";
}

// Items and books.

int GameData::GetItemCount(int index) const
{
    return CheckIndex("GetItemCount", index, ItemCount) ? profile.items[index] : 0;
}

void GameData::SetItemCount(int index, int count)
{
    if (CheckIndex("SetItemCount", index, ItemCount))
        profile.items[index] = count;
}

// A negative n takes items away. The count is not held at 0, so the caller has to know that enough
// are there.
void GameData::AddItems(int index, int n)
{
    if (CheckIndex("AddItems", index, ItemCount))
        profile.items[index] += n;
}

// A clothing article gives an empty name, and so does a refused index; the caller cannot tell them
// apart by the result.
void GameData::GetItemName(String& name, int index)
{
    name = CheckIndex("GetItemName", index, ItemCount) ? ItemKey(index) : "";
}

// Ignores case, so "hay" finds HAY, item 34. Callers test the result against ItemCount, or
// BookCount for books, and rely on UnknownItem lying beyond both.
int GameData::GetItemIndex(const char* name)
{
    // The clothing articles share the empty key; they are found by their
    // kind, type and variant, never by name.
    if (name == nullptr || name[0] == '\0')
        return UnknownItem;
    for (int index = 0; index < ItemCount; ++index) {
        if (EqualsNoCase(ItemKey(index), name))
            return index;
    }
    return UnknownItem;
}

int GameData::GetItemCountByName(const char* name) const
{
    const int index = GetItemIndex(name);
    return index < ItemCount ? profile.items[index] : 0;
}

void GameData::AddItemByName(const char* name)
{
    const int index = GetItemIndex(name);
    if (index < ItemCount)
        ++profile.items[index];
    else
        Debug::Warning("GameData::AddItemByName: no item named '%s', ignored\n", name != nullptr ? name : "");
}

void GameData::RemoveItemByName(const char* name)
{
    const int index = GetItemIndex(name);
    if (index < ItemCount)
        --profile.items[index];
    else
        Debug::Warning("GameData::RemoveItemByName: no item named '%s', ignored\n", name != nullptr ? name : "");
}

// Adds up the copies owned, so two of the same book count as 2.
int GameData::CountBooks() const
{
    return std::accumulate(profile.items.begin(), profile.items.begin() + BookCount, 0);
}

int GameData::CountSaddles() const
{
    // The end of the range is exclusive; the + 1 brings SportsSaddleItem itself into the sum.
    return std::accumulate(profile.items.begin() + StandardSaddleItem, profile.items.begin() + SportsSaddleItem + 1, 0);
}

// Cats need their own qualification item and both dog species share one. Other species, among them
// any number not listed, need none here.
bool GameData::IsQualifiedFor(int species) const
{
    switch (Species(species)) {
    case Species::Cat:
        return profile.items[QualificationCats] > 0;
    case Species::DogBig:
    case Species::DogSmall:
        return profile.items[QualificationDogs] > 0;
    default:
        return true;
    }
}

// The books come first in the item table, so a book's item index is also its index in
// profile.books: BOOK_HORSE_CARE1 is 1 in both. Items past the books give UnknownItem.
int GameData::BookIndex(const char* key)
{
    const int index = GetItemIndex(key);
    return index < BookCount ? index : UnknownItem;
}

bool GameData::IsBookFlagSet(int index) const
{
    return CheckIndex("IsBookFlagSet", index, BookCount) && profile.books[index];
}

void GameData::SetBookFlag(int index, bool on)
{
    if (CheckIndex("SetBookFlag", index, BookCount))
        profile.books[index] = on;
}

// Campaigns and the loan.

void GameData::CountDownCampaigns()
{
    // The count of a campaign item is the number of days it still runs. Update takes one off each
    // evening, stopping at 0.
    for (int item = FirstCampaignItem; item <= LastCampaignItem; ++item) {
        if (profile.items[item] > 0)
            --profile.items[item];
    }
}

// Campaigns running together multiply. With the default influences, flyer and TV give 1.3 * 1.9 =
// 2.47; with none running the factor stays 1.
float GameData::GetCampaignFactor() const
{
    float factor = 1.0f;
    for (int item = FirstCampaignItem; item <= LastCampaignItem; ++item) {
        // The offset turns items 165 to 167 into influences 0 to 2. GetInfluence does not check
        // its index, so the campaign range must not outgrow the influence array.
        if (profile.items[item] > 0)
            factor *= GameDataParameter::Instance()->GetInfluence(item - FirstCampaignItem);
    }
    return factor;
}

// Pays for one day of the first loan that has days left, so at most one loan is served per
// evening. lastLoanPayment records the outcome: -1 for no loan, 0 for too little money, otherwise
// the amount paid.
void GameData::PayLoanInstalment()
{
    const auto loansEnd = profile.items.begin() + LastLoanItem + 1;
    const auto loan
        = std::find_if(profile.items.begin() + FirstLoanItem, loansEnd, [](int daysLeft) { return daysLeft > 0; });
    if (loan == loansEnd) {
        profile.lastLoanPayment = -1;
        return;
    }
    // A missed payment leaves the days left untouched, so the loan lasts a day longer. Money equal
    // to the instalment is enough.
    if (profile.money < profile.loanInstalment) {
        profile.lastLoanPayment = 0;
        return;
    }
    profile.lastLoanPayment = profile.loanInstalment;
    SpendMoney(profile.loanInstalment);
    // The item count holds the instalments left. With 3 left and an instalment of 200, it drops to
    // 2 and both loan statistics rise by 200.
    --*loan;
    profile.statistics[LoanPaidTotal] += profile.loanInstalment;
    profile.statistics[LoanPaidToday] += profile.loanInstalment;
}

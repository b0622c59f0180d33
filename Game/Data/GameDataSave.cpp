// GameData's profile: the blocks in their fixed order, both directions, and
// the repair of what a load brought in.
#include "Game/Data/GameData.h"

#include "Game/Data/HorseCatalogItemProxy.h"
#include "Game/Data/Records/TableIndex.h"
#include "Game/Services/SaveGameArchive.h"
#include "Library/Core/Base/Debug.h"
#include "Library/Core/Math/MathHelpers.h"

#include <array>
#include <cmath>
#include <type_traits>

namespace {

// No length is stored with the values, so the array size is part of the save format: a longer
// array would read into whatever follows. Everything other than int is handled as bool.
template <class T, size_t N> void SerializeAll(SaveGameArchive& archive, std::array<T, N>& values)
{
    for (T& value : values) {
        if constexpr (std::is_same_v<T, int>)
            archive.SerializeInt(value);
        else
            archive.SerializeBool(value);
    }
}

// Far beyond any game played, and the day can still be counted on from it.
constexpr int LastDay = 999999;
// The animal houses and the disease lists, which know the real counts, are
// read with the places and the examination; a loaded index must keep to
// what they can ever hold. A house hands out its first free cage and the
// profile has GameData::AnimalCount animals to cage; a disease is drawn
// with the game's generator, whose draws stop at RandomMax.
constexpr int LastCage = GameData::AnimalCount - 1;
constexpr int LastDisease = RandomMax;

} // namespace

// Saving and loading run through the same calls, so a field added or moved here changes both
// directions at once, and with them the layout of existing saves.
void GameData::SerializeSave(SaveGameArchive& archive)
{
    SerializeGeneral(archive);
    SerializeStatistics(archive);
    SerializeKeyBlocks(archive);
    SerializeRecords(archive);
    // Waits until all blocks are read, since some checks depend on other loaded values. Saving
    // writes the values as they stand.
    if (archive.IsLoading())
        RepairLoaded();
}

void GameData::SerializeGeneral(SaveGameArchive& archive)
{
    archive.BeginChunk("General");
    archive.SerializeBool(profile.profileUsed);
    archive.SerializeBool(profile.firstDay);
    archive.SerializeString(profile.playerName);
    archive.SerializeInt(profile.money);
    archive.SerializeInt(profile.carrotCount);
    archive.SerializeInt(profile.day);
    archive.SerializeFloat(profile.time);
    archive.SerializeInt(profile.totalIncome);
    archive.SerializeInt(profile.totalExpenses);
    archive.EndChunk();
}

void GameData::SerializeStatistics(SaveGameArchive& archive)
{
    archive.BeginChunk("Statistics");
    // The first SavedCounterRun counters are stored as one run; the remaining ones follow singly,
    // in an order of their own.
    for (int counter = 0; counter < SavedCounterRun; ++counter)
        archive.SerializeInt(profile.statistics[counter]);
    // Today's loan payment is settled before the save and starts again at 0.
    archive.SerializeInt(profile.statistics[LoanPaidTotal]);
    archive.SerializeInt(profile.statistics[ShopSpendingC]);
    archive.SerializeInt(profile.statistics[ClothesSpending]);
    archive.SerializeFloat(profile.ridingTotals[RidingTotalA]);
    archive.SerializeFloat(profile.ridingTotals[RidingTotalB]);
    archive.SerializeFloat(profile.playTime);
    archive.SerializeInt(profile.statistics[BestDayIncome]);
    archive.SerializeInt(profile.statistics[LargestDayExpenses]);
    archive.SerializeInt(profile.statistics[BestDayPatients]);
    archive.EndChunk();

    archive.BeginChunk("CameraSettings");
    // Element 1 is stored before element 0; swapping the two lines would exchange the settings of
    // existing saves.
    archive.SerializeFloat(profile.cameraSettings[1]);
    archive.SerializeFloat(profile.cameraSettings[0]);
    archive.EndChunk();
}

void GameData::SerializeKeyBlocks(SaveGameArchive& archive)
{
    archive.BeginChunk("MiniGames");
    SerializeAll(archive, profile.firstPlayedShown);
    archive.EndChunk();
    archive.BeginChunk("LockedFeatures");
    SerializeAll(archive, profile.featureLocked);
    archive.EndChunk();
    archive.BeginChunk("Items");
    SerializeAll(archive, profile.items);
    archive.EndChunk();
    archive.BeginChunk("Books");
    SerializeAll(archive, profile.books);
    archive.EndChunk();
    // The facilities write themselves between the book and objective chunks, in index order and
    // without a count.
    for (FacilityData& facility : facilities)
        facility.SerializeSave(archive);
    archive.BeginChunk("Objectives");
    // The new marks and the HUD marker are not part of this chunk, just the current objective and
    // the states.
    archive.SerializeInt(profile.currentObjective);
    SerializeAll(archive, profile.objectiveState);
    archive.EndChunk();
    archive.BeginChunk("Efficiency");
    SerializeAll(archive, efficiency);
    archive.EndChunk();
    archive.BeginChunk("BonusPickUps");
    archive.SerializeInt(profile.bonus);
    SerializeAll(archive, profile.bonusPickedUp);
    archive.EndChunk();
}

void GameData::SerializeRecords(SaveGameArchive& archive)
{
    avatar.SerializeSave(archive);
    yard.SerializeSave(archive);
    town.SerializeSave(archive);
    archive.BeginChunk("Banking");
    archive.SerializeInt(profile.loanInstalment);
    archive.EndChunk();

    // The count is for readers of the file; loading goes by each horse
    // block's own id.
    int ownHorses = GetHorseCount();
    archive.BeginChunk("Horses");
    archive.SerializeInt(ownHorses);
    archive.SerializeInt(profile.lastHorseId);
    archive.EndChunk();
    for (HorseCatalogItem& offer : horseOffers)
        offer.SerializeSave(archive);
    // Each of the own slots is written, empty or not, so the number of blocks stays the same
    // whatever the player owns.
    for (int slot = 0; slot < OwnHorseSlotCount; ++slot)
        horses[slot].SerializeSave(archive);
    for (AnimalData& animal : animals)
        animal.SerializeSave(archive);

    // Serialized through local ints and copied back after the chunk, which is how loaded values
    // reach the profile.
    int state = profile.flowerBedsState;
    int next = profile.flowerBedsNext;
    archive.BeginChunk("Flower Beds");
    archive.SerializeInt(state);
    archive.SerializeInt(next);
    archive.EndChunk();
    profile.flowerBedsState = state;
    profile.flowerBedsNext = next;
}

// Brings loaded values back into the ranges the rest of the game indexes and counts with. A bad
// value is replaced by a fixed fallback, not moved to the nearest bound.
void GameData::RepairLoaded()
{
    if (profile.playerName.Length() > uint32_t(MaxNameLength))
        profile.playerName = CapName(profile.playerName);
    // The isfinite test is needed because NaN compares false with both bounds and would slip
    // through. DayEndTime itself is valid, as the clock stands there after SkipToEndOfDay.
    if (!std::isfinite(profile.time) || profile.time < 0.0f || profile.time > DayEndTime) {
        Debug::Warning("GameData: damaged profile: time %f, using the start of the day\n", double(profile.time));
        profile.time = DayStartTime;
    }
    // The arguments after the value are the lowest and highest allowed value, both inclusive, then
    // the fallback.
    RepairLoadedValue(profile.day, 0, LastDay, 0, "day");
    // Debt is allowed, down to -MoneyLimit.
    RepairLoadedValue(profile.money, -MoneyLimit, MoneyLimit, 0, "money");
    RepairLoadedValue(profile.currentObjective, 0, ObjectiveCount - 1, 0, "current objective");
    for (int facility = 0; facility < FacilityCount; ++facility) {
        int level = facilities[facility].GetLevel();
        // The upper bound differs by facility. Praxis goes up to 2, so a loaded 5 becomes 1, the
        // fallback for buildings; other facilities fall back to 0.
        if (RepairLoadedValue(
                level, 0, GetFacilityLevelCount(facility), IsBuildingFacility(facility) ? 1 : 0, "facility level"))
            facilities[facility].SetLevel(level);
    }
    avatar.RepairLoaded();
    yard.RepairLoaded();
    for (int slot = 0; slot < OwnHorseSlotCount; ++slot)
        RepairLoadedHorse(slot);
    for (int index = 0; index < AnimalCount; ++index)
        RepairLoadedAnimal(index);
}

void GameData::RepairLoadedHorse(int slot)
{
    HorseData& horse = horses[slot];
    if (horse.IsEmpty())
        return;
    // Relies on SetName to cut the name to its limit.
    if (horse.GetName().Length() > uint32_t(MaxNameLength))
        horse.SetName(horse.GetName());
    // The game data's own looks, or one of the settings file's horses.
    const int look = horse.GetCatalogIndex();
    // Two separate ranges are valid: the offers from 0, and the settings file's horses from
    // FixedCount up to but not including MaxCount. An index between them is refused.
    const bool listed = (look >= 0 && look < HorseOfferCount)
        || (look >= HorseCatalogItemProxy::FixedCount && look < HorseCatalogItemProxy::MaxCount);
    if (!listed) {
        Debug::Warning("GameData: damaged profile: horse catalogue index %d names no horse, using 0\n", look);
        horse.SetCatalogIndex(0);
    }
    // Worked on as copies, because RepairLoadedValue changes its argument in place and the horse
    // is reached through getters and setters. All four are written back, changed or not.
    int saddle = horse.GetSaddle();
    int blanket = horse.GetBlanket();
    int location = horse.GetLocation();
    int disease = horse.GetDiseaseIndex();
    RepairLoadedValue(saddle, 0, HorseData::SaddleCount - 1, 0, "horse saddle");
    RepairLoadedValue(blanket, 0, HorseData::BlanketCount - 1, 0, "horse blanket");
    RepairLoadedValue(location, HorseData::InStall, HorseData::TakenOut, HorseData::InStall, "horse location");
    RepairLoadedValue(disease, -1, LastDisease, -1, "horse disease");
    horse.SetSaddle(saddle);
    horse.SetBlanket(blanket);
    horse.SetLocation(location);
    horse.SetDiseaseIndex(disease);
}

// The species is settled first, because the texture variants allowed depend on it.
void GameData::RepairLoadedAnimal(int index)
{
    AnimalData& animal = animals[index];
    int species = animal.GetSpecies();
    // With an unusable species the other fields mean nothing, so the whole record is emptied.
    // NoSpecies is itself in range: an ordinary empty record passes here and leaves at the next
    // test.
    if (RepairLoadedValue(species, 0, AnimalData::NoSpecies, AnimalData::NoSpecies, "animal species")) {
        animal.Reset();
        return;
    }
    if (!animal.HasSpecies())
        return;
    int variant = animal.GetTextureVariant();
    int location = animal.GetLocation();
    int cage = animal.GetCageIndex();
    int disease = animal.GetDiseaseIndex();
    RepairLoadedValue(variant, 0, AnimalData::GetTextureVariantCount(species) - 1, 0, "animal texture variant");
    // NoHouse is both the last valid value and the fallback, so a damaged location leaves the
    // animal without a house.
    RepairLoadedValue(location, AnimalData::BirdHouse, AnimalData::NoHouse, AnimalData::NoHouse, "animal location");
    // -1 stands for no cage; CountInpatients leaves out animals with a negative cage index.
    RepairLoadedValue(cage, -1, LastCage, -1, "animal cage");
    RepairLoadedValue(disease, -1, LastDisease, -1, "animal disease");
    animal.SetTextureVariant(variant);
    animal.SetLocation(location);
    animal.SetCageIndex(cage);
    animal.SetDiseaseIndex(disease);
}

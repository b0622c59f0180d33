/*
 * Turns profile data into marked-up strings, one per page, by appending to a page string that the
 * helpers take by reference. Medicines and Food run small tables of id ranges through
 * AddItemSection; Animals first collects residents and then writes them house by house; Statistics
 * puts labelled lines between OpenBlock and CloseBlock. Nothing is cached, so a page shows the
 * values at the moment it was built. Labels come from the text table by id, which makes the id
 * arithmetic part of the layout.
 */
#include "Game/Screens/Overlays/InventoryStatsPages.h"

#include "Game/Characters/Population/AnimalManager.h"
#include "Game/Data/GameData.h"
#include "Library/Text/TextFormatter.h"
#include "Library/Text/TextManager.h"


namespace {

String TextOf(int id)
{
    return TextManager::Instance()->GetText(id);
}

// The bird house's group and its neighbours, by "Location".
constexpr int BirdGroup = 0;
constexpr int CatGroup = 1;
constexpr int DogGroup = 2;
constexpr int SmallAnimalGroup = 3;

} // namespace

String InventoryStatsPages::Money(int amount)
{
    return TextFormatter::Format(TextOf(MoneyFormatText).CStr(), { amount });
}

// The sign is written here and the amount is negated before formatting, so the money format gets a
// positive number: -250 becomes a red "- " followed by Money(250).
String InventoryStatsPages::Balance(int balance)
{
    if (balance < 0)
        return String("<color 188 45 49>- ") + Money(-balance) + String("</color>");
    if (balance == 0)
        return Money(0);
    return String("+ ") + Money(balance);
}

void InventoryStatsPages::AddItemSection(String& page, const ItemSection& section)
{
    page += "<scale 1>";
    page += TextOf(section.title);
    page += "</scale><scale 0.8><br>";
    const GameData* data = GameData::Instance();
    // Both ends of the range belong to the section, so a section with equal first and last item
    // would still list one.
    for (int item = section.firstItem; item <= section.lastItem; ++item) {
        page += String(data->GetItemCount(item));
        page += "x ";
        // Names run parallel to items. In the section that starts at item 126 with name 200004,
        // item 128 gets 200004 + 128 - 126 = 200006.
        page += TextOf(section.firstName + item - section.firstItem);
        page += "<br>";
    }
    page += "<br></scale>";
}

String InventoryStatsPages::Medicines()
{
    String page;
    // Each row holds title, first name, first item and last item. The item ranges follow one
    // another without a gap, 122 to 136, and so do the names, 200000 to 200014; changing one range
    // means checking its neighbours.
    for (const ItemSection& section : { ItemSection { 201400, 200000, 122, 125 },
             ItemSection { 201401, 200004, 126, 134 }, ItemSection { 201402, 200013, 135, 136 } })
        AddItemSection(page, section);
    return page;
}

String InventoryStatsPages::Food()
{
    String page;
    // Unlike the medicines, the name ids jump between sections: items 137 to 142 use 200100 to
    // 200105, but item 143 starts at 200120. That is why each row carries its own first name.
    for (const ItemSection& section : { ItemSection { 201500, 200100, 137, 142 },
             ItemSection { 201501, 200120, 143, 148 }, ItemSection { 201502, 200140, 149, 154 } })
        AddItemSection(page, section);
    return page;
}

// Collects the animals of one house in record order. A record counts when it has a species, a cage
// index of 0 or more and a location within the known groups. Without withSpecies the species stays
// empty, which makes AddResidentSection leave out the brackets.
std::vector<InventoryStatsPages::Resident> InventoryStatsPages::AnimalsOfGroup(int group, bool withSpecies)
{
    std::vector<Resident> residents;
    GameData* data = GameData::Instance();
    for (int i = 0; i < GameData::AnimalCount; ++i) {
        const AnimalData& animal = data->GetAnimalData(i);
        const int location = animal.GetLocation();
        if (!animal.HasSpecies() || animal.GetCageIndex() < 0 || location < 0 || location >= GroupCount)
            continue;
        if (location == group)
            residents.push_back(
                { animal.GetNickname(), withSpecies ? animal.GetSpeciesName() : String(), animal.GetDiseaseTextId() });
    }
    return residents;
}

// Runs through slots 1 to count - 1 and skips unused ones, so a slot count of 1 gives an empty
// list. The species is left empty because the section holds horses alone.
std::vector<InventoryStatsPages::Resident> InventoryStatsPages::BoardingHorses()
{
    std::vector<Resident> horses;
    GameData* data = GameData::Instance();
    for (int slot = 1; slot < data->GetHorseSlotCount(); ++slot) {
        if (data->IsHorseSlotUsed(slot))
            horses.push_back({ data->GetHorseData(slot).GetName(), String(), data->GetHorseData(slot).GetDiseaseTextId() });
    }
    return horses;
}

int InventoryStatsPages::BoardingCapacity()
{
    return GameData::Instance()->GetBuyableHorseCount();
}

// Writes a title, the occupancy and one entry per resident. Two residents in five places give
// "2/5"; an empty house still gets its title and "0/5". The places are printed as passed and do
// not limit the list.
void InventoryStatsPages::AddResidentSection(
    String& page, int title, const std::vector<Resident>& residents, int places)
{
    page += "<scale 1>";
    page += TextOf(title);
    page += "</scale><scale 0.8><br>";
    page += TextOf(201704);
    page += ": ";
    page += String(static_cast<int>(residents.size()));
    page += "/";
    page += String(places);
    page += "<br>";
    for (const Resident& resident : residents) {
        page += "<br>  ";
        page += resident.name;
        if (resident.species.Length() > 0) {
            page += " (";
            page += resident.species;
            page += ")";
        }
        page += "<br>";
        // A text id of 0 stands for no diagnosis, and the line is then left out altogether.
        if (resident.diagnosisText != 0) {
            page += "  ";
            page += TextOf(resident.diagnosisText);
            page += "<br>";
        }
    }
    page += "<br></scale>";
}

String InventoryStatsPages::Animals()
{
    const GameData* data = GameData::Instance();
    const AnimalManager* animals = AnimalManager::Instance();
    const int capacity = BoardingCapacity();
    // Taken boarding places are the capacity minus the free ones. With 4 animals, 6 boarding
    // places and 2 of them free this gives 4 + 6 - 2 = 8; with 9 cages the line reads "8/15".
    const int occupied = animals->CountAnimals() + capacity - data->GetFreeBuyableHorseCount();
    String page = "<scale 0.8>";
    page += TextOf(201705);
    page += ": ";
    page += String(occupied);
    page += "/";
    page += String(animals->CountAvailableCages() + capacity);
    page += "<br><br></scale>";
    // One facility level governs two sections: small animals appear from level 2, birds from level
    // 3. The overall count above does not look at these levels.
    const int smallAnimalHouse = data->GetFacilityLevel(GameData::SmallAnimalHouse);
    if (smallAnimalHouse >= 2)
        AddResidentSection(page, 201700, AnimalsOfGroup(SmallAnimalGroup, true),
            animals->CountAvailableCages(AnimalData::SmallAnimalHouse));
    if (smallAnimalHouse >= 3)
        AddResidentSection(
            page, 400065, AnimalsOfGroup(BirdGroup, true), animals->CountAvailableCages(AnimalData::BirdHouse));
    if (data->GetFacilityLevel(GameData::CatHouse) >= 2)
        AddResidentSection(
            page, 201701, AnimalsOfGroup(CatGroup, false), animals->CountAvailableCages(AnimalData::CatHouse));
    if (data->GetFacilityLevel(GameData::DogHouse) >= 2)
        AddResidentSection(
            page, 201702, AnimalsOfGroup(DogGroup, false), animals->CountAvailableCages(AnimalData::DogHouse));
    if (data->GetFacilityLevel(GameData::Stable) >= 2)
        AddResidentSection(page, 201703, BoardingHorses(), capacity);
    return page;
}

// Leaves the 0.8 scale tag open so that the lines added next are set small. Each call needs a
// matching CloseBlock, or the markup runs on into the next block.
void InventoryStatsPages::OpenBlock(String& page, int title)
{
    page += "<scale 1>";
    page += TextOf(title);
    page += "</scale><scale 0.8><br>";
}

void InventoryStatsPages::CloseBlock(String& page)
{
    page += "<br></scale>";
}

// The value is appended as it stands, so it may carry markup of its own, as the red balance does.
void InventoryStatsPages::AddLine(String& page, int label, const String& value)
{
    page += TextOf(label);
    page += ": ";
    page += value;
    page += "<br>";
}

String InventoryStatsPages::Statistics()
{
    const GameData* data = GameData::Instance();
    String page;
    OpenBlock(page, 201600);
    AddLine(page, 201603, String(data->GetPatientsTreatedToday()));
    AddLine(page, 201604, String(data->GetInpatientsTreatedToday()));
    AddLine(page, 201605, Money(data->GetIncomeToday()));
    AddLine(page, 201606, Money(data->GetExpensesToday()));
    // Worked out from the two figures above: income 300 and expenses 450 give -150, shown in red.
    AddLine(page, 201607, Balance(data->GetIncomeToday() - data->GetExpensesToday()));
    CloseBlock(page);

    OpenBlock(page, 201601);
    AddLine(page, 201603, String(data->GetStatistic(GameData::PatientsTreatedTotal)));
    AddLine(page, 201604, String(data->GetStatistic(GameData::InpatientsTreatedTotal)));
    AddLine(page, 201605, Money(data->GetTotalIncome()));
    AddLine(page, 201606, Money(data->GetTotalExpenses()));
    AddLine(page, 201620, Money(data->GetStatistic(GameData::ShopSpendingA)));
    AddLine(page, 201621, Money(data->GetStatistic(GameData::ShopSpendingB)));
    AddLine(page, 201622, Money(data->GetStatistic(GameData::LoanPaidTotal)));
    AddLine(page, 201623, Money(data->GetStatistic(GameData::ShopSpendingC)));
    AddLine(page, 201624, Money(data->GetStatistic(GameData::ClothesSpending)));
    CloseBlock(page);

    OpenBlock(page, 201020);
    // An item of -1 marks a qualification that is listed without asking the profile; the others
    // need their item. The labels 201700 to 201703 also serve as house titles on the animals page.
    const struct {
        int label;
        int item;
    } qualifications[] = { { 201700, -1 }, { 201701, GameData::QualificationCats },
        { 201702, GameData::QualificationDogs }, { 201703, GameData::QualificationHorses },
        { 200728, GameData::QualificationExerciseTherapy } };
    for (const auto& qualification : qualifications) {
        if (qualification.item < 0 || data->HasItem(qualification.item)) {
            page += TextOf(qualification.label);
            page += "<br>";
        }
    }
    CloseBlock(page);

    OpenBlock(page, 201602);
    AddLine(page, 201640, String(data->GetStatistic(GameData::BestDayPatients)));
    AddLine(page, 201641, Money(data->GetStatistic(GameData::BestDayIncome)));
    AddLine(page, 201642, Money(data->GetStatistic(GameData::LargestDayExpenses)));
    // Kept in a named string because both distance lines below read its characters.
    const String distance = TextOf(DistanceFormatText);
    AddLine(page, 201643,
        TextFormatter::Format(distance.CStr(), { double(data->GetRidingTotal(GameData::RidingTotalA)) }));
    AddLine(page, 201644,
        TextFormatter::Format(distance.CStr(), { double(data->GetRidingTotal(GameData::RidingTotalB)) }));
    // Fractions of a second are cut off, then leftover seconds: 7384 seconds give 2 hours and 123
    // - 120 = 3 minutes.
    const int seconds = static_cast<int>(data->GetPlayTime());
    const int hours = seconds / 3600;
    const int minutes = seconds / 60 - 60 * hours;
    AddLine(page, 201645, TextFormatter::Format(TextOf(PlayTimeFormatText).CStr(), { hours, minutes }));
    CloseBlock(page);
    return page;
}

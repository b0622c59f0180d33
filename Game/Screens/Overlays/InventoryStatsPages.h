// The four pages of the inventory and statistics screen, written as marked-up
// text from the profile: the medicines and the food in stock (a count and a
// name per item, a count of 0 included), the animals and boarding horses in
// the practice's houses and stable by house, and the statistics of the day,
// of the whole game, the qualifications and the records.
//
// The table texts that carry numbers (the money format 70068, the distance
// 201646, the play time 201647) go through our own formatter, never through
// printf. An animal record whose "Location" lies outside 0 to 8 is left out
// of every house. The horse bought in the town (slot 0) is never listed.
#pragma once

#include "Library/Core/Base/String.h"

#include <vector>

class InventoryStatsPages
{
public:
    static constexpr int MoneyFormatText = 70068;
    static constexpr int DistanceFormatText = 201646;
    static constexpr int PlayTimeFormatText = 201647;
    static constexpr int GroupCount = 9;

    static String Medicines();
    static String Food();
    static String Animals();
    static String Statistics();
    // The money format filled with the amount.
    static String Money(int amount);
    // The day's balance: "- " and the amount in red below 0, "+ " and the
    // amount above it, the plain amount at 0.
    static String Balance(int balance);

private:
    struct ItemSection
    {
        int title;
        int firstName;
        int firstItem;
        int lastItem;
    };
    struct Resident
    {
        String name;
        String species;
        int diagnosisText;
    };

    static void AddItemSection(String& page, const ItemSection& section);
    static void AddResidentSection(String& page, int title, const std::vector<Resident>& residents, int places);
    static std::vector<Resident> AnimalsOfGroup(int group, bool withSpecies);
    static std::vector<Resident> BoardingHorses();
    static int BoardingCapacity();
    static void AddLine(String& page, int label, const String& value);
    static void OpenBlock(String& page, int title);
    static void CloseBlock(String& page);
};

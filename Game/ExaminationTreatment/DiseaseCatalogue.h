// Every disease of the disease files, by species, and the choice of a
// disease for a new patient.
//
// A disease file is an XML document whose root's children name a species
// ("Budgie" .. "RabbitEarsUp", "Horse"); every child of a species element
// is one disease, appended to that species' list, so a species may be
// spread over several elements and files. Names outside the tables are
// skipped, and values outside theirs take the fallbacks of the format, so
// a damaged file loses at most what is damaged; a file that cannot be read
// adds nothing (the XML reader logs why).
//
// A disease's index is its place in its species' list. Species are 0..8 as
// in the animal records, and Horse (9) for every horse; the isHorse flag of
// the lookups selects Horse whatever species is passed.
//
// The choice reads and writes the profile: the inventory and the stable
// decide what is available, and the two recent-name lists of the profile
// (non-stationary and stationary diseases) keep a patient from bringing
// the disease of the last few patients again.
//
// Main thread only.
#pragma once

#include "Game/ExaminationTreatment/Disease.h"

#include <array>
#include <memory>
#include <span>
#include <vector>

class XmlNode;

class DiseaseCatalogue
{
public:
    static constexpr int Horse = 9;
    static constexpr int SpeciesCount = 10;
    // Inventory items some diseases need.
    static constexpr int MassageBallItem = 162;
    static constexpr int StoolTestItem = 163;
    static constexpr int BloodTestItem = 164;
    static constexpr int ExerciseTherapyItem = 180;

    // Forgets every disease, then reads the files in the order given.
    void Load(std::span<const char* const> paths);
    // Reads one parsed file, adding to what is there.
    void AddFile(const XmlNode& root);

    int GetDiseaseCount(int species, bool isHorse) const;
    // The disease at that index of the species' list. An index outside the
    // list (a patient saved with disease files that have changed since) is
    // logged and answered with an empty disease that belongs to no list.
    Disease& GetDisease(int species, int index, bool isHorse);
    // Whether the disease may be given to a new patient now.
    bool IsAvailable(int species, int index, bool isHorse) const;
    // Chooses an available disease at random, keeping clear of the recent
    // ones where it can, records its name in the profile's recent list and
    // answers its index. -1, with the profile untouched, when the species
    // has no available disease.
    int PickDisease(int species, bool isHorse);

    // The species of a species element's name, -1 for any other name.
    static int FindSpecies(const char* name);
    // Whether an animal of the species has the part; Unknown counts as a
    // part of every species 0..9.
    static bool HasBodyPart(int species, BodyPart part);

private:
    // The species a lookup means, or -1 outside 0..9.
    static int Resolve(int species, bool isHorse);
    bool IsRecent(const Disease& disease, bool stationaryOnly) const;
    // Fills candidates with the available indices that pass the filter.
    void CollectCandidates(int species, int filter);

    // Every disease read, in reading order.
    std::vector<std::unique_ptr<Disease>> diseases;
    std::array<std::vector<Disease*>, SpeciesCount> bySpecies;
    std::vector<int> candidates;
    Disease spare;
};

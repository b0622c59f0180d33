// The name tables of the treatment room's files: the fourteen instruments,
// the medicines with the inventory item each consumes and the instrument
// that gives it, and the 63 findings an examination task can report with
// the text of each. The disease files and the screen name their values in
// these words; every lookup compares exactly, letter case included.
#pragma once

namespace ExaminationTables {

// A finding value past the table: no finding.
constexpr int NoFinding = 63;
// The first finding of the glove, what an examination task finds when its
// description names none.
constexpr int GloveOk = 9;

struct Medicine
{
    const char* name;
    int item; // the inventory item it consumes
    const char* instrument; // the one instrument that gives it
};

// One of the eight examination instruments ("EStethoscope" .. "EBloodTest").
bool IsExaminationInstrument(const char* name);
// One of the six treatment instruments ("ESyringe" .. "EEyeDrops").
bool IsTreatmentInstrument(const char* name);
// Whether the instrument is used without a medicine (forceps, massage
// ball, eye drops).
bool TakesNoMedicine(const char* instrument);

// The medicine of that name, or null.
const Medicine* FindMedicine(const char* name);

// The finding of that name, NoFinding for any other.
int FindFinding(const char* name);
// The text that reports the finding: its instrument's first text plus its
// place among that instrument's findings; 0 for NoFinding and beyond.
int GetFindingTextId(int finding);

} // namespace ExaminationTables

/*
 * Turns the live game data and settings into fixed-size archive files and back, and keeps for each
 * profile slot the summary the menu shows. Init must come first, since the storage it makes is
 * what the public operations test before touching a slot or file. Saving runs from GameData
 * through the archive into the slot's buffer and then to the storage; loading runs the other way
 * and takes the summary from GameData afterwards. One error code is shared by all slots: while it
 * is set, the getters answer as for empty slots and the day flow's query answers false.
 */
#include "Game/Saves/SaveGameManager.h"

#include "Game/Data/GameData.h"
#include "Game/Data/SaveSystemCheck.h"
#include "Game/Saves/SaveGameStorage.h"
#include "Game/Services/GameSettings.h"
#include "Game/Services/SaveGameArchive.h"
#include "Library/Core/Base/Debug.h"
#include "Library/Core/Files/File.h"
#include "Library/Text/TextManager.h"

#include <iterator>

namespace {

// The profile's day flow stands below the save games and asks through this.
const bool querySet = [] {
    // Registered during static initialisation. The inner lambda asks for the manager only when it
    // is called, so registering does not itself need the manager.
    SaveSystemCheck::SetQuery([] { return SaveGameManager::Instance()->GetError() == SaveGameManager::NoError; });
    return true;
}();

constexpr const char* ProfileFileNames[SaveGameManager::ProfileCount] = {
    "fhvn09_1.sav",
    "fhvn09_2.sav",
    "fhvn09_3.sav",
};

// The error screen's body text for each error code; any other code shows
// the first.
constexpr int BodyTextOfCode[] = { 12005, 12003, 12004, 12005, 12006, 12007, 12008 };

// Closes the file when the scope ends, whatever way it ends.
struct OpenFile
{
    File* file = nullptr;
    // Also runs after a failed open, so Close is then given null.
    ~OpenFile() { SaveGameStorage::Close(file); }
};

} // namespace

SaveGameManager::SaveGameManager() = default;
// Defined here and not in the header, where SaveGameStorage is only declared: the unique_ptr needs
// the complete type to delete it.
SaveGameManager::~SaveGameManager() = default;

const char* SaveGameManager::ProfileFileName(int index)
{
    // The index is not checked; callers pass one that went through IsProfileIndex or a loop over
    // the slots.
    return ProfileFileNames[index];
}

void SaveGameManager::Init()
{
    errorCode = NoError;
    missingSpace = 0;
    storage = std::make_unique<SaveGameStorage>();
    // New slots start as Damaged with no label, so nothing reads as a usable profile before
    // PrepareProfile has looked at the disk.
    slots.assign(ProfileCount, ProfileSlot());
    // The archive is told it may write FileBytes into these buffers, so they must have that size
    // before the first save.
    for (ProfileSlot& slot : slots)
        slot.buffer.assign(FileBytes, 0);
    settingsBuffer.assign(FileBytes, 0);
}

void SaveGameManager::Exit()
{
    // Without storage IsReady answers false, which keeps later calls from indexing the emptied
    // slots.
    storage.reset();
    slots.clear();
    settingsBuffer.clear();
}

bool SaveGameManager::IsReady(const char* operation) const
{
    if (storage != nullptr)
        return true;
    Debug::Print("!!Error!! %s: the save manager is not initialised\n", operation);
    return false;
}

bool SaveGameManager::IsProfileIndex(int index, const char* operation) const
{
    // Readiness is asked first because the slots exist only between Init and Exit; a valid index
    // alone would not be enough.
    if (!IsReady(operation))
        return false;
    if (index >= 0 && index < ProfileCount)
        return true;
    Debug::Print("!!Error!! %s: no profile %d\n", operation, index);
    return false;
}

// Leaves the buffer untouched when the file does not open. Sets no error code: LoadProfile and
// LoadSettings treat the same result differently.
SaveGameManager::ReadResult SaveGameManager::ReadFile(const char* name, std::vector<uint8_t>& buffer) const
{
    OpenFile opened { storage->Open(name, "rb") };
    if (opened.file == nullptr)
        return ReadResult::NotOpened;
    // One byte more than a file has tells a longer file from a whole one.
    buffer.assign(FileBytes + 1, 0);
    const int read = SaveGameStorage::Read(opened.file, buffer.data(), FileBytes + 1);
    // Back to FileBytes even after a failed read, because the next save builds its archive in this
    // same buffer. A file of 5088 bytes reads as 5088 and passes; a longer one reads as 5089 and
    // is WrongSize, as is a shorter one.
    buffer.resize(FileBytes);
    if (read < 0)
        return ReadResult::NotRead;
    return read == FileBytes ? ReadResult::Read : ReadResult::WrongSize;
}

// Describes whatever GameData holds now, so it belongs directly after that slot's data went
// through SerializeSave.
void SaveGameManager::SetSummaryFromGameData(ProfileSlot& slot) const
{
    const GameData* data = GameData::Instance();
    if (!data->IsProfileUsed()) {
        slot.state = ProfileSlot::Empty;
        slot.label = "";
        slot.weekday = slot.week = slot.money = 0;
        return;
    }
    // The first day itself is still to be played; otherwise the stored day is over and the next
    // one counts. Day 4 gives 5, but on the first day the number stays as it is.
    const int day = data->GetDay() + (data->IsFirstDay() ? 0 : 1);
    slot.state = ProfileSlot::Used;
    slot.label = data->GetPlayerName();
    slot.weekday = GameData::WeekdayOf(day);
    slot.week = GameData::WeekOf(day);
    slot.money = data->GetMoney();
}

// The code outlives this slot's failure: a later successful save or load does not clear it, only
// Init and PrepareProfile do.
void SaveGameManager::FailSlot(ProfileSlot& slot, int code)
{
    slot.state = ProfileSlot::Damaged;
    slot.label = "";
    slot.weekday = slot.week = slot.money = 0;
    errorCode = code;
}

// Writes the game now in GameData, whichever profile it came from; the index picks only the file
// and the slot.
bool SaveGameManager::SaveProfile(int index)
{
    Debug::Print("SaveGameManager::SaveProfile(%d)\n", index);
    if (!IsProfileIndex(index, "SaveProfile"))
        return false;
    ProfileSlot& slot = slots[index];
    SaveGameArchive archive;
    archive.Clear();
    archive.BeginSave(slot.buffer.data(), FileBytes);
    GameData::Instance()->SerializeSave(archive);
    archive.EndSave();
    if (archive.HasError()) {
        // The file on disk is not touched: the last good profile stays.
        Debug::Print("!!Error!! SaveProfile: Failed creating savegame data!\n");
        FailSlot(slot, SaveFailed);
        return false;
    }
    if (!storage->Save(ProfileFileName(index), slot.buffer.data(), FileBytes)) {
        Debug::Print("!!Error!! SaveProfile: Error while writing file!\n");
        FailSlot(slot, SaveFailed);
        return false;
    }
    SetSummaryFromGameData(slot);
    return true;
}

bool SaveGameManager::LoadProfile(int index)
{
    Debug::Print("SaveGameManager::LoadProfile(%d)\n", index);
    if (!IsProfileIndex(index, "LoadProfile"))
        return false;
    ProfileSlot& slot = slots[index];
    // The three failures return before GameData is touched, so a file that cannot be read whole
    // leaves the game in memory as it was.
    switch (ReadFile(ProfileFileName(index), slot.buffer)) {
    case ReadResult::NotOpened:
        Debug::Print("!!Error!! LoadProfile: Error opening file!\n");
        FailSlot(slot, LoadFailed);
        return false;
    case ReadResult::NotRead:
        Debug::Print("!!Error!! LoadProfile: Error reading file!\n");
        FailSlot(slot, LoadFailed);
        return false;
    case ReadResult::WrongSize:
        Debug::Print("!!Error!! LoadProfile: The file does not have %d bytes!\n", FileBytes);
        FailSlot(slot, LoadFailed);
        return false;
    case ReadResult::Read:
        break;
    }
    SaveGameArchive archive;
    archive.Clear();
    archive.BeginLoad(slot.buffer.data(), FileBytes);
    // The same routine as in SaveProfile; whether it writes or reads depends on BeginSave or
    // BeginLoad, so the two directions share one layout.
    GameData::Instance()->SerializeSave(archive);
    archive.EndLoad();
    if (archive.HasError()) {
        Debug::Print("!!Error!! LoadProfile: Error parsing savegame data!\n");
        FailSlot(slot, LoadFailed);
        return false;
    }
    SetSummaryFromGameData(slot);
    return true;
}

// Also resets the game in memory, since the empty profile is built in GameData and written by
// SaveProfile.
bool SaveGameManager::DeleteProfile(int index)
{
    Debug::Print("SaveGameManager::DeleteProfile(%d)\n", index);
    if (!IsProfileIndex(index, "DeleteProfile"))
        return false;
    const char* name = ProfileFileName(index);
    // Only a damaged file is removed beforehand; a sound one is simply replaced by the save below.
    if (storage->Exists(name) && slots[index].state == ProfileSlot::Damaged) {
        if (!storage->Delete(name)) {
            Debug::Print("!!Error!! DeleteProfile: Error deleting file!\n");
            errorCode = DeleteFailed;
            return false;
        }
        if (!storage->CheckFreeSpace(1, FileBytes, missingSpace)) {
            Debug::Print("!!Error!! DeleteProfile: Error checking for available space!\n");
            errorCode = DeleteFailed;
            return false;
        }
    }
    GameData* data = GameData::Instance();
    data->ResetNewGame();
    data->SetProfileUsed(false);
    if (!SaveProfile(index)) {
        Debug::Print("!!Error!! DeleteProfile: Error deleting file!\n");
        // Replaces the SaveFailed that SaveProfile has just set, so the error screen shows text
        // 12008 and not 12007.
        errorCode = DeleteFailed;
        return false;
    }
    return true;
}

// Works in two passes: the first only finds files and checks the space for all missing ones
// together, the second creates or loads. GameData is left with what the last slot put there, so
// the chosen profile must be loaded before play.
bool SaveGameManager::PrepareProfile()
{
    if (!IsReady("PrepareProfile"))
        return false;
    errorCode = NoError;
    // Leftovers go before the Exists and free-space checks, so that these see the folder as it
    // will be used.
    storage->RemoveUnfinishedSave(SettingsFileName);
    int found = 0;
    for (int index = 0; index < int(slots.size()); ++index) {
        storage->RemoveUnfinishedSave(ProfileFileName(index));
        ProfileSlot& slot = slots[index];
        slot.label = "";
        if (storage->Exists(ProfileFileName(index))) {
            ++found;
            // A provisional mark for the second pass: Empty means the file is there to be loaded,
            // Damaged means it must be created.
            slot.state = ProfileSlot::Empty;
            Debug::Print("SaveGameManager::PrepareProfile: Found profile %d\n", index);
        } else {
            slot.state = ProfileSlot::Damaged;
            Debug::Print("SaveGameManager::PrepareProfile: Couldn't find profile %d\n", index);
        }
    }
    const bool settingsFound = storage->Exists(SettingsFileName);
    // The settings count as one more file: with two profiles found and no settings, 3 + 1 - 2 - 0
    // = 2 files need space.
    const int missingFiles = ProfileCount + 1 - found - (settingsFound ? 1 : 0);
    if (missingFiles > 0 && !storage->CheckFreeSpace(missingFiles, FileBytes, missingSpace)) {
        // The storage's own code is passed on, so the value need not be one that ErrorCode names.
        errorCode = storage->GetError();
        return false;
    }
    GameData* data = GameData::Instance();
    for (int index = 0; index < int(slots.size()); ++index) {
        if (slots[index].state == ProfileSlot::Damaged) {
            data->ResetNewGame();
            data->SetProfileUsed(false);
            if (!SaveProfile(index)) {
                errorCode = PrepareFailed;
                return false;
            }
        } else {
            // A damaged profile shows as such without stopping the saves.
            LoadProfile(index);
            // Clears the LoadFailed of a bad file, which would otherwise make the getters show all
            // slots as empty. The slot's own Damaged state remains.
            errorCode = NoError;
        }
    }
    if (!settingsFound)
        SaveSettings();
    return true;
}

// Failures are printed and answered but leave the error code alone, so a settings problem does not
// block the profiles.
bool SaveGameManager::SaveSettings()
{
    Debug::Print("SaveGameManager::SaveSettings\n");
    if (!IsReady("SaveSettings"))
        return false;
    SaveGameArchive archive;
    archive.Clear();
    archive.BeginSave(settingsBuffer.data(), FileBytes);
    GameSettings::Instance()->SerializeChunks(archive);
    archive.EndSave();
    if (archive.HasError()) {
        Debug::Print("!!Error!! SaveSettings: Failed creating savegame data!\n");
        return false;
    }
    if (!storage->Save(SettingsFileName, settingsBuffer.data(), FileBytes)) {
        Debug::Print("!!Error!! SaveSettings: Error while writing file!\n");
        return false;
    }
    return true;
}

// Each failure to read or parse ends in Reset, so the game goes on with defaults; the file on disk
// is not rewritten then.
bool SaveGameManager::LoadSettings()
{
    Debug::Print("SaveGameManager::LoadSettings\n");
    GameSettings* settings = GameSettings::Instance();
    if (!IsReady("LoadSettings")) {
        settings->Reset();
        return false;
    }
    if (!storage->Exists(SettingsFileName)) {
        // The first start on this machine: nothing is wrong.
        Debug::Print("LoadSettings: no settings file yet; the defaults are used and saved\n");
        settings->Reset();
        return SaveSettings();
    }
    switch (ReadFile(SettingsFileName, settingsBuffer)) {
    case ReadResult::NotOpened:
        Debug::Print("!!Error!! LoadSettings: Error opening file!\n");
        settings->Reset();
        return false;
    case ReadResult::NotRead:
        Debug::Print("!!Error!! LoadSettings: Error reading file!\n");
        settings->Reset();
        return false;
    case ReadResult::WrongSize:
        Debug::Print("!!Error!! LoadSettings: The file does not have %d bytes!\n", FileBytes);
        settings->Reset();
        return false;
    case ReadResult::Read:
        break;
    }
    SaveGameArchive archive;
    archive.Clear();
    archive.BeginLoad(settingsBuffer.data(), FileBytes);
    settings->SerializeChunks(archive);
    archive.EndLoad();
    if (archive.HasError()) {
        Debug::Print("!!Error!! LoadSettings: Error parsing savegame data!\n");
        // The chunks were read straight into the live settings, so Reset discards whatever was
        // taken over before the error.
        settings->Reset();
        return false;
    }
    return true;
}

int SaveGameManager::GetProfileState(int index)
{
    if (!IsProfileIndex(index, "GetProfileState"))
        return ProfileSlot::Damaged;
    // The Empty is stored in the slot, not merely answered.
    if (errorCode != NoError)
        slots[index].state = ProfileSlot::Empty;
    return slots[index].state;
}

// Answers a reference into the slot, which Init and Exit invalidate. Texts for empty and damaged
// slots are fetched anew on each call; a used slot keeps the player's name.
String& SaveGameManager::GetProfileLabel(int index)
{
    static String none;
    // The shared string is emptied each time, so nothing a caller wrote into it comes back.
    if (!IsProfileIndex(index, "GetProfileLabel"))
        return none = "";
    ProfileSlot& slot = slots[index];
    if (errorCode != NoError || slot.state == ProfileSlot::Empty)
        slot.label = TextManager::Instance()->GetText(EmptySlotText);
    else if (slot.state == ProfileSlot::Damaged)
        slot.label = TextManager::Instance()->GetText(DamagedSlotText);
    return slot.label;
}

void SaveGameManager::GetProfileSummary(int index, int& weekday, int& week, int& money) const
{
    // Zeroed before the checks, so the early return still hands out defined values.
    weekday = week = money = 0;
    if (errorCode != NoError || !IsProfileIndex(index, "GetProfileSummary"))
        return;
    const ProfileSlot& slot = slots[index];
    weekday = slot.weekday;
    week = slot.week;
    money = slot.money;
}

void SaveGameManager::GetErrorTexts(int& titleTextId, int& bodyTextId, int& number) const
{
    titleTextId = ErrorTitleText;
    // A code outside 0 to 6 takes entry 0, text 12005, and never reads past the table.
    const bool known = errorCode >= 0 && errorCode < int(std::size(BodyTextOfCode));
    bodyTextId = BodyTextOfCode[known ? errorCode : 0];
    // Divides by eight rounding up, so a small shortage does not show as none: 0 gives 0, 1 to 8
    // give 1, 9 gives 2.
    number = (missingSpace + 7) / 8;
}

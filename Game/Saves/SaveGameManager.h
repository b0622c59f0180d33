// SaveGameManager: the player's files, "settings.sav" and the three
// profiles "fhvn09_1.sav" to "fhvn09_3.sav", each one enciphered archive of
// exactly FileBytes bytes in the save folder.
//
// It loads the settings at start-up, prepares the three profile slots for
// the main menu (creating the missing ones), saves a profile at the end of
// a day, loads and resets profiles, and turns failures into an error code
// with texts for the error screen. A profile's content is GameData's block
// routine, the settings' content GameSettings' chunks.
//
// Every file is written whole and crash-safe, and only after its archive
// was built without error, so a failed or interrupted save keeps the last
// good file. A file of another size, or one that fails a marker or a
// checksum, loads as damaged. While the error code is not 0 the rest of the
// game stops saving and every slot reads as empty. Messages go to the
// console only. Main thread only. Singleton.
#pragma once

#include "Game/Saves/ProfileSlot.h"
#include "Library/Core/Base/Singleton.h"
#include "Library/Core/Base/String.h"

#include <memory>
#include <vector>

class SaveGameStorage;

class SaveGameManager : public Singleton<SaveGameManager>
{
public:
    static constexpr int FileBytes = 5088;
    static constexpr int ProfileCount = 3;
    static constexpr const char* SettingsFileName = "settings.sav";

    enum ErrorCode
    {
        NoError = 0,
        PrepareFailed = 3,
        LoadFailed = 4,
        SaveFailed = 5,
        DeleteFailed = 6,
    };

    // Text ids of the slot labels and the error screen.
    static constexpr int EmptySlotText = 10200;
    static constexpr int DamagedSlotText = 10201;
    static constexpr int ErrorTitleText = 12010;

    SaveGameManager();
    ~SaveGameManager() override;

    // The storage (with its folder), three damaged slots and the buffers.
    void Init();
    void Exit();

    // Without a settings file (the first start) the defaults are saved as
    // one, and the answer is whether that worked.
    bool LoadSettings();
    bool SaveSettings();
    // Finds the three profiles, creates the missing ones, loads the others;
    // first removes what saves killed before they finished left behind.
    bool PrepareProfile();
    bool SaveProfile(int index);
    bool LoadProfile(int index);
    // Replaces the profile by an empty one.
    bool DeleteProfile(int index);

    int GetError() const { return errorCode; }
    int GetProfileState(int index);
    String& GetProfileLabel(int index);
    void GetProfileSummary(int index, int& weekday, int& week, int& money) const;
    void GetErrorTexts(int& titleTextId, int& bodyTextId, int& number) const;

    // The file name of profile 0 to 2.
    static const char* ProfileFileName(int index);
    SaveGameStorage* GetStorage() const { return storage.get(); }

private:
    enum class ReadResult
    {
        Read,
        NotOpened,
        NotRead,
        WrongSize,
    };

    // The whole file into buffer; its size must be FileBytes.
    ReadResult ReadFile(const char* name, std::vector<uint8_t>& buffer) const;
    // False, with an error line, before Init or after Exit.
    bool IsReady(const char* operation) const;
    // False, with an error line, for an index outside 0 to 2 or when not
    // ready.
    bool IsProfileIndex(int index, const char* operation) const;
    void SetSummaryFromGameData(ProfileSlot& slot) const;
    void FailSlot(ProfileSlot& slot, int code);

    int errorCode = NoError;
    std::vector<ProfileSlot> slots;
    std::vector<uint8_t> settingsBuffer;
    std::unique_ptr<SaveGameStorage> storage;
    // What the storage's free-space check last reported missing.
    int missingSpace = 0;
};

// SaveState: the save screen at the end of a day (registered as
// "SaveState"). The screen's "UpdateSaveScreen" saves the profile chosen in
// the game settings once (an index outside 0 to 2 saves into profile 2 with
// a warning); the "saving" text shows for at least 2 seconds whatever the
// save takes, then either the success text with its button, whose forward
// command "ExitSaveScreen" starts the next day, or the file-system error
// screen with its commands "ContinueWithoutSaving" and "ExitGame".
//
// Error texts come from the text tables; the number in them (the space that
// is missing) is put in by FormatErrorBody, never by a printf format.
#pragma once

#include "Library/Application/OverlayState.h"
#include "Library/Core/Base/String.h"

class SaveState : public OverlayState
{
public:
    enum Phase
    {
        Idle = 0,
        Saving = 1,
        Failed = 2,
        Done = 3,
    };
    static constexpr float MinimumSeconds = 2.0f;
    static constexpr int FallbackProfile = 2;
    static constexpr int SavingText = 12000;
    static constexpr int SavedText = 12002;
    // The screen's forward command once the save is through.
    static constexpr const char* ForwardCommand = "ExitSaveScreen";

    bool Init() override;
    bool Exit() override;
    intptr_t OnMessage(int messageId, void* parameter) override;
    bool Update(float dt) override;
    bool Render2D() override { return true; }
    const char* GetName() const override { return "SaveState"; }

    // The text of bodyTextId with number in place of its first "%d".
    static String FormatErrorBody(int bodyTextId, int number);

    int GetPhase() const { return phase; }
    bool GetSaveResult() const { return saveResult; }
    const String& GetErrorTitle() const { return errorTitle; }
    const String& GetErrorBody() const { return errorBody; }

private:
    void StartSaving();
    void ShowFileSystemError();
    void StartNextDayAfterSaving();
    // The screen's "%SaveMessage%"; once saved, the box and its button
    // answer and the forward key leaves the screen.
    void ShowSaveMessage(int textId, bool saved);

    int phase = Idle;
    float time = 0.0f;
    bool saveResult = false;
    String errorTitle;
    String errorBody;
};

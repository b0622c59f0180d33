// ErrorScreensTestState: shows the seven file-system error screens in turn,
// in each of the five languages, for checking their texts without breaking
// a disk (registered as "ErrorScreensTestState"; it runs only when the
// configuration names it as the start state).
//
// It starts in language 0. Three releases of the left button begin a round;
// each further release shows the next screen; after the seventh a release
// moves on to the next language and three releases are counted again.
#pragma once

#include "Library/Application/BaseState.h"

class ErrorScreensTestState : public BaseState
{
public:
    static constexpr int ScreenCount = 7;
    static constexpr int ClicksPerRound = 3;
    static constexpr int TitleText = 12060;
    static constexpr int FirstBodyText = 12050;

    ErrorScreensTestState();

    bool Update(float dt) override;
    bool Render2D() override;
    const char* GetName() const override { return "ErrorScreensTestState"; }

    // The body text of screen 1 to 7, its number put in.
    static String ScreenBody(int screen);

    int GetPhase() const { return phase; }
    int GetScreen() const { return screen; }
    int GetLanguage() const { return language; }

private:
    static void SetLanguage(int index);
    void ShowNextScreen();

    int phase = 0;
    int clicks = 0;
    int screen = 0;
    int language = 0;
};

// The credits: the menu "CreditsMenu" with two page slots of text that
// scroll up at 80 units a second, each taking the next page of the text
// table (ids from 90000) when it leaves the top, over background pictures
// that change every 5 s. The show ends when a slot leaves the top after the
// last page, or at once on the skip action (GameAction::Skip); the menu then closes and
// the main menu follows, or, after the end of the game, the question
// whether to play on ("ReturnToMainMenu" or "ContinueGame" answer it).
// Once finished the screen stays black.
#pragma once

#include "Library/Application/BaseState.h"

#include <vector>

class Menu;
class MenuImage;
class Texture;

class CreditsState : public BaseState
{
public:
    static constexpr int FirstPage = 90000;
    static constexpr int PictureCount = 7;
    // The file of background picture number (1 to PictureCount).
    static String PictureFile(int number);
    static constexpr float ScrollSpeed = 80.0f;
    static constexpr float SlotSpacing = 620.0f;
    static constexpr int SlotCount = 2;

    CreditsState();
    ~CreditsState() override;

    intptr_t OnMessage(int messageId, void* parameter) override;
    void SetParameters(const StateParameters& parameters) override;
    bool Init() override;
    bool Exit() override;
    bool Update(float dt) override;
    bool Render2D() override;
    const char* GetName() const override { return "CreditsState"; }

    // Moves a picture item of the menu up by the scroll of dt.
    void ScrollItem(const char* itemName, float dt);

    float GetSlotY(int slot) const { return slotY[slot - 1]; }
    const String& GetSlotText(int slot) const { return slotText[slot - 1]; }
    int GetNextTextId() const { return nextTextId; }
    int GetNextPicture() const { return nextPicture; }
    int GetFrontBackground() const { return frontBackground; }
    float GetBackgroundAlpha() const { return backgroundAlpha; }
    bool IsLastPageReached() const { return lastPageReached; }
    bool IsFinished() const { return finished; }
    bool IsEndOfGame() const { return endOfGame; }
    bool IsQueryShown() const { return queryShown; }
    int GetPictureCount() const { return static_cast<int>(pictures.size()); }
    Texture* GetPicture(int number) const { return pictures[size_t(number - 1)]; }

private:
    // The slot's text item and its shadow at y.
    void PlaceSlot(int slot, float y);
    // The next page's text into the slot, or "" (and the last page
    // reached) when the table has no such page.
    void TakeNextPage(int slot);
    void ChangeBackground();
    // Background 1 fades in over background 0 while it is in front.
    void FadeBackground(float dt);
    MenuImage* FindImage(const char* itemName) const;
    void Finish();

    Menu* menu = nullptr;
    int nextTextId = FirstPage;
    int nextPicture = 2;
    int frontBackground = 0;
    float pictureTimer = 0.0f;
    float pictureInterval = 5.0f;
    float backgroundAlpha = 0.0f;
    bool lastPageReached = false;
    bool finished = false;
    bool closeRequested = false;
    bool endOfGame = false;
    bool queryShown = false;
    std::vector<Texture*> pictures;
    float slotY[SlotCount] = {};
    String slotText[SlotCount];
};

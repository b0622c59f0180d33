// The logic of the lexicon ("LexiconMenu"): an alphabetical list of topics
// with a picture each, and a reading view of a topic's article.
//
// The topics are the LexiconItemInfo objects of the cast "Lexicon", kept in
// the order of their names in the current language (byte order, upper case
// first; a stable sort, so topics of equal name keep the cast's order), and
// their pictures in the same order. Both lists live from a world state's
// start (LoadItems, after its casts' settings are read) to its end
// (ReleaseImages); "InitLexicon" sorts the topics again and keeps the
// pictures, which stay in step because the same cast sorts the same way. A
// picture is looked up by a checked index: a topic without one shows none.
//
// List view: the list, the selected topic's picture and the done button.
// Reading view: the article, scrolled to its top, and the quit-reading
// button. "Read"/"LexiconForward" and "QuitReading"/"LexiconBack" switch
// between them in the next update; key 1 and "CloseLexicon" close the
// lexicon. Main thread only.
#pragma once

#include "Library/Menu/MenuLogic.h"

#include <vector>

class LexiconItemInfo;
class Menu;
class Texture;

class LexiconMenuLogic : public MenuLogic
{
public:
    static constexpr int ReadText = 200705;
    static constexpr int DoneText = 200714;

    intptr_t OnMessage(int id, void* param) override;
    void Update(float dt) override;

    static void LoadItems();
    static void CollectItems();
    static bool CompareByName(const LexiconItemInfo* a, const LexiconItemInfo* b);
    static void LoadImages();
    static void ReleaseImages();

    void ShowList();
    void ShowReading();

    static const std::vector<LexiconItemInfo*>& GetItems() { return items; }
    static const std::vector<Texture*>& GetImages() { return images; }
    const LexiconItemInfo* GetCurrentEntry() const { return currentEntry; }
    int GetIndex() const { return index; }
    bool IsReading() const { return reading; }
    bool IsRefreshPending() const { return refreshPending; }

private:
    int InitLexicon();
    int SelectFromList();
    int SwitchReading(bool read);
    void SetQuitAndReadButton(bool read);
    void SetItemShown(const char* itemName, bool shown, bool switchEnabled);
    void SetViewItems(bool list);
    int Send(const char* message);
    // The menu taken at "InitLexicon" while it is open: a menu closed some
    // other way must not be reached through a stale pointer.
    Menu* LiveMenu() const;

    LexiconItemInfo* currentEntry = nullptr;
    int index = 0;
    bool reading = false;
    Menu* menu = nullptr;
    bool refreshPending = false;

    static inline std::vector<LexiconItemInfo*> items;
    static inline std::vector<Texture*> images;
};

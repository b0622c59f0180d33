// Screens written into a temporary content folder, a recording menu logic
// that stands for the game's logics, and input actions set by hand, so the
// menu tests drive menus frame by frame as the game does.
#pragma once

#include "Library/Input/InputMapper.h"
#include "Library/Menu/MenuLogic.h"
#include "Support/FileSystemFixture.h"

#include <map>
#include <string>
#include <vector>

class Menu;

// Records every message it gets with its argument, and answers what the
// test set for the message name (0 otherwise). A hook may run on a message.
class RecordingLogic : public MenuLogic
{
public:
    struct Received
    {
        std::string message;
        std::string argument;
        bool withRecord;
    };

    intptr_t OnMessage(int id, void* param) override;
    void Update(float dt) override { ++updates; }

    std::vector<Received> received;
    std::map<std::string, int> answers;
    std::map<std::string, void (*)()> hooks;
    int updates = 0;
};

// A second logic, to see the order in which a menu's logics are asked.
class SecondLogic : public RecordingLogic
{
};

class HandInput : public InputMapper
{
public:
    bool StartMapping(const char*) override { return true; }
    bool StopMapping(const char*) override { return true; }
    float GetValue(int action, int) override;
    void Update(float) override { }
    bool HasAnyInput() override { return !values.empty(); }

    std::map<int, float> values;
};

class MenuFixture : public FileSystemFixture
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes "<CP>\Menu\Screens\<name>.xml".
    void Screen(const std::string& name, const std::string& xml) const;
    static RecordingLogic& Logic();
    static RecordingLogic& Second();
    // The messages the recording logic got, as "name(argument)".
    static std::vector<std::string> Messages();
    // Steps the manager until it settles, at most a few seconds.
    static void Settle();
    // One manager update with these actions pressed.
    void Press(std::initializer_list<int> actions, float dt = 0.01f);

    HandInput input;

private:
    int savedScreenWidth = 0;
    int savedScreenHeight = 0;
};

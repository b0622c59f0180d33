/*
 * Drives an on-screen keyboard widget inside a menu and checks how its keys are built from text
 * groups and how presses, typing, arrows and the mouse turn into messages. The fixture loads a
 * small text table, shows a screen whose key groups refer to it and leaves the widget selected.
 * Tests then act on the widget directly, through its messages or through the shared keyboard
 * input, and read what the recording logic received.
 */
#include "Support/MenuFixture.h"

#include "Library/Core/Objects/MessageServer.h"
#include "Library/Input/KeyboardInput.h"
#include "Library/Menu/Menu.h"
#include "Library/Menu/MenuManager.h"
#include "Library/Menu/Widgets/MenuVirtualKeyboard.h"
#include "Library/Text/TextManager.h"
#include "Support/NullGraphics.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Row 1: Q W E; row 2 below: A, a gap, D; then BackSpace, Space and Clear.
class MenuVirtualKeyboardTest : public MenuFixture
{
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        StartNullGraphics();
        // Each row is an id, a semicolon and the key labels, ended by a carriage return. The key
        // groups refer to these ids, so the table is loaded before the screen is shown.
        folder.Write("keys.csv", "900;Q|W||E\r901;A| |D\r902;\xC9|\xE9t\xE9\r");
        ASSERT_TRUE(TextManager::Instance()->LoadFile("<CP>\\keys.csv"));
        MenuManager::Instance()->Reset();
        Settle();
        // Key indices run through the groups in this order: Q W E are 0 to 2, A, the gap and D 3
        // to 5, BackSpace 6, Space 7, Clear 8, and the two accented labels 9 and 10.
        Screen("Keys",
            R"(<S><Logic name="RecordingLogic"/><VirtualKeyboard name="k" position="100,100" OnSelect="EditName">)"
            R"(<KeyGroup textId="900"/><KeyGroup textId="901" position="0,50"/>)"
            R"(<KeyGroup type="backspace" position="0,100"/><KeyGroup type="Space" position="50,100"/>)"
            R"(<KeyGroup type="CLEAR" position="100,100"/><KeyGroup textId="902" position="0,150"/>)"
            R"(</VirtualKeyboard></S>)");
        menu = MenuManager::Instance()->ShowMenu("Keys");
        Settle();
        keyboard = static_cast<MenuVirtualKeyboard*>(menu->FindItem("k", 0));
        keyboard->Select();
        // Drops anything sent while the menu opened, so that tests see only their own messages.
        Logic().received.clear();
    }
    void TearDown() override
    {
        // The keyboard input is a singleton, so a key left down here would still be held in the
        // next test.
        KeyboardInput::Instance()->KeyUp(held);
        KeyboardInput::Instance()->Update(0.0f);
        TextManager::Instance()->Clear();
        MenuFixture::TearDown();
        GraphicsManager::Instance()->Exit();
    }
    int Send(const char* message, void* param = nullptr)
    {
        return static_cast<int>(keyboard->OnMessage(MessageServer::Instance()->GetMessageId(message), param));
    }
    // One frame with the key down: the input is updated first so that the widget sees this frame's
    // state. A negative character means the key types nothing.
    void Hold(int key, int character, float dt)
    {
        held = key;
        KeyboardInput* input = KeyboardInput::Instance();
        input->KeyDown(key);
        if (character >= 0)
            input->SetChar(character);
        input->Update(dt);
        keyboard->Update(dt);
    }

    Menu* menu = nullptr;
    MenuVirtualKeyboard* keyboard = nullptr;
    int held = 0;
};

TEST_F(MenuVirtualKeyboardTest, GroupsSplitTheirTextAtBarsSkippingEmptyPieces)
{
    ASSERT_EQ(keyboard->GetKeyCount(), 11);
    EXPECT_STREQ(keyboard->GetKey(2).label.CStr(), "E");
    EXPECT_EQ(keyboard->GetKey(2).rect, Rect(200, 100, 50, 50));
    EXPECT_FALSE(keyboard->GetKey(4).active) << "the gap";
    EXPECT_EQ(keyboard->GetKey(6).type, VirtualKey::BackSpace);
    EXPECT_EQ(keyboard->GetKey(8).type, VirtualKey::Clear);
    // Three keys of 50 make the width of 150, and the rows at 0, 50, 100 and 150 make the height
    // of 200.
    const float* r = keyboard->GetRect();
    EXPECT_EQ(Rect(r[0], r[1], r[2], r[3]), Rect(100, 100, 150, 200));
}

TEST_F(MenuVirtualKeyboardTest, PressingAKeySendsItsLabelOrItsTypeName)
{
    keyboard->PressKey(keyboard->FindKey(VirtualKey::Text, "q"));
    keyboard->PressKey(keyboard->FindKey(VirtualKey::Clear, ""));
    EXPECT_EQ(Messages(), (std::vector<std::string> { "EditName(Q)", "EditName(Clear)" }));
    EXPECT_EQ(keyboard->FindKey(VirtualKey::Text, " "), -1) << "a gap is never found";
    EXPECT_EQ(keyboard->FindKey(VirtualKey::Text, "\xE9"), 9) << "code page 1252 letters match in either case";
}

TEST_F(MenuVirtualKeyboardTest, AHeldKeyFiresAtOnceThenAfterTheDelayAtTheInterval)
{
    Hold(8, -1, 0.01f);
    EXPECT_EQ(Messages().size(), 1u);
    // With the first frame these make 39 frames, 0.39 s in all.
    for (int frame = 0; frame < 38; ++frame)
        Hold(8, -1, 0.01f);
    EXPECT_EQ(Messages().size(), 1u) << "within 0.4 s";
    // Past 0.4 s it fires at once, and 0.05 s later again (0.40 and 0.45).
    for (int frame = 0; frame < 9; ++frame)
        Hold(8, -1, 0.01f);
    EXPECT_EQ(Messages().size(), 3u);
    EXPECT_EQ(Messages().back(), "EditName(BackSpace)");
}

TEST_F(MenuVirtualKeyboardTest, TypingALowerCaseLetterPressesItsKey)
{
    Hold('Q', 'q', 0.01f);
    EXPECT_EQ(Messages(), (std::vector<std::string> { "EditName(Q)" }));
    EXPECT_EQ(keyboard->GetSelectedKey(), 0);
}

TEST_F(MenuVirtualKeyboardTest, ArrowsSkipGapsAndLeaveTheKeyboardAtTheTop)
{
    keyboard->SetSelectedKey(3);
    Send("menu right");
    EXPECT_EQ(keyboard->GetSelectedKey(), 5) << "over the gap";
    Send("menu up");
    EXPECT_EQ(keyboard->GetSelectedKey(), 2);
    keyboard->SetSelectedKey(0);
    Send("menu left");
    EXPECT_EQ(keyboard->GetSelectedKey(), 0);
    // Above the top row no key is selected (-1), so the select message below sends nothing.
    Send("menu up");
    EXPECT_EQ(keyboard->GetSelectedKey(), -1);
    Send("menu select");
    EXPECT_TRUE(Messages().empty());
}

TEST_F(MenuVirtualKeyboardTest, TheMouseSelectsTheKeyUnderIt)
{
    float point[2] = { 160.0f, 110.0f };
    Send("mouse over", point);
    EXPECT_EQ(keyboard->GetSelectedKey(), 1);
    // Q spans 100 to 150 and W 150 to 200, so the shared edge belongs to the right-hand key.
    float edge[2] = { 150.0f, 100.0f };
    Send("mouse over", edge);
    EXPECT_EQ(keyboard->GetSelectedKey(), 1) << "left edge included";
    Send("menu select");
    EXPECT_EQ(Messages(), (std::vector<std::string> { "EditName(W)" }));
}

} // namespace

// The on-screen keyboard played by clicks. Its key type shares the name of
// the window's key codes, so its clicks live apart from the other stages.
#include "ScriptedDay/ScriptedDayFixture.h"

#include "Library/Menu/Menu.h"
#include "Library/Menu/MenuManager.h"
#include "Library/Menu/Widgets/MenuVirtualKeyboard.h"

void ScriptedDay::TypeOnTheKeyboard(const std::string& name)
{
    const Menu* top = MenuManager::Instance()->GetCurrentMenu();
    ASSERT_NE(top, nullptr);
    const auto* keyboard = dynamic_cast<const MenuVirtualKeyboard*>(top->FindItem("keyboard", 0));
    ASSERT_NE(keyboard, nullptr) << top->GetName().CStr() << " has no keyboard";
    const auto click = [this, top, keyboard](int type, const std::string& label) {
        const int key = keyboard->FindKey(type, label.c_str());
        ASSERT_GE(key, 0) << "the keyboard has no key \"" << label << "\" of type " << type;
        // The keys lie in the menu's own frame.
        const Rect& rect = keyboard->GetKey(key).rect;
        const Vector2& origin = top->GetOrigin();
        Click(origin.x + rect.x + rect.width / 2.0f, origin.y + rect.y + rect.height / 2.0f);
        Play(4, [] { return false; });
    };
    ASSERT_NO_FATAL_FAILURE(click(VirtualKey::Clear, ""));
    for (const char letter : name)
        ASSERT_NO_FATAL_FAILURE(click(VirtualKey::Text, std::string(1, letter)));
}

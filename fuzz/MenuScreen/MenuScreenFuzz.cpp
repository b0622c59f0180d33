// Any bytes as a menu screen file: the menu is built from whatever tree the
// XML reader gives, opened by the menu manager's rules (its "OnLoad" and
// group commands reach the manager), faded in, stepped through, clicked,
// drawn without a batch and closed, the way the game meets a screen.
#include "Library/Core/Data/XmlParser.h"
#include "Library/Core/Objects/MessageServer.h"
#include "Library/Menu/Menu.h"
#include "Library/Menu/MenuItem.h"
#include "Library/Menu/MenuManager.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

void Exercise(Menu& menu)
{
    menu.StartTransition(Menu::FadingIn);
    for (int i = 0; i < 4; ++i)
        menu.Update(0.2f);
    menu.Render();
    menu.SelectNext();
    menu.SelectPrevious();
    MessageServer* server = MessageServer::Instance();
    if (MenuItem* selected = menu.GetSelectedItem()) {
        MessageServer::SendMessage(selected, server->GetMessageId("menu select"), nullptr);
        String shown;
        menu.ReplacePlaceholders(selected->GetName(), shown);
    }
    menu.GetItemAt(400, 300);
    menu.OnMessage(server->GetMessageId("menu back"), nullptr);
    menu.StartTransition(Menu::FadingOut);
    menu.Update(1.0f);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1 << 16)
        return 0;
    std::unique_ptr<XmlNode> root
        = XmlParser().ParseText(reinterpret_cast<const char*>(data), static_cast<int>(size), "fuzz.xml");
    if (root == nullptr)
        return 0;
    auto menu = std::make_unique<Menu>();
    menu->SetScale(Vector2(1.0f, 1.0f));
    menu->Create(root.release(), true);
    Exercise(*menu);
    menu.reset();
    MenuManager::Instance()->Reset();
    MenuManager::Instance()->Update(0.0f);
    return 0;
}

// Any bytes as the shared message-box layout file, read by two boxes of a
// menu on a null render device as every box reads it when it is created: a
// big one with two answers and a small one with one. Each box is then given
// its buttons, focused, pointed at, clicked, stepped and drawn, the way the
// message-box screens use it.
#include "Library/Core/Data/XmlParser.h"
#include "Library/Core/Files/FileSystem.h"
#include "Library/Core/Objects/MessageServer.h"
#include "Library/Menu/Menu.h"
#include "Library/Menu/Widgets/MenuMessageBox.h"
#include "fuzz/Support/NullGraphics.h"
#include "fuzz/Support/ScratchFolder.h"

#include <cstdint>
#include <filesystem>
#include <memory>

namespace {

constexpr const char* Screen = R"(<Screen>)"
                               R"(<MessageBox name="MessageBox" position="100,80" firstIcon="2" firstText="Yes")"
                               R"( firstCommand="OnYes" secondIcon="1" secondText="No" secondCommand="OnNo"/>)"
                               R"(<MessageBox name="Notice" type="small" boxBackground="0,0,0,0.5" firstIcon="9"/>)"
                               R"(</Screen>)";

bool Prepare()
{
    NullGraphics::Start();
    std::filesystem::create_directories(ScratchFolder::Path() / "common" / "Menu" / "Settings");
    FileSystem::Instance()->SetAlias("<CP>", (ScratchFolder::Path() / "common").c_str());
    return true;
}

void Exercise(MenuMessageBox& box, int firstType, int secondType)
{
    MessageServer* server = MessageServer::Instance();
    box.SetButtons(firstType, secondType);
    box.SetFirstText("first");
    box.SetSecondText("second");
    box.Update(0.0f);
    box.Render();
    box.FocusFirst();
    MessageServer::SendMessage(&box, server->GetMessageId("menu right"), nullptr);
    const Rect area = box.GetArea("bodyArea");
    float point[2] = { area.x + 1.0f, area.y + 1.0f };
    MessageServer::SendMessage(&box, server->GetMessageId("mouse over"), point);
    box.IsOverButton(point[0], point[1]);
    box.SelectButtonAt(int(box.GetRect()[0]) + 4, int(box.GetRect()[1]) + 4);
    for (int icon = -1; icon < 6; ++icon)
        box.GetIconArea(icon, icon % 2 == 0);
    box.Update(0.1f);
    box.Render();
    box.UnfocusFirst();
    box.UnfocusSecond();
    box.EnableSecond(false);
    box.DisableFirst();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool prepared = Prepare();
    (void)prepared;
    if (size > 1 << 16 || ScratchFolder::Write("common/Menu/Settings/MessageBox.xml", data, size).empty())
        return 0;
    std::unique_ptr<XmlNode> root = XmlParser().ParseText(Screen, int(std::char_traits<char>::length(Screen)), "fuzz");
    auto menu = std::make_unique<Menu>();
    menu->SetScale(Vector2(1.0f, 1.0f));
    menu->Create(root.release(), true);
    if (auto* box = dynamic_cast<MenuMessageBox*>(menu->FindItem("MessageBox", 0)))
        Exercise(*box, 2, 3);
    if (auto* notice = dynamic_cast<MenuMessageBox*>(menu->FindItem("Notice", 0)))
        Exercise(*notice, 40, MenuMessageBox::NoButton);
    return 0;
}

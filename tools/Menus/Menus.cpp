// Writes the menu screens of the main menu, the profiles, the pause menu,
// the message boxes and the loading screens (common/Menu/Screens/<name>.xml)
// and the English text table (common/text_english.csv) below the data
// folder given.
//
//     Menus <data folder>
#include "tools/Kit/MenuXml.h"
#include "tools/Kit/OutputFolder.h"
#include "tools/Kit/TextTable.h"

#include <string>

namespace {

using Kit::XmlElement;

// The look every menu button shares: the bar picture and its highlight.
XmlElement Button(const std::string& name, const std::string& position, const std::string& text)
{
    XmlElement button("Button");
    button.Set("name", name)
        .Set("position", position)
        .Set("size", "256,64")
        .Set("texture", "button.tga")
        .Set("textureRect", "0,0,256,64")
        .Set("highlightTexture", "button_highlight.tga")
        .Set("highlightRect", "0,0,256,64")
        .Set("halign", "center")
        .Set("text", text);
    return button;
}

// A heading: a button nobody can press, in a warm light colour.
XmlElement Title(const std::string& position, const std::string& size, const std::string& text, const char* scale)
{
    XmlElement title("Button");
    title.Set("name", "title")
        .Set("enabled", "false")
        .Set("position", position)
        .Set("size", size)
        .Set("text", text)
        .Set("textScale", scale)
        .Set("disabledColor", "255,240,200")
        .Set("halign", "center");
    return title;
}

XmlElement StaticText(const std::string& name, const std::string& position, const std::string& text)
{
    XmlElement item("StaticText");
    item.Set("name", name).Set("position", position).Set("text", text).Set("halign", "center");
    return item;
}

XmlElement Screen(const char* logic)
{
    XmlElement screen("Screen");
    if (logic != nullptr)
        screen.Add("Logic").Set("name", logic);
    return screen;
}

// A box over the screen: a title and a line of text, then one or two
// answers below them.
XmlElement Box(XmlElement screen, const std::string& title, const std::string& body)
{
    screen.Add(Title("100,200", "600,50", title, "1.3"));
    screen.Add(StaticText("body", "400,270", body));
    return screen;
}

XmlElement YesNoBox(const char* logic, const std::string& title, const std::string& body, const char* yesCommand)
{
    XmlElement screen = Screen(logic);
    screen.Set("OnBack", "CloseSubMenu");
    screen = Box(std::move(screen), title, body);
    screen.Add(Button("yes", "140,340", "Yes").Set("OnSelect", yesCommand));
    screen.Add(Button("no", "404,340", "No").Set("OnSelect", "CloseSubMenu"));
    return screen;
}

XmlElement OkBox(const char* onLoad, const std::string& title, const std::string& body, const std::string& answer,
    const char* command)
{
    XmlElement screen("Screen");
    screen.Set("OnLoad", onLoad);
    screen.Add("Logic").Set("name", "MainMenuLogic");
    screen = Box(std::move(screen), title, body);
    screen.Add(Button("ok", "272,340", answer).Set("OnSelect", command));
    return screen;
}

// A picture over the whole virtual screen, behind the items after it.
XmlElement Background(const char* texture)
{
    XmlElement image("Image");
    image.Set("name", "background")
        .Set("position", "0,0")
        .Set("size", "800,600")
        .Set("texture", texture)
        .Set("textureRect", "0,0,1024,768");
    return image;
}

// A loading screen: its picture (or plain black) and the progress bar the
// loading screen stretches as the state loads.
XmlElement LoadingScreen(const char* picture)
{
    XmlElement screen("Screen");
    if (picture != nullptr)
        screen.Add(Background(picture));
    else
        screen.Add("Rectangle").Set("name", "black").Set("screenRect", "0,0,800,600").Set("color", "0,0,0,255");
    screen.Add("Image")
        .Set("name", "progressBar")
        .Set("position", "300,540")
        .Set("size", "200,10")
        .Set("texture", "hudElements.tga")
        .Set("textureRect", "177,791,201,10");
    return screen;
}

XmlElement MainMenu()
{
    XmlElement screen("Screen");
    screen.Set("OnLoad", "ChangeBackground").Set("OnUpdate", "CheckProfiles");
    screen.Add("Logic").Set("name", "MainMenuLogic");
    screen.Add(Background("menu_bkg.tga"));
    screen.Add("Image")
        .Set("name", "bg")
        .Set("position", "160,30")
        .Set("size", "480,240")
        .Set("textureRect", "0,0,512,256");
    screen.Add(
        Button("play", "272,300", "Play").Set("fademode", "scroll right").Set("OnSelect", "ShowMenu ProfileMenu"));
    screen.Add(Button("credits", "272,380", "Credits")
                   .Set("fademode", "scroll left")
                   .Set("OnSelect", "SwitchState CreditsState"));
    screen.Add(Button("quit", "272,460", "Quit").Set("fademode", "scroll right").Set("OnSelect", "ExitGame"));
    return screen;
}

XmlElement ProfileMenu()
{
    XmlElement screen("Screen");
    screen.Set("OnLoad", "ShowProfiles").Set("OnBack", "ShowMenu MainMenu");
    screen.Add("Logic").Set("name", "MainMenuLogic");
    screen.Add(Title("0,60", "800,60", "Choose a practice", "1.5"));
    const char* const fades[] = { "scroll right", "scroll left", "scroll right" };
    for (int slot = 1; slot <= 3; ++slot) {
        const std::string n = std::to_string(slot);
        const int top = 160 + 110 * (slot - 1);
        screen.Add(Button("profile" + n, "272," + std::to_string(top), "%profile" + n + "%")
                       .Set("fademode", fades[slot - 1])
                       .Set("OnSelect", "SelectProfile " + n));
        screen.Add(StaticText("info" + n, "400," + std::to_string(top + 72), "%profileInfo" + n + "%"));
    }
    screen.Add(Button("back", "272,500", "Back").Set("fademode", "scroll left").Set("OnSelect", "ShowMenu MainMenu"));
    return screen;
}

XmlElement ProfileEditMenu()
{
    XmlElement screen("Screen");
    screen.Set("OnLoad", "CheckProfile").Set("OnBack", "ShowMenu ProfileMenu");
    screen.Add("Logic").Set("name", "MainMenuLogic");
    screen.Add(Title("0,100", "800,60", "%ProfileMessage%", "1.5"));
    screen.Add(StaticText("info", "400,180", "%ProfileInfo%"));
    screen.Add(Button("load", "272,240", "Continue").Set("fademode", "scroll right").Set("OnSelect", "LoadProfile"));
    screen.Add(Button("delete", "272,320", "Delete")
                   .Set("fademode", "scroll left")
                   .Set("OnSelect", "DeleteProfile;ShowMenu ProfileMenu"));
    screen.Add(
        Button("back", "272,400", "Back").Set("fademode", "scroll right").Set("OnSelect", "ShowMenu ProfileMenu"));
    return screen;
}

XmlElement PauseMenu()
{
    XmlElement screen = Screen("PauseMenuLogic");
    screen.Set("OnBack", "CloseSubMenu");
    screen.Add(Title("0,120", "800,60", "Paused", "1.5"));
    screen.Add(Button("resume", "272,200", "Resume")
                   .Set("OnSelect", "CloseSubMenu")
                   .Set("OnUpdate", "ToolTip Back to the practice"));
    screen.Add(Button("endofday", "272,280", "End the day")
                   .Set("OnSelect", "EndOfDayConfirm")
                   .Set("OnUpdate", "ToolTip Finish the day early"));
    screen.Add(Button("mainmenu", "272,360", "Main menu")
                   .Set("OnSelect", "GotoMainMenuConfirm")
                   .Set("OnUpdate", "ToolTip Leave for the main menu"));
    screen.Add(StaticText("tooltip", "400,450", ""));
    return screen;
}

// The saving screen after the end of the day: "%SaveMessage%" says
// saving, then saved; the button "MessageBox" stays off until the save is
// through and then goes on to the next day.
XmlElement SaveScreen()
{
    XmlElement screen("Screen");
    screen.Set("OnLoad", "InitSaveScreen").Set("OnUpdate", "UpdateSaveScreen");
    screen.Add(Title("100,200", "600,50", "%SaveMessage%", "1.3"));
    screen.Add(Button("MessageBox", "272,340", "OK").Set("OnSelect", "ExitSaveScreen"));
    return screen;
}

// The title screen of the blank start state and its about page.
XmlElement TitleScreen()
{
    XmlElement screen("Screen");
    screen.Set("OnBack", "CloseMenu");
    screen.Add(Title("0,150", "800,80", "%12070%", "2"));
    screen.Add(
        Button("about", "272,330", "About").Set("fademode", "scroll right").Set("OnSelect", "ShowSubMenu About"));
    screen.Add(
        Button("close", "272,410", "Close the menu").Set("fademode", "scroll left").Set("OnSelect", "CloseMenu"));
    return screen;
}

XmlElement About()
{
    XmlElement screen("Screen");
    screen.Set("OnBack", "CloseSubMenu").Set("fullScreen", "false");
    screen.Add("WrappableButton")
        .Set("name", "note")
        .Set("enabled", "false")
        .Set("position", "200,200")
        .Set("size", "400,100")
        .Set("disabledColor", "255,255,255")
        .Set("halign", "center")
        .Set("text", "A country veterinary practice. The screens are built from their XML files.");
    screen.Add("Macro").Set("name", "BackButton").Set("caption", "Back").Set("command", "CloseSubMenu");
    return screen;
}

// A macro: its "caption" and "command" are replaced where it is used.
XmlElement BackButtonMacro()
{
    XmlElement macro("Macro");
    macro.Add(Button("back", "272,330", "caption").Set("OnSelect", "command"));
    return macro;
}

Kit::TextTable EnglishTexts()
{
    Kit::TextTable table;
    table.Add(12070, "Fenhaven", "window title");
    table.Add(10200, "- empty slot -", "profile slot");
    table.Add(10201, "- damaged save -", "profile slot");
    const char* const days[] = { "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday" };
    for (int day = 0; day < 7; ++day)
        table.Add(10400 + day, days[day], "weekday");
    table.Add(10407, "Week", "profile summary");
    // The properties panel of the head-up display: the day's figures (the
    // weekday's name and the week, then one number each) and the labels of
    // the bars.
    table.Add(10550, "%s, week %d", "day panel: weekday name and week");
    table.Add(10551, "Money: %d", "day panel");
    table.Add(10552, "Income today: %d", "day panel");
    table.Add(10553, "Expenses today: %d", "day panel");
    const char* const properties[] = { "Health", "Cleanliness", "Satisfaction", "Activity", "Feeding" };
    for (int i = 0; i < 5; ++i)
        table.Add(10610 + i, properties[i], "animal property");
    table.Add(10616, "Strength", "horse property");
    table.Add(10617, "Endurance", "horse property");
    table.Add(10618, "Experience", "horse property");
    table.Add(40215, "Feeding", "the feeding bar of the properties panel");
    table.Add(60060, "What now?", "context bar while its list is open");
    table.Add(12000, "Saving the practice's day...", "save screen");
    table.Add(12002, "The day is saved.", "save screen");
    // The error screen's bodies, one per error code of the save manager.
    table.Add(12003, "The save folder cannot be found.", "file error");
    table.Add(12004, "The save folder cannot be read.", "file error");
    table.Add(12005, "A new saved game could not be created in the save folder.", "file error: creating");
    table.Add(12006, "The saved game could not be loaded.", "file error: loading");
    table.Add(12007, "The game could not be saved.", "file error: saving");
    table.Add(12008, "The saved game could not be deleted.", "file error: deleting");
    table.Add(12009, "No game is saved in this slot.", "profile message");
    table.Add(12010, "Saving is not possible", "file error title");
    return table;
}

} // namespace

int main(int argc, char** argv)
{
    const auto data = Kit::DataFolderArgument(argc, argv, "Menus");
    if (data.empty())
        return 2;
    Kit::OutputFolder out(data / "common");
    const auto screen = [&out](const char* name, const XmlElement& xml) {
        out.Write(std::string("Menu/Screens/") + name + ".xml", xml.Text());
    };
    screen("MainMenu", MainMenu());
    screen("ProfileMenu", ProfileMenu());
    screen("ProfileEditMenu", ProfileEditMenu());
    screen("PauseMenu", PauseMenu());
    screen("SaveScreen", SaveScreen());
    screen("Title", TitleScreen());
    screen("About", About());
    screen("BackButton", BackButtonMacro());
    screen("EndOfDayConfirm",
        YesNoBox("PauseMenuLogic", "End the day now?", "The evening comes at once and the day is saved.", "EndOfDay"));
    screen("EndOfDayConfirmNoSave",
        YesNoBox(
            "PauseMenuLogic", "End the day now?", "The evening comes at once; the game cannot be saved.", "EndOfDay"));
    screen("GotoMainMenuConfirmMenu",
        YesNoBox("PauseMenuLogic", "Back to the main menu?", "The day since the last save is lost.", "GotoMainMenu"));
    screen("FileSystemError",
        OkBox("InitFileSystemError", "%MessageBoxTitle%", "%MessageBoxBody%", "Continue without saving",
            "ContinueWithoutSaving"));
    screen("ProfileDeletedError",
        OkBox("", "Could not delete", "The saved game could not be removed.", "Continue without saving",
            "ContinueWithoutSaving"));
    screen("ProfileDeletedMessage",
        OkBox("", "Practice deleted", "The slot is free for a new game.", "OK", "ProfileDeleted"));
    screen("LoadingScreenBlack", LoadingScreen(nullptr));
    screen("LoadingScreen01", LoadingScreen("loading01.tga"));
    out.Write("text_english.csv", EnglishTexts().Csv());
    return out.ExitCode();
}

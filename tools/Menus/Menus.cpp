// Writes the menu screens of the main menu, the profiles, the pause menu,
// the options, the language choice, the message boxes and the loading
// screens (common/Menu/Screens/<name>.xml) and the English and German text
// tables (common/text_<language>.csv) below the data folder given.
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

// The pause menu's way to the options, which open over it: their OK and
// Cancel come back to it (a return through "SaveOptionsAndReturn" would
// replace the pause menu and so end the pause).
XmlElement OptionsEntry(const std::string& position)
{
    return Button("options", position, "Options")
        .Set("OnSelect", "ShowSubMenu OptionsMenu")
        .Set("OnUpdate", "ToolTip Sound, screen and hints");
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
    screen.Add(OptionsEntry("272,440"));
    screen.Add(StaticText("tooltip", "400,530", ""));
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

// A line of text that starts at its position.
XmlElement Label(const std::string& name, const std::string& position, const std::string& text)
{
    XmlElement item("StaticText");
    item.Set("name", name).Set("position", position).Set("text", text).Set("halign", "left");
    return item;
}

// A label left of its slider; the slider sends its message at each change.
void AddSliderRow(XmlElement& screen, int top, const char* label, const char* name, const char* maxValue,
    const char* stepValue, const char* command)
{
    screen.Add(Label(std::string(name) + "Label", "150," + std::to_string(top + 6), label));
    screen.Add("Slider")
        .Set("name", name)
        .Set("position", "330," + std::to_string(top))
        .Set("width", "240")
        .Set("height", "33")
        .Set("minValue", "0")
        .Set("maxValue", maxValue)
        .Set("stepValue", stepValue)
        .Set("OnChange", command);
}

// The options over the pause menu: the two volumes (heard at once), the
// resolution for the next start, the graphics quality, the riding controls
// and the hints. OK keeps them, Cancel and back undo them.
XmlElement OptionsMenu()
{
    XmlElement screen = Screen("OptionsMenuLogic");
    screen.Set("OnLoad", "InitOptions").Set("OnBack", "RestoreOptions;CloseSubMenu");
    screen.Add(Background("menu_bkg.tga"));
    screen.Add(Title("0,40", "800,60", "Options", "1.5"));
    AddSliderRow(screen, 120, "Effects", "sfxVolumeSlider", "1", "0.1", "UpdateSfxVolume");
    AddSliderRow(screen, 170, "Music", "musicVolumeSlider", "1", "0.1", "UpdateMusicVolume");
    AddSliderRow(screen, 220, "Resolution", "resolutionSlider", "1", "1", "UpdateVideoResolution");
    screen.Add(Label("resolutionText", "590,226", ""));
    AddSliderRow(screen, 270, "Quality", "qualitySlider", "2", "1", "UpdateGraphicsQuality");
    screen.Add(Button("altControls", "272,320", "%ALT_CONTROLS%").Set("OnSelect", "ToggleAltControls"));
    screen.Add(Button("firstMessage", "272,390", "%FIRST_MESSAGE_BOX%").Set("OnSelect", "ToggleFirstMessage"));
    screen.Add(Button("ok", "140,480", "OK").Set("OnSelect", "SaveOptions;CloseSubMenu"));
    screen.Add(Button("cancel", "404,480", "Cancel").Set("OnSelect", "RestoreOptions;CloseSubMenu"));
    return screen;
}

// Told after "SaveOptionsAndReturn" with a new resolution; closing it
// shows the menu the options return to.
XmlElement ResolutionChangeMsgBox()
{
    XmlElement screen = Screen("OptionsMenuLogic");
    screen.Set("OnBack", "MessageBoxClosed");
    screen = Box(std::move(screen), "New resolution", "The game uses it from its next start.");
    screen.Add(Button("ok", "272,340", "OK").Set("OnSelect", "MessageBoxClosed"));
    return screen;
}

// The first screen when the configuration starts on the language choice:
// the chosen language's flag in the middle (the others lie off the screen
// to its sides), its name, steps to either side and OK.
XmlElement LanguageMenu()
{
    XmlElement screen = Screen("LanguageMenuLogic");
    screen.Set("OnLoad", "InitLanguage").Set("OnForward", "SelectLanguage");
    screen.Add(Background("menu_bkg.tga"));
    for (const char* language : { "english", "french", "italian", "german", "spanish" }) {
        screen.Add("Image")
            .Set("name", std::string("flag_") + language)
            .Set("position", "400,220")
            .Set("size", "192,128")
            .Set("texture", std::string("flag_") + language + ".tga")
            .Set("textureRect", "0,0,96,64")
            .Set("halign", "center")
            .Set("valign", "center");
    }
    screen.Add(Title("0,310", "800,60", "%LANGUAGE%", "1.5"));
    screen.Add(Button("previous", "140,400", "Previous").Set("OnSelect", "PreviousLanguage"));
    screen.Add(Button("next", "404,400", "Next").Set("OnSelect", "NextLanguage"));
    screen.Add(Button("ok", "272,480", "OK").Set("OnSelect", "SelectLanguage"));
    return screen;
}

// Each language's own name, the same in every table.
void AddLanguageNames(Kit::TextTable& table)
{
    table.Add(10450, "Deutsch", "language name: german");
    table.Add(10451,
        "Fran\xE7"
        "ais",
        "language name: french");
    table.Add(10452, "Espa\xF1ol", "language name: spanish");
    table.Add(10453, "Italiano", "language name: italian");
    table.Add(10454, "English", "language name: english");
}

// The texts of the options and the language choice, in English.
void AddOptionsTexts(Kit::TextTable& table)
{
    table.Add(10163, "Riding: mouse", "options: alternative controls off");
    table.Add(10164, "Riding: arrow keys", "options: alternative controls on");
    table.Add(100008, "Hints", "options: first-time messages");
    table.Add(100009, "every time", "options: first-time messages on");
    table.Add(100010, "the first time", "options: first-time messages off");
    table.Add(11052, "Continue", "message box answer; options while saving fails");
    AddLanguageNames(table);
}

// The German table: every text of the English one, so that choosing German
// on the language screen leaves no text missing.
Kit::TextTable GermanTexts()
{
    Kit::TextTable table;
    table.Add(12070, "Fenhaven", "window title");
    table.Add(10200, "- leerer Platz -", "profile slot");
    table.Add(10201, "- besch\xE4\x64igter Spielstand -", "profile slot");
    const char* const days[] = { "Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag", "Sonntag" };
    for (int day = 0; day < 7; ++day)
        table.Add(10400 + day, days[day], "weekday");
    table.Add(10407, "Woche", "profile summary");
    table.Add(12000, "Der Tag der Praxis wird gespeichert...", "save screen");
    table.Add(12002, "Der Tag ist gespeichert.", "save screen");
    table.Add(12003, "Der Ordner f\xFCr Spielst\xE4nde ist nicht zu finden.", "file error");
    table.Add(12004, "Der Ordner f\xFCr Spielst\xE4nde ist nicht lesbar.", "file error");
    table.Add(
        12005, "Im Ordner f\xFCr Spielst\xE4nde konnte kein neues Spiel angelegt werden.", "file error: creating");
    table.Add(12006, "Der Spielstand konnte nicht geladen werden.", "file error: loading");
    table.Add(12007, "Das Spiel konnte nicht gespeichert werden.", "file error: saving");
    table.Add(12008, "Der Spielstand konnte nicht gel\xF6scht werden.", "file error: deleting");
    table.Add(12009, "In diesem Platz ist kein Spiel gespeichert.", "profile message");
    table.Add(12010, "Speichern ist nicht m\xF6glich", "file error title");
    table.Add(10163, "Reiten: Maus", "options: alternative controls off");
    table.Add(10164, "Reiten: Pfeiltasten", "options: alternative controls on");
    table.Add(100008, "Hinweise", "options: first-time messages");
    table.Add(100009, "jedes Mal", "options: first-time messages on");
    table.Add(100010, "beim ersten Mal", "options: first-time messages off");
    table.Add(11052, "Weiter", "message box answer; options while saving fails");
    AddLanguageNames(table);
    return table;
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
    AddOptionsTexts(table);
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
    screen("OptionsMenu", OptionsMenu());
    screen("ResolutionChangeMsgBox", ResolutionChangeMsgBox());
    screen("LanguageMenu", LanguageMenu());
    out.Write("text_english.csv", EnglishTexts().Csv());
    out.Write("text_german.csv", GermanTexts().Csv());
    return out.ExitCode();
}

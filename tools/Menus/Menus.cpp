// Writes the menu screens of the main menu, the profiles, the pause menu,
// the options, the language choice, the credits, the message boxes and the
// loading screens (common/Menu/Screens/<name>.xml), the message box's layout
// (common/Menu/Settings/MessageBox.xml) and the English and German text
// tables (common/text_<language>.csv) below the data folder given. The
// colours come from the kit's menu look, which chose them against the
// pictures.
//
//     Menus <data folder>
#include "Game/Screens/MainMenuLogic.h"
#include "tools/Kit/OutputFolder.h"
#include "tools/Kit/TextTable.h"
#include "tools/Menus/ExaminationMessages.h"
#include "tools/Menus/MenuParts.h"
#include "tools/Menus/GardenScreens.h"
#include "tools/Menus/RidingScreens.h"
#include "tools/Menus/MapTexts.h"
#include "tools/Menus/AvatarScreens.h"
#include "tools/Menus/ShopScreens.h"
#include "tools/Menus/StableScreens.h"
#include "tools/Menus/WorldOverlayScreens.h"
#include "tools/Menus/YardBoxes.h"
#include "tools/Menus/YardCareBoxes.h"
#include "tools/Menus/YardTexts.h"

#include <initializer_list>
#include <optional>
#include <string>

namespace {

using Kit::XmlElement;
using Kit::MenuLook::Attribute;
using namespace MenuParts;

// The command is empty because every question has its own: the boxes take only the icon and the
// words from here and put their command beside them.
const Answer Yes { 0, "%11058%", "" };
// Complete as it stands for a box that was opened as a sub menu; a box that closes another way
// must take the icon and words only, as EndOfGameQuery does.
const Answer No { 1, "%11060%", "CloseSubMenu" };

// A question in the big box, run by the given logic. Yes sends yesCommand alone, with no closing
// command added, so the receiver of the command must also see to the box; Question in MenuParts,
// by contrast, appends the closing itself.
XmlElement YesNoBox(const char* logic, const std::string& title, const std::string& body, const char* yesCommand)
{
    XmlElement screen = Screen(logic);
    // The back key does the same as No, so leaving the box never counts as a yes.
    screen.Set("OnBack", "CloseSubMenu");
    return BoxScreen(std::move(screen), BigBox, title, body, Answer { Yes.icon, Yes.text, yesCommand }, No);
}

// A message in the small box with a single answer, for the main menu's logic. The caller gives the
// whole answer, as the boxes differ in icon, words and command; onLoad is the command the screen
// runs when it opens, for instance to fill in placeholders.
XmlElement OkBox(const char* onLoad, const std::string& title, const std::string& body, const Answer& answer)
{
    XmlElement screen("Screen");
    screen.Set("OnLoad", onLoad);
    screen.Add("Logic").Set("name", "MainMenuLogic");
    // BoxScreen takes the screen by value and returns it with the box added, so it is moved in and
    // must not be used here afterwards.
    return BoxScreen(std::move(screen), SmallBox, title, body, answer, std::nullopt);
}

// The box the message-box overlay fills: the overlay sets its answers and
// the title and body placeholders.
XmlElement GenericMessageBox()
{
    // With both answers left out, BoxScreen writes no icon, text or command attributes on the box,
    // which leaves them to the overlay.
    return BoxScreen(
        Screen("GenericMessageBoxLogic"), BigBox, "%MessageBoxTitle%", "%MessageBoxBody%", std::nullopt, std::nullopt);
}

// The question after the credits at the end of the game; the credits
// state takes the answer.
XmlElement EndOfGameQuery()
{
    // Each answer sends two commands parted by a semicolon: first the one that carries the choice,
    // then the one that closes the box. The shared answers give only their icons and words here,
    // since No's own command is CloseSubMenu.
    return BoxScreen(Screen("PassThroughMenuLogic"), BigBox, "The end of the season",
        "The practice goes on. Play on in the yard?", Answer { Yes.icon, Yes.text, "ContinueGame;CloseImmediately" },
        Answer { No.icon, No.text, "ReturnToMainMenu;CloseImmediately" });
}


// A loading screen: its picture (or plain black) and the progress bar the
// loading screen stretches as the state loads.
XmlElement LoadingScreen(const char* picture)
{
    XmlElement screen("Screen");
    // A null picture picks the plain black rectangle. Either way the backdrop is added before the
    // bar, since items stand in front of those added earlier.
    if (picture != nullptr)
        screen.Add(Background(picture));
    else
        screen.Add("Rectangle").Set("name", "black").Set("screenRect", "0,0,800,600").Set("color", "0,0,0,255");
    // The bar is found by its name, so the name must stay. It runs from x 300 to 500, which leaves
    // 300 on either side of the 800 wide screen.
    screen.Add("Image")
        .Set("name", "progressBar")
        .Set("position", "300,540")
        .Set("size", "200,10")
        .Set("texture", "hudElements.tga")
        .Set("textureRect", "177,791,201,10");
    return screen;
}

// The first menu: the background, the logo and three buttons. A button is 256 wide, so x 272
// centres it (272 + 256 + 272 = 800), and the steps of 80 leave 16 between buttons 64 high.
XmlElement MainMenu()
{
    XmlElement screen("Screen");
    screen.Set("OnLoad", "ChangeBackground").Set("OnUpdate", "CheckProfiles");
    screen.Add("Logic").Set("name", "MainMenuLogic");
    screen.Add(Background("menu_bkg.tga"));
    // The logic puts in the logo of the language; the English one stands
    // until then, so the picture is never loaded without a name.
    screen.Add("Image")
        .Set("name", "bg")
        .Set("texture", MainMenuLogic::GameLogoFile(0))
        .Set("position", "160,30")
        .Set("size", "480,240")
        .Set("textureRect", "0,0,512,256");
    // ShowMenu takes the name of a screen file, the same name main hands to the writer; renaming a
    // screen means changing both places.
    screen.Add(
        Button("play", "272,300", "Play").Set("fademode", "scroll right").Set("OnSelect", "ShowMenu ProfileMenu"));
    screen.Add(Button("credits", "272,380", "Credits")
                   .Set("fademode", "scroll left")
                   .Set("OnSelect", "SwitchState CreditsState"));
    screen.Add(Button("quit", "272,460", "Quit").Set("fademode", "scroll right").Set("OnSelect", "ExitGame"));
    return screen;
}

// The three save slots, each a button with a line of information below it. The words are
// placeholders numbered by slot, so the file itself says nothing about which slots are in use.
XmlElement ProfileMenu()
{
    XmlElement screen("Screen");
    screen.Set("OnLoad", "ShowProfiles").Set("OnBack", "ShowMenu MainMenu");
    screen.Add("Logic").Set("name", "MainMenuLogic");
    screen.Add(Title("0,60", "800,60", "Choose a practice", "1.5"));
    // One entry per slot, read at slot - 1; a fourth slot would need a fourth entry here as well
    // as room above the Back button.
    const char* const fades[] = { "scroll right", "scroll left", "scroll right" };
    // Slots count from 1, because the number goes into the item names, the placeholders and the
    // SelectProfile command.
    for (int slot = 1; slot <= 3; ++slot) {
        const std::string n = std::to_string(slot);
        // The slots' tops are 160, 270 and 380.
        const int top = 160 + 110 * (slot - 1);
        // For slot 2 this gives the button "profile2" at 272,270 with the text "%profile2%" and
        // the command "SelectProfile 2".
        screen.Add(Button("profile" + n, "272," + std::to_string(top), "%profile" + n + "%")
                       .Set("fademode", fades[slot - 1])
                       .Set("OnSelect", "SelectProfile " + n));
        // The button is 64 high, so the line starts 8 below it; the third slot's line stands at
        // 452 and clears the Back button at 500.
        screen.Add(StaticText("info" + n, top + 72, "%profileInfo" + n + "%"));
    }
    screen.Add(Button("back", "272,500", "Back").Set("fademode", "scroll left").Set("OnSelect", "ShowMenu MainMenu"));
    return screen;
}

// What can be done with one slot: continue it, delete it or go back. The commands carry no slot
// number, so the screen relies on a slot having been chosen before it opens.
XmlElement ProfileEditMenu()
{
    XmlElement screen("Screen");
    screen.Set("OnLoad", "CheckProfile").Set("OnBack", "ShowMenu ProfileMenu");
    screen.Add("Logic").Set("name", "MainMenuLogic");
    // The heading is a placeholder, so that this one screen can speak for whichever slot was
    // chosen.
    screen.Add(Title("0,100", "800,60", "%ProfileMessage%", "1.5"));
    screen.Add(StaticText("info", 180, "%ProfileInfo%"));
    screen.Add(Button("load", "272,240", "Continue").Set("fademode", "scroll right").Set("OnSelect", "LoadProfile"));
    screen.Add(Button("delete", "272,320", "Delete").Set("fademode", "scroll left").Set("OnSelect", "DeleteProfile"));
    screen.Add(
        Button("back", "272,400", "Back").Set("fademode", "scroll right").Set("OnSelect", "ShowMenu ProfileMenu"));
    return screen;
}

// The pause menu's way to the options, which open over it: their OK and
// Cancel come back to it (a return through "SaveOptionsAndReturn" would
// replace the pause menu and so end the pause).
XmlElement OptionsEntry(const std::string& position)
{
    // Opened with ShowSubMenu and not ShowMenu, so that the pause menu stays underneath and is
    // there again once the options close.
    return Button("options", position, "Options")
        .Set("OnSelect", "ShowSubMenu OptionsMenu")
        .Set("OnUpdate", "ToolTip Sound, screen and hints");
}

// The menu shown over the paused game. Its four buttons stand 80 apart from y 200, and each has a
// ToolTip command under OnUpdate with a short explanation in place of a longer label.
XmlElement PauseMenu()
{
    XmlElement screen = Screen("PauseMenuLogic");
    // Back and Resume send the same command, so both ways out of the menu end the pause alike.
    screen.Set("OnBack", "CloseSubMenu");
    screen.Add(Title("0,120", "800,60", "Paused", "1.5"));
    screen.Add(Button("resume", "272,200", "Resume")
                   .Set("OnSelect", "CloseSubMenu")
                   .Set("OnUpdate", "ToolTip Back to the practice"));
    // This sends a plain command and names no screen to show: there are two confirming boxes for
    // the end of the day, one for when the game can be saved and one for when it cannot.
    screen.Add(Button("endofday", "272,280", "End the day")
                   .Set("OnSelect", "EndOfDayConfirm")
                   .Set("OnUpdate", "ToolTip Finish the day early"));
    screen.Add(Button("mainmenu", "272,360", "Main menu")
                   .Set("OnSelect", "GotoMainMenuConfirm")
                   .Set("OnUpdate", "ToolTip Leave for the main menu"));
    screen.Add(OptionsEntry("272,440"));
    // Empty at first, the line is there for the buttons' ToolTip words and is found by its name.
    // At 530 it lies below the last button, which ends at 504.
    screen.Add(StaticText("tooltip", 530, ""));
    return screen;
}

// The saving screen after the end of the day: "%SaveMessage%" says
// saving, then saved; the box's answer stays off until the save is through
// and then goes on to the next day.
XmlElement SaveScreen()
{
    // The save state hears the screen's messages through the logic.
    XmlElement screen = Screen("PassThroughMenuLogic");
    // InitSaveScreen and UpdateSaveScreen are commands for the state behind the screen; the screen
    // only passes them on and holds no knowledge of how far the save has come.
    screen.Set("OnLoad", "InitSaveScreen").Set("OnUpdate", "UpdateSaveScreen");
    // The message is a placeholder inside the body, so its words can change while the box stays
    // open; the texts 12000 and 12002 are the two save screen messages.
    return BoxScreen(std::move(screen), SmallBox, "End of the day", "%SaveMessage%",
        Answer { 2, "%11050%", "ExitSaveScreen" }, std::nullopt);
}

// The credits: two pictures that cross-fade, two pages of text (each over
// its shadow) that the credits state scrolls up from below the screen and
// fills from the text table, and the studio's badge after the last page.
XmlElement CreditsMenu()
{
    // The items are only placed here. Scrolling, fading and filling in the text are done from
    // outside by item name, so the names and their numbers have to stay as they are.
    XmlElement screen("Screen");
    // The screen has no buttons and takes no input itself.
    screen.Set("interactive", "false");
    // The item names count from 0 but the pictures from 1: creditsBackground0 shows credits1.tga
    // and creditsBackground1 shows credits2.tga. The first starts opaque and the second with alpha
    // 0, so the cross-fade has a defined beginning.
    for (int n = 0; n < 2; ++n) {
        screen.Add("Image")
            .Set("name", "creditsBackground" + std::to_string(n))
            .Set("position", "0,0")
            .Set("size", "800,600")
            .Set("texture", "<CP>\\Menu\\Screens\\<TP>\\Credits\\credits" + std::to_string(n + 1) + ".tga")
            .Set("textureRect", "0,0,256,256")
            .Set("color", n == 0 ? "255,255,255,255" : "255,255,255,0");
    }
    // Two slots are enough for any number of pages if they are refilled in turn. They start at y
    // 620 and 1240, both below the 600 high screen and 620 apart, so one page can leave while the
    // next comes in.
    for (int slot = 1; slot <= 2; ++slot) {
        const std::string name = "credits_" + std::to_string(slot);
        const std::string text = "%" + name + "%";
        // The shadow goes in before its page so that the page is drawn over it. It is the same
        // placeholder 2 lower and in black, so both always show the same words.
        screen.Add(StaticText(name + "_shadow", 620 * slot + 2, text).Set("color", "0,0,0"));
        screen.Add(StaticText(name, 620 * slot, text).Set("color", Attribute(Kit::MenuLook::Heading)));
    }
    // The badge starts at 1500, lower than both pages, so it follows them when everything moves
    // up. Its x centres it: (800 - 128) / 2 = 336.
    screen.Add("Image")
        .Set("name", "sinewLogo")
        .Set("position", "336,1500")
        .Set("size", "128,128")
        .Set("texture", "<CP>\\misc\\pictures\\badge.tga")
        .Set("textureRect", "0,0,128,128");
    return screen;
}

// The message box's look, which every box reads when it is made: the panels
// and the divider of the atlas, where the answers stand in a big and a
// small box, the title and body areas of the big box, the icons in the
// first answer's and the second's look, and the four answer buttons.
XmlElement MessageBoxLayout()
{
    using namespace Kit::MenuLook;
    // The rectangles come from the constants in Kit::MenuLook, so the layout follows the atlas
    // when those change; the offsets below are written out here and count from the box's corner,
    // not the screen's.
    XmlElement layout("MessageBox");
    XmlElement& images = layout.Add("Images");
    images.Set("Texture", "<CP>\\Menu\\Screens\\<TP>\\messagebox.tga");
    const struct
    {
        // The name by which the box looks its picture up; the big and the small box each have a
        // divider entry, though both use the same rectangle of the atlas.
        const char* name;
        Kit::Area area;
    } pictures[] = { { "backgroundBig", BigPanel }, { "twoButtonsOverlayBig", Divider },
        { "backgroundSmall", SmallPanel }, { "twoButtonsOverlaySmall", Divider } };
    for (const auto& picture : pictures)
        images.Add("Image").Set("name", picture.name).Set("textureRect", Rectangle(picture.area)).Set("scale", "1");
    // A text's area starts at the box's left edge, so an area twice as wide
    // as the answer's centre is far from it centres the text there.
    const struct
    {
        const char* name;
        // For a text, x is the width of its area, twice its centre. The big box's first text has
        // 300, so its centre is 150, which is 20 right of its icon's left edge at 130; the second
        // has 660, centre 330, with its icon at 310. Moving an icon by 10 therefore means adding
        // 20 to its text. The small box's first answer is centred on 200, the middle of its width
        // of 400, because the small boxes made here have one answer.
        int x, y;
    } offsets[] = { { "twoButtonsOverlayBig", 238, 118 }, { "firstOffsetBig", 130, 132 },
        { "secondOffsetBig", 310, 132 }, { "firstTextOffsetBig", 300, 180 }, { "secondTextOffsetBig", 660, 180 },
        { "twoButtonsOverlaySmall", 198, 110 }, { "firstOffsetSmall", 180, 120 }, { "secondOffsetSmall", 270, 120 },
        { "firstTextOffsetSmall", 400, 168 }, { "secondTextOffsetSmall", 580, 168 } };
    XmlElement& placed = layout.Add("PositionOffsets");
    for (const auto& offset : offsets)
        placed.Add("Offset").Set("name", offset.name).Set("offset", Pair(offset.x, offset.y));
    XmlElement& areas = layout.Add("Areas");
    // These two repeat MenuParts::BigBox relative to the box's corner: the title at 180,186 in a
    // box at 160,170 gives 20,16, and the body at 184,228 gives 24,58. Change them together, or
    // text set by the screen and text placed by the box will part.
    areas.Add("TitleArea").Set("rect", "20,16,440,34");
    areas.Add("BodyArea").Set("rect", "24,58,432,70");
    XmlElement& icons = layout.Add("PcIconAreas");
    // The entries carry no number, so their order is what tells them apart: for each icon first
    // the plain look, then the other. Icon 2 is thus the fifth and sixth entry, and the order of
    // icons must match the numbers used in Answer.
    for (int icon = 0; icon < IconCount; ++icon) {
        icons.Add("Icon").Set("Rect", Rectangle(Icon(icon, false)));
        icons.Add("Icon").Set("Rect", Rectangle(Icon(icon, true)));
    }
    XmlElement& buttons = layout.Add("PcButtons");
    // Both buttons are given the OK icon's rectangle as a start; which icon an answer really shows
    // comes from the box's firstIcon and secondIcon.
    for (const char* name : { "FirstButton", "SecondButton" }) {
        buttons.Add(name)
            .Set("size", Pair(IconSide, IconSide))
            .Set("texture", "messagebox.tga")
            .Set("textureRect", Rectangle(Icon(2, false)))
            .Set("highlightScale", "0.15");
    }
    // The words beside the icons are buttons of their own, so an answer can be chosen by its text
    // too. Their position is only a start, as the text offsets above place them.
    for (const char* name : { "FirstTextButton", "SecondTextButton" }) {
        buttons.Add(name)
            .Set("position", "0,0")
            .Set("color", Attribute(PanelText))
            .Set("highlightColor", Attribute(PanelHighlight))
            .Set("highLightAlphaBase", std::to_string(HighlightAlphaBase))
            .Set("halign", "center")
            .Set("highlightTextScale", "0.1");
    }
    return layout;
}

// The title screen of the blank start state and its about page.
XmlElement TitleScreen()
{
    // Text 12070 is also the window title, so the heading and the window share one name in every
    // language.
    XmlElement screen("Screen");
    screen.Set("OnBack", "CloseMenu");
    screen.Add(Title("0,150", "800,80", "%12070%", "2"));
    // About opens as a sub menu, which is why its own way back is CloseSubMenu; the title screen
    // closes with CloseMenu.
    screen.Add(
        Button("about", "272,330", "About").Set("fademode", "scroll right").Set("OnSelect", "ShowSubMenu About"));
    screen.Add(
        Button("close", "272,410", "Close the menu").Set("fademode", "scroll left").Set("OnSelect", "CloseMenu"));
    return screen;
}

// A note over the title screen. It sets fullScreen to false because it covers only part of the
// picture, and it takes its Back button from the macro and does not build one itself.
XmlElement About()
{
    XmlElement screen("Screen");
    screen.Set("OnBack", "CloseSubMenu").Set("fullScreen", "false");
    // A disabled button serves as the text block, as this kind wraps its text to its size. The
    // colour that shows is therefore the disabled one.
    screen.Add("WrappableButton")
        .Set("name", "note")
        .Set("enabled", "false")
        .Set("position", "200,200")
        .Set("size", "400,100")
        .Set("disabledColor", "255,255,255")
        .Set("halign", "center")
        .Set("text", "A country veterinary practice. The screens are built from their XML files.");
    // The name is the macro's file, written by main as "BackButton"; caption and command replace
    // the words of the same name inside it.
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


// A label left of its slider; the slider sends its message at each change.
void AddSliderRow(XmlElement& screen, int top, const char* label, const char* name, const char* maxValue,
    const char* stepValue, const char* command)
{
    // The label's name is made from the slider's, as in sfxVolumeSliderLabel, which keeps names on
    // the screen distinct. It stands 6 lower than the slider so that the text sits about level
    // with the 33 high bar.
    screen.Add(Label(std::string(name) + "Label", "150," + std::to_string(top + 6), label));
    // The range always starts at 0 and only its end and step vary. The slider has no starting
    // value here, so the current setting has to be put in when the screen loads.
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
    // Changes take effect while the screen is open, so going back must first restore the old
    // values and only then close the menu.
    screen.Set("OnLoad", "InitOptions").Set("OnBack", "RestoreOptions;CloseSubMenu");
    screen.Add(Background("menu_bkg.tga"));
    screen.Add(Title("0,40", "800,60", "Options", "1.5"));
    // The volumes run from 0 to 1 in tenths, which makes eleven positions.
    AddSliderRow(screen, 120, "Effects", "sfxVolumeSlider", "1", "0.1", "UpdateSfxVolume");
    AddSliderRow(screen, 170, "Music", "musicVolumeSlider", "1", "0.1", "UpdateMusicVolume");
    // The slider holds a number and not a size, so the words for the chosen resolution stand in
    // the label added next.
    AddSliderRow(screen, 220, "Resolution", "resolutionSlider", "1", "1", "UpdateVideoResolution");
    // Starts empty and is filled by name. It lies 20 right of the slider's end (330 + 240 = 570)
    // and 6 below the row's top, level with the row's own label.
    screen.Add(Label("resolutionText", "590,226", ""));
    // Three positions: 0, 1 and 2.
    AddSliderRow(screen, 270, "Quality", "qualitySlider", "2", "1", "UpdateGraphicsQuality");
    // The button's text is a placeholder for the current setting, so one button can switch between
    // two states and show which holds; texts 10163 and 10164 are the two wordings.
    screen.Add(Button("altControls", "272,320", "%ALT_CONTROLS%").Set("OnSelect", "ToggleAltControls"));
    screen.Add(Button("firstMessage", "272,390", "%FIRST_MESSAGE_BOX%").Set("OnSelect", "ToggleFirstMessage"));
    // Saving comes before closing here, as restoring does for Cancel. The two buttons run from 140
    // to 396 and from 404 to 660, which leaves 140 free on both sides.
    screen.Add(Button("ok", "140,480", "OK").Set("OnSelect", "SaveOptions;CloseSubMenu"));
    screen.Add(Button("cancel", "404,480", "Cancel").Set("OnSelect", "RestoreOptions;CloseSubMenu"));
    return screen;
}

// Told after "SaveOptionsAndReturn" with a new resolution; closing it
// shows the menu the options return to.
XmlElement ResolutionChangeMsgBox()
{
    // It uses the options' logic, since that logic has to hear that the box was closed. Back and
    // OK send the same message, so the way onward does not depend on how the player leaves the
    // box.
    XmlElement screen = Screen("OptionsMenuLogic");
    screen.Set("OnBack", "MessageBoxClosed");
    return BoxScreen(std::move(screen), SmallBox, "New resolution", "The game uses it from its next start.",
        Answer { 2, "%11050%", "MessageBoxClosed" }, std::nullopt);
}

// The first screen when the configuration starts on the language choice:
// the chosen language's flag in the middle (the others lie off the screen
// to its sides), its name, steps to either side and OK.
XmlElement LanguageMenu()
{
    XmlElement screen = Screen("LanguageMenuLogic");
    // The forward key and the OK button share one command, so either confirms the language that is
    // showing.
    screen.Set("OnLoad", "InitLanguage").Set("OnForward", "SelectLanguage");
    screen.Add(Background("menu_bkg.tga"));
    // All five flags are written at the same place and told apart by name, flag_english and so on;
    // setting them side by side is left to the logic. Adding a language needs a flag picture of
    // that name as well as an entry here.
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
    // A placeholder, because the name changes with each step to either side.
    screen.Add(Title("0,310", "800,60", "%LANGUAGE%", "1.5"));
    screen.Add(Button("previous", "140,400", "Previous").Set("OnSelect", "PreviousLanguage"));
    screen.Add(Button("next", "404,400", "Next").Set("OnSelect", "NextLanguage"));
    screen.Add(Button("ok", "272,480", "OK").Set("OnSelect", "SelectLanguage"));
    return screen;
}

// Each language's own name, the same in every table.
void AddLanguageNames(Kit::TextTable& table)
{
    // The names are written in their own languages so that players can find theirs whatever table
    // is loaded; both tables call this one function and so cannot differ.
    table.Add(10450, "Deutsch", "language name: german");
    // The word is split because a hex escape in C++ takes in every hex digit that follows: without
    // the break, the "a" of "ais" would join \xE7. The accented letters are single bytes, not
    // UTF-8.
    table.Add(10451,
        "Fran\xE7"
        "ais",
        "language name: french");
    // No split is needed here, as the "o" after \xF1 is not a hex digit.
    table.Add(10452, "Espa\xF1ol", "language name: spanish");
    table.Add(10453, "Italiano", "language name: italian");
    table.Add(10454, "English", "language name: english");
}

// The texts of the options and the language choice, in English.
void AddOptionsTexts(Kit::TextTable& table)
{
    // The two rows are the two wordings of one button; the same pairing holds for 100009 and
    // 100010, which go with the heading 100008.
    table.Add(10163, "Riding: mouse", "options: alternative controls off");
    table.Add(10164, "Riding: arrow keys", "options: alternative controls on");
    table.Add(100008, "Hints", "options: first-time messages");
    table.Add(100009, "every time", "options: first-time messages on");
    table.Add(100010, "the first time", "options: first-time messages off");
    table.Add(11052, "Continue", "message box answer; options while saving fails");
    AddLanguageNames(table);
}

// One row of a table for AddRows. The text is only pointed to, so it has to outlive the call;
// string literals do.
struct TextRow
{
    int id;
    const char* text;
};

// Adds a group of rows that share one note, in the order given. The list's storage lasts only for
// the call, so the rows must be added here and not kept.
void AddRows(Kit::TextTable& table, std::initializer_list<TextRow> rows, const char* note)
{
    for (const TextRow& row : rows)
        table.Add(row.id, row.text, note);
}

// The German table: every text of the English one, so that choosing German
// on the language screen leaves no text missing.
Kit::TextTable GermanTexts()
{
    Kit::TextTable table;
    table.Add(12070, "Fenhaven", "window title");
    table.Add(10200, "- leerer Platz -", "profile slot");
    // The "d" after \xE4 is itself written as an escape, \x64, because a plain d would be read as
    // another digit of the first escape. The same is done below wherever a, b, c, d, e or f
    // follows an umlaut.
    table.Add(10201, "- besch\xE4\x64igter Spielstand -", "profile slot");
    const char* const days[] = { "Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag", "Sonntag" };
    // Monday is 10400 and Sunday 10406; the next id is already the word for week.
    for (int day = 0; day < 7; ++day)
        table.Add(10400 + day, days[day], "weekday");
    table.Add(10407, "Woche", "profile summary");
    table.Add(12000, "Der Tag der Praxis wird gespeichert...", "save screen");
    table.Add(12002, "Der Tag ist gespeichert.", "save screen");
    // Here the umlauts are followed by "r" and "n", which are not hex digits, so the plain letters
    // can stay.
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
    // The ids are those the screens use in percent signs: "%11050%" in a box becomes this table's
    // OK, "%11058%" its Ja.
    AddRows(table,
        { { 11050, "OK" }, { 11054, "Abbrechen" }, { 11056, "Zur\xFC\x63k" }, { 11058, "Ja" }, { 11060, "Nein" },
            { 11062, "Kaufen" }, { 11064, "Lesen" }, { 11066, "Tag beenden" }, { 11090, "Beenden" },
            { 11091, "Neu starten" }, { 11092, "Spiel beenden" } },
        "message box answer");
    // The pages carry their own markup, scale for the heading's size and br for a line break, and
    // it has to be kept when the words change.
    AddRows(table,
        { { 90000, "<scale 1.6>Fenhaven</scale><br><br>Eine Tierarztpraxis auf dem Land" },
            { 90001, "<scale 1.3>Gemacht von</scale><br><br>dem Fenhaven-Team<br>mit sinew2 f\xFCr die Modelle" },
            { 90002,
                "<scale 1.3>Dank an</scale><br><br>jeden Hof, der uns ein Pferd lieh,<br>und die Tier\xE4rzte, die "
                "unsere Fragen beantworteten" },
            { 90003, "<scale 1.3>Danke f\xFCr das Spielen</scale>" } },
        "credits page");
    // The placeholders must match the English rows in kind and order: 10550 takes the weekday's
    // name first and then the week's number, so a translation cannot swap them.
    AddRows(table,
        { { 10550, "%s, Woche %d" }, { 10551, "Geld: %d" }, { 10552, "Einnahmen heute: %d" },
            { 10553, "Ausgaben heute: %d" } },
        "day panel");
    // The ids skip 10615, and feeding appears twice, as a label at 10614 and for its bar at 40215.
    AddRows(table,
        { { 10610, "Gesundheit" }, { 10611, "Sauberkeit" }, { 10612, "Zufriedenheit" }, { 10613, "Aktivit\xE4t" },
            { 10614, "F\xFCtterung" }, { 10616, "Kraft" }, { 10617, "Ausdauer" }, { 10618, "Erfahrung" },
            { 40215, "F\xFCtterung" } },
        "property");
    table.Add(60060, "Was nun?", "context bar while its list is open");
    // Both letters after the capital umlaut are hex digits, so "b" and "e" are written as \x62 and
    // \x65; the "r" ends the run.
    AddRows(table,
        { { 102000, "\xDC\x62\x65rsichtskarte (3)" }, { 102005, "Pferdeeigenschaften (2)" }, { 102015, "Ziele (4)" },
            { 102020, "Lexikon (1)" } },
        "quick menu tooltip");
    table.Add(102150, "Energie und Ausdauer deines Pferdes", "riding panel tooltip");
    // The English table makes these ids by counting, so the order there and the numbers here must
    // agree. 100109 stays out in both, and only 100104 and 100108 show the number they are given.
    AddRows(table,
        { { 100100, "Schneller!" }, { 100101, "Ruhig!" }, { 100102, "Schnellstart!" }, { 100103, "Schnellstopp!" },
            { 100104, "%d Hindernisse" }, { 100105, "Ungehorsam!" }, { 100106, "Keine Energie mehr!" },
            { 100107, "Gut gemacht!" }, { 100108, "Bonus +%d" }, { 100110, "Kein Hindernis geschafft" } },
        "riding panel message");
    table.Add(201018, "Das Lexikon", "first-time hint title");
    table.Add(201019, "Das Lexikon erkl\xE4rt jede Krankheit, Behandlung und jedes Tier, dem du begegnest.",
        "first-time hint");
    // These are separate rows from 12003 to 12010 even where the words are the same, as they have
    // ids of their own; a change of wording has to be made in both.
    AddRows(table,
        { { 12060, "Speichern ist nicht m\xF6glich" },
            { 12050, "Der Ordner f\xFCr Spielst\xE4nde ist nicht zu finden." },
            { 12053, "Der Ordner f\xFCr Spielst\xE4nde ist nicht lesbar." },
            { 12054, "Im Ordner f\xFCr Spielst\xE4nde konnte kein neues Spiel angelegt werden." },
            { 12055, "Der Spielstand konnte nicht geladen werden." },
            { 12056, "Das Spiel konnte nicht gespeichert werden." },
            { 12057, "Der Spielstand konnte nicht gel\xF6scht werden." },
            { 12058, "Die Spielst\xE4nde sind besch\xE4\x64igt." } },
        "file error test");
    AddRows(table,
        { { 104000, "Stethoskop" }, { 104001, "Handschuh" }, { 104002, "Lupe" }, { 104003, "Thermometer" },
            { 104004, "Ultraschall" }, { 104005, "Stuhltest" }, { 104006, "Tupfer" }, { 104007, "Spritze" },
            { 104008, "Pinzette" }, { 104009, "Massageball" }, { 104010, "Bluttest" },
            { 104011, "Bakterienabstrich" }, { 104012, "Augentropfen" }, { 300714, "Salbentube" } },
        "examination: instrument");
    // Each help text is a row of its own, found by id, so the order here does not matter and
    // follows the English table only to make comparing easier. Two umlauts in a row, as in
    // \xE4\xDF, need no care, because the backslash ends the first escape.
    AddRows(table,
        { { 300620, "Mit der rechten Maustaste legst du das Instrument zur\xFC\x63k." },
            { 400077, "Der Balken f\xFCllt sich, solange du das Instrument richtig benutzt." },
            { 300621, "Klicke mehrmals auf die Brust, um abzuh\xF6ren." },
            { 300622, "Halte die Taste und streiche gleichm\xE4\xDFig \xFC\x62\x65r die Stelle." },
            { 300623, "Halte die Taste und fahre langsam \xFC\x62\x65r die Stelle." },
            { 300624, "Halte das Thermometer hinten, bis der Balken voll ist." },
            { 300625, "Halte die Taste und fahre langsam mit dem Ger\xE4t \xFC\x62\x65r die Stelle." },
            { 300626, "Halte den Stuhltest hinten, bis der Balken voll ist." },
            { 300627, "Halte die Taste und reibe den Tupfer hin und her." },
            { 300628, "Halte die Taste auf einer Stelle, bis die Probe genommen ist." },
            { 300704, "W\xE4hle das Desinfektionsmittel und halte den Tupfer auf die Wunde." },
            { 300706, "W\xE4hle ein Medikament und halte die Spritze auf eine Stelle." },
            { 300722, "Greife den Splitter und lege ihn neben dem Tier ab." },
            { 300723, "Halte die Taste und bewege den Ball gleichm\xE4\xDFig." },
            { 300724, "Halte die Tropfen \xFC\x62\x65r die Augen." },
            { 300725, "Halte die Tube auf die Stelle, um die Salbe zu verteilen." } },
        "examination: instrument help");
    // One day and several days have separate ids, 109008 and 109009, since the noun changes as
    // well as the number; both keep the %d.
    AddRows(table,
        { { 109002, "Untersuchung" }, { 109004, "Behandlung" }, { 109006, "Honorar" },
            { 109007, "Der Patient ist geheilt." }, { 109008, "Der Patient bleibt %d Tag." },
            { 109009, "Der Patient bleibt %d Tage." }, { 95002, "Dann holt ihn sein Besitzer ab." },
            { 400027, "Der Besitzer hat den Patienten mitgenommen." },
            { 400028, "Der Patient wurde zu einem Facharzt geschickt." },
            { 109011, "Die Behandlung wurde abgebrochen." }, { 109012, "Dem Patienten war nicht zu helfen." },
            { 400010, "Der Patient ging unbehandelt nach Hause." }, { 109013, "Der station\xE4re Patient ist geheilt." },
            { 109014, "Der station\xE4re Patient wurde abgeholt." } },
        "patient file");
    AddLanguageNames(table);
    return table;
}

// Builds the table the German one is measured against: a text added here needs its row in
// GermanTexts too. Runs of ids are filled by loops from arrays, so the position in such an array
// decides the id.
Kit::TextTable EnglishTexts()
{
    Kit::TextTable table;
    table.Add(12070, "Fenhaven", "window title");
    table.Add(10200, "- empty slot -", "profile slot");
    table.Add(10201, "- damaged save -", "profile slot");
    const char* const days[] = { "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday" };
    // The array starts on Monday, so day 2 is Wednesday at 10402.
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
    // The five labels fill 10610 to 10614. A sixth entry would land on 10615, and one more would
    // collide with Strength at 10616.
    for (int i = 0; i < 5; ++i)
        table.Add(10610 + i, properties[i], "animal property");
    table.Add(10616, "Strength", "horse property");
    table.Add(10617, "Endurance", "horse property");
    table.Add(10618, "Experience", "horse property");
    table.Add(40215, "Feeding", "the feeding bar of the properties panel");
    table.Add(60060, "What now?", "context bar while its list is open");
    // The quick menu's tooltips, one per quarter, and the riding panel's.
    table.Add(102000, "Overview map (3)", "quick menu tooltip");
    table.Add(102005, "Horse properties (2)", "quick menu tooltip");
    table.Add(102015, "Objectives (4)", "quick menu tooltip");
    table.Add(102020, "Lexicon (1)", "quick menu tooltip");
    table.Add(102150, "Energy and stamina of your horse", "riding panel tooltip");
    // The riding panel's messages: each is a format that takes one number.
    const char* const riding[] = { "Faster!", "Steady!", "Quick start!", "Quick stop!", "%d obstacles", "Disobedient!",
        "Out of energy!", "Well done!", "Bonus +%d" };
    // The index is the message's type: type 4 gives 100104, the count of obstacles. Putting a new
    // message in the middle would shift every later one to another type.
    for (int type = 0; type < 9; ++type)
        table.Add(100100 + type, riding[type], "riding panel message");
    // Outside the loop because its id does not follow on from the last one, 100108.
    table.Add(100110, "No obstacle cleared", "riding panel count message");
    table.Add(201018, "The lexicon", "first-time hint title");
    table.Add(201019, "The lexicon explains every illness, treatment and animal you meet.", "first-time hint");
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
    // Also adds the language names, so they must not be added here a second time.
    AddOptionsTexts(table);
    // The error screens' test state shows these in turn (12051 is not used).
    table.Add(12060, "Saving is not possible", "file error test: title");
    table.Add(12050, "The save folder cannot be found.", "file error test: screen 1");
    const char* const tested[] = { "The save folder cannot be read.",
        "A new saved game could not be created in the save folder.", "The saved game could not be loaded.",
        "The game could not be saved.", "The saved game could not be deleted.", "The saved games are damaged." };
    // The ids run one ahead of the screen's number: screen 2 reads tested[0] into 12053 and screen
    // 7 reads tested[5] into 12058. Screen 1 does not fit the rule and has its own row above, at
    // 12050.
    for (int screen = 2; screen <= 7; ++screen)
        table.Add(12050 + 1 + screen, tested[screen - 2], "file error test: screen " + std::to_string(screen));
    // The answers of the message boxes, by button type.
    AddRows(table,
        { { 11050, "OK" }, { 11054, "Cancel" }, { 11056, "Back" }, { 11058, "Yes" }, { 11060, "No" }, { 11062, "Buy" },
            { 11064, "Read" }, { 11066, "End the day" }, { 11090, "Quit" }, { 11091, "Restart" },
            { 11092, "Quit the game" } },
        "message box answer");
    // The credits, a page a row; the credits end after the last.
    AddRows(table,
        { { 90000, "<scale 1.6>Fenhaven</scale><br><br>A country veterinary practice" },
            { 90001, "<scale 1.3>Made by</scale><br><br>The Fenhaven team<br>with sinew2 for the models" },
            { 90002,
                "<scale 1.3>Thanks to</scale><br><br>Every farm that lent us a horse<br>and the vets who answered our "
                "questions" },
            { 90003, "<scale 1.3>Thank you for playing</scale>" } },
        "credits page");
    // The treatment room: the instruments' names (their hover texts and
    // help titles), the help boxes, and the patient file's headings and
    // report lines (numbers put in by the game's formatter; the pay is
    // the money format's).
    AddRows(table,
        { { 104000, "Stethoscope" }, { 104001, "Glove" }, { 104002, "Magnifying glass" }, { 104003, "Thermometer" },
            { 104004, "Ultrasound scanner" }, { 104005, "Stool test" }, { 104006, "Swab" }, { 104007, "Syringe" },
            { 104008, "Forceps" }, { 104009, "Massage ball" }, { 104010, "Blood test" },
            { 104011, "Bacterial swab test" }, { 104012, "Eye drops" }, { 300714, "Ointment tube" } },
        "examination: instrument");
    // The row 400077 is about the progress bar and not one instrument, so its id stands apart from
    // the others.
    AddRows(table,
        { { 300620, "Press the right mouse button to put the instrument back." },
            { 400077, "Watch the bar: it fills while you use the instrument well." },
            { 300621, "Click on the chest several times to listen." },
            { 300622, "Hold the button and stroke the body part at an even pace." },
            { 300623, "Hold the button and move slowly over the body part." },
            { 300624, "Hold the thermometer at the rear until the bar is full." },
            { 300625, "Hold the button and move the scanner slowly over the body part." },
            { 300626, "Hold the stool test at the rear until the bar is full." },
            { 300627, "Hold the button and rub the swab to and fro." },
            { 300628, "Hold the button on one body part until the sample is taken." },
            { 300704, "Choose the disinfectant, then hold the swab on the wound." },
            { 300706, "Choose a medicine, then hold the syringe on one body part." },
            { 300722, "Grip the splinter and drop it beside the animal." },
            { 300723, "Hold the button and move the ball at an even pace." },
            { 300724, "Hold the drops over the eyes." },
            { 300725, "Hold the tube on the body part to spread the ointment." } },
        "examination: instrument help");
    // The words are cut to be shown together: 109008 or 109009 says how long the patient stays,
    // and 95002 goes on from there with "then".
    AddRows(table,
        { { 109002, "Examination" }, { 109004, "Treatment" }, { 109006, "Fee" }, { 109007, "The patient is healed." },
            { 109008, "The patient stays %d day." }, { 109009, "The patient stays %d days." },
            { 95002, "The owner will fetch it then." }, { 400027, "The owner took the patient home." },
            { 400028, "The patient was sent to a specialist." }, { 109011, "The treatment was broken off." },
            { 109012, "The patient could not be helped." }, { 400010, "The patient went home untreated." },
            { 109013, "The inpatient is healed." }, { 109014, "The inpatient was taken home." } },
        "patient file");
    return table;
}

} // namespace

// Writes the screens first, then the box layout, then both text tables. Each screen is built in
// memory and turned to text as it is written, and the tables are written only after every module
// has added its rows.
int main(int argc, char** argv)
{
    const auto data = Kit::DataFolderArgument(argc, argv, "Menus");
    // No data folder was given that can be used, so nothing is written and the exit code is 2.
    if (data.empty())
        return 2;
    Kit::OutputFolder out(data / "common");
    // The one way a screen reaches the disk, used here and handed to the other modules, so all
    // screens end up in the same folder: "Title" becomes Menu/Screens/Title.xml. It holds a
    // reference to out and must not outlive it.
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
    // This box and the next send the same EndOfDay command on yes and differ only in what they
    // tell the player about saving.
    screen("EndOfDayConfirm",
        YesNoBox("PauseMenuLogic", "End the day now?", "The evening comes at once and the day is saved.", "EndOfDay"));
    screen("EndOfDayConfirmNoSave",
        YesNoBox(
            "PauseMenuLogic", "End the day now?", "The evening comes at once; the game cannot be saved.", "EndOfDay"));
    screen("GotoMainMenuConfirmMenu",
        YesNoBox("PauseMenuLogic", "Back to the main menu?", "The day since the last save is lost.", "GotoMainMenu"));
    // Shared by the two error boxes below, so both offer the same way on. Icon 3 is the one for
    // continuing.
    const Answer carryOn { 3, "Continue without saving", "ContinueWithoutSaving" };
    // Title and body are placeholders here, filled by the InitFileSystemError command on load, so
    // one screen serves every file error.
    screen("FileSystemError", OkBox("InitFileSystemError", "%MessageBoxTitle%", "%MessageBoxBody%", carryOn));
    screen("ProfileDeletedError", OkBox("", "Could not delete", "The saved game could not be removed.", carryOn));
    screen("ProfileDeletedMessage",
        OkBox("", "Practice deleted", "The slot is free for a new game.", Answer { 2, "%11050%", "ProfileDeleted" }));
    screen("GenericMessageBox", GenericMessageBox());
    screen("EndOfGameQuery", EndOfGameQuery());
    screen("CreditsMenu", CreditsMenu());
    // The null picture selects the black version.
    screen("LoadingScreenBlack", LoadingScreen(nullptr));
    screen("LoadingScreen01", LoadingScreen("loading01.tga"));
    // A second name for the same content: both numbers use the picture loading01.tga.
    screen("LoadingScreen14", LoadingScreen("loading01.tga"));
    screen("OptionsMenu", OptionsMenu());
    screen("ResolutionChangeMsgBox", ResolutionChangeMsgBox());
    screen("LanguageMenu", LanguageMenu());
    // Each of these modules builds its own screens and calls the writer once for each. File names
    // are shared by all of them, so a name used twice would mean two writes to one file.
    WorldOverlayScreens::Write(screen);
    ExaminationMessages::Write(screen);
    StableScreens::Write(screen);
    GardenScreens::Write(screen);
    AvatarScreens::Write(screen);
    // The shop and the riding screens are also handed a finished loading screen, because
    // LoadingScreen is local to this file and they cannot build it themselves.
    ShopScreens::Write(screen, LoadingScreen("loading01.tga"));
    RidingScreens::Write(screen, LoadingScreen("loading01.tga"));
    YardBoxes::Write(screen);
    YardCareBoxes::Write(screen);
    // Written directly through out, because the layout belongs in the Settings folder and the
    // writer above puts everything under Screens.
    out.Write("Menu/Settings/MessageBox.xml", MessageBoxLayout().Text());
    Kit::TextTable english = EnglishTexts();
    Kit::TextTable german = GermanTexts();
    // Most modules have one set of words and add it to both tables, so the German table has no
    // gaps although those rows are in English.
    WorldOverlayScreens::AddTexts(english);
    WorldOverlayScreens::AddTexts(german);
    ExaminationMessages::AddTexts(english);
    ExaminationMessages::AddTexts(german);
    StableScreens::AddTexts(english);
    StableScreens::AddTexts(german);
    AvatarScreens::AddTexts(english);
    AvatarScreens::AddTexts(german);
    GardenScreens::AddTexts(english);
    GardenScreens::AddTexts(german);
    RidingScreens::AddTexts(english);
    RidingScreens::AddTexts(german);
    MapTexts::AddTexts(english);
    MapTexts::AddTexts(german);
    ShopScreens::AddTexts(english);
    ShopScreens::AddTexts(german);
    // This module has its own words for each language, hence two functions; swapping them would
    // put the languages in the wrong files.
    YardCareBoxes::AddEnglishTexts(english);
    YardCareBoxes::AddGermanTexts(german);
    // Last: the yard adds only the rows the others left out.
    YardTexts::AddTexts(english);
    YardTexts::AddTexts(german);
    // The tables are turned to text only now, so a row added after this point would not reach the
    // files.
    out.Write("text_english.csv", english.Csv());
    out.Write("text_german.csv", german.Csv());
    // Asked for after the last write, so that the result covers all of them.
    return out.ExitCode();
}

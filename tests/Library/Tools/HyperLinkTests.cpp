/*
 * Drives the hyperlink control and the two dialogs around it by sending messages straight to the
 * control, with no real window. A message passes through the same two calls as in the running
 * program, and the results are read from the control's state, from the fake opener that records
 * what would be opened, and from the recorder of message boxes. The later tests check pieces that
 * need no message at all: the texts for failures, the fitting of the control to its text, and the
 * help text.
 */
#include "Library/Platform/System/LinkOpener.h"
#include "Library/Tools/CAboutDlg.h"
#include "Library/Tools/CHelpDialog.h"
#include "Library/Tools/CHyperLink.h"
#include "Support/ConsoleCapture.h"
#include "Support/FakeLinkOpener.h"
#include "Support/MessageBoxRecorder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Message = CHyperLink::Message;
using Type = CHyperLink::MessageType;

constexpr const char* Address = "https://www.wexo.example/larkmoorstead";

// A link of 200 x 16 pixels, attached as the About dialog attaches it.
CHyperLink AttachedLink(int style = CHyperLink::DefaultStyle, const char* text = Address)
{
    // Style and size are set before PreSubclassWindow, because that call is the point at which the
    // control is attached. The size also decides which mouse positions count as inside.
    CHyperLink link(text);
    link.SetStyle(style);
    link.SetClientSize(200, 16);
    link.PreSubclassWindow();
    return link;
}

// The message as it arrives: past the tool tip, then to the control.
void Send(CHyperLink& link, Type type, int x = 5, int y = 5, int key = 0)
{
    // The default position 5, 5 lies inside the 200 x 16 control, so a message without coordinates
    // acts on the link itself. Key messages carry the position too, but only the key matters to
    // the tests.
    const Message message { type, x, y, key };
    link.PreTranslateMessage(message);
    link.WindowProc(message);
}

// Each test gets a new opener and a new recorder, so the counts of opened links and boxes start at
// nothing and cannot leak from one test into the next.
class HyperLink : public testing::Test
{
protected:
    FakeLinkOpener opener;
    MessageBoxRecorder boxes;
};

TEST_F(HyperLink, TheTextIsTheAddressAndTheToolTipShowsIt)
{
    CHyperLink link = AttachedLink();
    EXPECT_EQ(std::string(link.GetAddress().CStr()), Address);
    EXPECT_EQ(std::string(link.GetToolTipText().CStr()), Address);
    EXPECT_TRUE(link.IsUnderlined());
    EXPECT_EQ(link.GetStyle(), 21);

    // A link made without text takes its address as the window text when it is attached, so the
    // address has to be set first.
    CHyperLink noText;
    noText.SetAddress("https://example.org/");
    noText.PreSubclassWindow();
    EXPECT_EQ(std::string(noText.GetWindowText().CStr()), "https://example.org/");

    Send(link, Type::MouseMove);
    EXPECT_TRUE(link.IsToolTipShown());
    // At x 300 the pointer is past the right edge at 200, which is enough to take the tool tip
    // away.
    Send(link, Type::MouseMove, 300, 5);
    EXPECT_FALSE(link.IsToolTipShown());
}

TEST_F(HyperLink, WithTheDefaultStyleAClickOpensOnReleaseNotOnPress)
{
    CHyperLink link = AttachedLink();
    Send(link, Type::MouseMove);
    // The press only takes the focus. Nothing reaches the opener and the link stays unvisited
    // until the release below.
    Send(link, Type::LButtonDown);
    EXPECT_TRUE(link.IsActive()) << "the click takes the focus";
    EXPECT_TRUE(opener.Calls(0).empty());
    EXPECT_FALSE(link.IsVisited());
    Send(link, Type::LButtonUp);
    const auto calls = opener.Calls(1);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], std::vector<std::string> { Address });
    EXPECT_TRUE(link.IsVisited());
    EXPECT_TRUE(boxes.Texts().empty());
}

TEST_F(HyperLink, OpenOnPressOpensAtThePressAndNotAgainAtTheRelease)
{
    CHyperLink link = AttachedLink(CHyperLink::DefaultStyle | CHyperLink::OpenOnPress);
    Send(link, Type::LButtonDown);
    EXPECT_TRUE(link.IsVisited());
    // The release must leave the count at one. A control that handled both messages alike would
    // open the page twice.
    Send(link, Type::LButtonUp);
    EXPECT_EQ(opener.Calls(1).size(), 1u);
}

TEST_F(HyperLink, OnlySpaceOpensTheLinkFromTheKeyboard)
{
    CHyperLink link = AttachedLink();
    // The link is given the focus first, so the keys that do nothing are refused for what they are
    // and not because the control is inactive.
    Send(link, Type::SetFocus);
    for (const int key : { 13, 27, 65, 9 }) {
        Send(link, Type::KeyDown, 5, 5, key);
        EXPECT_FALSE(link.IsVisited()) << key;
    }
    Send(link, Type::KeyDown, 5, 5, CHyperLink::SpaceKey);
    EXPECT_TRUE(link.IsVisited());
    EXPECT_EQ(opener.Calls(1).size(), 1u);
}

TEST_F(HyperLink, LeavingTheControlEndsTheHoverEvenWithTheButtonHeld)
{
    CHyperLink link = AttachedLink(CHyperLink::DefaultStyle | CHyperLink::UseHoverColour);
    Send(link, Type::MouseMove);
    EXPECT_TRUE(link.IsHovering());
    EXPECT_TRUE(link.HasCapture());
    EXPECT_EQ(link.GetTextColour(), CHyperLink::HoverColour);
    Send(link, Type::LButtonDown);
    // The position 10, 40 is within the width but below the height of 16. The control gives up
    // hover and capture although the button was not released, and the focus taken by the press
    // leaves it in the active colour.
    Send(link, Type::MouseMove, 10, 40);
    EXPECT_FALSE(link.IsHovering());
    EXPECT_FALSE(link.HasCapture());
    EXPECT_EQ(link.GetTextColour(), CHyperLink::ActiveColour);
}

// The hover colour needs its style flag: the same hover gives LinkColour without it, and with it
// wins over both focus and visit. NoActiveColour takes focus out of the choice, so a focused link
// shows as visited or plain.
TEST_F(HyperLink, TheColourFollowsFocusVisitAndHover)
{
    const struct
    {
        int style;
        bool focus;
        bool visit;
        bool hover;
        CHyperLink::Colour colour;
    } cases[] = {
        { CHyperLink::DefaultStyle, false, false, false, CHyperLink::LinkColour },
        { CHyperLink::DefaultStyle, true, false, false, CHyperLink::ActiveColour },
        { CHyperLink::DefaultStyle, false, true, false, CHyperLink::VisitedColour },
        { CHyperLink::DefaultStyle, false, false, true, CHyperLink::LinkColour },
        { CHyperLink::DefaultStyle | CHyperLink::UseHoverColour, true, true, true, CHyperLink::HoverColour },
        { CHyperLink::DefaultStyle | CHyperLink::NoActiveColour, true, false, false, CHyperLink::LinkColour },
        { CHyperLink::DefaultStyle | CHyperLink::NoActiveColour, true, true, false, CHyperLink::VisitedColour },
    };
    for (const auto& c : cases) {
        CHyperLink link = AttachedLink(c.style);
        // The visit is made by really opening the link with the space key. It comes before the
        // focus message so that the row's own focus state is the last one set.
        if (c.visit)
            Send(link, Type::KeyDown, 5, 5, CHyperLink::SpaceKey);
        Send(link, c.focus ? Type::SetFocus : Type::KillFocus);
        if (c.hover)
            Send(link, Type::MouseMove);
        EXPECT_EQ(link.GetTextColour(), c.colour) << c.style << c.focus << c.visit << c.hover;
    }
}

TEST_F(HyperLink, ALinkThatCannotOpenSaysWhyAndCanBeTriedAgain)
{
    CHyperLink link = AttachedLink(CHyperLink::DefaultStyle, "file:///etc/passwd");
    // The failure is provoked on purpose, so its console output is captured for the length of the
    // test.
    ConsoleCapture quiet;
    Send(link, Type::KeyDown, 5, 5, CHyperLink::SpaceKey);
    EXPECT_FALSE(link.IsVisited());
    // The address is turned down before it gets to the opener, and the user sees a message box
    // instead. Because the link is not marked visited, the second key press tries again and brings
    // a second box.
    EXPECT_TRUE(opener.Calls(0).empty());
    ASSERT_EQ(boxes.Texts().size(), 1u);
    EXPECT_EQ(
        boxes.Texts()[0], "Can't open link:\n\nThere is no application associated\nwith the given filename extension.");
    Send(link, Type::KeyDown, 5, 5, CHyperLink::SpaceKey);
    EXPECT_EQ(boxes.Texts().size(), 2u);
}

TEST(AboutDialog, ItsLinkIsItsWebAddress)
{
    CAboutDlg about;
    about.OnInitDialog();
    EXPECT_STREQ(about.GetLink().GetAddress().CStr(), CAboutDlg::WebAddress);
    // The constant is checked against the opener's own rule, so a change of address that the
    // opener would refuse fails here and not at the user's click.
    EXPECT_TRUE(LinkOpener::IsWebAddress(CAboutDlg::WebAddress)) << "a link that is no web page would be refused";
}

TEST(HyperLinkText, EachOpenerFailureHasItsReason)
{
    EXPECT_STREQ(CHyperLink::ErrorMessage(ENOENT).CStr(), "The specified file was not found.");
    EXPECT_STREQ(CHyperLink::ErrorMessage(EACCES).CStr(), "The operating system denied\naccess to the specified file.");
    EXPECT_STREQ(CHyperLink::ErrorMessage(ENOMEM).CStr(), "There was not enough memory to complete the operation.");
    EXPECT_STREQ(CHyperLink::ErrorMessage(EAGAIN).CStr(), "The operating system is out\nof memory or resources.");
    // A code without a text of its own falls back to a message with its number; ENOEXEC is 8 on
    // Linux.
    EXPECT_STREQ(CHyperLink::ErrorMessage(ENOEXEC).CStr(), "Unknown Error (8) occurred.");
}

// Fitting keeps the side the text is aligned to and the window's border.
TEST(HyperLinkText, FittingShrinksTheControlToItsTextOnItsAlignedSide)
{
    const CHyperLink::Edges window { 10, 20, 214, 46 }; // 204 x 26 with a 2-pixel border round 200 x 22
    const struct
    {
        int staticStyle;
        CHyperLink::Edges fitted;
    } cases[] = {
        { 0, { 10, 20, 114, 40 } },
        { CHyperLink::CentreText, { 62, 20, 166, 40 } },
        { CHyperLink::RightText, { 114, 20, 218, 40 } },
        { CHyperLink::CentreImageVertically, { 10, 25, 114, 45 } },
    };
    for (const auto& c : cases) {
        // The text is 100 x 16 and the border adds 4 each way, 204 - 200 and 26 - 22, so each
        // fitted box is 104 x 20. With style 0 the top left corner stays put: 10 + 104 = 114 and
        // 20 + 20 = 40.
        const CHyperLink::Edges fitted = CHyperLink::PositionWindow(window, 200, 22, 100, 16, c.staticStyle);
        EXPECT_EQ(fitted, c.fitted) << c.staticStyle;
    }
}

TEST(HelpDialog, ShowsTheEditorKeysLineByLine)
{
    CHelpDialog help;
    help.OnInitDialog();
    const std::string text = help.GetHelpEditText();
    // A find result of 0 means that the text begins with these lines. Line ends are carriage
    // return plus line feed, as a Windows edit control expects.
    EXPECT_EQ(text.find("Help........\r\n\r\n\r\nEnemy placement:\r\n  1 move enemy+complete path mode\r\n"), 0u);
    EXPECT_NE(text.find("\r\n    pg.down: prev. path point\r\n\r\n\r\n\r\n"), std::string::npos);
    // Four line ends of two characters each make up the last 8 characters.
    EXPECT_EQ(text.substr(text.size() - 8), "\r\n\r\n\r\n\r\n");
}

} // namespace

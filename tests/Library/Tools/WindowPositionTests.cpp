/*
 * Checks how a window rectangle becomes a checked hexadecimal line in a per-user file, and how it
 * is read back and applied to a window. Each test creates its ConfigHome before any
 * WindowPosition, so that the position finds its store in the test's own folder. Rectangles go in
 * through SetFromWindowPos and Write, and come out through Read, which returns the raw numbers, or
 * through Restore, which moves or centres a window. RecordingWindow takes the place of a real
 * window and counts both outcomes, so the tests can tell them apart without a display.
 */
#include "ConfigHome.h"

#include "Library/Tools/MovableWindow.h"
#include "Library/Tools/RegistryKey.h"
#include "Library/Tools/WindowPosition.h"
#include "Support/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

// GoogleTest finds this by argument-dependent lookup on WindowRect, so it stands outside the
// unnamed namespace. A failed comparison then prints, for example, "10,20 300x200".
void PrintTo(const WindowRect& r, std::ostream* out)
{
    *out << r.x << "," << r.y << " " << r.width << "x" << r.height;
}

namespace {

// A window that remembers where it was put.
class RecordingWindow : public MovableWindow
{
public:
    explicit RecordingWindow(const DesktopRect& desktopRect = { 0, 0, 1024, 768 })
        : desktop(desktopRect)
    {
    }
    DesktopRect GetDesktopRect() const override { return desktop; }
    void MoveWindow(int x, int y, int width, int height, bool keepSize) override
    {
        moved = { x, y, width, height };
        keptSize = keepSize;
        ++moves;
    }
    void CenterWindow() override { ++centrings; }

    // Holds edges, not a size: in { 0, 20, 1024, 788 } the usable height is 788 - 20 = 768.
    DesktopRect desktop;
    WindowRect moved;
    bool keptSize = false;
    int moves = 0;
    int centrings = 0;
};

// Every call makes a new object, so a test can read back through one that did not do the writing.
WindowPosition Panel()
{
    return WindowPosition("Control Panel", WindowPosition::CurrentUser, WindowPosition::WindowPositionsKey);
}

TEST(WindowPosition, ARecordIsTwentyLittleEndianBytesEndingInTheirSum)
{
    ConfigHome home;
    WindowPosition position("Control Panel", WindowPosition::CurrentUser, WindowPosition::WindowPositionsKey);
    position.SetFromWindowPos({ 10, 20, 300, 200 });
    ASSERT_TRUE(position.Write());
    // Low bytes come first: 300 is 0x12c and is stored as 2c010000. The last four bytes hold 10 +
    // 20 + 300 + 200 = 530, which is 0x212 and so 12020000.
    EXPECT_EQ(home.PositionsFile(), "Control Panel=0a000000140000002c010000c800000012020000\n");

    int x = 0, y = 0, width = 0, height = 0;
    // A second object reads the record, which shows that the numbers came through the file and not
    // from the writer's memory.
    WindowPosition later("Control Panel", WindowPosition::CurrentUser, WindowPosition::WindowPositionsKey);
    ASSERT_TRUE(later.Read(x, y, width, height));
    EXPECT_EQ(WindowRect({ x, y, width, height }), WindowRect({ 10, 20, 300, 200 }));
}

TEST(WindowPosition, TheCheckWrapsAt32Bits)
{
    ConfigHome home;
    // Plain int addition would overflow here, which C++ leaves undefined, so the sum has to be
    // formed in a way that wraps.
    EXPECT_EQ(WindowPosition::Check(INT_MAX, 1, 0, 0), INT_MIN);
    EXPECT_EQ(WindowPosition::Check(-1, -1, 1, 1), 0);
    WindowPosition position("Main Frame", WindowPosition::CurrentUser, WindowPosition::WindowPositionsKey);
    // The two INT_MAX values wrap to -2, and -2 - 5 + 7 gives a check of 0. Read returns the
    // negative width unchanged, because sizes are limited later, in Place.
    position.SetFromWindowPos({ INT_MAX, INT_MAX, -5, 7 });
    ASSERT_TRUE(position.Write());
    int x = 0, y = 0, width = 0, height = 0;
    EXPECT_TRUE(position.Read(x, y, width, height));
    EXPECT_EQ(WindowRect({ x, y, width, height }), WindowRect({ INT_MAX, INT_MAX, -5, 7 }));
}

TEST(WindowPosition, TwoWindowsInOneKeyKeepEachOthersRecords)
{
    ConfigHome home;
    WindowPosition frame("Main Frame", WindowPosition::CurrentUser, WindowPosition::WindowPositionsKey);
    WindowPosition panel = Panel();
    frame.SetFromWindowPos({ 1, 2, 3, 4 });
    panel.SetFromWindowPos({ 5, 6, 7, 8 });
    ASSERT_TRUE(frame.Write());
    ASSERT_TRUE(panel.Write());
    // Writing the first window again after the second must replace one line and carry the other
    // over.
    frame.SetFromWindowPos({ 9, 9, 9, 9 });
    ASSERT_TRUE(frame.Write());
    int x = 0, y = 0, width = 0, height = 0;
    ASSERT_TRUE(panel.Read(x, y, width, height));
    EXPECT_EQ(WindowRect({ x, y, width, height }), WindowRect({ 5, 6, 7, 8 }));
    ASSERT_TRUE(frame.Read(x, y, width, height));
    EXPECT_EQ(x, 9);
}

// Whatever the file says, only a whole record with its check places the
// window; anything else centres it.
TEST(WindowPosition, ADamagedOrMissingRecordCentresTheWindow)
{
    const struct
    {
        // A good record has 40 digits for 20 bytes; the damaged ones have 38, 42 and 39. The wrong
        // check reads 0x213, or 531, where the numbers add up to 530.
        const char* file;
        const char* why;
    } cases[] = {
        { "", "nothing stored" },
        { "Main Frame=0a000000140000002c010000c800000012020000\n", "another window's" },
        { "Control Panel=0a000000140000002c010000c8000000120200\n", "19 bytes" },
        { "Control Panel=0a000000140000002c010000c80000001202000000\n", "21 bytes" },
        { "Control Panel=0a000000140000002c010000c800000013020000\n", "a wrong check" },
        { "Control Panel=0a000000140000002c010000c80000001202000\n", "half a byte" },
        { "Control Panel=0a000000140000002c010000c8000000120200zz\n", "no hexadecimal" },
        { "Control Panel\n", "no value" },
    };
    for (const auto& c : cases) {
        ConfigHome home;
        home.WritePositionsFile(c.file);
        RecordingWindow window;
        // Keeps messages about the damaged lines out of the test output.
        ConsoleCapture quiet;
        EXPECT_FALSE(Panel().Restore(window, true)) << c.why;
        EXPECT_EQ(window.centrings, 1) << c.why;
        EXPECT_EQ(window.moves, 0) << c.why;
    }
}

TEST(WindowPosition, ADamagedLineIsReportedAndTheOthersStillCount)
{
    ConfigHome home;
    // The lines end in "\r\n", so the carriage return must not count as part of the value, or the
    // good record would fail as well.
    home.WritePositionsFile("garbage\r\nControl Panel=0a000000140000002c010000c800000012020000\r\n");
    ConsoleCapture console;
    RecordingWindow window;
    EXPECT_TRUE(Panel().Restore(window, false));
    EXPECT_EQ(window.moved, WindowRect({ 10, 20, 300, 200 }));
    EXPECT_TRUE(console.Contains("line 1 of <TC>\\WindowPositions is damaged"));
}

TEST(WindowPosition, WithoutAStoreNothingIsWrittenAndWindowsOpenCentred)
{
    ConfigHome home;
    // A plain file stands where the configuration folder should be, so nothing can be created
    // below it. The variable must be set before Panel() looks for its store.
    home.folder.Write("not-a-folder", "");
    setenv("XDG_CONFIG_HOME", (home.folder / "not-a-folder").c_str(), 1);
    WindowPosition position = Panel();
    EXPECT_FALSE(position.IsOpen());
    position.SetFromWindowPos({ 1, 2, 3, 4 });
    EXPECT_FALSE(position.Write());
    RecordingWindow window;
    EXPECT_FALSE(position.Restore(window, true));
    EXPECT_EQ(window.centrings, 1);
}

TEST(WindowPosition, PlacingKeepsTheWindowOnItsDesktop)
{
    // A size is cut to the desktop first, then the corner is pulled in. For x = 900 and width 200
    // the right edge would be 1100, so x becomes 1024 - 200 = 824. A width of 2000 becomes 1024,
    // which leaves only x = 0. With x at INT_MAX, x + width must not be computed in plain int.
    const struct
    {
        DesktopRect desktop;
        WindowRect stored;
        WindowRect placed;
    } cases[] = {
        { { 0, 0, 1024, 768 }, { 100, 100, 200, 100 }, { 100, 100, 200, 100 } },
        { { 0, 0, 1024, 768 }, { 900, 700, 200, 100 }, { 824, 668, 200, 100 } },
        { { 0, 0, 1024, 768 }, { -50, -30, 200, 100 }, { 0, 0, 200, 100 } },
        { { 0, 0, 1024, 768 }, { 100, 50, 2000, 100 }, { 0, 50, 1024, 100 } },
        { { 0, 0, 1024, 768 }, { INT_MAX, INT_MAX, 200, 100 }, { 824, 668, 200, 100 } },
        { { 0, 0, 1024, 768 }, { 10, 10, -5, -5 }, { 10, 10, 0, 0 } },
        // Below a menu bar a tall window starts at the bar, not above it.
        { { 0, 20, 1024, 788 }, { 0, 0, 100, 1000 }, { 0, 20, 100, 768 } },
    };
    ConfigHome home;
    const WindowPosition position = Panel();
    for (const auto& c : cases) {
        RecordingWindow window(c.desktop);
        position.Place(window, c.stored.x, c.stored.y, c.stored.width, c.stored.height, true);
        EXPECT_EQ(window.moved, c.placed);
        EXPECT_TRUE(window.keptSize);
    }
}

TEST(WindowPosition, RestoringPlacesTheStoredRectanglePulledInside)
{
    ConfigHome home;
    WindowPosition position = Panel();
    position.SetFromWindowPos({ 1000, -40, 200, 100 });
    ASSERT_TRUE(position.Write());
    RecordingWindow window;
    // Restored through a new object, so the rectangle comes from the file: x = 1000 becomes 1024 -
    // 200 = 824 and y = -40 becomes 0.
    EXPECT_TRUE(Panel().Restore(window, false));
    EXPECT_EQ(window.moved, WindowRect({ 824, 0, 200, 100 }));
    EXPECT_FALSE(window.keptSize);
}

} // namespace

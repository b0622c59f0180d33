// The screen file: its named sprites with their rectangles, sizes, anchors
// and frames, and the records of the drawers, cursors and menu buttons
// with every fallback.
#include "ExaminationFixture.h"

#include "Game/ExaminationTreatment/ExaminationScreenFile.h"
#include "Game/ExaminationTreatment/ExaminationTreatment.h"
#include "Game/ExaminationTreatment/ToolCursor.h"
#include "Support/ConsoleCapture.h"

#include <string>

namespace {

using Screen = ExaminationScreenFile;

// Each test hands Read the sections it needs and then looks at what the one screen member holds.
// Textures that a section names have to be made with Picture first, as a sprite's frames are
// limited by its texture's size.
class ScreenFileTest : public ExaminationFixture
{
protected:
    // Writes the screen file with the sections and reads it.
    bool Read(const std::string& sections)
    {
        RoomFile("ExaminationTreatment.xml", "<ExaminationTreatment>" + sections + "</ExaminationTreatment>");
        return screen.Load(ExaminationTreatment::ScreenFile);
    }

    Screen screen;
};

// Five elements leave three sprites: the second EGlove is skipped, so the first keeps its
// rectangle, and the ImageSprite element is passed over.
TEST_F(ScreenFileTest, SpritesAreCutFromTheirGroupsTextureAndTheFirstOfANameWins)
{
    Picture("icons.tga", 256, 128);
    std::string printed;
    bool read = false;
    {
        ConsoleCapture console;
        read = Read("<Sprites><Group texture='icons.tga'>"
                    "<SizeableFrameSprite name='EGlove' rectX='64' rectY='32' rectWidth='32' rectHeight='16'"
                    " size='48.5,24' anchorX='1' anchorY='3' numFrames='4'/>"
                    "<SizeableFrameSprite name='plain' rectWidth='20' rectHeight='10'/>"
                    "<SizeableFrameSprite name='EGlove' rectX='0'/>"
                    "<ImageSprite name='other'/>"
                    "<SizeableFrameSprite name='greedy' rectWidth='64' rectHeight='64' numFrames='100000000'/>"
                    "</Group></Sprites>");
        // The text is copied while the capture is still alive, and the checks run after it has
        // ended, so that their own messages reach the real console.
        printed = console.Text();
    }
    ASSERT_TRUE(read);
    EXPECT_EQ(screen.GetSpriteCount(), 3);
    EXPECT_NE(printed.find("\nSprite 'EGlove' already loaded! Skipped loading."), std::string::npos);
    // Frames of 64 by 64 in a texture of 256 by 128 make 4 columns and 2 rows, so the hundred
    // million asked for come down to 8.
    EXPECT_NE(printed.find("keeping 8"), std::string::npos) << printed;

    const SizeableFrameSprite& glove = *screen.FindSprite("EGlove");
    EXPECT_EQ(glove.GetSize(), Vector2(48.5f, 24.0f));
    EXPECT_EQ(glove.GetAnchor().horizontal, Anchor::Centre);
    EXPECT_EQ(glove.GetAnchor().vertical, Anchor::Far);
    EXPECT_EQ(glove.GetFrameCount(), 4);
    // Frame 3 starts three widths to the right of the rectangle, at 64 + 3 * 32 = 160, in the same
    // row.
    EXPECT_EQ(glove.GetFrameOrigin(3), Vector2(160.0f, 32.0f)) << "frames lie side by side";
    float x, y, width, height;
    glove.GetTextureRect(x, y, width, height);
    EXPECT_NEAR(x, 64.0f, 1e-3f);
    EXPECT_NEAR(height, 16.0f, 1e-3f);

    const SizeableFrameSprite& plain = *screen.FindSprite("plain");
    EXPECT_EQ(plain.GetSize(), Vector2(20.0f, 10.0f)) << "drawn at the rectangle's size";
    EXPECT_EQ(plain.GetFrameCount(), 1);
    // Without anchor attributes the anchor is Explicit, while the glove's 1 and 3 gave Centre and
    // Far.
    EXPECT_EQ(plain.GetAnchor().horizontal, Anchor::Explicit);
    EXPECT_EQ(screen.FindSprite("greedy")->GetFrameCount(), 8) << "as many as the texture holds";
    EXPECT_EQ(screen.FindSprite("other"), nullptr);
}

TEST_F(ScreenFileTest, DrawerItemsCursorsAndButtonsFallBackToTheirDefaults)
{
    ASSERT_TRUE(Read("<ExaminationInstrumentsDrawer>"
                     "<Item name='EGlove' sprite='glove' message='EGlove' textid='104001' state='EStateSelected'/>"
                     "<Item name='EBloodTest' state='EStateInvisible'/>"
                     "<Item state='EStateDeselected'/>"
                     "</ExaminationInstrumentsDrawer>"
                     "<MedicinesDrawer><Item name='ESaline' state='EStateDeSelected'/></MedicinesDrawer>"
                     "<Cursors><C name='hand' sprite='hand' type='ELoopAnimation'/><C type='EOnetimeAnimation'/>"
                     "<C type='estatic'/></Cursors>"
                     "<Cursors><C name='late'/></Cursors>"
                     "<MenuButtons><B name='EQuit' sprite='quit' message='EQuit' textid='7' xpos='700' ypos='550'/>"
                     "</MenuButtons>"));
    const auto& instruments = screen.GetDrawerItems(Screen::ExaminationInstruments);
    // Items without a name or a sprite are kept too, with an empty message and a text id of 0, so
    // the list matches the file's elements one for one.
    ASSERT_EQ(instruments.size(), 3u);
    EXPECT_STREQ(instruments[0].message.CStr(), "EGlove");
    EXPECT_EQ(instruments[0].textId, 104001);
    EXPECT_EQ(instruments[0].state, Screen::Selected);
    EXPECT_EQ(instruments[1].state, Screen::Invisible);
    EXPECT_STREQ(instruments[1].message.CStr(), "");
    EXPECT_EQ(instruments[1].textId, 0);
    // The third item says "EStateDeselected" with a small s, which matches no state and so falls
    // back to InActive. The medicine's "EStateDeSelected" is the spelling that counts.
    EXPECT_EQ(instruments[2].state, Screen::InActive) << "the states compare exactly";
    // A section that the file leaves out gives an empty list.
    EXPECT_TRUE(screen.GetDrawerItems(Screen::TreatmentInstruments).empty());
    EXPECT_EQ(screen.GetDrawerItems(Screen::Medicines)[0].state, Screen::DeSelected);

    const auto& cursors = screen.GetCursors();
    // The second Cursors section, with its "late" entry, is ignored as a whole and not appended to
    // the first.
    ASSERT_EQ(cursors.size(), 3u) << "only the first section of a name";
    EXPECT_EQ(cursors[0].type, Screen::LoopAnimation);
    EXPECT_EQ(cursors[1].type, Screen::OnetimeAnimation);
    EXPECT_EQ(cursors[2].type, Screen::Static);

    const auto& buttons = screen.GetMenuButtons();
    ASSERT_EQ(buttons.size(), 1u);
    EXPECT_EQ(buttons[0].x, 700);
    EXPECT_EQ(buttons[0].y, 550);
    // A button without a state attribute gets the same fallback as a drawer item.
    EXPECT_EQ(buttons[0].state, Screen::InActive);
}

TEST_F(ScreenFileTest, AFileThatCannotBeReadGivesNothing)
{
    // No screen file has been written at this point, so this is the case of a file that is not
    // there. The Read below is the other case: a file that exists but whose tags are not closed.
    EXPECT_FALSE(screen.Load(ExaminationTreatment::ScreenFile));
    ConsoleCapture quiet;
    EXPECT_FALSE(Read("<Sprites>"));
    EXPECT_EQ(screen.GetSpriteCount(), 0);
    EXPECT_TRUE(screen.GetCursors().empty());
}

// A sprite of no frames would make the cursor's last frame -1 and its frame
// interval a division by nothing.
TEST_F(ScreenFileTest, ASpriteOfFewerThanOneFrameHasOne)
{
    Picture("icons.tga", 128, 64);
    ASSERT_TRUE(Read("<Sprites><Group texture='icons.tga'>"
                     "<SizeableFrameSprite name='none' rectWidth='64' rectHeight='64' numFrames='0'/>"
                     "<SizeableFrameSprite name='less' rectWidth='64' rectHeight='64' numFrames='-3'/>"
                     "</Group></Sprites>"));
    ToolCursor cursor;
    for (const char* name : { "none", "less" }) {
        EXPECT_EQ(screen.FindSprite(name)->GetFrameCount(), 1) << name;
        cursor.AddEntry(name, screen.FindSprite(name), 0);
    }
    // The two named entries and these 23 fillers without a sprite put "default" at index 25, the
    // 26th entry.
    for (int i = 0; i < 23; ++i)
        cursor.AddEntry("other", nullptr, 0);
    cursor.AddEntry("default", screen.FindSprite("none"), 0);
    // The last frame is the frame count less one, so a sprite raised to one frame gives 0 and not
    // -1.
    EXPECT_EQ(cursor.GetLastFrame(), 0);
    // With a single frame there is nothing to step to. The update runs for twice the animation's
    // time, after which the cursor is still on frame 0 and no longer animating.
    cursor.AnimateToLastFrame(0.25f);
    cursor.Update(0.5f);
    EXPECT_EQ(cursor.GetCurrentFrame(), 0);
    EXPECT_FALSE(cursor.IsAnimating());
}

} // namespace

// The object-settings dialog of tool mode: the controls the serializer makes
// from an object's Serialize and its hints, the values it gives back, the
// reach of the hints, the rebuild after "changed", and the objects browser
// that the frame's "Objects Browser" opens.
#include "Support/StateFixture.h"

#include "Library/Core/Base/Object.h"
#include "Library/Core/Math/MathHelpers.h"
#include "Library/Core/Objects/CastManager.h"
#include "Library/Tools/CMainFrame.h"
#include "Library/Tools/InputDialogSerializer.h"
#include "Library/Tools/ObjectSettingsDialog.h"
#include "Library/Tools/ObjectsBrowser.h"

#include <imgui.h>

#include <string>
#include <vector>

namespace {

using Kind = ParameterInput::Kind;

// A nested object that holds one more object, which gives the hints two depths to reach or miss.
// Serialize dereferences deeper without a test, so whoever owns an Inner must set the pointer
// before the object is serialized.
class Inner : public Object
{
public:
    void Serialize(Serializer& serializer, const char* name) override
    {
        serializer.BeginGroup("Inner", name);
        serializer.SerializeFloat("Turn", turn);
        serializer.SerializeObject("Deeper", *deeper);
        serializer.EndGroup();
    }
    // Kept in radians; a control under the angle hint shows it as 90 degrees.
    float turn = HalfPi;
    Object* deeper = nullptr;
};

// The end of the chain: it nests nothing, so its Tilt setting shows whether a hint got as far as
// the second depth.
class Leaf : public Object
{
public:
    void Serialize(Serializer& serializer, const char* name) override
    {
        serializer.BeginGroup("Leaf", name);
        serializer.SerializeFloat("Tilt", tilt);
        serializer.EndGroup();
    }
    float tilt = Pi;
};

// Every kind of hint, and a count that changes the dialog.
class Sample : public Object
{
public:
    // The pointers refer to members of the same Sample. A copied Sample would still point into the
    // one it was copied from, so the tests use each Sample in place.
    Sample()
    {
        inner.deeper = &leaf;
        popped.deeper = &poppedLeaf;
    }
    // The same function fills the dialog and takes the values back, depending on the serializer's
    // direction. The order of the calls is therefore the order of the controls, and both
    // directions must make the same calls. A hint is set just before the setting it is meant for.
    void Serialize(Serializer& serializer, const char* name) override
    {
        serializer.BeginGroup("Sample", name);
        // Reaches Heading only; Speed, the next setting, is shown as stored.
        serializer.SetOptions("angle", "");
        serializer.SerializeFloat("Heading", heading);
        serializer.SerializeFloat("Speed", speed);
        serializer.SetOptions("combobox [Low][Medium][High]", "");
        serializer.SerializeInt("Level", level);
        serializer.SetOptions("filename tooltip Pick a picture", "");
        serializer.SerializeString("File", file);
        serializer.SetOptions("hide", "");
        serializer.SerializeFloat("Hidden", hidden);
        serializer.SerializeBool("On", on);
        serializer.SerializeVector3("Spot", spot);
        // The reach word child carries the hint into Inner's own settings. It turns Turn into
        // degrees but leaves Tilt, one object further down, in radians.
        serializer.SetOptions("child angle", "");
        serializer.SerializeObject("Inner", inner);
        // A popup object gets a single control here, and its settings are left to a dialog of
        // their own.
        serializer.SetOptions("popup", "");
        serializer.SerializeObject("Popped", popped);
        // The old value is kept because SerializeInt overwrites count when the dialog's values are
        // read back. Only a real difference in that direction asks for a rebuild; while the dialog
        // is being built the value goes the other way and no request is made.
        const int before = count;
        serializer.SerializeInt("Count", count);
        if (serializer.IsReading() && count != before)
            serializer.SetOptions("changed", "");
        serializer.EndGroup();
    }
    const char* GetClassName() const override { return "Sample"; }

    float heading = HalfPi;
    float speed = 2.0f;
    int level = 2;
    String file = "a.tga";
    float hidden = 3.0f;
    bool on = true;
    Vector3 spot { 1.0f, 2.0f, 3.0f };
    Leaf leaf;
    Inner inner;
    Leaf poppedLeaf;
    Inner popped;
    int count = 1;
};

// Collects the control names in layout order. The controls that close a group are left out, so the
// expected lists show group openings and settings without a marker for each end.
std::vector<std::string> Names(const InputDialogSerializer& dialog)
{
    std::vector<std::string> names;
    for (const ParameterInput& input : dialog.GetControls()) {
        if (input.kind != Kind::EndGroup)
            names.push_back(input.name.CStr());
    }
    return names;
}

TEST(InputDialogSerializer, BuildMakesOneControlPerSettingInOrderWithItsHints)
{
    Sample sample;
    InputDialogSerializer dialog;
    dialog.Build(sample, "Thing");
    EXPECT_TRUE(dialog.IsWriting());
    // The popup object is not laid out in place.
    EXPECT_EQ(Names(dialog),
        (std::vector<std::string> { "Sample: Thing", "Heading", "Speed", "Level", "File", "Hidden", "On", "Spot",
            "Inner", "Inner: Inner", "Turn", "Deeper", "Leaf: Deeper", "Tilt", "Popped", "Count" }));
    EXPECT_FLOAT_EQ(dialog.FindControl("Heading")->values[0], 90.0f);
    EXPECT_FLOAT_EQ(dialog.FindControl("Speed")->values[0], 2.0f) << "a hint without modifier reaches one setting";
    const ParameterInput* level = dialog.FindControl("Level");
    EXPECT_TRUE(level->hints.combobox);
    ASSERT_EQ(level->hints.choices.size(), 3u);
    EXPECT_STREQ(level->hints.choices[2].CStr(), "High");
    // The choice is stored as an index from 0, so 2 stands for High, the last of the three.
    EXPECT_EQ(level->integer, 2);
    const ParameterInput* file = dialog.FindControl("File");
    EXPECT_TRUE(file->hints.filename);
    EXPECT_STREQ(file->hints.tooltip.CStr(), "Pick a picture");
    EXPECT_EQ(file->GetText(), "a.tga");
    EXPECT_TRUE(dialog.FindControl("Hidden")->hints.hide);
    EXPECT_FALSE(dialog.FindControl("On")->hints.hide);
    // "child": the nested object's own settings, not its nested object's.
    EXPECT_FALSE(dialog.FindControl("Inner")->hints.angle);
    EXPECT_FLOAT_EQ(dialog.FindControl("Turn")->values[0], 90.0f);
    EXPECT_FLOAT_EQ(dialog.FindControl("Tilt")->values[0], Pi);
    const ParameterInput* popped = dialog.FindControl("Popped");
    EXPECT_TRUE(popped->hints.popup);
    // The control keeps a pointer to the object and no copy, so the object has to outlive the
    // dialog built from it.
    EXPECT_EQ(popped->object, &sample.popped);
}

TEST(InputDialogSerializer, ApplyHandsTheEditedValuesBack)
{
    Sample sample;
    InputDialogSerializer dialog;
    dialog.Build(sample, "Thing");
    // Heading is edited in degrees: 180 comes back as Pi, just as 45 for Turn comes back as a
    // quarter of Pi.
    dialog.FindControl("Heading")->values[0] = 180.0f;
    dialog.FindControl("Level")->integer = 0;
    dialog.FindControl("File")->SetText("b.tga");
    dialog.FindControl("On")->integer = 0;
    dialog.FindControl("Spot")->values[2] = 9.0f;
    dialog.FindControl("Turn")->values[0] = 45.0f;
    // Changed behind the dialog's back after Build. Apply must put the built value 3 back over
    // this 7, which shows that hiding a control does not take it out of the exchange.
    sample.hidden = 7.0f;
    // False means that no rebuild is wanted, since Count still holds the value it was built with.
    EXPECT_FALSE(dialog.Apply(sample, "Thing"));
    EXPECT_TRUE(dialog.IsReading());
    EXPECT_NEAR(sample.heading, Pi, 1e-6f);
    EXPECT_EQ(sample.level, 0);
    EXPECT_STREQ(sample.file.CStr(), "b.tga");
    EXPECT_FALSE(sample.on);
    EXPECT_FLOAT_EQ(sample.spot.z, 9.0f);
    EXPECT_NEAR(sample.inner.turn, Pi / 4.0f, 1e-6f);
    // A hidden control still gives back what it was built with.
    EXPECT_FLOAT_EQ(sample.hidden, 3.0f);
    EXPECT_FLOAT_EQ(sample.popped.turn, HalfPi) << "a popup object is applied by its own dialog";
}

TEST(InputDialogSerializer, AChangedHintAsksForTheDialogToBeBuiltAgain)
{
    Sample sample;
    InputDialogSerializer dialog;
    dialog.Build(sample, "Thing");
    dialog.FindControl("Count")->integer = 4;
    // Count goes from 1 to 4 while reading, so Sample sets the changed hint and Apply passes the
    // request on.
    EXPECT_TRUE(dialog.Apply(sample, "Thing"));
    EXPECT_EQ(sample.count, 4);
    // The second Apply finds count at 4 already. Nothing differs, so the request of the first
    // round must not linger.
    EXPECT_FALSE(dialog.Apply(sample, "Thing"));
}

TEST(InputDialogSerializer, OptionsAreWordsWithTheirReach)
{
    using Reach = InputDialogSerializer::Reach;
    const struct
    {
        const char* text;
        bool changed, angle, popup, hide, filename;
        Reach reach;
        std::vector<std::string> choices;
        const char* tooltip;
    } cases[] = {
        { "changed", true, false, false, false, false, Reach::Once, {}, "" },
        { "angle changed", false, true, false, false, false, Reach::Once, {}, "" },
        { "\tchildren  angle", false, true, false, false, false, Reach::Children, {}, "" },
        { "section popup hide", false, false, true, true, false, Reach::Section, {}, "" },
        { "once filename", false, false, false, false, true, Reach::Once, {}, "" },
        { "child angle", false, true, false, false, false, Reach::Child, {}, "" },
        { "combobox [yz plane][xz plane] hide", false, false, false, true, false, Reach::Once,
            { "yz plane", "xz plane" }, "" },
        { "tooltip Range: [0 1] angle", false, false, false, false, false, Reach::Once, {}, "Range: [0 1] angle" },
        { "notitle [", false, false, false, false, false, Reach::Once, {}, "" },
        { "", false, false, false, false, false, Reach::Once, {}, "" },
    };
    for (const auto& c : cases) {
        // Words may be parted by tabs or several spaces and may stand in any order, with Once as
        // the reach when none is named. Bracketed choices keep their inner spaces. The word
        // tooltip swallows the rest of the text, so the angle after "[0 1]" is part of the tip and
        // sets no hint. An unknown word or an open bracket without its end leaves the defaults.
        const InputDialogSerializer::Options options = InputDialogSerializer::ParseOptions(c.text);
        EXPECT_EQ(options.changed, c.changed) << c.text;
        EXPECT_EQ(options.hints.angle, c.angle) << c.text;
        EXPECT_EQ(options.hints.popup, c.popup) << c.text;
        EXPECT_EQ(options.hints.hide, c.hide) << c.text;
        EXPECT_EQ(options.hints.filename, c.filename) << c.text;
        EXPECT_EQ(options.reach, c.reach) << c.text;
        // Copied into standard strings so that the lists can be compared as a whole.
        std::vector<std::string> choices;
        for (const String& choice : options.hints.choices)
            choices.push_back(choice.CStr());
        EXPECT_EQ(choices, c.choices) << c.text;
        EXPECT_STREQ(options.hints.tooltip.CStr(), c.tooltip) << c.text;
    }
}

// "section" lasts to the end of its group; "children" reaches every depth.
class Reaches : public Object
{
public:
    // A, B, C and D all serialize the same value, so any difference between their controls comes
    // from the hints alone. That suits Build; on the way back each would overwrite the one before.
    void Serialize(Serializer& serializer, const char* name) override
    {
        serializer.BeginGroup("Reaches", name);
        serializer.BeginGroup("Part", "");
        serializer.SetOptions("section angle", "");
        serializer.SerializeFloat("A", value);
        serializer.SerializeFloat("B", value);
        serializer.EndGroup();
        serializer.SerializeFloat("C", value);
        serializer.SetOptions("children angle", "");
        serializer.SerializeObject("Nested", nested);
        serializer.SerializeFloat("D", value);
        serializer.EndGroup();
    }
    float value = Pi;
    Leaf leaf;
    Inner nested;
};

TEST(InputDialogSerializer, SectionAndChildrenReachAsFarAsTheyName)
{
    Reaches reaches;
    // Must come before Build, which follows the pointer while it lays out Nested.
    reaches.nested.deeper = &reaches.leaf;
    InputDialogSerializer dialog;
    dialog.Build(reaches, "R");
    const struct
    {
        // A and B lie inside the section and show 180, while C follows the group's end and keeps
        // Pi. The children hint turns both Turn and Tilt into degrees, at the first and second
        // depth, and is over by D.
        const char* name;
        float shown;
    } cases[] = { { "A", 180.0f }, { "B", 180.0f }, { "C", Pi }, { "Turn", 90.0f }, { "Tilt", 180.0f }, { "D", Pi } };
    for (const auto& c : cases)
        EXPECT_NEAR(dialog.FindControl(c.name)->values[0], c.shown, 1e-4f) << c.name;
}

// Puts a Sample into a cast of the running state, which is what makes it an object the browser can
// show and follow. The journal is emptied last, so the tests see only the commands they cause
// themselves.
class ObjectsBrowserTest : public StateFixture
{
protected:
    ObjectsBrowserTest()
    {
        StartOn("First");
        cast = CastManager::Instance()->CreateCast("Tools", "", 1);
        cast->Add(&sample, "Thing", false);
        Journal().clear();
    }
    // The cast is removed in the destructor's body, which runs before the members are destroyed,
    // so the manager no longer holds the cast when sample goes away.
    ~ObjectsBrowserTest() override { CastManager::Instance()->RemoveCast(cast); }

    Cast* cast = nullptr;
    Sample sample;
};

TEST_F(ObjectsBrowserTest, ApplyingADialogTellsTheRunningStateAndRebuildsWhenAsked)
{
    ObjectsBrowser browser;
    ObjectSettingsDialog* dialog = browser.Open(sample, sample);
    EXPECT_EQ(browser.Open(sample, sample), dialog) << "one dialog per object";
    // The title joins the name the object was added under with its class name.
    EXPECT_STREQ(dialog->GetTitle().CStr(), "Thing (Sample)");
    dialog->GetSerializer().FindControl("Count")->integer = 2;
    EXPECT_TRUE(dialog->Apply());
    // Apply tells the running state once, so that it can react to the new values.
    EXPECT_EQ(Journal(), (std::vector<std::string> { "First.Command:object updated" }));
    EXPECT_TRUE(dialog->GetSerializer().IsWriting()) << "built again";
    // A dialog whose object left the casts is closed, never touched again.
    browser.Open(sample.popped, sample);
    // The popped object is in no cast itself. Its dialog lives by the second argument, the object
    // it belongs to: CloseOrphans keeps both dialogs while sample is in the cast and closes both
    // once it is removed.
    ASSERT_EQ(browser.GetDialogs().size(), 2u);
    browser.CloseOrphans();
    EXPECT_EQ(browser.GetDialogs().size(), 2u);
    cast->Remove(&sample);
    browser.CloseOrphans();
    EXPECT_TRUE(browser.GetDialogs().empty());
}

TEST_F(ObjectsBrowserTest, TheFramesObjectsBrowserShowsTheCastsAndEveryControlDraws)
{
    CMainFrame frame;
    frame.OnCreate(nullptr);
    EXPECT_FALSE(frame.GetObjectsBrowser().IsVisible());
    frame.OnCommand(CMainFrame::ObjectsBrowserCommand);
    EXPECT_TRUE(frame.GetObjectsBrowser().IsVisible());
    frame.GetObjectsBrowser().Open(sample, sample);
    // One frame of ImGui without a window: every kind of control draws.
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    // With no platform layer to report a window size, ImGui has to be given one before NewFrame.
    io.DisplaySize = ImVec2(800.0f, 600.0f);
    unsigned char* pixels = nullptr;
    int width = 0;
    int height = 0;
    // Asking for the texture makes ImGui build its font atlas, which a renderer would normally
    // cause. The pixels belong to the atlas and are not freed here.
    io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    ImGui::NewFrame();
    frame.Draw();
    // Ends the frame that NewFrame began, and so comes before the context is destroyed.
    ImGui::Render();
    ImGui::DestroyContext();
    EXPECT_EQ(frame.GetObjectsBrowser().GetDialogs().size(), 1u);
}

} // namespace

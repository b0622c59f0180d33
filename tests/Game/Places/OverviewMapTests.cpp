// The overview maps of the yard and the town: their settings (held counts
// and zoom, the editor's rebuild), the yard's map opened over the running
// yard by the HUD's request, its bounds, hover, icons, tooltip and box, the
// yard's hotspot table, and the triggers forgotten when the yard goes.
#include "Game/Screens/ScreensFixture.h"

#include "Game/Hud/Hud.h"
#include "Game/Hud/QuickMenuItem.h"
#include "Game/Hud/TooltipItem.h"
#include "Game/Places/CityOverviewMap.h"
#include "Game/Places/CityOverviewMapParameters.h"
#include "Game/Places/CourtyardOverviewMap.h"
#include "Game/Places/CourtyardOverviewMapParameters.h"
#include "Game/Places/CourtyardState.h"
#include "Game/Places/MapObjectCount.h"
#include "Game/Places/OverviewMapParameters.h"
#include "Library/Core/Base/Debug.h"
#include "Library/Core/Objects/CastManager.h"
#include "Library/Graphics/Cameras/Camera.h"
#include "Library/Graphics/Device/GraphicsManager.h"
#include "Library/Graphics/Sprites/ImageSprite.h"
#include "Library/Input/GameActions.h"
#include "Library/Input/InputController.h"
#include "Library/Menu/Cursor.h"
#include "Library/Tools/InputDialogSerializer.h"
#include "Library/World/TerrainTrigger.h"
#include "Support/MenuFixture.h"
#include "Support/NullGraphics.h"
#include "Support/QueuedSerializer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

TEST(OverviewMapSettings, CountsAndZoomAreHeldWithAWarning)
{
    // Each row gives a count and a zoom to read, then the hotspots and zoom that must result. A
    // count of -4 ends as 0 hotspots and 5000000 as MaxMapObjects, while zooms of 0 and -2 both
    // end at MinimumZoomLevel. No row breaks both limits, so each warning can be traced to one
    // value.
    const struct
    {
        int count;
        float zoom;
        size_t hotspots;
        float zoomKept;
        bool warned;
    } cases[] = {
        { 3, 0.5f, 3, 0.5f, false },
        { -4, 0.6f, 0, 0.6f, true },
        { 5000000, 0.6f, MaxMapObjects, 0.6f, true },
        { 1, 0.0f, 1, HotspotMapParameters::MinimumZoomLevel, true },
        { 1, -2.0f, 1, HotspotMapParameters::MinimumZoomLevel, true },
    };
    for (const auto& c : cases) {
        CityOverviewMapParameters map;
        QueuedSerializer reader;
        reader.ints["Num. objects"] = { c.count };
        reader.floats["Zoom level PC"] = { c.zoom };
        // The counter belongs to a shared instance and may already be above zero, so only its rise
        // during this read counts.
        const int warnings = Debug::Instance()->GetWarningCount();
        {
            ConsoleCapture quiet;
            map.Serialize(reader, "Map");
        }
        EXPECT_EQ(map.hotspots.size(), c.hotspots) << c.count;
        EXPECT_FLOAT_EQ(map.zoomLevelPc, c.zoomKept) << c.zoom;
        EXPECT_EQ(Debug::Instance()->GetWarningCount() > warnings, c.warned) << c.count << " " << c.zoom;
    }
}

TEST(OverviewMapSettings, ReadingAHotspotForgetsItsTrigger)
{
    // This trigger serves only as a non-null address. It is declared before the map so that it
    // outlives the pointers to it.
    TerrainTrigger old;
    CourtyardOverviewMapParameters map;
    map.hotspots.resize(2);
    for (OverviewMapHotspot& hotspot : map.hotspots) {
        hotspot.trigger = &old;
        hotspot.enabled = true;
    }
    QueuedSerializer reader;
    // One name is queued for each of the two hotspots. No count is queued, and the expectations
    // below rely on the list still holding two entries after the read.
    reader.strings["Terrain trigger"] = { "Gate", "Pond" };
    map.Serialize(reader, "Map");
    EXPECT_STREQ(map.hotspots[1].triggerName.CStr(), "Pond");
    for (const OverviewMapHotspot& hotspot : map.hotspots) {
        EXPECT_EQ(hotspot.trigger, nullptr);
        EXPECT_FALSE(hotspot.enabled);
    }
    // The type's combobox is offered once per hotspot, hence 2.
    EXPECT_EQ(std::count(reader.options.begin(), reader.options.end(), "combobox [Horse][Facility][Other]"), 2);
}

// In the editor a new count builds the dialog again, with the new number
// of hotspots, instead of reading entries that are not shown yet.
TEST(OverviewMapSettings, TheEditorsDialogIsBuiltAgainAfterANewCount)
{
    CourtyardOverviewMapParameters map;
    map.hotspots.resize(1);
    map.hotspots[0].triggerName = "Gate";
    map.hotspots[0].type = OverviewMapHotspot::Facility;
    InputDialogSerializer dialog;
    dialog.Build(map, "Map");
    // Nine choices put the last one at index 8.
    EXPECT_EQ(dialog.FindControl("Object")->hints.choices.size(), 9u);
    EXPECT_STREQ(dialog.FindControl("Object")->hints.choices[8].CStr(), "GateBeach");
    // The count and a name are changed in the same pass. Apply answers true, takes the new count
    // of 3 and drops the name, so hotspot 0 keeps "Gate".
    dialog.FindControl("Num. objects")->integer = 3;
    dialog.FindControl("Terrain trigger")->SetText("Changed");
    EXPECT_TRUE(dialog.Apply(map, "Map"));
    // This has to stop the test on failure, because the next line indexes the list.
    ASSERT_EQ(map.hotspots.size(), 3u);
    EXPECT_STREQ(map.hotspots[0].triggerName.CStr(), "Gate") << "the entries were left out of that pass";
    // The second Build works from the resized map, so it makes one "Terrain trigger" control for
    // each of the three hotspots.
    dialog.Build(map, "Map");
    int triggers = 0;
    for (const ParameterInput& input : dialog.GetControls())
        triggers += input.name == "Terrain trigger" ? 1 : 0;
    EXPECT_EQ(triggers, 3);
    // The riding areas' map does the same.
    OverviewMapParameters riding;
    InputDialogSerializer ridingDialog;
    ridingDialog.Build(riding, "Map");
    ridingDialog.FindControl("Num. objects")->integer = 2;
    // This edit shares its pass with the new count and is dropped as well, which leaves the first
    // object's title empty.
    ridingDialog.FindControl("Title")->SetText("Changed");
    EXPECT_TRUE(ridingDialog.Apply(riding, "Map"));
    EXPECT_EQ(riding.objects.size(), 2u);
    EXPECT_STREQ(riding.objects[0].title.CStr(), "");
}

// The yard on an empty level folder with two triggers of its own, entered
// through the main program, and its map.
class YardMapTest : public ScreensFixture
{
protected:
    void SetUp() override
    {
        ScreensFixture::SetUp();
        // Graphics come up before the cursor and the main program, and TearDown shuts them down
        // last.
        StartNullGraphics();
        ConsoleCapture quiet;
        Cursor::Instance()->Init();
        folder.Write("levels/courtyard/readme.txt", "an empty level\n");
        Screen("GenericMessageBox", "<Screen/>");
        GameData::Instance()->SetFirstPlayedShown("FirstDay", true);
        // The stable's hotspots show from its second level on.
        GameData::Instance()->SetFacilityLevel(GameData::Stable, 2);
        InputController::Instance()->RegisterInputMapper(&input);
        MainProgram::Instance()->SetGame("CourtyardState", StateParameters());
        // The switch to the yard is carried out by later updates, not by SetGame itself. The limit
        // of 100 frames turns a switch that never ends into a failing test instead of a hanging
        // one.
        for (int i = 0; i < 100 && MainProgram::Instance()->IsSwitchPending(); ++i)
            MainProgram::Instance()->Update(0.1f);
        // The cast gives null if another state is current, so a test should assert the pointer
        // before using it.
        yard = dynamic_cast<CourtyardState*>(MainProgram::Instance()->GetCurrentState());
        // The loading screen fades out before input counts.
        for (int i = 0; i < 100 && !InputController::Instance()->IsEnabled(); ++i)
            MainProgram::Instance()->Update(0.1f);
        // The triggers are added once the yard is running and before any map is opened, because
        // opening the map is what looks them up by name.
        Cast* cast = CastManager::Instance()->CreateCast("MapTriggers", "", 1);
        AddTrigger(*cast, "Pond", Vector3(4.0f, 0.0f, 2.0f));
        // Pond2 lies exactly on Pond, so hotspots 1 and 2 project to the same screen point. The
        // hover test needs that tie, and tests that want hotspot 1 must disable hotspot 2 first.
        AddTrigger(*cast, "Pond2", Vector3(4.0f, 0.0f, 2.0f));
        // The settings are one shared instance that outlives each test. They are put back to their
        // defaults here and again in TearDown, so no test sees another's hotspots or bounds.
        parameters = CourtyardOverviewMapParameters::Instance();
        *parameters = CourtyardOverviewMapParameters();
        parameters->constraintMin = Vector3(-50.0f, 0.0f, -50.0f);
        parameters->constraintMax = Vector3(50.0f, 0.0f, 50.0f);
        parameters->hotspots.resize(3);
        // No trigger has this name, so hotspot 0 must stay disabled when the map opens.
        parameters->hotspots[0].triggerName = "Missing";
        parameters->hotspots[1].triggerName = "Pond";
        parameters->hotspots[2].triggerName = "Pond2";
    }
    void TearDown() override
    {
        {
            ConsoleCapture quiet;
            // The program is ended while the cursor, the input mapper and the graphics still
            // exist, since the states it closes may use them.
            MainProgram::Instance()->Exit();
            Cursor::Instance()->Exit();
        }
        // The mapper was registered by address and is a member of this fixture, so it has to be
        // withdrawn before the fixture is destroyed.
        InputController::Instance()->UnregisterInputMapper(&input);
        *CourtyardOverviewMapParameters::Instance() = CourtyardOverviewMapParameters();
        ScreensFixture::TearDown();
        GraphicsManager::Instance()->Exit();
    }

    static void AddTrigger(Cast& cast, const char* name, const Vector3& at)
    {
        auto* trigger = new TerrainTrigger();
        trigger->SetTransform(Matrix4::Translation(at.x, at.y, at.z));
        // No frame has run for the new trigger, so its transform is brought up to date by hand,
        // with a time step of 0.
        trigger->UpdateTransform(0.0f);
        cast.Add(trigger, name, true);
    }
    // One frame of the program.
    static void Frame(float dt = 0.02f)
    {
        ConsoleCapture quiet;
        MainProgram::Instance()->Update(dt);
    }
    // The HUD's request, and the frame in which the yard pushes its map.
    CourtyardOverviewMap* Open()
    {
        // The call flips the request, so it opens the map only if none is requested. A test that
        // opens the map twice has to toggle it off and run frames in between.
        Hud::Instance()->ToggleOverviewMap();
        Frame();
        // The result is null when the yard pushed no map, and the tests assert it before use.
        return dynamic_cast<CourtyardOverviewMap*>(MainProgram::Instance()->FindOverlay("CourtyardOverviewMap"));
    }

    // Values set here act as held keys: they stay down in every following frame until the test
    // clears them.
    HandInput input;
    CourtyardState* yard = nullptr;
    CourtyardOverviewMapParameters* parameters = nullptr;
};

TEST_F(YardMapTest, TheRequestOpensTheMapOverTheRunningYardAndTheCloseKeyEndsIt)
{
    ASSERT_NE(yard, nullptr);
    GameData::Instance()->SetTime(10, 0, 0);
    Camera* yardCamera = FindCastObject<Camera>("AvatarCamera");
    ASSERT_NE(yardCamera, nullptr);
    CourtyardOverviewMap* map = Open();
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(yard->IsOverviewMapOpen());
    EXPECT_TRUE(yard->IsHudHidden());
    // The world goes on below the map, but its camera rests.
    Matrix4 marker;
    // A camera that runs writes its own projection over this one. As long as the 42 is still
    // there, the yard's camera has not been updated.
    marker.m[0] = 42.0f;
    yardCamera->SetProjectionMatrix(marker);
    const float before = GameData::Instance()->GetTime();
    for (int i = 0; i < 5; ++i)
        Frame(0.1f);
    EXPECT_GT(GameData::Instance()->GetTime(), before);
    EXPECT_FLOAT_EQ(yardCamera->GetProjectionMatrix().m[0], 42.0f);
    // Only the triggers that exist are shown.
    EXPECT_FALSE(parameters->hotspots[0].enabled);
    EXPECT_TRUE(parameters->hotspots[1].enabled);
    // One frame with the key down must withdraw the request, remove the overlay and show the HUD
    // again.
    input.values[GameAction::MapClose] = 1.0f;
    Frame();
    EXPECT_FALSE(Hud::Instance()->IsOverviewMapRequested());
    EXPECT_EQ(MainProgram::Instance()->FindOverlay("CourtyardOverviewMap"), nullptr);
    EXPECT_FALSE(yard->IsHudHidden());
    input.values.clear();
    // The yard's own flag is checked one frame after the overlay has gone, and its camera another
    // frame later.
    Frame();
    EXPECT_FALSE(yard->IsOverviewMapOpen());
    Frame();
    EXPECT_NE(yardCamera->GetProjectionMatrix().m[0], 42.0f) << "the yard's camera runs again";
}

TEST_F(YardMapTest, TheYardForgetsTheMapsTriggersWhenItGoes)
{
    CourtyardOverviewMap* map = Open();
    ASSERT_NE(map, nullptr);
    // An enabled hotspot shows that the map found its trigger, so the loop below has something to
    // see cleared.
    ASSERT_TRUE(parameters->hotspots[1].enabled);
    {
        ConsoleCapture quiet;
        // The settings survive the yard but its triggers do not, so pointers left in the hotspots
        // would dangle. TearDown calls Exit a second time, which therefore has to work with
        // nothing running.
        MainProgram::Instance()->Exit();
    }
    for (const OverviewMapHotspot& hotspot : parameters->hotspots) {
        EXPECT_EQ(hotspot.trigger, nullptr);
        EXPECT_FALSE(hotspot.enabled);
    }
}

// "Zoom level PC" divides the bounds: 0.5 and a maximum x of 100 reach 200.
TEST_F(YardMapTest, TheBoundsAreDividedByTheZoom)
{
    // Dividing by 0.5 doubles the bounds: x runs from -20 to 200 and z from -20 to 20.
    parameters->zoomLevelPc = 0.5f;
    parameters->constraintMax = Vector3(100.0f, 0.0f, 10.0f);
    parameters->constraintMin = Vector3(-10.0f, 0.0f, -10.0f);
    // This map is driven by hand and is never pushed as an overlay, so no frame moves it between
    // the checks.
    CourtyardOverviewMap map;
    StateParameters at;
    // The positions arrive as text, and the two keys differ in case on purpose: both must be
    // found. An x of 500 is held to 200, while a z of -3 lies within the bounds and stays.
    at.Add("AVATARPOSITIONX", "500.00");
    at.Add("avatarPositionZ", "-3.00");
    map.SetParameters(at);
    EXPECT_FLOAT_EQ(map.GetMapPosition().x, 200.0f);
    EXPECT_FLOAT_EQ(map.GetMapPosition().z, -3.0f);
    {
        ConsoleCapture quiet;
        map.Init();
    }
    EXPECT_FLOAT_EQ(map.GetCameraPosition().y, 30.0f);
    // One unit of direction moves the camera by 30. From z -3 that would reach -33, so the camera
    // is held at -20.
    map.MoveMap(Vector3(0.0f, 0.0f, -1.0f));
    EXPECT_FLOAT_EQ(map.GetCameraPosition().z, -20.0f);
    // Here nothing is held: x goes from 200 to 170 and the height from 30 to 60.
    map.MoveMap(Vector3(-1.0f, 1.0f, 0.0f));
    EXPECT_FLOAT_EQ(map.GetCameraPosition().x, 170.0f);
    EXPECT_FLOAT_EQ(map.GetCameraPosition().y, 60.0f) << "the height is not held";
    // Without bounds the camera stays over the origin.
    *parameters = CourtyardOverviewMapParameters();
    map.SetParameters(at);
    // A direction of 3 would move the camera by 90, but with both bounds at zero each axis is held
    // at 0.
    map.MoveMap(Vector3(3.0f, 0.0f, 3.0f));
    EXPECT_FLOAT_EQ(map.GetCameraPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(map.GetCameraPosition().z, 0.0f);
    // Init was called by hand, so Exit has to be called by hand too.
    map.Exit();
}

TEST_F(YardMapTest, TheLaterOfTwoEqualHotspotsIsHoveredEvenAtTheRadiusAndDrawnLarger)
{
    CourtyardOverviewMap* map = Open();
    ASSERT_NE(map, nullptr);
    // The two hotspots get different kinds because icons are fetched by kind; the icon's scale
    // then tells which hotspot was drawn as hovered.
    parameters->hotspots[1].kind = OverviewMapHotspot::Locked;
    parameters->hotspots[2].kind = OverviewMapHotspot::Active;
    const Vector2 at = map->ProjectHotspot(parameters->hotspots[1]);
    ASSERT_EQ(at.x, map->ProjectHotspot(parameters->hotspots[2]).x);
    // False means that the pointer was left to the hotspots. Over the quick menu the same call
    // answers true.
    EXPECT_FALSE(map->HandleMouse(at.x, at.y, false));
    EXPECT_EQ(map->GetHoveredHotspot(), 2);
    // A radius of 0 still holds a pointer exactly on the hotspot.
    parameters->tooltipLogicSizePc = 0.0f;
    // The distance is 0 and so is the radius, so the comparison has to include equality. One pixel
    // further, the hover is lost.
    map->HandleMouse(at.x, at.y, false);
    EXPECT_EQ(map->GetHoveredHotspot(), 2);
    map->HandleMouse(at.x + 1.0f, at.y, false);
    EXPECT_EQ(map->GetHoveredHotspot(), -1);
    // The last call cleared the hover, and Render2D draws by the hover kept from HandleMouse, so
    // the pointer is put back first.
    map->HandleMouse(at.x, at.y, false);
    map->Render2D();
    EXPECT_FLOAT_EQ(map->GetIcon(OverviewMapHotspot::Active)->GetScale().x, 1.5f);
    EXPECT_FLOAT_EQ(map->GetIcon(OverviewMapHotspot::Locked)->GetScale().x, 1.0f);
    EXPECT_EQ(map->GetIcon(OverviewMapHotspot::Active)->GetPosition().x, at.x);
    // The HUD's quick menu takes the pointer from the hotspots.
    const QuickMenuItem* item = Hud::Instance()->GetQuickMenuItem();
    ASSERT_NE(item, nullptr);
    // A negative x means not found yet. It also ends both loops at the first point, on a grid of 4
    // pixels, that lies over the quick menu.
    Vector2 quickMenu(-1.0f, -1.0f);
    for (float x = 500.0f; x < 800.0f && quickMenu.x < 0.0f; x += 4.0f) {
        for (float y = 0.0f; y < 200.0f && quickMenu.x < 0.0f; y += 4.0f) {
            if (item->IsMouseOver(x, y))
                quickMenu = Vector2(x, y);
        }
    }
    ASSERT_GE(quickMenu.x, 0.0f) << "the quick menu rests visible";
    // The radius is made very wide so that the missing hover comes from the quick menu and not
    // from the distance.
    parameters->tooltipLogicSizePc = 1000.0f;
    EXPECT_TRUE(map->HandleMouse(quickMenu.x, quickMenu.y, false));
    EXPECT_EQ(map->GetHoveredHotspot(), -1);
}

TEST_F(YardMapTest, AOneCharacterTitleShowsNoTooltipButOpensItsBox)
{
    CourtyardOverviewMap* map = Open();
    ASSERT_NE(map, nullptr);
    // Hotspot 2 lies on the same point and would win the hover. It is disabled after Open, because
    // opening the map sets the flag anew.
    parameters->hotspots[2].enabled = false;
    parameters->hotspots[1].title = "P";
    parameters->hotspots[1].kind = OverviewMapHotspot::Active;
    parameters->hotspots[1].bodyTextId = 10400;
    TooltipItem* tooltip = Hud::Instance()->GetTooltipItem();
    ASSERT_NE(tooltip, nullptr);
    // This text is a marker: if it is still there after the hover, the map did not write to the
    // tooltip.
    tooltip->SetText("before");
    const Vector2 at = map->ProjectHotspot(parameters->hotspots[1]);
    map->HandleMouse(at.x, at.y, false);
    EXPECT_EQ(map->GetHoveredHotspot(), 1);
    EXPECT_STREQ(tooltip->GetText().CStr(), "before");
    // HandleMouse reads the release itself, so no frame is needed for the click. The value is
    // cleared straight after, so that later frames do not see a second click.
    input.values[GameAction::MenuButtonReleased] = 1.0f;
    map->HandleMouse(at.x, at.y, false);
    input.values.clear();
    ASSERT_NE(map->GetMessageBox(), nullptr);
    EXPECT_EQ(Top(), map->GetMessageBox());
    EXPECT_EQ(Shown("%MessageBoxTitle%"), "P");
    EXPECT_EQ(Shown("%MessageBoxBody%"), "Monday");
    EXPECT_STREQ(Top()->GetOnBack().CStr(), "");
    // While the box is open the map and the world stand still.
    const float before = GameData::Instance()->GetTime();
    // The clock is compared for exact equality, as half a second of frame time must add nothing at
    // all.
    Frame(0.5f);
    EXPECT_EQ(GameData::Instance()->GetTime(), before);
    EXPECT_FALSE(map->IsClickReady());
    // A longer title shows, and a locked one's box says so.
    parameters->hotspots[1].title = "Pond";
    map->HandleMouse(at.x, at.y, false);
    EXPECT_STREQ(tooltip->GetText().CStr(), "Pond");
}

// Keys 125 to 128 scroll along z and x at "Movement speed"; dragging moves
// against the pointer by twice the share of the screen it crossed.
TEST_F(YardMapTest, KeysAndDraggingScrollTheMap)
{
    CourtyardOverviewMap* map = Open();
    ASSERT_NE(map, nullptr);
    const float width = float(GraphicsManager::Instance()->GetScreenWidth());
    const float height = float(GraphicsManager::Instance()->GetScreenHeight());
    // A key held for 0.1 seconds at a speed of 30 moves the map by 3. Dragging a quarter of the
    // width gives 2 * 0.25 * 30 = 15 against the pointer, so z changes by -15; minus an eighth of
    // the height gives x +7.5.
    const struct
    {
        std::vector<std::pair<int, float>> actions;
        Vector3 moved;
    } cases[] = {
        { { { GameAction::MapLeft, 1.0f } }, { 0.0f, 0.0f, -3.0f } },
        { { { GameAction::MapRight, 1.0f } }, { 0.0f, 0.0f, 3.0f } },
        { { { GameAction::MapUp, 1.0f } }, { -3.0f, 0.0f, 0.0f } },
        { { { GameAction::MapDown, 1.0f } }, { 3.0f, 0.0f, 0.0f } },
        { { { GameAction::PrimaryButton, 1.0f }, { GameAction::PointerDeltaX, width / 4.0f },
              { GameAction::PointerDeltaY, -height / 8.0f } },
            { 7.5f, 0.0f, -15.0f } },
    };
    for (const auto& c : cases) {
        // The camera is not put back between rows, so each move is measured from where the last
        // one ended. The moves are small because a bound would cut them short.
        const Vector3 before = map->GetCameraPosition();
        for (const auto& [action, value] : c.actions)
            input.values[action] = value;
        Frame(0.1f);
        input.values.clear();
        const Vector3 moved = map->GetCameraPosition() - before;
        EXPECT_NEAR(moved.x, c.moved.x, 1e-3f) << c.actions.front().first;
        EXPECT_NEAR(moved.y, 0.0f, 1e-3f) << c.actions.front().first;
        EXPECT_NEAR(moved.z, c.moved.z, 1e-3f) << c.actions.front().first;
    }
}

// Holding the close key while the box closes does not close the map: the
// key has to be let go and pressed again.
TEST_F(YardMapTest, TheCloseKeyMustBeLetGoAfterTheBox)
{
    CourtyardOverviewMap* map = Open();
    ASSERT_NE(map, nullptr);
    // With hotspot 2 out of the way the click goes to hotspot 1.
    parameters->hotspots[2].enabled = false;
    const Vector2 at = map->ProjectHotspot(parameters->hotspots[1]);
    input.values[GameAction::MenuButtonReleased] = 1.0f;
    {
        ConsoleCapture quiet;
        map->HandleMouse(at.x, at.y, false);
    }
    input.values.clear();
    ASSERT_NE(map->GetMessageBox(), nullptr);
    // The key goes down while the box is still open and stays down through both frames below.
    input.values[GameAction::MapClose] = 1.0f;
    Frame();
    MenuManager::Instance()->CloseSubMenuImmediately();
    // This is the first frame without the box, and the key is still down. The map must not take it
    // for a new press.
    Frame();
    EXPECT_TRUE(Hud::Instance()->IsOverviewMapRequested()) << "the key was held through the box";
    EXPECT_EQ(map->GetMessageBox(), nullptr);
    input.values.clear();
    // One frame with the key up makes the map ready again, and only then does a press close it.
    Frame();
    EXPECT_TRUE(map->IsClickReady());
    input.values[GameAction::MapClose] = 1.0f;
    Frame();
    EXPECT_FALSE(Hud::Instance()->IsOverviewMapRequested());
    EXPECT_EQ(MainProgram::Instance()->FindOverlay("CourtyardOverviewMap"), nullptr);
}

// The yard's table: the practice's hotspot 24 is shown (locked) only
// while the practice is below level 2; hotspot 0 reads another body while
// the stable is at level 1.
TEST_F(YardMapTest, TheYardsHotspotsFollowTheFacilities)
{
    // The list needs 26 entries to reach index 24. They all name a trigger that exists, so only
    // the facility levels can decide which hotspots are shown.
    parameters->hotspots.assign(26, OverviewMapHotspot());
    for (OverviewMapHotspot& hotspot : parameters->hotspots)
        hotspot.triggerName = "Pond";
    GameData* data = GameData::Instance();
    const struct
    {
        int praxis, stable;
        bool shown24;
        int kind0, body0;
    } cases[] = {
        { 1, 1, true, OverviewMapHotspot::Locked, 72011 },
        { 2, 2, false, OverviewMapHotspot::Active, 72013 },
    };
    for (const auto& c : cases) {
        // The levels are set before the map opens, since opening it is what fills in the hotspots.
        data->SetFacilityLevel(GameData::Praxis, c.praxis);
        data->SetFacilityLevel(GameData::Stable, c.stable);
        CourtyardOverviewMap* map = Open();
        ASSERT_NE(map, nullptr);
        const OverviewMapHotspot& practice = parameters->hotspots[24];
        EXPECT_EQ(practice.enabled, c.shown24) << c.praxis;
        EXPECT_EQ(practice.kind, OverviewMapHotspot::Locked);
        // The hotspots are fresh in each round, so a practice hotspot that is not shown still has
        // body 0.
        EXPECT_EQ(practice.bodyTextId, c.shown24 ? 400014 : 0);
        EXPECT_EQ(parameters->hotspots[0].kind, c.kind0) << c.stable;
        EXPECT_EQ(parameters->hotspots[0].bodyTextId, c.body0) << c.stable;
        EXPECT_EQ(parameters->hotspots[1].enabled, c.stable >= 2);
        // The second toggle withdraws the request. Two frames follow, one for the overlay to go
        // and one for the yard to notice, so that the next round's Open starts from a closed map.
        Hud::Instance()->ToggleOverviewMap();
        Frame();
        Frame();
        // Fresh entries keep the first round's kinds, bodies and flags out of the second.
        for (OverviewMapHotspot& hotspot : parameters->hotspots)
            hotspot = OverviewMapHotspot { "Pond" };
    }
}

TEST(CityOverviewMap, HotspotsToElevenAreTheTownsPlaces)
{
    // Fourteen entries leave two, 12 and 13, beyond the town's own places.
    CityOverviewMapParameters::Instance()->hotspots.assign(14, OverviewMapHotspot());
    // The value marks an entry past the table, which must come through the call unchanged.
    CityOverviewMapParameters::Instance()->hotspots[13].bodyTextId = 5;
    // The local class makes SetHotspotTexts public, so the table can be tested without opening the
    // map or having a town.
    class Opened : public CityOverviewMap
    {
    public:
        using CityOverviewMap::SetHotspotTexts;
    } map;
    map.SetHotspotTexts();
    const std::vector<OverviewMapHotspot>& hotspots = CityOverviewMapParameters::Instance()->hotspots;
    EXPECT_EQ(hotspots[9].kind, OverviewMapHotspot::Active);
    EXPECT_EQ(hotspots[9].bodyTextId, 71901);
    EXPECT_EQ(hotspots[11].bodyTextId, 71981);
    // Entry 12 still has the kind and body of a fresh hotspot.
    EXPECT_EQ(hotspots[12].kind, OverviewMapHotspot::Locked);
    EXPECT_EQ(hotspots[12].bodyTextId, 0);
    EXPECT_EQ(hotspots[13].bodyTextId, 5);
    // The settings are shared and no fixture resets them here, so the test empties the list
    // itself.
    CityOverviewMapParameters::Instance()->hotspots.clear();
}

} // namespace

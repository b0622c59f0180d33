// The shopkeepers: which records make a shopkeeper where, the settings'
// count and its limits, the idle that plays from the start, and drawing
// that skips what is out of view or faded out.
#include "tests/Game/Characters/CritterFixture.h"

#include "Game/Characters/Population/Shopkeeper.h"
#include "Game/Characters/Population/ShopkeeperManager.h"
#include "Game/Data/Records/ModelData.h"
#include "Game/Data/Records/ModelDescription.h"
#include "Game/World/PositionElement.h"
#include "Library/Core/Objects/Cast.h"
#include "Library/Core/Objects/CastManager.h"
#include "Library/Graphics/Device/GraphicsManager.h"
#include "Support/NullGraphics.h"
#include "tests/Game/Data/SettingsText.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// Each shopkeeper row's model (its own root and one box) and its idle, in
// the common folder; three places in the cast "Positions", ten units
// apart along z in front of the camera.
class ShopkeeperTest : public CritterTest
{
protected:
    void SetUp() override
    {
        // The model and idle files are on disk before any test creates a shopkeeper. The places
        // vector owns the position elements; the cast gets raw pointers, under the names that the
        // records refer to.
        CritterTest::SetUp();
        for (int row = Shopkeeper::FirstModelRow; row <= Shopkeeper::LastModelRow; ++row)
            WriteRow(row);
        Cast* cast = CastManager::Instance()->CreateCast("Positions", "", CastManager::CurrentState);
        for (int i = 0; i < 3; ++i) {
            places.push_back(std::make_unique<PositionElement>());
            Matrix4 at = Matrix4::Identity;
            at.SetTranslation(0.0f, 0.0f, 10.0f * float(i));
            places.back()->SetTransform(at);
            cast->Add(places.back().get(), ("Place" + std::to_string(i)).c_str(), false);
        }
    }

    void TearDown() override
    {
        // The shopkeepers go first, then the casts with their raw pointers, while the places are
        // still alive: the vector is a member and is freed only after TearDown.
        Quiet([this] { manager.DestroyShopkeepers(); });
        CastManager::Instance()->RemoveCasts(CastManager::CurrentState);
        CritterTest::TearDown();
    }

    void Create(const std::vector<ShopkeeperManager::ShopkeeperSlot>& slots)
    {
        manager.SetSlots(slots);
        Quiet([this] { manager.CreateShopkeepers(); });
    }

    // A running total, so callers take it before and after a pass and compare the difference.
    static int Draws() { return CountDeviceCalls(Gfx::CallKind::DrawIndexedPrimitive); }

    ShopkeeperManager manager;
    std::vector<std::unique_ptr<PositionElement>> places;

private:
    // The root bone's name ties the two files together: the model's rig, the clip's rig and the
    // clip's only key all use it, so the idle has a bone to drive.
    void WriteRow(int row)
    {
        const ModelDescription& description = *ModelDescription::Get(row);
        Kit::ModelFile file(std::string(description.rootBone) + ".scene");
        const Kit::Rig& rig = file.AddRig(Kit::Rig(description.rootBone));
        Kit::Geometry body;
        body.AddBox(Vector3(0.0f, 1.0f, 0.0f), Vector3(0.3f, 1.0f, 0.2f), 0, Kit::Skin::Rigid(0));
        file.AddModel(rig, { file.AddMesh(std::string(description.rootBone) + "_Body", body,
                               { file.Material("Clothes") }, rig) });
        // Adding 4 skips the path's four-character prefix, for which the common folder stands in:
        // what follows it, such as /models/X.sn2, is written as common/models/X.sn2.
        folder.Write(std::string("common") + (description.modelFile + 4), file.Bytes());
        const std::string idle = ModelData::GetAnimationFile(row, 0, true).CStr();
        Kit::ModelFile clip(idle + ".anim");
        clip.AddAnimation(Kit::Clip(idle, 1.0f).Key(description.rootBone, 0.0f, {}), Kit::Rig(description.rootBone),
            description.rootBone);
        folder.Write("common/animations/" + idle + ".sn2", clip.Bytes());
    }
};

// Types count from the first shopkeeper row: type 1 comes out as row 3 and type 4 as row 6, an
// offset of two. Type -1 has to be refused, since the same offset would give row 1, one of the
// people's rows.
TEST_F(ShopkeeperTest, OnlyTypesOfTheTableAtKnownPlacesMakeShopkeepers)
{
    // -1 and 7 (one past the advertising woman's row) stand nowhere, nor
    // does a shopkeeper whose place the level lacks.
    Create({ { 1, "Place0" }, { -1, "Place1" }, { 4, "Place2" }, { 7, "Place1" }, { 99, "Place1" },
        { 0, "NoSuchPlace" } });
    // Refused records leave no gap: six records yield two entries, and made[1] comes from the
    // third record, whose Place2 lies at z = 10 * 2 = 20.
    const std::vector<Shopkeeper*>& made = manager.GetShopkeepers();
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(made[0]->GetModelRow(), 3); // the bank clerk
    EXPECT_EQ(made[1]->GetModelRow(), 6); // the pharmacist
    Vector3 at;
    EXPECT_FLOAT_EQ(made[0]->GetPosition(&at)->z, 0.0f);
    EXPECT_FLOAT_EQ(made[1]->GetPosition(&at)->z, 20.0f);
}

TEST_F(ShopkeeperTest, AShopkeeperIdlesInPlaceFromTheStart)
{
    Create({ { 2, "Place1" } });
    ASSERT_EQ(manager.GetShopkeepers().size(), 1u);
    Shopkeeper& dealer = *manager.GetShopkeepers()[0];
    EXPECT_EQ(dealer.GetState(), Shopkeeper::IdleState);
    EXPECT_NE(dealer.GetIdleAnimation(), nullptr);
    EXPECT_EQ(dealer.GetCurrentTracker(), dealer.GetIdleAnimation());
    manager.Update(2.5f);
    Vector3 at;
    EXPECT_FLOAT_EQ(dealer.GetPosition(&at)->z, 10.0f);
    // The machine is not run after its entry.
    EXPECT_FLOAT_EQ(dealer.GetStateTime(), 0.0f);
}

// Each model has one mesh, so a shopkeeper costs one draw call per pass. The saleswoman accounts
// for one in every case, and the director adds the second only while the fade counts as visible.
TEST_F(ShopkeeperTest, OnlyShopkeepersInViewAndNotFadedOutAreDrawn)
{
    Create({ { 0, "Place1" }, { 5, "Place2" } });
    ASSERT_EQ(manager.GetShopkeepers().size(), 2u);
    Shopkeeper& director = *manager.GetShopkeepers()[0];
    Shopkeeper& saleswoman = *manager.GetShopkeepers()[1];
    manager.Update(0.0f);
    manager.Cull();
    EXPECT_TRUE(director.IsVisible());
    EXPECT_TRUE(saleswoman.IsVisible());
    struct Case
    {
        float fade;
        int draws;
    };
    // The 1e-8 case shows that a tiny positive fade counts as faded out, not just an exact zero,
    // while 0.5 still draws. RenderTinted must follow the same rule as Render, or a hidden
    // shopkeeper would keep a shadow.
    for (const Case& c : { Case { 1.0f, 2 }, Case { 0.0f, 1 }, Case { 1e-8f, 1 }, Case { 0.5f, 2 } }) {
        director.SetFade(c.fade);
        int before = Draws();
        manager.Render();
        EXPECT_EQ(Draws() - before, c.draws) << "fade " << c.fade;
        before = Draws();
        manager.RenderTinted(Color(0.2f, 0.2f, 0.2f, 1.0f));
        EXPECT_EQ(Draws() - before, c.draws) << "shadow, fade " << c.fade;
    }
    // With the fade back at 1, only the view can hide the director. Both places are out of sight
    // once the camera looks towards z = -100, so no draw at all is expected.
    director.SetFade(1.0f);
    LookAt(Vector3(0.0f, 0.0f, -100.0f));
    manager.Cull();
    EXPECT_FALSE(director.IsVisible());
    const int before = Draws();
    manager.Render();
    EXPECT_EQ(Draws(), before);
}

// Reads the count given, as the editor's dialog or a file would.
class CountReader : public RecordingSerializer
{
public:
    explicit CountReader(int count)
        : RecordingSerializer(false)
        , count(count)
    {
    }
    void SerializeInt(const char* name, int& value) override
    {
        // The value is the caller's own variable, so the manager receives the new count; other
        // integers keep what they had.
        if (std::string(name) == "Number of Shopkeepers")
            value = count;
        RecordingSerializer::SerializeInt(name, value);
    }
    bool Changed() const { return std::find(calls.begin(), calls.end(), "option changed") != calls.end(); }

private:
    int count;
};

TEST_F(ShopkeeperTest, TheCountResizesTheRecordsWithinItsLimit)
{
    struct Case
    {
        int count;
        int kept;
        bool changed;
        bool logged;
    };
    // Each round starts again from two records, so 2 is no change, 4 grows the list and 1 shrinks
    // it, all without a log line. Counts out of range are clamped, -3 to 0 and 1000000 to
    // MaxShopkeepers, and only those name the setting in the log.
    for (const Case& c : { Case { 2, 2, false, false }, Case { 4, 4, true, false }, Case { 1, 1, true, false },
             Case { -3, 0, true, true }, Case { 1000000, ShopkeeperManager::MaxShopkeepers, true, true } }) {
        manager.SetSlots({ { 1, "Place0" }, { 4, "Place2" } });
        CountReader reader(c.count);
        const std::string log = Quiet([&] { manager.Serialize(reader, "ShopkeeperManager"); });
        EXPECT_EQ(manager.GetShopkeeperCount(), c.kept) << c.count;
        EXPECT_EQ(int(manager.GetSlots().size()), c.kept) << c.count;
        EXPECT_EQ(reader.Changed(), c.changed) << c.count;
        EXPECT_EQ(log.find("\"Number of Shopkeepers\"") != std::string::npos, c.logged) << log;
    }
    // Raised from 2 to 4: the first two stay, the new ones stand nowhere.
    manager.SetSlots({ { 1, "Place0" }, { 4, "Place2" } });
    CountReader raise(4);
    manager.Serialize(raise, "ShopkeeperManager");
    ASSERT_EQ(manager.GetSlots().size(), 4u);
    EXPECT_EQ(manager.GetSlots()[1].type, 4);
    EXPECT_STREQ(manager.GetSlots()[1].positionElementName.CStr(), "Place2");
    EXPECT_EQ(manager.GetSlots()[3].type, -1);
    EXPECT_EQ(manager.GetSlots()[3].positionElementName.Length(), 0);
}

TEST_F(ShopkeeperTest, TheRecordsReadBackAsWritten)
{
    // The empty record in the middle has to survive the round trip: dropping it would move the
    // Place2 record from index 2 to index 1.
    manager.SetSlots({ { 1, "Place0" }, { -1, "" }, { 4, "Place2" } });
    const std::string text = WriteSettings(manager, "ShopkeeperManager");
    ShopkeeperManager read;
    ASSERT_TRUE(ReadSettings(text, read)) << text;
    ASSERT_EQ(read.GetSlots().size(), 3u);
    EXPECT_EQ(read.GetSlots()[2].type, 4);
    EXPECT_STREQ(read.GetSlots()[2].positionElementName.CStr(), "Place2");
    EXPECT_EQ(read.GetSlots()[1].type, -1);
}

} // namespace

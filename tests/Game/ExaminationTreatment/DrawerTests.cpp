// Clickable items and drawers over the null device, with the pointer and
// button moved by hand (the 800 x 600 screen, so pixels are virtual units)
// and icons of three 64 x 64 frames.
#include "ExaminationFixture.h"

#include "Game/Data/GameData.h"
#include "Game/ExaminationTreatment/ClickableItem.h"
#include "Game/ExaminationTreatment/Drawer.h"
#include "Library/Core/Math/Color.h"
#include "Library/Core/Objects/MessageServer.h"
#include "Library/Graphics/Device/Texture.h"
#include "Library/Graphics/Device/TextureManager.h"
#include "Library/Graphics/Sprites/FrameSprite.h"
#include "Library/Input/GameActions.h"
#include "Library/Input/InputController.h"
#include "Library/Text/TextManager.h"
#include "Support/MenuFixture.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// Keeps the names of the messages it gets and their parameters.
class Recorder : public MessageListener
{
public:
    // Index i of names and of params belongs to the same message. The parameter is kept as a bare
    // pointer, so a test may follow it only while the sender's object still lives.
    intptr_t OnMessage(int id, void* param) override
    {
        String name;
        MessageServer::Instance()->GetMessageName(id, name);
        names.emplace_back(name.CStr());
        params.push_back(param);
        return 0;
    }
    int Count(const std::string& name) const { return int(std::count(names.begin(), names.end(), name)); }

    std::vector<std::string> names;
    std::vector<void*> params;
};

// Items hold bare pointers to sprites, and the sprites are cut from one texture, so the fixture
// owns both and gives them up in the reverse order. Item() returns a plain new: the first test
// wraps it in a unique_ptr, the others hand it to a Drawer and do not delete it.
class DrawerTest : public ExaminationFixture
{
protected:
    void SetUp() override
    {
        // The base comes first: it sets the "<CP>" alias and starts the null device, which the
        // texture load below needs. The picture must also be written before it is loaded.
        ExaminationFixture::SetUp();
        Picture("icons.tga", 192, 64);
        texture = TextureManager::Instance()->LoadTexture("<CP>/Levels/ExaminationTreatment/Textures/icons.tga", 1);
        InputController::Instance()->RegisterInputMapper(&input);
        InputController::Instance()->SetEnabled(true);
    }
    void TearDown() override
    {
        // The controller is a singleton and outlives the test, while input is a member, so it has
        // to be taken out before the fixture is destroyed.
        InputController::Instance()->UnregisterInputMapper(&input);
        InputController::Instance()->SetEnabled(false);
        TextManager::Instance()->Clear();
        // Sprites go before the texture they were cut from, and the texture before the base shuts
        // the graphics manager down.
        sprites.clear();
        texture->Release();
        ExaminationFixture::TearDown();
    }

    // An item named name on a sprite of its own, centred on its point as
    // the drawers' icons are.
    ClickableItem* Item(const char* name, int state = ClickableItem::DeSelected, int textId = 0)
    {
        sprites.push_back(std::make_unique<FrameSprite>(texture, 0.0f, 0.0f, 64.0f, 64.0f, 3));
        // With this anchor an icon at (112, 240) covers x 80 to 144 and y 208 to 272, which is why
        // the tests can point at an item's position itself.
        sprites.back()->SetAnchor(Anchor(Anchor::Centre, Anchor::Centre));
        auto* item = new ClickableItem;
        item->SetSprite(sprites.back().get());
        item->SetName(name);
        item->SetMessage(name);
        item->SetTextId(textId);
        item->SetState(state);
        return item;
    }
    void Pointer(float x, float y, bool down)
    {
        input.values[GameAction::PointerX] = x;
        input.values[GameAction::PointerY] = y;
        input.values[GameAction::PrimaryButton] = down ? 1.0f : 0.0f;
    }
    // An open drawer holding the items, laid out.
    void Fill(Drawer& drawer, std::initializer_list<ClickableItem*> items)
    {
        for (ClickableItem* item : items)
            drawer.AddItem(item);
        // Layout gives places by index, so it follows the last AddItem. ShowInstantly skips the
        // fade, during which items would not react, and the update of no length lets the drawer
        // settle without time passing.
        drawer.Layout();
        drawer.ShowInstantly();
        drawer.Update(0.0f);
    }

    HandInput input;
    Texture* texture = nullptr;
    // Held by pointer so that growth of the vector does not move a sprite whose address an item
    // already has.
    std::vector<std::unique_ptr<FrameSprite>> sprites;
    Recorder owner;
};

TEST_F(DrawerTest, AClickIsTheButtonDownOverAnItemNotYetPressed)
{
    std::unique_ptr<ClickableItem> item(Item("EGlove"));
    Recorder listener;
    item->SetListener(&listener);
    item->SetPosition(200.0f, 200.0f);
    // Runs one frame and answers the clicks counted since the start, not those of this frame. The
    // item covers 168 to 232 both ways, so (210, 190) is on it and (20, 20) is not.
    const auto step = [&](float x, float y, bool down) {
        Pointer(x, y, down);
        item->Update(0.01f, true);
        return listener.Count("OnItemClicked");
    };
    EXPECT_EQ(step(20.0f, 20.0f, true), 0);
    EXPECT_EQ(step(210.0f, 190.0f, true), 1) << "pressed beside it and moved on: clicked at once";
    EXPECT_EQ(step(210.0f, 190.0f, true), 1);
    EXPECT_GT(listener.Count("OnItemHover"), 1) << "hovered every frame";
    EXPECT_EQ(step(20.0f, 20.0f, false), 1);
    EXPECT_TRUE(item->IsPressed()) << "released beside it";
    // The release at (20, 20) left the item pressed, so this press is ignored. The release over
    // the item in the next step clears that, and the press after it makes the second click.
    EXPECT_EQ(step(210.0f, 190.0f, true), 1) << "no click until released over it once";
    EXPECT_EQ(step(210.0f, 190.0f, false), 1);
    EXPECT_EQ(step(210.0f, 190.0f, true), 2);
    EXPECT_EQ(listener.params.back(), item.get());
}

TEST_F(DrawerTest, AnInactiveItemShowsFrameTwoAndNeitherGrowsNorClicks)
{
    Drawer drawer(&owner, true);
    ClickableItem* item = Item("EGlove", ClickableItem::InActive, 0);
    Fill(drawer, { item });
    EXPECT_EQ(item->GetSprite()->GetCurrentFrame(), 2);
    // The first place in the layout. The button is held there for 20 * 0.05 = 1 second, far longer
    // than the quarter second a live item needs to reach its full size.
    Pointer(112.0f, 240.0f, true);
    for (int i = 0; i < 20; ++i)
        drawer.Update(0.05f);
    EXPECT_EQ(item->GetScale(), 1.0f);
    EXPECT_TRUE(owner.names.empty());
    EXPECT_FALSE(drawer.SelectByName("EGlove"));
}

TEST_F(DrawerTest, NineItemsLayOutSevenAndTwoCentredOnTheScreen)
{
    Drawer drawer;
    for (int i = 0; i < 9; ++i)
        drawer.AddItem(Item("E"));
    drawer.Layout();
    for (int i = 0; i < 9; ++i) {
        // Seven places 96 apart run from x 112 to 688, even about the middle at 400. Item 7 starts
        // the second row at 112 again, 96 lower, so a short row is not centred by itself.
        const Vector2 expected = i < 7 ? Vector2(112.0f + 96.0f * float(i), 240.0f)
                                       : Vector2(112.0f + 96.0f * float(i - 7), 336.0f);
        EXPECT_EQ(drawer.GetItem(i)->GetSprite()->GetPosition(), expected) << i;
    }
    drawer.Update(0.0f);
    // Item 7 is centred at x 112, and half its 64 units to the left gives 80.
    EXPECT_EQ(drawer.GetItem(7)->GetHitRect().x, 80.0f) << "the hit rectangle lies around the centred icon";
}

TEST_F(DrawerTest, WhileTheDrawerFadesItsItemsNeitherHoverNorClick)
{
    TextManager::Instance()->Clear();
    folder.Write("common/texts.csv", "ID;Text\r500;Glove\r");
    TextManager::Instance()->LoadFile("<CP>/texts.csv");
    Drawer drawer(&owner, true);
    drawer.AddItem(Item("EGlove", ClickableItem::DeSelected, 500));
    drawer.Layout();
    drawer.FadeIn();
    // Held from here to the end of the test. A click needs no fresh press, so the first update
    // after the fade reports it.
    Pointer(112.0f, 240.0f, true);
    drawer.Update(0.1f);
    drawer.Update(0.2f); // the fade ends in this update
    EXPECT_TRUE(owner.names.empty());
    EXPECT_EQ(drawer.GetInfoText(), "");
    EXPECT_EQ(drawer.GetBackground().GetVertexColor(0).a, 128.0f / 255.0f);
    drawer.Update(0.01f);
    // The whole list is compared, so the owner must hear this one message and nothing about the
    // hover that comes with it.
    ASSERT_EQ(owner.names, std::vector<std::string> { "OnDrawerItemClicked" });
    EXPECT_EQ(*static_cast<String*>(owner.params[0]), "EGlove");
    EXPECT_EQ(drawer.GetInfoText(), "Glove");
}

TEST_F(DrawerTest, AClickSelectsByTheDrawersRule)
{
    // In a toggling drawer a second click takes the selection away (the
    // owner hears null); a drawer that does not toggle always passes the
    // name on and selects nothing.
    for (const bool toggles : { true, false }) {
        Drawer drawer(&owner, toggles);
        // The owner serves both passes. Its names are left to pile up, so after this they no
        // longer line up with params.
        owner.params.clear();
        ClickableItem* glove = Item("EGlove");
        // Starts selected so that the click on the glove has another item's selection to take
        // away.
        ClickableItem* swab = Item("ESwab", ClickableItem::Selected);
        Fill(drawer, { glove, swab, Item("EForceps", ClickableItem::InActive) });
        // Each round presses and releases over the glove, since without the release the second
        // press would not count.
        for (int click = 0; click < 2; ++click) {
            Pointer(112.0f, 240.0f, true);
            drawer.Update(0.01f);
            Pointer(112.0f, 240.0f, false);
            drawer.Update(0.01f);
        }
        ASSERT_EQ(owner.params.size(), 2u);
        EXPECT_NE(owner.params[0], nullptr);
        // With toggling the second click undoes the first and passes null; without it the name
        // comes again.
        EXPECT_EQ(owner.params[1] == nullptr, toggles);
        EXPECT_EQ(glove->GetState(), ClickableItem::DeSelected);
        EXPECT_EQ(swab->GetState(), ClickableItem::DeSelected);
        EXPECT_EQ(drawer.GetItemState("EForceps"), ClickableItem::InActive);
        EXPECT_EQ(drawer.GetItemState("EThermometer"), Drawer::NoItem);
    }
}

TEST_F(DrawerTest, AHoverShowsTheTextAndCountAndGrowsTheItemTextOrNot)
{
    TextManager::Instance()->Clear();
    folder.Write("common/texts.csv", "ID;Text\r501;Healing %d%% ointment\r");
    TextManager::Instance()->LoadFile("<CP>/texts.csv");
    GameData::Instance()->ResetNewGame();
    GameData::Instance()->AddItems(123, 3);
    Drawer drawer(&owner);
    ClickableItem* ointment = Item("EHealingOintment", ClickableItem::DeSelected, 501);
    // The table has no row 999, so this item has no text to show.
    ClickableItem* unnamed = Item("ESaline", ClickableItem::DeSelected, 999);
    Fill(drawer, { ointment, unnamed });
    EXPECT_TRUE(drawer.SetItemCountIndex("EHealingOintment", 123));
    Pointer(112.0f, 240.0f, false);
    drawer.Update(0.1f);
    EXPECT_EQ(drawer.GetInfoText(), "Healing %d%% ointment (3)") << "the table's text is no format";
    drawer.Render();
    EXPECT_EQ(drawer.GetInfoText(), "") << "shown for one frame";
    drawer.Update(0.1f);
    EXPECT_FLOAT_EQ(ointment->GetScale(), 1.1f);
    // The second place, 112 + 96.
    Pointer(208.0f, 240.0f, false);
    // A hover grows the item from the next frame on.
    for (int i = 0; i < 3; ++i)
        drawer.Update(0.1f);
    EXPECT_FLOAT_EQ(unnamed->GetScale(), 1.2f) << "no text, but it grows";
    EXPECT_FLOAT_EQ(ointment->GetScale(), 1.0f) << "back at the same speed";
    drawer.Render();
    drawer.Update(0.1f);
    EXPECT_EQ(drawer.GetInfoText(), "");
    // Another 0.1 would make 1.3, but growth stops at 1.25.
    EXPECT_FLOAT_EQ(unnamed->GetScale(), 1.25f);
    GameData::Instance()->ResetNewGame();
}

} // namespace

/*
 * Runs a fading panel of clickable items. One fade clock, fadeTime, drives the opacity of the
 * background and the items, and while it moves both the items' input and their messages are held
 * off. Clicks and hovers arrive in OnMessage: a click goes through SelectByName and on to the
 * owner, a hover fills infoText. Render draws that text and then empties it, so it has to be set
 * again for every frame it should show. Items are added first and then placed with Layout.
 */
#include "Game/ExaminationTreatment/Drawer.h"

#include "Game/Data/GameData.h"
#include "Library/Core/Math/Color.h"
#include "Library/Core/Objects/MessageServer.h"
#include "Library/Graphics/Sprites/QuadSprite.h"
#include "Library/Graphics/Sprites/SpriteManager.h"
#include "Library/Text/TextDisplay.h"
#include "Library/Text/TextFormatter.h"
#include "Library/Text/TextManager.h"

#include <algorithm>

Drawer::Drawer(MessageListener* owner, bool togglesSelection)
    : background(std::make_unique<QuadSprite>(ScreenWidth, ScreenHeight / 2.0f))
    , owner(owner)
    , togglesSelection(togglesSelection)
{
    // The band is 300 units high and placed at y 150, which leaves 150 of the 600 units above and
    // below it.
    background->SetPosition(0.0f, ScreenHeight / 4.0f);
    background->SetColor(Color(128, 128, 128, 0));
}

Drawer::~Drawer() = default;

void Drawer::AddItem(ClickableItem* item)
{
    item->SetListener(this);
    item->SetAlpha(0.0f);
    // The vector's unique_ptr takes the raw pointer over, so the item must come from new and the
    // caller must not delete it.
    items.emplace_back(item);
}

void Drawer::Layout()
{
    // Sprites are centred on their point, so the row of seven is centred.
    const float x0 = (ScreenWidth - 560.0f - 96.0f) / 2.0f + 40.0f;
    // x0 works out as 112, so the seven columns run from 112 to 688, evenly about 400. Item 7
    // wraps to column 0 of row 1, at y 336.
    for (size_t i = 0; i < items.size(); ++i) {
        const int column = int(i) % ItemsPerRow;
        const int row = int(i) / ItemsPerRow;
        items[i]->SetPosition(x0 + float(column) * ItemSpacing, FirstRowY + float(row) * ItemSpacing);
    }
}

void Drawer::FadeIn()
{
    // The clock is not reset, so a fade that is turned round goes on from its present opacity: 0.1
    // s into fading in, fading out takes 0.1 s.
    if (fadeTime < fadeDuration)
        fadeState = ClickableItem::FadingIn;
}

void Drawer::FadeOut()
{
    if (fadeTime > 0.0f)
        fadeState = ClickableItem::FadingOut;
}

void Drawer::HideInstantly()
{
    fadeTime = 0.0f;
    fadeState = ClickableItem::FadeIdle;
}

void Drawer::ShowInstantly()
{
    fadeTime = fadeDuration;
    fadeState = ClickableItem::FadeIdle;
}

bool Drawer::Update(float dt)
{
    // Taken before the clock moves, so the frame that completes a fade still updates the items
    // without input; they react from the next frame on.
    const bool interactive = fadeState == ClickableItem::FadeIdle;
    if (fadeState == ClickableItem::FadingIn) {
        fadeTime += dt;
        if (fadeTime >= fadeDuration) {
            fadeTime = fadeDuration;
            fadeState = ClickableItem::FadeIdle;
        }
    } else if (fadeState == ClickableItem::FadingOut) {
        fadeTime -= dt;
        if (fadeTime <= 0.0f) {
            fadeTime = 0.0f;
            fadeState = ClickableItem::FadeIdle;
        }
    }
    // Runs from 0 to 1: at 0.125 s of 0.25 s it is 0.5, which gives the items alpha 0.5 and the
    // background 64.
    const float a = fadeTime / fadeDuration;
    // At most half opaque.
    background->SetColor(Color(128, 128, 128, int(a * 128.0f)));
    for (const auto& item : items) {
        item->SetAlpha(a);
        item->Update(dt, interactive);
    }
    return true;
}

void Drawer::Render()
{
    SpriteManager* sprites = SpriteManager::Instance();
    sprites->Begin();
    background->Render();
    for (const auto& item : items)
        item->Render();
    sprites->End();
    RenderInfoText();
    // Only hover messages keep the text up.
    infoText = String();
}

void Drawer::RenderInfoText()
{
    if (infoText.Length() > 0)
        PrintWhite(infoText, ScreenWidth / 2.0f, InfoTextY, true);
}

void Drawer::PrintWhite(const String& line, float x, float y, bool centred)
{
    TextDisplay* text = TextDisplay::Instance();
    // The area is saved and restored by hand beside the style push and pop, so the caller's later
    // text keeps its own layout area.
    const Rect area = text->GetArea();
    text->SetArea(Rect(0.0f, 0.0f, ScreenWidth, ScreenHeight));
    text->PushStyle();
    text->SetFont("normal");
    TextStyle& style = text->GetStyle();
    style.topColor = Color::White;
    style.bottomColor = Color::White;
    style.scaleX = 1.0f;
    style.scaleY = 1.0f;
    text->Print(line.CStr(), centred ? x - text->GetTextWidth(line.CStr()) / 2.0f : x, y);
    text->PopStyle();
    text->SetArea(area);
}

intptr_t Drawer::OnMessage(int id, void* param)
{
    if (fadeState != ClickableItem::FadeIdle || param == nullptr)
        return 0;
    MessageServer* server = MessageServer::Instance();
    // The cast is unchecked: whoever sends these two messages must pass a ClickableItem.
    auto* item = static_cast<ClickableItem*>(param);
    if (id == server->GetMessageId("OnItemClicked")) {
        // The item's message is compared with the item names here, so the two must match for a
        // click to choose its own item.
        const bool chosen = SelectByName(item->GetMessage());
        if (owner != nullptr) {
            // The owner gets a pointer to the String inside the item, not a copy. It must treat it
            // as read-only and not keep it beyond the item's life.
            MessageServer::SendMessage(owner, server->GetMessageId("OnDrawerItemClicked"),
                chosen ? const_cast<String*>(&item->GetMessage()) : nullptr);
        }
    } else if (id == server->GetMessageId("OnItemHover")) {
        ShowHover(*item);
        item->Press(1.25f, 0.25f);
    }
    return 0;
}

void Drawer::ShowHover(const ClickableItem& item)
{
    TextManager* texts = TextManager::Instance();
    // An item without a text leaves infoText as it was.
    if (!texts->HasText(item.GetTextId()))
        return;
    const String text = texts->GetText(item.GetTextId());
    if (item.GetShowCount() && item.GetCountItem() != -1) {
        // A negative count is shown as 0.
        const int count = std::max(0, GameData::Instance()->GetItemCount(item.GetCountItem()));
        // The text comes from the table: never a printf format.
        infoText = TextFormatter::Format("%s (%d)", { text, count });
    } else {
        infoText = text;
    }
}

ClickableItem* Drawer::FindItem(const String& name) const
{
    for (const auto& item : items) {
        if (item->GetName() == name)
            return item.get();
    }
    return nullptr;
}

bool Drawer::SetItemState(const String& name, int state)
{
    ClickableItem* item = FindItem(name);
    if (item != nullptr)
        item->SetState(state);
    return item != nullptr;
}

int Drawer::GetItemState(const String& name) const
{
    const ClickableItem* item = FindItem(name);
    return item != nullptr ? item->GetState() : NoItem;
}

bool Drawer::SetItemCountIndex(const String& name, int itemIndex)
{
    ClickableItem* item = FindItem(name);
    if (item == nullptr)
        return false;
    item->SetCountItem(itemIndex);
    item->SetShowCount(true);
    return true;
}

void Drawer::ResetItems()
{
    for (const auto& item : items) {
        if (item->GetState() == ClickableItem::Selected) {
            item->SetState(ClickableItem::DeSelected);
        } else {
            item->SetState(item->GetState());
            item->ResetAppearance();
        }
    }
}

// Differs from ResetItems in that a selected item stays selected.
void Drawer::RefreshItems()
{
    for (const auto& item : items) {
        item->SetState(item->GetState());
        item->ResetAppearance();
    }
}

bool Drawer::SelectByName(const String& name)
{
    bool chosen = false;
    for (const auto& item : items) {
        const int state = item->GetState();
        // Inactive and invisible items keep their state, and naming one of them answers false.
        if (state == ClickableItem::InActive || state == ClickableItem::Invisible)
            continue;
        if (item->GetName() != name) {
            item->SetState(ClickableItem::DeSelected);
        } else if (!togglesSelection) {
            // Without toggling, the named item counts as chosen but its state is left alone, so
            // clicking it again gives the same answer.
            chosen = true;
        } else if (state == ClickableItem::Selected) {
            // The second click on a selected item leaves chosen false, which OnMessage passes to
            // the owner as null.
            item->SetState(ClickableItem::DeSelected);
        } else {
            item->SetState(ClickableItem::Selected);
            chosen = true;
        }
    }
    return chosen;
}

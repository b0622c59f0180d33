/*
 * Scrolls the content of the current menu with its slider. InitSlider measures how far the
 * scrollable items reach below the clip area and gives the bar that overhang as its range; it has
 * to run before scrolling can work. Scroll messages then step the bar, and the up and down
 * messages shift the items by the bar's last change. No scroll position is stored here: it lives
 * in the bar's value and in the items' own positions.
 */
#include "Game/Screens/SliderMenuLogic.h"

#include "Library/Core/Objects/MessageServer.h"
#include "Library/Menu/Buttons/MenuTextButton.h"
#include "Library/Menu/Menu.h"
#include "Library/Menu/MenuManager.h"
#include "Library/Menu/Widgets/MenuAlphaOverlay.h"
#include "Library/Menu/Widgets/MenuClipArea.h"
#include "Library/Menu/Widgets/MenuImage.h"
#include "Library/Menu/Widgets/MenuSlider.h"
#include "Library/Menu/Widgets/MenuStaticText.h"
#include "Library/Menu/Widgets/MenuTextArea.h"

#include <algorithm>

namespace {

MenuLogicFactory::Registrar<SliderMenuLogic> registerSliderMenuLogic("SliderMenuLogic");

int MessageId(const char* name)
{
    return MessageServer::Instance()->GetMessageId(name);
}

// The bottom edge of an item that counts by its own rectangle.
float RectBottom(const MenuItem& item)
{
    const float* rect = item.GetRect();
    return rect[1] + rect[3];
}

} // namespace

MenuSlider* SliderMenuLogic::FindScrollBar(const Menu* menu)
{
    return menu != nullptr ? dynamic_cast<MenuSlider*>(menu->FindItem("scrollBar", 0)) : nullptr;
}

MenuClipArea* SliderMenuLogic::FindClipArea(const Menu* menu)
{
    return menu != nullptr ? dynamic_cast<MenuClipArea*>(menu->FindItem("clipAreaStart", 0)) : nullptr;
}

// The message handler works on the manager's current menu, so the menu passed in should be that
// one, or the reset text isn't the text measured.
void SliderMenuLogic::ScrollTextToTop(const Menu* menu)
{
    // The offset is cleared before measuring because it enters the measured height: a text left at
    // -50 would come out 50 too short. The second reset keeps the text at its top whatever
    // handling the message did to it.
    auto* text = menu != nullptr ? dynamic_cast<MenuStaticText*>(menu->FindItem("scrollText", 0)) : nullptr;
    if (text != nullptr)
        text->SetTextOffset(0.0f, 0.0f);
    MenuManager::Instance()->OnMessage(MessageId("InitSlider"), nullptr);
    if (text != nullptr)
        text->SetTextOffset(0.0f, 0.0f);
}

intptr_t SliderMenuLogic::OnMessage(int id, void* param)
{
    if (id == MessageId("InitSlider")) {
        InitSlider();
    } else if (id == MessageId("OnScrollUp") || id == MessageId("OnScrollDown")) {
        MenuSlider* bar = FindScrollBar(MenuManager::Instance()->GetCurrentMenu());
        // A hidden bar means the content fits, so the message counts as handled but moves nothing.
        if (bar != nullptr && bar->IsVisible()) {
            if (id == MessageId("OnScrollUp"))
                bar->Increase();
            else
                bar->Decrease();
        }
    } else if (id == MessageId("OnUp") || id == MessageId("OnDown")) {
        // Both directions share one path, since the bar's lastChange carries the sign.
        MoveContent();
    } else {
        return MessageAnswer::NotHandled;
    }
    return MessageAnswer::Handled;
}

// Returns the lowest bottom edge among the scrollable items, or 0 if there are none.
float SliderMenuLogic::MeasureContentBottom(const Menu& menu)
{
    float bottom = 0.0f;
    float textAreaTop = 0.0f;
    for (int i = 0; i < menu.GetItemCount(); ++i) {
        MenuItem* item = menu.GetItem(i);
        if (auto* area = dynamic_cast<MenuTextArea*>(item)) {
            area->Layout();
            // Applies to the texts that come later in the menu, so a text area has to stand before
            // its texts in the item order.
            textAreaTop = area->GetRect()[1];
            continue;
        }
        if (!item->IsScrollable())
            continue;
        if (auto* text = dynamic_cast<MenuStaticText*>(item)) {
            Rect laidOut;
            text->GetTextRect(&laidOut);
            // A text 400 high with offset 0 in an area starting at 100 ends at 500.
            bottom = std::max(bottom, laidOut.height + text->GetTextOffset().y + textAreaTop);
        } else if (auto* button = dynamic_cast<MenuTextButton*>(item)) {
            bottom = std::max(bottom, button->GetPosition().y + button->GetRect()[3]);
        } else if (dynamic_cast<MenuImage*>(item) != nullptr || dynamic_cast<MenuAlphaOverlay*>(item) != nullptr) {
            bottom = std::max(bottom, RectBottom(*item));
        }
    }
    return bottom;
}

void SliderMenuLogic::InitSlider()
{
    const Menu* menu = MenuManager::Instance()->GetCurrentMenu();
    MenuClipArea* clip = FindClipArea(menu);
    MenuSlider* bar = FindScrollBar(menu);
    if (clip == nullptr || bar == nullptr)
        return;
    // Hidden first, so that content which fits leaves no bar behind from an earlier measurement.
    bar->Hide();
    // Content ending at 500 over a clip area ending at 420 gives 80, used both as the bar's range
    // and as its starting value, because the highest value stands for the top.
    const float overhang = MeasureContentBottom(*menu) - RectBottom(*clip);
    if (overhang <= 0.0f)
        return;
    bar->SetVisible(true);
    bar->SetMaxValue(overhang);
    // The content starts at its top; its items are already there.
    bar->SetValueQuietly(overhang);
}

void SliderMenuLogic::MoveContent()
{
    const Menu* menu = MenuManager::Instance()->GetCurrentMenu();
    const MenuSlider* bar = FindScrollBar(menu);
    // This also covers a null menu, for which FindScrollBar returns null.
    if (bar == nullptr || !bar->IsVisible())
        return;
    // The shift is relative, so this must run once per change of the bar; a repeated call would
    // move the items again.
    const float change = bar->lastChange;
    for (int i = 0; i < menu->GetItemCount(); ++i) {
        MenuItem* item = menu->GetItem(i);
        if (!item->IsScrollable())
            continue;
        if (auto* text = dynamic_cast<MenuStaticText*>(item)) {
            text->SetTextOffset(text->GetTextOffset().x, text->GetTextOffset().y + change);
        } else if (auto* image = dynamic_cast<MenuImage*>(item)) {
            image->SetPosition(image->GetImageRect().x, image->GetImageRect().y + change);
        } else if (auto* button = dynamic_cast<MenuTextButton*>(item)) {
            button->SetPosition(button->GetPosition().x, button->GetPosition().y + change);
        } else if (auto* overlay = dynamic_cast<MenuAlphaOverlay*>(item)) {
            overlay->SetPosition(overlay->GetRect()[0], overlay->GetRect()[1] + change);
        }
    }
}

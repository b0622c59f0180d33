/*
 * Builds, places, draws and drives a dialog whose answers are each an icon button with a text
 * button beside it. Create reads the element's own attributes before the layout, because they
 * decide which layout entries apply, and then builds the buttons. Render works out the placement
 * anew from the menu's origin and the fade, while Update runs the buttons with that origin set to
 * zero. The focus methods change the focus field and the buttons' selection together, and
 * OnMessage routes by that field. IsOverButton also stores the text rectangles that the "mouse
 * over" branch tests, so the hit test has to come first.
 */
#include "Library/Menu/Widgets/MenuMessageBox.h"

#include "Library/Core/Base/Debug.h"
#include "Library/Core/Data/XmlNode.h"
#include "Library/Core/Data/XmlParser.h"
#include "Library/Core/Files/FileSystem.h"
#include "Library/Core/Objects/MessageServer.h"
#include "Library/Graphics/Device/Texture.h"
#include "Library/Graphics/Device/TextureManager.h"
#include "Library/Graphics/Sprites/ImageSprite.h"
#include "Library/Graphics/Sprites/QuadSprite.h"
#include "Library/Menu/Buttons/MenuButton.h"
#include "Library/Menu/Buttons/MenuTextButton.h"
#include "Library/Menu/Menu.h"
#include "Library/Menu/MenuAttributes.h"
#include "Library/Text/TextDisplay.h"
#include "Library/Text/TextManager.h"

#include <cstdio>
#include <cstdlib>

using namespace MenuAttributes;

namespace {

// Constructing this object during static initialization registers the class under the given name;
// nothing else refers to it.
MenuItemFactory::Registrar<MenuMessageBox> registerMenuMessageBox("MenuMessageBox");

// What one answer type stands for: SetButtons copies these values into the first or the second
// answer.
struct ButtonType
{
    // Icon number, not a direct index into the icon rectangles: GetIconArea turns it into an entry
    // for the first or second button.
    int icon;
    // Id that TextOf looks up when SetButtons runs, so the table itself holds no wording.
    int textId;
    // Handed to the icon button as its select command, but only if the box has no command of its
    // own yet.
    const char* command;
};

// The row number is the type callers pass to SetButtons, so rows must keep their order and new
// ones belong at the end. Row 9 is also NoButton: as a second type it removes the second answer
// before the row is looked up, while as a first type the row is used like the others.
constexpr ButtonType ButtonTypes[] = {
    { 2, 11050, "OnOk;CloseImmediately" },
    { 1, 11054, "OnCancel;CloseImmediately" },
    { 0, 11058, "OnYes;CloseImmediately" },
    { 1, 11060, "OnNo;CloseImmediately" },
    { 3, 11052, "OnContinue;CloseImmediately" },
    { 4, 11056, "OnBack;CloseImmediately" },
    { 2, 11062, "OnBuy;CloseImmediately" },
    { 0, 11064, "OnRead;CloseImmediately" },
    { 0, 11066, "OnEndDay;CloseImmediately" },
    { 2, 11050, "" },
    { 4, 11090, "OnQuit;CloseImmediately" },
    { 2, 11091, "OnRestart;CloseImmediately" },
    { 4, 11092, "OnQuit;CloseImmediately" },
};
// Stands in for a type outside the table, so a wrong number still gives an answer button with an
// icon, a text and a command.
constexpr ButtonType UnknownButtonType = { 2, 11050, "CloseImmediately" };

// Returns a reference to static data, which stays valid for the whole run. With 13 rows, types 0
// to 12 pick a row, and -1 or 13 give the fallback.
const ButtonType& TypeOf(int type)
{
    constexpr int count = static_cast<int>(sizeof(ButtonTypes) / sizeof(ButtonTypes[0]));
    return type >= 0 && type < count ? ButtonTypes[type] : UnknownButtonType;
}

// Looks at direct children only and returns the first match; a null parent or no match gives null.
// The node still belongs to the parent's tree.
const XmlNode* FindChild(const XmlNode* parent, const char* childName)
{
    if (parent == nullptr)
        return nullptr;
    for (int i = 0; i < parent->GetChildCount(); ++i) {
        if (parent->GetChildAt(i)->IsNamed(childName))
            return parent->GetChildAt(i);
    }
    return nullptr;
}

// A part of the layout file the box cannot do without: its absence is told.
const XmlNode* NeedChild(const XmlNode* parent, const char* childName)
{
    // A null parent would be logged as a missing child too, so callers test the parent first and
    // log its absence just once.
    const XmlNode* found = FindChild(parent, childName);
    if (found == nullptr)
        Debug::Error("MenuMessageBox::Create: '%s' has no <%s>\n", MenuMessageBox::LayoutFile, childName);
    return found;
}

// Takes the four floats that GetRect returns, in the order x, y, width, height.
bool Contains(const float* r, float x, float y)
{
    return Rect(r[0], r[1], r[2], r[3]).Contains(x, y);
}

String TextOf(int textId)
{
    return TextManager::Instance()->GetText(textId, 0);
}

} // namespace

// Defined here rather than in the header because the unique_ptr members point to types the header
// only declares; constructing and destroying them needs the complete types included above.
MenuMessageBox::MenuMessageBox() = default;

MenuMessageBox::~MenuMessageBox() = default;

// The four buttons must exist before ReadLayout, which ends by configuring them through
// BuildButtons, and Place needs the offsets that ReadLayout fills in.
void MenuMessageBox::Create(const XmlNode* element)
{
    ReadAttributes(element);
    ReadItemAttributes(element);
    firstButton = std::make_unique<MenuButton>();
    firstTextButton = std::make_unique<MenuTextButton>();
    secondButton = std::make_unique<MenuButton>();
    secondTextButton = std::make_unique<MenuTextButton>();
    ReadLayout();
    focus = FocusOnNone;
    Place();
    if (menu == nullptr)
        return;
    // Place has already added the menu's origin to the button positions. Zeroing it during the
    // update keeps it from counting twice: with origin 100 and offset 30 a button sits at 130, and
    // adding the origin again would give 230. The old origin must be put back, since the menu's
    // other items share it.
    const Vector2 origin = menu->GetOrigin();
    menu->SetOrigin(Vector2());
    firstButton->Update(0.0f);
    secondButton->Update(0.0f);
    menu->SetOrigin(origin);
}

// Runs before ReadLayout because big chooses the image and offset names, and secondIcon decides
// whether the overlay and the second icon button are shown.
void MenuMessageBox::ReadItemAttributes(const XmlNode* element)
{
    // Any value other than "small", in either case, selects the big variant.
    if (const XmlAttribute* found = element->FindAttribute("type"))
        big = !found->value.EqualsNoCase("small");
    ReadVector(element, "position", position);
    if (const XmlAttribute* found = element->FindAttribute("boxBackground")) {
        float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;
        // All four numbers must parse; with fewer, no background quad is made and Render skips it.
        if (std::sscanf(found->value.CStr(), "%f,%f,%f,%f", &r, &g, &b, &a) == 4) {
            boxBackground = std::make_unique<QuadSprite>(100.0f, 100.0f);
            boxBackground->SetPosition(0.0f, 0.0f);
            boxBackground->SetColor(Color(r, g, b, a));
        }
    }
    ReadInt(element, "firstIcon", firstIcon);
    ReadText(element, "firstText", firstText);
    ReadText(element, "firstCommand", firstCommand);
    // An empty value means no second icon, as does leaving the attribute out, because the field
    // starts at -1. Text that is not a number becomes 0 through atoi and so selects icon 0.
    if (const XmlAttribute* found = element->FindAttribute("secondIcon"))
        secondIcon = found->value.Length() == 0 ? -1 : std::atoi(found->value.CStr());
    ReadText(element, "secondText", secondText);
    ReadText(element, "secondCommand", secondCommand);
}

// Each section is optional: a missing one is logged and the rest are still read. BuildButtons runs
// even with no layout at all, because later methods use the four buttons without checking that
// they were set up.
void MenuMessageBox::ReadLayout()
{
    File* file = FileSystem::Instance()->Open(LayoutFile, "r", FileSystem::Normal);
    std::unique_ptr<XmlNode> root;
    if (file == nullptr)
        Debug::Error("MenuMessageBox::Create: cannot open '%s'\n", LayoutFile);
    else
        root = XmlParser().Parse(file, true, LayoutFile);
    // A plain view of the tree; root owns it until this method returns, so nothing read from it
    // may be kept as a node pointer.
    const XmlNode* layout = root.get();
    // A file that would not open was logged above, so this reports only one that opened but gave
    // no tree.
    if (file != nullptr && layout == nullptr)
        Debug::Error("MenuMessageBox::Create: cannot read '%s'\n", LayoutFile);
    if (const XmlNode* images = layout != nullptr ? NeedChild(layout, "Images") : nullptr)
        ReadImages(images);
    if (const XmlNode* offsets = layout != nullptr ? NeedChild(layout, "PositionOffsets") : nullptr)
        ReadOffsets(offsets);
    if (const XmlNode* areas = layout != nullptr ? NeedChild(layout, "Areas") : nullptr)
        ReadAreas(areas);
    if (const XmlNode* icons = layout != nullptr ? NeedChild(layout, "PcIconAreas") : nullptr)
        ReadIconAreas(icons);
    BuildButtons(layout != nullptr ? NeedChild(layout, "PcButtons") : nullptr);
}

// Picks the background and overlay of the current variant and ignores other images. If a name
// occurs twice, the later entry replaces the earlier sprite.
void MenuMessageBox::ReadImages(const XmlNode* images)
{
    const String texturePath = images->GetAttribute("Texture", "");
    Texture* texture = TextureManager::Instance()->LoadTexture(texturePath.CStr(), 1);
    const char* backgroundName = big ? "backgroundBig" : "backgroundSmall";
    const char* overlayName = big ? "twoButtonsOverlayBig" : "twoButtonsOverlaySmall";
    for (int i = 0; i < images->GetChildCount(); ++i) {
        const XmlNode* image = images->GetChildAt(i);
        if (!image->IsNamed("Image"))
            continue;
        const String imageName = image->GetAttribute("name", "");
        // Points at the member to fill, so both images share the construction code below.
        std::unique_ptr<ImageSprite>* target = nullptr;
        if (imageName == backgroundName)
            target = &background;
        else if (imageName == overlayName)
            target = &buttonsOverlay;
        else
            continue;
        Rect textureRect;
        ReadRect(image, "textureRect", textureRect);
        Vector2 at;
        ReadVector(image, "position", at);
        // Scales the texture rectangle to the size on screen: a 200 by 80 rectangle at scale 0.5
        // is drawn 100 by 40. Without the attribute the scale is 0 and the sprite has no size.
        const float scale = static_cast<float>(std::atof(image->GetAttribute("scale", "0").CStr()));
        *target = std::make_unique<ImageSprite>(texture);
        (*target)->SetTextureRect(textureRect.x, textureRect.y, textureRect.width, textureRect.height);
        (*target)->SetSize(textureRect.width * scale, textureRect.height * scale);
        (*target)->SetPosition(at);
    }
    // Has to follow the loop, because ShowOverlay also changes the sprite's visibility and the
    // sprite does not exist earlier.
    if (secondIcon == -1)
        ShowOverlay(false);
    // Balances the LoadTexture call above; the pointer is null if loading failed.
    if (texture != nullptr)
        texture->Release();
}

// Matches each entry against stem plus variant, so "firstOffset" is looked up as "firstOffsetBig"
// in a big box and "firstOffsetSmall" in a small one. Entries of the other variant match nothing.
void MenuMessageBox::ReadOffsets(const XmlNode* offsets)
{
    const char* suffix = big ? "Big" : "Small";
    const struct
    {
        const char* stem;
        Vector2* target;
    } names[]
        = { { "twoButtonsOverlay", &overlayOffset }, { "firstOffset", &firstOffset }, { "secondOffset", &secondOffset },
              { "firstTextOffset", &firstTextOffset }, { "secondTextOffset", &secondTextOffset } };
    for (int i = 0; i < offsets->GetChildCount(); ++i) {
        const XmlNode* offset = offsets->GetChildAt(i);
        if (!offset->IsNamed("Offset"))
            continue;
        const String offsetName = offset->GetAttribute("name", "");
        for (const auto& entry : names) {
            // The String around the stem matters: it makes the plus join text, which two plain
            // char pointers cannot do.
            if (offsetName == String(entry.stem) + suffix) {
                *entry.target = Vector2();
                ReadVector(offset, "offset", *entry.target);
            }
        }
    }
}

// Both areas are optional and, unlike the sections, are not logged when missing; the member then
// keeps its default rectangle.
void MenuMessageBox::ReadAreas(const XmlNode* areas)
{
    if (const XmlNode* title = FindChild(areas, "TitleArea"))
        ReadRect(title, "rect", titleArea);
    if (const XmlNode* body = FindChild(areas, "BodyArea"))
        ReadRect(body, "rect", bodyArea);
}

// Position in the list is what counts: every child adds one entry whatever its name, even without
// a "Rect" attribute. Skipping a child would shift all later icons and swap first-button and
// second-button pictures.
void MenuMessageBox::ReadIconAreas(const XmlNode* icons)
{
    for (int i = 0; i < icons->GetChildCount(); ++i) {
        Rect area;
        ReadRect(icons->GetChildAt(i), "Rect", area);
        iconAreas.push_back(area);
    }
}

// Runs Create on all four buttons, then lays the box's own icons, texts and commands over what the
// layout gave them. An answer part without content is both disabled and hidden, so it neither
// reacts nor is drawn.
void MenuMessageBox::BuildButtons(const XmlNode* buttons)
{
    // Used for a button the layout does not describe, so its Create still runs, with no attributes
    // to read.
    const XmlNode empty("Button");
    const auto build = [&](MenuItem& button, const char* nodeName) {
        button.SetMenu(menu);
        // Null buttons means the whole section is missing, which was already logged, so the single
        // buttons are not logged as well.
        const XmlNode* node = buttons != nullptr ? NeedChild(buttons, nodeName) : nullptr;
        button.Create(node != nullptr ? node : &empty);
    };
    build(*firstButton, "FirstButton");
    ApplyIcon(*firstButton, firstIcon, false);
    firstButton->SetOnSelect(firstCommand.CStr());
    build(*firstTextButton, "FirstTextButton");
    if (firstText.Length() != 0) {
        firstTextButton->SetText(firstText.CStr());
        firstTextButton->SetSelectedText(firstText.CStr());
    } else {
        firstTextButton->Disable();
        firstTextButton->Hide();
    }
    build(*secondButton, "SecondButton");
    // Only the icon half depends on secondIcon. The text half below goes by its own text, so a
    // second text can be shown without a second icon.
    if (secondIcon == -1) {
        secondButton->Disable();
        secondButton->Hide();
    } else {
        ApplyIcon(*secondButton, secondIcon, true);
        secondButton->SetOnSelect(secondCommand.CStr());
    }
    build(*secondTextButton, "SecondTextButton");
    if (secondText.Length() != 0) {
        secondTextButton->SetText(secondText.CStr());
        secondTextButton->SetSelectedText(secondText.CStr());
    } else {
        secondTextButton->Disable();
        secondTextButton->Hide();
    }
}

// Icon 3 gives entry 6 for the first button and 7 for the second, so showing it on both takes at
// least 8 rectangles. The index is tested for being negative as well, since -1, the value for no
// icon, would give entry -2 or -1.
Rect MenuMessageBox::GetIconArea(int index, bool second) const
{
    const int entry = 2 * index + (second ? 1 : 0);
    if (index < 0 || entry >= static_cast<int>(iconAreas.size()))
        return Rect();
    return iconAreas[entry];
}

void MenuMessageBox::ApplyIcon(MenuButton& button, int icon, bool second)
{
    button.SetTextureRect(GetIconArea(icon, second));
}

// The title and body areas come back as read from the layout, without the box's position added,
// whereas the fallback for other names is the box's placed rectangle.
Rect MenuMessageBox::GetArea(const char* areaName) const
{
    const String asked = areaName;
    if (asked == "titleArea")
        return titleArea;
    if (asked == "bodyArea")
        return bodyArea;
    return rect;
}

// The fade offset is added before scaling, so it scales along with the position; the menu's origin
// is added afterwards and is not scaled here. Without a menu the unscaled point is returned.
Vector2 MenuMessageBox::AnchorPoint() const
{
    float x = position.x + GetFadeOffset();
    float y = position.y;
    if (menu == nullptr)
        return Vector2(x, y);
    menu->ScaleXY(&x, &y);
    return menu->GetOrigin() + Vector2(x, y);
}

// Keeps the flag as well as the sprite's own visibility, because Place and Render test the flag
// and the sprite may not exist.
void MenuMessageBox::ShowOverlay(bool on)
{
    overlayShown = on;
    if (buttonsOverlay != nullptr)
        buttonsOverlay->SetVisible(on);
}

// Derives sprite, button and box positions from one anchor point. Text buttons are not placed
// here; they get their text area while drawing.
void MenuMessageBox::Place()
{
    const Vector2 p = AnchorPoint();
    if (background != nullptr)
        background->SetPosition(p);
    if (buttonsOverlay != nullptr && overlayShown)
        buttonsOverlay->SetPosition(p + overlayOffset);
    firstButton->SetPosition(p + firstOffset);
    // A disabled second button is left where it was last placed.
    if (secondButton->IsEnabled())
        secondButton->SetPosition(p + secondOffset);
    // The box takes its size from the background, so without one its rectangle is a default-sized
    // one at the anchor.
    const Vector2 size = background != nullptr ? background->GetSize() : Vector2();
    rect = Rect(p, size);
}

// Places everything first, since the origin and the fade offset may have changed since the last
// draw. The order is back to front: quad, background, overlay, icon buttons, texts.
void MenuMessageBox::Render()
{
    Place();
    if (boxBackground != nullptr)
        boxBackground->Render();
    if (background != nullptr)
        background->Render();
    if (buttonsOverlay != nullptr && overlayShown)
        buttonsOverlay->Render();
    firstButton->Render();
    if (secondButton->IsVisible())
        secondButton->Render();
    const Vector2 p = AnchorPoint();
    TextDisplay* display = TextDisplay::Instance();
    // The text area belongs to the shared TextDisplay, so it is saved here and restored after both
    // texts; otherwise later text would be laid out in this box's area.
    const Rect saved = display->GetArea();
    RenderTextButton(*firstTextButton, firstTextOffset, p);
    RenderTextButton(*secondTextButton, secondTextOffset, p);
    display->SetArea(saved);
}

// The offset is not a plain x and y pair: y moves the area down, while x is its width. With the
// box at (100, 50) and offset (400, 120), the area starts at (100, 170) and is 400 wide.
void MenuMessageBox::RenderTextButton(MenuTextButton& button, const Vector2& offset, const Vector2& at)
{
    if (!button.IsVisible())
        return;
    TextDisplay::Instance()->SetArea(Rect(at.x, at.y + offset.y, offset.x, 600.0f));
    button.Render();
}

void MenuMessageBox::Update(float dt)
{
    MenuItem::Update(dt);
    UpdateFade(dt);
    for (ImageSprite* sprite : { background.get(), buttonsOverlay.get() }) {
        if (sprite != nullptr)
            sprite->UpdateGeometry();
    }
    if (boxBackground != nullptr)
        boxBackground->UpdateGeometry();
    // As in Create, the button positions already contain the origin, so it is zeroed while the
    // buttons update and restored at the end. An early return between the two would leave the menu
    // at zero.
    const Vector2 origin = menu != nullptr ? menu->GetOrigin() : Vector2();
    if (menu != nullptr)
        menu->SetOrigin(Vector2());
    // The first icon button is updated even when disabled; the other three only while enabled.
    firstButton->Update(dt);
    // The casts give the list a single element type, which the compiler needs to deduce it.
    for (MenuItem* button : { static_cast<MenuItem*>(secondButton.get()), static_cast<MenuItem*>(firstTextButton.get()),
             static_cast<MenuItem*>(secondTextButton.get()) }) {
        if (button->IsEnabled())
            button->Update(dt);
    }
    if (menu != nullptr)
        menu->SetOrigin(origin);
}

// Selects one pair and deselects the other, so both are never lit at once. It does not test
// whether the buttons are enabled; callers decide that.
void MenuMessageBox::FocusFirst()
{
    focus = FocusOnFirst;
    selected = true;
    firstButton->Select();
    firstTextButton->Select();
    secondButton->Deselect();
    secondTextButton->Deselect();
}

void MenuMessageBox::FocusSecond()
{
    focus = FocusOnSecond;
    selected = true;
    firstButton->Deselect();
    firstTextButton->Deselect();
    secondButton->Select();
    secondTextButton->Select();
}

// Returns the focus held before the call. The box loses its selection only if the first pair had
// the focus, so calling this while the second pair has it leaves that focus alone.
int MenuMessageBox::UnfocusFirst()
{
    const int before = focus;
    firstButton->Deselect();
    firstTextButton->Deselect();
    if (focus == FocusOnFirst) {
        selected = false;
        focus = FocusOnNone;
    }
    return before;
}

void MenuMessageBox::UnfocusSecond()
{
    secondButton->Deselect();
    secondTextButton->Deselect();
    if (focus == FocusOnSecond) {
        selected = false;
        focus = FocusOnNone;
    }
}

void MenuMessageBox::Deselect()
{
    selected = false;
    focus = FocusOnNone;
    for (MenuItem* button : { static_cast<MenuItem*>(firstButton.get()), static_cast<MenuItem*>(secondButton.get()),
             static_cast<MenuItem*>(firstTextButton.get()), static_cast<MenuItem*>(secondTextButton.get()) }) {
        // The buttons are null until Create has run, and this loop tolerates that.
        if (button != nullptr)
            button->Deselect();
    }
}

// Icon buttons are tested before texts, and the first answer before the second, so overlapping
// areas resolve in that order. A miss clears only the selected flag and leaves the focus as it
// was.
void MenuMessageBox::SelectButtonAt(int x, int y)
{
    const float px = static_cast<float>(x);
    const float py = static_cast<float>(y);
    const auto hits = [&](const MenuItem& button) {
        return button.IsVisible() && button.IsEnabled() && button.IsSelectable() && Contains(button.GetRect(), px, py);
    };
    if (hits(*firstButton))
        FocusFirst();
    else if (hits(*secondButton))
        FocusSecond();
    else if (hits(*firstTextButton))
        FocusFirst();
    else if (hits(*secondTextButton))
        FocusSecond();
    else
        selected = false;
}

// Refreshes the stored text rectangles before testing, which is why it is not const. Unlike
// SelectButtonAt it does not ask whether a button is enabled, so a visible but disabled one still
// counts as under the pointer.
bool MenuMessageBox::IsOverButton(float x, float y)
{
    firstTextRect = Rect(firstTextButton->GetRect()[0], firstTextButton->GetRect()[1], firstTextButton->GetRect()[2],
        firstTextButton->GetRect()[3]);
    secondTextRect = Rect(secondTextButton->GetRect()[0], secondTextButton->GetRect()[1],
        secondTextButton->GetRect()[2], secondTextButton->GetRect()[3]);
    const auto on = [&](const MenuItem& button, const float* area) {
        return button.IsVisible() && Contains(area, x, y) && button.IsSelectable();
    };
    return on(*firstButton, firstButton->GetRect()) || on(*secondButton, secondButton->GetRect())
        || on(*firstTextButton, &firstTextRect.x) || on(*secondTextButton, &secondTextRect.x);
}

bool MenuMessageBox::IsHit(int x, int y) const
{
    // The cast is needed because the interface makes the hit test const while IsOverButton updates
    // the stored rectangles.
    return const_cast<MenuMessageBox*>(this)->IsOverButton(static_cast<float>(x), static_cast<float>(y));
}

// Refuses every message while a fade is running, so an answer cannot be given twice or too early.
// Once idle, it reports even messages it does not know as handled.
intptr_t MenuMessageBox::OnMessage(int id, void* param)
{
    if (fadeState != Idle)
        return MessageAnswer::NotHandled;
    MessageServer* server = MessageServer::Instance();
    if (id == server->GetMessageId("menu select")) {
        if (focus == FocusOnFirst) {
            const intptr_t answer = MessageServer::SendMessage(firstButton.get(), id, param);
            // The icon button's command can stop the message; then the text button is not asked
            // and no member is touched again.
            if (answer == MessageAnswer::HandledStop)
                return MessageAnswer::HandledStop;
            return firstTextButton->IsEnabled() ? MessageServer::SendMessage(firstTextButton.get(), id, param) : answer;
        }
        if (focus == FocusOnSecond) {
            // The answer if both halves of the second pair are disabled.
            intptr_t answer = MessageAnswer::Handled;
            if (secondButton->IsEnabled()) {
                answer = MessageServer::SendMessage(secondButton.get(), id, param);
                if (answer == MessageAnswer::HandledStop)
                    return MessageAnswer::HandledStop;
            }
            return secondTextButton->IsEnabled() ? MessageServer::SendMessage(secondTextButton.get(), id, param)
                                                 : answer;
        }
        return MessageAnswer::Handled;
    }
    if (id == server->GetMessageId("mouse over") && param != nullptr) {
        const float* point = static_cast<const float*>(param);
        // The pair that had the focus hears about the move before the focus is worked out again,
        // so it also learns that the pointer has left it.
        if (focus == FocusOnFirst) {
            MessageServer::SendMessage(firstButton.get(), id, param);
            if (firstTextButton->IsEnabled())
                MessageServer::SendMessage(firstTextButton.get(), id, param);
        } else if (focus == FocusOnSecond) {
            if (secondButton->IsEnabled())
                MessageServer::SendMessage(secondButton.get(), id, param);
            if (secondTextButton->IsEnabled())
                MessageServer::SendMessage(secondTextButton.get(), id, param);
        }
        const bool firstHit = Contains(firstButton->GetRect(), point[0], point[1])
            || (firstTextButton->IsEnabled() && Contains(&firstTextRect.x, point[0], point[1]));
        const bool secondHit = (secondButton->IsEnabled() && Contains(secondButton->GetRect(), point[0], point[1]))
            || (secondTextButton->IsEnabled() && Contains(&secondTextRect.x, point[0], point[1]));
        // The order settles the result. Over the first pair only, UnfocusSecond finds the focus on
        // the first and leaves it. Over the second only, the first is released before the second
        // is taken. If both are hit, the second wins because it runs last; if neither is, the
        // focus ends at none.
        if (firstHit)
            FocusFirst();
        else
            UnfocusFirst();
        if (secondHit)
            FocusSecond();
        else
            UnfocusSecond();
    } else if (id == server->GetMessageId("menu left") || id == server->GetMessageId("menu right")) {
        // Left and right do the same, since with two answers either key leads to the other one.
        // Without a focus, neither key does anything.
        if (focus == FocusOnFirst && secondButton->IsEnabled())
            FocusSecond();
        else if (focus == FocusOnSecond)
            FocusFirst();
    } else if (id == server->GetMessageId("menu up")) {
        if (menu != nullptr)
            menu->SelectPrevious();
    } else if (id == server->GetMessageId("menu down")) {
        if (menu != nullptr)
            menu->SelectNext();
    }
    return MessageAnswer::Handled;
}

// Replaces icons and texts by answer type and needs Create to have run. SetButtons(2, 3) gives
// icons 0 and 1 with texts 11058 and 11060; the pictures are then entries 0 and 3 of the icon
// list, since 2 * 1 + 1 is 3.
void MenuMessageBox::SetButtons(int firstType, int secondType)
{
    const ButtonType& first = TypeOf(firstType);
    firstIcon = first.icon;
    firstText = TextOf(first.textId);
    // A command already set, for example by the element's "firstCommand", takes precedence over
    // the one from the table.
    if (firstCommand.Length() == 0)
        firstCommand = first.command;
    ApplyIcon(*firstButton, firstIcon, false);
    firstButton->SetOnSelect(firstCommand.CStr());
    firstTextButton->SetText(firstText.CStr());
    firstTextButton->SetSelectedText(firstText.CStr());
    firstTextButton->SetVisible(true);
    firstTextButton->SetEnabled(true);
    // Both halves are hidden as well as disabled: SetPairEnabled skips hidden buttons, so a later
    // EnableSecond(true) cannot bring this answer back.
    if (secondType == NoButton) {
        ShowOverlay(false);
        secondButton->Hide();
        secondButton->Disable();
        secondTextButton->Hide();
        secondTextButton->Disable();
        return;
    }
    // Undoes an earlier call without a second button, or a box created without a second icon.
    ShowOverlay(true);
    const ButtonType& second = TypeOf(secondType);
    secondIcon = second.icon;
    secondText = TextOf(second.textId);
    if (secondCommand.Length() == 0)
        secondCommand = second.command;
    secondButton->SetOnSelect(secondCommand.CStr());
    ApplyIcon(*secondButton, secondIcon, true);
    secondButton->SetVisible(true);
    secondButton->SetEnabled(true);
    secondTextButton->SetText(secondText.CStr());
    secondTextButton->SetSelectedText(secondText.CStr());
    secondTextButton->SetVisible(true);
    secondTextButton->SetEnabled(true);
}

void MenuMessageBox::SetFirstText(const char* value)
{
    firstText = value;
    firstTextButton->SetText(value);
    firstTextButton->SetSelectedText(value);
}

// Ignored while the second icon button is disabled, so the stored text does not change either.
void MenuMessageBox::SetSecondText(const char* value)
{
    if (!secondButton->IsEnabled())
        return;
    secondText = value;
    secondTextButton->SetText(value);
    secondTextButton->SetSelectedText(value);
}

// Skips hidden parts, so enabling a pair never wakes a button that was taken away. With iconAlways
// set the icon button is switched even when hidden, which the first answer uses.
void MenuMessageBox::SetPairEnabled(MenuButton& icon, MenuTextButton& label, bool on, bool iconAlways)
{
    if (iconAlways || icon.IsVisible())
        icon.SetEnabled(on);
    if (label.IsVisible())
        label.SetEnabled(on);
}

void MenuMessageBox::EnableFirst(bool on)
{
    SetPairEnabled(*firstButton, *firstTextButton, on, true);
}

void MenuMessageBox::DisableFirst()
{
    SetPairEnabled(*firstButton, *firstTextButton, false, true);
}

void MenuMessageBox::EnableSecond(bool on)
{
    SetPairEnabled(*secondButton, *secondTextButton, on, false);
}

void MenuMessageBox::DisableSecond()
{
    SetPairEnabled(*secondButton, *secondTextButton, false, false);
}

void MenuMessageBox::DisableButtons()
{
    DisableFirst();
    DisableSecond();
}

void MenuMessageBox::SetEnabled(bool on)
{
    // Before Create there are no buttons, and then only the flag is set. Testing one pointer is
    // enough because Create makes all four together.
    if (firstButton != nullptr) {
        SetPairEnabled(*firstButton, *firstTextButton, on, true);
        SetPairEnabled(*secondButton, *secondTextButton, on, false);
    }
    enabled = on;
}

// Goes through SetEnabled so that the buttons are switched off along with the box's own flag.
void MenuMessageBox::Disable()
{
    SetEnabled(false);
}

// Takes short names, not the layout file's, and any other name gives the overlay offset. The
// reference points into the box and is valid only as long as the box is.
const Vector2& MenuMessageBox::GetOffset(const char* offsetName) const
{
    const String asked = offsetName;
    if (asked == "first")
        return firstOffset;
    if (asked == "second")
        return secondOffset;
    if (asked == "firstText")
        return firstTextOffset;
    if (asked == "secondText")
        return secondTextOffset;
    return overlayOffset;
}

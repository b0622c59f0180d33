/*
 * Scrolls the credits as pages of text over a slowly changing background, then leaves for another
 * state. Init fills a few text slots of the menu from consecutive text ids and loads the pictures;
 * Update moves the slots upwards and reuses each one that has left the screen for the next text.
 * Running out of texts or a skip leads to Finish, after which Update either asks the end-of-game
 * question, answered through OnMessage, or goes to the main menu. The state holds a reference to
 * each loaded picture until Exit or its destruction.
 */
#include "Game/FrontEnd/CreditsState.h"

#include "Game/Services/MessageBoxManager.h"
#include "Library/Application/MainProgram.h"
#include "Library/Core/Base/Debug.h"
#include "Library/Core/Math/Color.h"
#include "Library/Core/Math/IntRect.h"
#include "Library/Core/Math/Rect.h"
#include "Library/Core/Math/Vector2.h"
#include "Library/Core/Objects/MessageServer.h"
#include "Library/Graphics/Device/GraphicsManager.h"
#include "Library/Graphics/Device/Texture.h"
#include "Library/Graphics/Device/TextureManager.h"
#include "Library/Graphics/Sprites/Render2d.h"
#include "Library/Input/GameActions.h"
#include "Library/Input/InputController.h"
#include "Library/Menu/Buttons/MenuButton.h"
#include "Library/Menu/Buttons/MenuTextButton.h"
#include "Library/Menu/Cursor.h"
#include "Library/Menu/Menu.h"
#include "Library/Menu/MenuManager.h"
#include "Library/Menu/Widgets/MenuImage.h"
#include "Library/Menu/Widgets/MenuStaticText.h"
#include "Library/Text/TextManager.h"

#include <algorithm>

namespace {

GameStateFactory::Registrar<CreditsState> registerCreditsState("CreditsState");

// Puts a positioned item of the menu at the point; items without a place
// of their own are left alone.
void PlaceItem(Menu* menu, const String& name, const Vector2& at)
{
    MenuItem* item = menu != nullptr ? menu->FindItem(name.CStr(), 0) : nullptr;
    if (auto* text = dynamic_cast<MenuStaticText*>(item)) {
        text->SetPosition(at);
    } else if (auto* textButton = dynamic_cast<MenuTextButton*>(item)) {
        textButton->SetPosition(at);
    } else if (auto* button = dynamic_cast<MenuButton*>(item)) {
        button->SetPosition(at);
    } else if (auto* image = dynamic_cast<MenuImage*>(item)) {
        // Only the corner moves; the image keeps its width and height.
        Rect rect = image->GetImageRect();
        rect.x = at.x;
        rect.y = at.y;
        image->SetImageRect(rect);
    }
}

String SlotName(int slot)
{
    return String::FromFormat("credits_%d", slot);
}

} // namespace

String CreditsState::PictureFile(int number)
{
    return String::FromFormat("<PP>\\Menu\\Screens\\<TP>\\Credits\\credits%d%s.tga", number, "");
}

CreditsState::CreditsState() = default;

CreditsState::~CreditsState()
{
    for (Texture* picture : pictures)
        picture->Release();
}

void CreditsState::SetParameters(const StateParameters& parameters)
{
    for (int i = 0; i < parameters.GetCount(); ++i) {
        // The name and the value are compared without regard to case; any value other than "true"
        // clears the flag, and without the parameter it stays as it was.
        if (parameters.At(i).name.EqualsNoCase("isEndOfGame"))
            endOfGame = parameters.At(i).value.EqualsNoCase("true");
    }
}

bool CreditsState::Init()
{
    if (!BaseState::Init())
        return false;
    menu = MenuManager::Instance()->ShowMenu("CreditsMenu");
    for (int slot = 1; slot <= SlotCount; ++slot) {
        // The slots start one spacing apart, the first of them a full spacing down, so the text
        // scrolls in from below.
        PlaceSlot(slot, slot * SlotSpacing);
        TextManager* texts = TextManager::Instance();
        slotText[slot - 1] = texts->HasText(nextTextId, 0) ? texts->GetText(nextTextId, 0) : String();
        // The doubled percent signs print as single ones, so slot 1 fills the placeholder
        // "%credits_1%".
        if (menu != nullptr)
            menu->SetPlaceholder(String::FromFormat("%%credits_%d%%", slot).CStr(), slotText[slot - 1]);
        ++nextTextId;
    }
    for (int n = 1; n <= PictureCount; ++n) {
        // Pictures that fail to load are left out, so the list can be shorter than PictureCount
        // and later pictures move up in it.
        if (Texture* picture = TextureManager::Instance()->LoadTexture(PictureFile(n).CStr(), 1))
            pictures.push_back(picture);
    }
    lastPageReached = false;
    finished = false;
    SetPauseAllowed(false);
    Cursor::Instance()->Hide();
    return true;
}

void CreditsState::PlaceSlot(int slot, float y)
{
    slotY[slot - 1] = y;
    const String name = SlotName(slot);
    PlaceItem(menu, name, Vector2(0.0f, y));
    // The shadow is a second item, kept 2 units right of and below its text.
    PlaceItem(menu, name + "_shadow", Vector2(2.0f, y + 2.0f));
}

void CreditsState::TakeNextPage(int slot)
{
    TextManager* texts = TextManager::Instance();
    if (texts->HasText(nextTextId, 0)) {
        slotText[slot - 1] = texts->GetText(nextTextId, 0);
    } else {
        slotText[slot - 1] = "";
        // The credits do not end here: the blank slot scrolls on, and Update finishes when the
        // next slot leaves the top, which gives pages still showing time to move on.
        lastPageReached = true;
    }
    if (menu != nullptr)
        menu->SetPlaceholder(String::FromFormat("%%credits_%d%%", slot).CStr(), slotText[slot - 1]);
    ++nextTextId;
}

bool CreditsState::Update(float dt)
{
    if (!BaseState::Update(dt))
        return false;
    // Without this return the query would be opened again on every frame.
    if (queryShown)
        return true; // waits for the answer
    MenuManager* menus = MenuManager::Instance();
    if (finished || menus->GetCurrentMenu() == nullptr) {
        // This takes one step a frame: a menu that is still current is asked to close, and only a
        // later frame shows the query or changes the state. The flag limits the request to one, so
        // a menu that stays current cannot hold the state here.
        if (menus->GetCurrentMenu() != nullptr && !closeRequested) {
            menus->CloseMenu();
            closeRequested = true;
        } else if (endOfGame) {
            queryShown = true;
            MessageBoxManager::Instance()->ShowMessageBox("EndOfGameQuery", "", "");
        } else {
            MainProgram::Instance()->SetGame("MainMenuState", StateParameters());
        }
        return true;
    }
    if (InputController::Instance()->GetValue(GameAction::Skip, 0) != 0.0f) {
        Finish();
        return true;
    }
    pictureTimer += dt;
    for (int slot = 1; slot <= SlotCount; ++slot) {
        float y = slotY[slot - 1] - ScrollSpeed * dt;
        // A slot more than one spacing above the top goes back to one spacing below it with the
        // next text.
        if (y < -SlotSpacing) {
            if (lastPageReached) {
                Finish();
                // Finish has closed the menus, so nothing after this point may go on moving their
                // items.
                return true;
            }
            y = SlotSpacing;
            TakeNextPage(slot);
        }
        PlaceSlot(slot, y);
    }
    // This image scrolls at the speed of the text but is never put back, so it passes only once.
    ScrollItem("sinewLogo", dt);
    if (pictureTimer > pictureInterval)
        ChangeBackground();
    FadeBackground(dt);
    return true;
}

void CreditsState::Finish()
{
    MenuManager::Instance()->CloseAllImmediately();
    finished = true;
}

void CreditsState::ChangeBackground()
{
    // The two images take turns. The new picture goes to the one out of sight: image 1 while it is
    // transparent, or image 0 while image 1 covers it. This needs image 1 to lie on top and the
    // last fade to be over before the next change.
    frontBackground = 1 - frontBackground;
    MenuImage* background = FindImage(String::FromFormat("creditsBackground%d", frontBackground).CStr());
    // Picture numbers start at 1; if the number is beyond the loaded pictures, the image keeps its
    // old texture.
    if (background != nullptr && nextPicture <= GetPictureCount())
        background->SetTexture(GetPicture(nextPicture));
    // The number runs from 1 to PictureCount and then starts at 1 again.
    nextPicture = nextPicture % PictureCount + 1;
    pictureTimer = 0.0f;
}

void CreditsState::FadeBackground(float dt)
{
    // Two units of alpha a second make a full fade last half a second.
    const float step = 2.0f * dt;
    backgroundAlpha
        = frontBackground == 1 ? std::min(backgroundAlpha + step, 1.0f) : std::max(backgroundAlpha - step, 0.0f);
    // Only image 1 changes its alpha; fading it out uncovers image 0.
    if (MenuImage* background = FindImage("creditsBackground1"))
        background->SetColor(Color(1.0f, 1.0f, 1.0f, backgroundAlpha));
}

MenuImage* CreditsState::FindImage(const char* itemName) const
{
    return dynamic_cast<MenuImage*>(menu != nullptr ? menu->FindItem(itemName, 0) : nullptr);
}

void CreditsState::ScrollItem(const char* itemName, float dt)
{
    MenuImage* image = FindImage(itemName);
    if (image == nullptr)
        return;
    Rect rect = image->GetImageRect();
    rect.y -= ScrollSpeed * dt;
    image->SetImageRect(rect);
}

intptr_t CreditsState::OnMessage(int messageId, void* parameter)
{
    MessageServer* server = MessageServer::Instance();
    // Message ids are looked up by name; messages other than these two are reported as not
    // handled.
    if (messageId == server->GetMessageId("ReturnToMainMenu")) {
        MainProgram::Instance()->SetGame("MainMenuState", StateParameters());
        return MessageAnswer::Handled;
    }
    if (messageId == server->GetMessageId("ContinueGame")) {
        MainProgram::Instance()->SetGame("CourtyardState", StateParameters());
        return MessageAnswer::Handled;
    }
    return MessageAnswer::NotHandled;
}

bool CreditsState::Render2D()
{
    // Finish has closed the menus, so black fills the screen until the next state takes over.
    if (finished) {
        const GraphicsManager* graphics = GraphicsManager::Instance();
        const IntRect screen(0, 0, graphics->GetScreenWidth(), graphics->GetScreenHeight());
        Render2d::Instance()->DrawQuad(screen, nullptr, Color::Black, nullptr, 0.0f);
    }
    return true;
}

bool CreditsState::Exit()
{
    BaseState::Exit();
    for (Texture* picture : pictures)
        picture->Release();
    // The destructor releases whatever is still in the list, so it must be emptied here or each
    // picture would be released twice.
    pictures.clear();
    // This undoes the Hide of Init, so the next state has its cursor again.
    Cursor::Instance()->Show();
    return true;
}

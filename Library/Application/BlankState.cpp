#include "Library/Application/BlankState.h"

#include "Library/Application/StateParameters.h"
#include "Library/Core/Math/Color.h"
#include "Library/Core/Math/Rect.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Graphics/ImageSprite.h"
#include "Library/Graphics/SpriteManager.h"
#include "Library/Graphics/Texture.h"
#include "Library/Graphics/TextureManager.h"
#include "Library/Menu/MenuManager.h"
#include "Library/Text/TextDisplay.h"
#include "Library/Text/TextManager.h"

namespace {

GameStateFactory::Registrar<BlankState> registerBlankState("BlankState");

constexpr int TitleText = 12070;
constexpr float TitleScale = 2.0f;
const char* const BadgePicture = "<CP>\\misc\\pictures\\badge.tga";
const Rect Band(0.0f, 262.0f, 800.0f, 76.0f);

} // namespace

BlankState::BlankState() = default;

BlankState::~BlankState() = default;

void BlankState::SetParameters(const StateParameters& parameters)
{
    const String* menu = parameters.Find("menu");
    menuName = menu != nullptr ? *menu : String();
}

bool BlankState::Init()
{
    BaseState::Init();
    SetPauseAllowed(false);
    GraphicsManager::Instance()->SetClearFlags(true, true);
    GraphicsManager::Instance()->SetClearColor(Color(0.25f, 0.45f, 0.2f));
    // Fetched once: the frame only draws it.
    title = TextManager::Instance()->GetText(TitleText);
    if (Texture* picture = TextureManager::Instance()->LoadTexture(BadgePicture, 1)) {
        badge = std::make_unique<ImageSprite>(picture);
        picture->Release(); // the sprite's material holds its own
        badge->SetAnchor(Anchor(Anchor::Centre, Anchor::Far));
        badge->SetPosition(400.0f, Band.y - 12.0f);
    }
    if (menuName.Length() != 0) {
        MenuManager::Instance()->Reset();
        MenuManager::Instance()->ShowMenu(menuName.CStr());
    }
    return true;
}

bool BlankState::Render2D()
{
    if (menuName.Length() != 0)
        return true;
    SpriteManager::Instance()->DrawRectangle(Band, Color(0.1f, 0.2f, 0.08f, 0.7f));
    if (badge != nullptr)
        badge->Render();
    TextDisplay* display = TextDisplay::Instance();
    display->PushAlignment();
    display->PushStyle();
    display->SetArea(Rect(0.0f, 0.0f, 800.0f, 600.0f));
    display->SetHAlign(TextAlign::Center);
    display->SetBlockAlign(TextAlign::Center);
    TextStyle& style = display->GetStyle();
    style.scaleX = style.scaleY = TitleScale;
    style.effectMode = TextEffect::Shadow;
    style.effectOffset = Vector2(2.0f, 2.0f);
    style.effectColor = Color(0.0f, 0.0f, 0.0f, 0.6f);
    display->Print(title.CStr());
    display->PopStyle();
    display->PopAlignment();
    return true;
}

bool BlankState::Exit()
{
    GraphicsManager::Instance()->SetClearFlags(false, true);
    badge.reset();
    return BaseState::Exit();
}

#include "Library/Application/BlankState.h"

#include "Library/Core/Math/Color.h"
#include "Library/Core/Math/Rect.h"
#include "Library/Graphics/GraphicsManager.h"
#include "Library/Text/TextDisplay.h"
#include "Library/Text/TextManager.h"

namespace {

GameStateFactory::Registrar<BlankState> registerBlankState("BlankState");

constexpr int TitleText = 12070;
constexpr float TitleScale = 2.0f;

} // namespace

bool BlankState::Init()
{
    BaseState::Init();
    SetPauseAllowed(false);
    GraphicsManager::Instance()->SetClearFlags(true, true);
    GraphicsManager::Instance()->SetClearColor(Color(0.25f, 0.45f, 0.2f));
    // Fetched once: the frame only draws it.
    title = TextManager::Instance()->GetText(TitleText);
    return true;
}

bool BlankState::Render2D()
{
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
    return BaseState::Exit();
}

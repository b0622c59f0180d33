// RaceHudItem ("RaceHud"): the riding panel of the head-up display. In the
// lower left the obstacle-state panel with the horse's stamina icon and the
// energy bar; in the middle of the screen a queue of short messages that
// rise and fade (urging on, reining in, quick starts and stops, pick-ups
// with the bonus icon, running out of energy). Hovering the panel shows a
// tooltip; an info text the riding state sets is shown instead.
//
// For races it also has a clock, three slots that fill with a mark per
// failure, a counter and left and right direction arrows, drawn only while
// the race flag is set (riding never sets it).
//
// Messages: the text of 100100 + type (100110 + number for type 4) with
// the number put in by our own formatter, so a translation's "%" never
// reaches printf. A message starts one movement below the queue position
// and rises to it over the queue fade time while it fades; two in one frame
// start one entry height apart. A "Queue Entry Movement" or "Queue Fade
// Time" of 0 or less would divide by zero: it takes its default, with a
// warning.
//
// The riding state owns the item (its own cast, its settings file) and adds
// it to the HUD's extra items. Holds one reference on each of its three
// textures. The tooltip text is looked up once, when the item is made. Main
// thread only.
#pragma once

#include "Game/Hud/HudItem.h"
#include "Game/Hud/HudLevelFade.h"
#include "Game/Hud/HudText.h"
#include "Game/Hud/PercentageBar.h"
#include "Library/Core/Base/String.h"
#include "Library/Core/Math/Color.h"
#include "Library/Core/Math/Vector2.h"

#include <array>
#include <memory>
#include <vector>

class ImageSprite;
class Texture;

class RaceHudItem : public HudItem
{
public:
    static constexpr int FailureSlotCount = 3;
    static constexpr int FirstMessageText = 100100;
    static constexpr int FirstCountMessageText = 100110;
    static constexpr int CountMessageType = 4;
    static constexpr int BonusMessageType = 8;
    static constexpr int PanelTooltipText = 102150;
    static constexpr int NoInfoText = -1;
    static constexpr float DefaultQueueEntryMovement = 100.0f;
    static constexpr float DefaultQueueFadeSeconds = 2.5f;
    static constexpr const char* BonusIconTexture = "<CP>\\Menu\\Screens\\<TP>\\bonusicon.tga";
    static constexpr const char* ArrowTexture = "<CP>\\Menu\\Screens\\<TP>\\arrowHud.tga";

    struct Message
    {
        float remainingTime = 0.0f; // seconds
        std::unique_ptr<HudText> text;
        bool hasIcon = false; // the shared bonus icon
        Vector2 iconOffset;
    };

    RaceHudItem();
    ~RaceHudItem() override;

    const char* GetClassName() const override { return "RaceHudItem"; }
    void Serialize(Serializer& serializer, const char* name) override;
    void Update(float dt) override;
    void Render() override;
    void Show() override;
    void Hide() override;
    void FadeIn() override;
    void FadeOut() override;
    bool IsVisible() const override { return visible; }
    bool IsIdle() const override { return fadeState == HudLevelFade::Idle; }

    // For the riding state.
    void ShowMessage(int type, int number, float textScale);
    void SetStaminaScale(float scale);
    void SetEnergy(float energy);
    void SetInfoText(const char* text, int id);
    void ClearInfoText();
    void SetClock(float seconds);
    void SetArrowAngle(float radians);

    bool raceFlag = false;
    int counterTotal = 0;
    int counterValue = 0;
    int failures = 0;

    const std::vector<Message>& GetMessages() const { return messages; }
    float GetAlpha() const { return alpha; }
    float GetArrowAngle() const { return arrowAngle; }
    const HudText& GetClockText() const { return clockText; }
    const PercentageBar& GetEnergyBar() const { return energyBar; }
    const ImageSprite& GetStaminaIcon() const { return *staminaIcon; }
    int GetInfoTextId() const { return infoTextId; }

private:
    void PlacePictures();
    void AdvanceFade(float dt);
    void ShowTooltip() const;
    void ApplyAlpha();
    // Render's steps.
    void RenderRaceParts();
    void RenderMessages();

    bool visible = true;
    HudLevelFade::State fadeState = HudLevelFade::Idle;
    float alpha = 1.0f;
    float fadeTimer = 0.0f; // seconds
    float fadeInTime = 0.5f;
    float fadeOutTime = 0.5f;
    Texture* texture;
    Texture* bonusTexture;
    Texture* arrowTexture;
    Vector2 clockPosition { 24.0f, 26.0f };
    std::unique_ptr<ImageSprite> clockBackground;
    HudText clockText { "", Vector2(181.0f, 30.0f), Vector2(0.0f, 0.0f) };
    Vector2 obstaclePosition { 24.0f, 463.0f };
    std::unique_ptr<ImageSprite> obstacleBackground;
    HudText obstacleText { "", Vector2(128.0f, 62.0f), Vector2(0.0f, 0.0f) };
    std::array<std::unique_ptr<ImageSprite>, FailureSlotCount> failureMarks;
    std::array<std::unique_ptr<ImageSprite>, FailureSlotCount> failureSlots;
    std::array<Vector2, FailureSlotCount> failureOffsets {};
    std::unique_ptr<ImageSprite> staminaIcon;
    Vector2 staminaPosition { 59.0f, 63.0f };
    std::vector<Message> messages; // newest first
    Vector2 queuePosition { 200.0f, 100.0f };
    Vector2 queueEntrySize { 400.0f, 30.0f };
    float queueEntryMovement = DefaultQueueEntryMovement;
    float queueFadeTime = DefaultQueueFadeSeconds;
    std::unique_ptr<ImageSprite> bonusIcon;
    Vector2 bonusIconScale { 0.9f, 0.9f };
    Vector2 bonusIconOffset { 150.0f, 0.0f };
    std::unique_ptr<ImageSprite> leftArrow;
    Vector2 leftPosition { 50.0f, 288.0f };
    std::unique_ptr<ImageSprite> rightArrow;
    Vector2 rightPosition { 686.0f, 288.0f };
    Color arrowColor { 1.0f, 1.0f, 1.0f, 0.5f };
    float arrowAngle = 0.0f; // radians, -pi .. pi
    float angleOffsetThreshold;
    int infoTextId = NoInfoText;
    String infoText;
    PercentageBar energyBar;
    Vector2 energyBarPosition { 108.0f, 54.0f };
    float criticalEnergy = 0.1f;
    Color criticalEnergyColor { 1.0f, 0.0f, 0.0f, 1.0f };
    Color energyFillColor { 1.0f, 1.0f, 1.0f, 1.0f }; // white or the critical colour
    String panelTooltip;
};

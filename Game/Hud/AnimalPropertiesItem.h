// AnimalPropertiesItem ("AnimalPropertiesItem"): the panel on the right of
// the screen that lists either the day's figures as lines of text (day
// mode: weekday and week, money, today's income and expenses) or the
// property values of one animal or horse as labelled percentage bars (care
// mode: health, cleanliness, satisfaction, activity, feeding; riding mode:
// strength, endurance, experience, health, activity, feeding).
//
// Twelve rows are made once: rows 0 to 7 are the eight properties with a
// bar each (the feeding row labelled with text 40215), rows 8 to 11 the
// day's figures, whose table texts 10550 to 10553 take the weekday's name
// and the week, the money, the income and the expenses through our own
// formatter (never as printf formats). A mode lists its rows top to bottom
// from the item position, each row stepping by the bar gap after a bar and
// by the regular gap after a text. Values are refreshed only while the panel
// is visible, and a figure's text is written only when a figure changed.
//
// Fades keep a visible flag (HudItemFader, 0.5 s). The record shown is the
// caller's and must stay valid while its mode runs; ShowDayInfo drops it.
// Settings: group "AnimalPropertiesItem" with the groups "item", "Stars" and
// "Hoofs" (the last two read and written, shown nowhere). Holds one
// reference on the HUD texture. Main thread only.
#pragma once

#include "Game/Hud/FlaggedHudItem.h"
#include "Game/Hud/HudText.h"
#include "Game/Hud/PercentageBar.h"

#include <array>
#include <climits>
#include <memory>
#include <span>

class AnimalProperties;
class ImageSprite;
class Texture;

class AnimalPropertiesItem : public FlaggedHudItem
{
public:
    enum Mode : int
    {
        DayMode = 0,
        RidingMode = 1,
        CareMode = 2,
    };
    static constexpr int RowCount = 12;
    static constexpr int StarCount = 4;
    static constexpr int HoofCount = 3;
    static constexpr float DefaultFadeSeconds = 0.5f;

    // One line of the panel: its text-table label (for the day's rows the
    // text the figures go into), the text shown and, for a property, a bar.
    struct Row
    {
        int textId = 0;
        String text;
        String shown;
        std::unique_ptr<PercentageBar> bar;
        // The figures the shown text was made from; none at first.
        std::array<int, 2> shownFigures { INT_MIN, INT_MIN };
    };

    AnimalPropertiesItem();
    ~AnimalPropertiesItem() override;

    const char* GetClassName() const override { return "AnimalPropertiesItem"; }
    void Serialize(Serializer& serializer, const char* name) override;
    void Update(float dt) override;
    void Render() override;

    void ShowDayInfo();
    void ShowRidingProperties(const AnimalProperties& properties);
    void ShowCareProperties(const AnimalProperties& properties);

    Mode GetMode() const { return mode; }
    const AnimalProperties* GetProperties() const { return properties; }
    const Row& GetRow(int index) const { return rows[index]; }
    // The rows of a mode, top to bottom.
    static std::span<const int> RowsOf(Mode mode);

private:
    void SetMode(Mode newMode, const AnimalProperties* shown);
    void RefreshRow(int index);
    void RefreshFigures(int index);
    // Calls place(row index, row position) for each row of the mode, top to
    // bottom.
    template <class Place> void ForEachRow(Place place) const;

    Mode mode = DayMode;
    const AnimalProperties* properties = nullptr;
    Vector2 itemPosition { 511.0f, 94.0f };
    Vector2 textOffset { 15.0f, 0.0f };
    Vector2 percentageBarsOffset { 20.0f, 90.0f };
    Vector2 regularItemGap { 0.0f, 0.0f };
    Vector2 percentageBarsGap { 0.0f, 50.0f };
    Vector2 percentageBarInnerOffset { 0.0f, 0.0f };
    HudText texts { "", Vector2(0.0f, 0.0f), Vector2(0.0f, 0.0f) };
    std::array<Vector2, StarCount> starPositions {};
    float starScale = 1.0f;
    Vector2 starBackgroundOffset;
    std::array<Vector2, HoofCount> hoofPositions {};
    float hoofScale = 1.0f;
    Vector2 hoofBackgroundOffset;
    Vector2 bonusDisplayPosition;
    Vector2 bonusDisplayHoofPosition;
    Texture* texture;
    std::unique_ptr<ImageSprite> background;
    std::array<Row, RowCount> rows;
};

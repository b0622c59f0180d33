/*
 * Draws a HUD panel of text rows in one of three modes: the day's figures, or one of two
 * selections of an animal's properties, where each row also has a percentage bar. The Show methods
 * set the mode and a borrowed properties pointer, then run Update once so the rows are current at
 * once. Update advances the fade, reads the shown values and places the bars; Render draws from
 * that state. Both walk the rows through ForEachRow, which keeps bars and texts aligned.
 */
#include "Game/Hud/AnimalPropertiesItem.h"

#include "Game/Data/AnimalProperties.h"
#include "Game/Data/GameData.h"
#include "Library/Core/Data/Serializer.h"
#include "Library/Graphics/Device/Texture.h"
#include "Library/Graphics/Device/TextureManager.h"
#include "Library/Graphics/Sprites/ImageSprite.h"
#include "Library/Text/TextFormatter.h"
#include "Library/Text/TextManager.h"

#include <cstdio>

namespace {

// Rows 0 to 7 show the property of their number; the day's figures follow.
constexpr int PropertyRows = AnimalProperties::Count;
constexpr int WeekRow = 8;
constexpr int MoneyRow = 9;
constexpr int IncomeRow = 10;
constexpr int ExpensesRow = 11;
// Guards the row numbers only. RowTextIds needs an entry for a new row too, as an omitted one
// would silently become 0.
static_assert(ExpensesRow == AnimalPropertiesItem::RowCount - 1);

// Indexed by row number. The first eight texts are drawn as they are; the last four are format
// texts that RefreshFigures fills in.
constexpr int RowTextIds[AnimalPropertiesItem::RowCount]
    = { 10610, 10611, 10612, 10613, 40215, 10616, 10617, 10618, 10550, 10551, 10552, 10553 };

constexpr int DayRows[] = { WeekRow, MoneyRow, IncomeRow, ExpensesRow };
// The order here is the order on screen, top row first if the gap points down. A row may appear in
// several lists because only one mode is walked at a time.
constexpr int RidingRows[] = { AnimalProperties::Strength, AnimalProperties::Endurance, AnimalProperties::Experience,
    AnimalProperties::Health, AnimalProperties::Activity, AnimalProperties::Feeding };
constexpr int CareRows[] = { AnimalProperties::Health, AnimalProperties::Cleanliness, AnimalProperties::Satisfaction,
    AnimalProperties::Activity, AnimalProperties::Feeding };

const Vector2 BarBackgroundSize(207.0f, 16.0f);
// The fill is 6 smaller than the background both ways (207 - 201 and 16 - 10), so an inner offset
// of 3 by 3 would centre it.
const Vector2 BarFillSize(201.0f, 10.0f);
const Rect BarBackgroundTexels(169.0f, 814.0f, 207.0f, 16.0f);
const Rect BarFillTexels(177.0f, 791.0f, 201.0f, 10.0f);

// What a day's row shows, read from the game data now.
std::array<int, 2> FiguresOf(int row)
{
    const GameData* data = GameData::Instance();
    switch (row) {
    case WeekRow:
        return { data->GetWeekday(), data->GetWeek() };
    case MoneyRow:
        return { data->GetMoney(), 0 };
    case IncomeRow:
        return { data->GetIncomeToday(), 0 };
    // Only the expenses row is left here, since RefreshRow sends property rows elsewhere. The
    // unused second figure stays 0, so it never makes a row look changed.
    default:
        return { data->GetExpensesToday(), 0 };
    }
}

// "<text> %i" for the numbered settings of the star and hoof groups.
void SerializeNumbered(Serializer& serializer, const char* text, std::span<Vector2> values)
{
    char name[64];
    for (size_t i = 0; i < values.size(); ++i) {
        // The names count from 1: values[0] is stored as "Star position 1".
        std::snprintf(name, sizeof name, "%s %zu", text, i + 1);
        serializer.SerializeVector2(name, values[i]);
    }
}

} // namespace

// The background sprite is built from the texture, so the class must declare texture before
// background: members are initialised in declaration order, whatever this list says.
AnimalPropertiesItem::AnimalPropertiesItem()
    : FlaggedHudItem(DefaultFadeSeconds)
    , texture(TextureManager::Instance()->LoadTexture(HudTexture, 1))
    , background(std::make_unique<ImageSprite>(texture))
{
    SetName("AnimalPropertiesItem");
    background->SetSize(261.0f, 404.0f);
    background->SetTextureRect(763.0f, 620.0f, 261.0f, 404.0f);
    background->SetPosition(itemPosition);
    const TextManager* table = TextManager::Instance();
    for (int i = 0; i < RowCount; ++i) {
        Row& row = rows[i];
        row.textId = RowTextIds[i];
        row.text = table->GetText(row.textId);
        row.shown = row.text;
        // Day rows keep a null bar, and the other methods test for that to tell the two kinds of
        // row apart.
        if (i >= PropertyRows)
            continue;
        row.bar = std::make_unique<PercentageBar>();
        row.bar->Create(texture, BarBackgroundSize, BarFillSize, BarBackgroundTexels, BarFillTexels,
            BarFill::LeftToRight, percentageBarInnerOffset);
    }
}

// The bars and the background use the texture, so they go before its reference is released. Left
// to the automatic member destruction, they would outlive the release.
AnimalPropertiesItem::~AnimalPropertiesItem()
{
    for (Row& row : rows)
        row.bar.reset();
    background.reset();
    if (texture != nullptr)
        texture->Release();
}

std::span<const int> AnimalPropertiesItem::RowsOf(Mode mode)
{
    switch (mode) {
    case RidingMode:
        return RidingRows;
    case CareMode:
        return CareRows;
    default:
        return DayRows;
    }
}

void AnimalPropertiesItem::Serialize(Serializer& serializer, const char* name)
{
    serializer.BeginGroup("AnimalPropertiesItem", name);
    serializer.BeginGroup("item", "");
    serializer.SerializeVector2("item position", itemPosition);
    serializer.SerializeVector2("text offset", textOffset);
    serializer.SerializeFloat("fade time", fader.FadeTime());
    serializer.SerializeVector2("percentage bars offset", percentageBarsOffset);
    serializer.SerializeVector2("regular item gap", regularItemGap);
    serializer.SerializeVector2("percentage bars gap", percentageBarsGap);
    serializer.SerializeVector2("percentage bar inner offset", percentageBarInnerOffset);
    serializer.SerializeObject("texts", texts);
    serializer.EndGroup();
    serializer.BeginGroup("Stars", "");
    SerializeNumbered(serializer, "Star position", starPositions);
    serializer.SerializeFloat("Star scale", starScale);
    serializer.SerializeVector2("Star BG offset", starBackgroundOffset);
    serializer.EndGroup();
    serializer.BeginGroup("Hoofs", "");
    // Uses the same key text as the star positions; the enclosing group is what distinguishes
    // them.
    SerializeNumbered(serializer, "Star position", hoofPositions);
    serializer.SerializeFloat("Hoof scale", hoofScale);
    serializer.SerializeVector2("Hoof BG offset", hoofBackgroundOffset);
    serializer.SerializeVector2("Bonus Display Position", bonusDisplayPosition);
    serializer.SerializeVector2("Bonus Display Hoof pos", bonusDisplayHoofPosition);
    serializer.EndGroup();
    serializer.EndGroup();
    if (serializer.IsReading())
        CheckFadeTime(fader.FadeTime(), DefaultFadeSeconds, PositiveFadeTimeMessage);
    // The sprite and the bars were given these values at construction, so loaded ones must be
    // handed on again. Bar positions need no such step, as Update recomputes them.
    background->SetPosition(itemPosition);
    for (int i = 0; i < PropertyRows; ++i)
        rows[i].bar->fillOffset = percentageBarInnerOffset;
}

void AnimalPropertiesItem::ShowDayInfo()
{
    SetMode(DayMode, nullptr);
}

void AnimalPropertiesItem::ShowRidingProperties(const AnimalProperties& shown)
{
    SetMode(RidingMode, &shown);
}

void AnimalPropertiesItem::ShowCareProperties(const AnimalProperties& shown)
{
    SetMode(CareMode, &shown);
}

// The properties are not copied, so the caller's object must outlive its display here. Updating
// with a zero time step refreshes the rows without waiting for the next frame.
void AnimalPropertiesItem::SetMode(Mode newMode, const AnimalProperties* shown)
{
    mode = newMode;
    properties = shown;
    Update(0.0f);
}

// Calls place with each row of the mode and its position. The step down depends on the row just
// placed: the sixth riding row lies five percentageBarsGap from itemPosition, the fourth day row
// three regularItemGap.
template <class Place> void AnimalPropertiesItem::ForEachRow(Place place) const
{
    Vector2 at = itemPosition;
    for (const int index : RowsOf(mode)) {
        place(index, at);
        at += rows[index].bar != nullptr ? percentageBarsGap : regularItemGap;
    }
}

void AnimalPropertiesItem::Update(float dt)
{
    const float alpha = fader.Advance(dt);
    ForEachRow([&](int index, const Vector2& at) {
        // A hidden item skips reading the data, but its fade and bar positions still advance.
        if (IsVisible())
            RefreshRow(index);
        PercentageBar* bar = rows[index].bar.get();
        if (bar == nullptr)
            return;
        bar->position = at + percentageBarsOffset + textOffset;
        bar->fillColor.SetAlpha(alpha);
        bar->backgroundColor.SetAlpha(alpha);
        bar->Update(dt);
    });
    texts.SetAlpha(alpha);
    background->SetColor(Color(1.0f, 1.0f, 1.0f, alpha));
    background->UpdateGeometry();
}

void AnimalPropertiesItem::RefreshRow(int index)
{
    if (index >= PropertyRows) {
        RefreshFigures(index);
        return;
    }
    // The value is read again on every visible update, so a change in the record shows without any
    // notification. Without properties the bar keeps its last fraction.
    if (properties != nullptr)
        rows[index].bar->SetFraction(properties->GetValue(index));
}

void AnimalPropertiesItem::RefreshFigures(int index)
{
    Row& row = rows[index];
    const std::array<int, 2> figures = FiguresOf(index);
    // Formatting happens only when a figure changes, not every frame.
    if (figures == row.shownFigures)
        return;
    row.shownFigures = figures;
    if (index == WeekRow) {
        const String day = TextManager::Instance()->GetText(GameData::GetWeekdayTextId(figures[0]));
        // The result goes into shown while text keeps its placeholders, so the next change can be
        // formatted from it again. The week text receives the weekday's name first, then the week
        // number.
        TextFormatter::Format(row.shown, row.text.CStr(), { day, figures[1] });
    } else {
        TextFormatter::Format(row.shown, row.text.CStr(), { figures[0] });
    }
}

void AnimalPropertiesItem::Render()
{
    if (!IsVisible())
        return;
    background->Render();
    ForEachRow([&](int index, const Vector2& at) {
        const Row& row = rows[index];
        // One text object serves all rows in turn, so it must be given its string right before
        // each draw; its alpha was set once in Update.
        texts.SetText(row.shown);
        texts.Render(at + textOffset);
        if (row.bar != nullptr)
            row.bar->Render();
    });
}

/*
 * Lays the sheet's text out as positioned lines, then fades, scrolls and draws them. The setters
 * only store content and mark it dirty; Open builds the lines if needed and with them the range,
 * the height by which the text overflows its area. That range decides whether scrolling and the
 * bar exist at all, and scales between text offset and knob place. Update advances the fade, then
 * reads input for the scrolling; Render draws everything at the fade's alpha.
 */
#include "Game/ExaminationTreatment/PatientFileSheet.h"

#include "Library/Audio/SoundEngine.h"
#include "Library/Core/Math/Color.h"
#include "Library/Graphics/Device/Texture.h"
#include "Library/Graphics/Device/TextureManager.h"
#include "Library/Graphics/Sprites/ImageSprite.h"
#include "Library/Graphics/Sprites/SpriteManager.h"
#include "Library/Input/GameActions.h"
#include "Library/Input/InputController.h"
#include "Library/Text/TextDisplay.h"
#include "Library/Text/TextFormatter.h"
#include "Library/Text/TextManager.h"

#include <algorithm>

namespace {

// A range no greater than this counts as no overflow, and Update then skips the scroll input.
constexpr float ScrollEpsilon = 1.1920929e-7f;
// The lowest place of the knob.
constexpr float KnobBottom = PatientFileSheet::KnobTop + PatientFileSheet::KnobTravel;
// The easing scroller's directions: up the text, down it, neither.
constexpr int EaseUp = 0;
constexpr int EaseDown = 1;
constexpr int EaseRest = 2;

// The table is indexed by sprite number, so its order has to match the sprite enum. Grow also
// treats index and index + 1 as a pair, so a control's hover sprite has to follow its plain one
// directly.
struct SpritePlace
{
    bool sheet;
    Vector2 position;
    Vector2 size;
    Rect texels;
};

// Where each sprite lies and what of its texture it shows.
constexpr SpritePlace Places[PatientFileSheet::SpriteCount] = {
    { true, { 15.0f, 100.0f }, { 770.0f, 500.0f }, { 0.0f, 0.0f, 512.0f, 384.0f } },
    { false, { 706.0f, 265.0f }, { 30.0f, 165.0f }, { 400.0f, 1.0f, 30.0f, 276.0f } },
    { false, { 721.5f, 279.5f }, { 27.0f, 29.0f }, { 202.0f, 745.0f, 27.0f, 29.0f } },
    { false, { 721.5f, 279.5f }, { 29.0f, 29.0f }, { 401.0f, 298.0f, 29.0f, 29.0f } },
    { false, { 721.0f, 250.0f }, { 30.0f, 30.0f }, { 400.0f, 330.0f, 30.0f, 30.0f } },
    { false, { 721.0f, 252.0f }, { 28.0f, 28.0f }, { 401.0f, 406.0f, 28.0f, 28.0f } },
    { false, { 720.0f, 447.0f }, { 28.0f, 28.0f }, { 400.0f, 372.0f, 28.0f, 28.0f } },
    { false, { 720.0f, 446.0f }, { 30.0f, 30.0f }, { 400.0f, 448.0f, 30.0f, 30.0f } },
};

// The headline of each report kind.
constexpr int Headlines[] = { 109007, 109008, 400027, 400028, 109011, 109012, 400010, 109013, 109014 };
// Kind 1 does not use its table entry: ReportText picks one of these two by the number of days.
constexpr int HeadlineOneDay = 109008;
constexpr int HeadlineDays = 109009;
constexpr int InpatientNote = 95002;
constexpr int PayHeading = 109006;
constexpr int PayText = 70068;
constexpr int ExaminationHeading = 109002;
constexpr int TreatmentHeading = 109004;

String Text(int id)
{
    return TextManager::Instance()->GetText(id);
}

Vector2 ReadCursor()
{
    InputController* input = InputController::Instance();
    Vector2 cursor(input->GetValue(GameAction::PointerX, 0), input->GetValue(GameAction::PointerY, 0));
    // Sprites and areas are placed in virtual screen units, so the pixel position has to be
    // converted before any hit test.
    SpriteManager::Instance()->PixelToVirtual(cursor);
    return cursor;
}

bool Held(int action)
{
    return InputController::Instance()->GetValue(action, 0) != 0.0f;
}

void Play(const char* sound)
{
    SoundEngine::Instance()->PlaySound(sound);
}

} // namespace

PatientFileSheet::PatientFileSheet()
{
    scroller.Init(StepSpeed, 1.0f);
    // Init leaves the ease half-way: the first scroll starts from rest.
    scroller.Reset();
    MakeSprites();
}

PatientFileSheet::~PatientFileSheet() = default;

void PatientFileSheet::MakeSprites()
{
    TextureManager* textures = TextureManager::Instance();
    Texture* sheet = textures->LoadTexture(SheetTexture, 1);
    Texture* elements = textures->LoadTexture(ElementsTexture, 1);
    for (int i = 0; i < SpriteCount; ++i) {
        const SpritePlace& place = Places[i];
        Texture* texture = place.sheet ? sheet : elements;
        // The slots of a texture that did not load stay null, which is why every use of a sprite
        // is guarded.
        if (texture == nullptr)
            continue;
        auto sprite = std::make_unique<ImageSprite>(texture);
        sprite->SetTextureRect(place.texels.x, place.texels.y, place.texels.width, place.texels.height);
        sprite->SetSize(place.size);
        // The controls are placed by their centres, so a knob y is the middle of the knob.
        if (i != Sheet && i != Track)
            sprite->SetAnchor(Anchor(Anchor::Centre, Anchor::Centre));
        sprite->SetPosition(place.position);
        sprites[size_t(i)] = std::move(sprite);
    }
    // The sprites hold references of their own.
    for (Texture* texture : { sheet, elements }) {
        if (texture != nullptr)
            texture->Release();
    }
}

void PatientFileSheet::SetNames(const String& name, const String& species)
{
    patientName = name;
    speciesName = species;
    dirty = true;
}

void PatientFileSheet::SetSymptomText(const String& text)
{
    symptomText = text;
    dirty = true;
}

void PatientFileSheet::SetDescriptionText(const String& text)
{
    descriptionText = text;
    dirty = true;
}

void PatientFileSheet::SetTasks(const std::vector<Task>* newTasks)
{
    // Only the pointer is kept, so the vector has to outlive its use here. The tasks are read when
    // the lines are built: a state changed later shows only after a rebuild.
    tasks = newTasks;
    dirty = true;
}

void PatientFileSheet::SetReport(int kind, int days, int newPay)
{
    reportKind = kind;
    inpatientDays = days;
    pay = newPay;
    dirty = true;
}

void PatientFileSheet::SetPage(int newPage)
{
    // Setting the same page again keeps the reader's place but still asks for a rebuild.
    if (newPage != page)
        ResetScroll();
    page = newPage;
    dirty = true;
}

void PatientFileSheet::ResetScroll()
{
    // Scroll 0 puts the knob at the top whatever the range is, so this works before the new page's
    // lines are built.
    scroll = 0.0f;
    PlaceKnob();
}

void PatientFileSheet::Open()
{
    // Forgotten so that an element already under the cursor counts as newly entered.
    hovered = NoElement;
    if (state == Opening)
        return;
    if (dirty)
        BuildLines();
    // fadeTime is left as it is: opening during a fade-out goes on from the alpha reached.
    state = Opening;
}

void PatientFileSheet::Close()
{
    if (state == Closing)
        return;
    // Any speed left in the ease would otherwise carry over into the next opening.
    scroller.Reset();
    state = Closing;
}

float PatientFileSheet::GetAlpha() const
{
    if (state == Shown)
        return 1.0f;
    if (state == Closed)
        return 0.0f;
    // The factor 4 reaches full alpha at 0.25 seconds. It has to stay the inverse of FadeDuration,
    // or the alpha jumps when the state becomes Shown.
    return fadeTime * 4.0f;
}

// ---- lines ----------------------------------------------------------------------------

String PatientFileSheet::ReportText() const
{
    // Stays empty for a kind outside the table; the rest of the text is still built.
    String headline;
    // One day gives text 109008, three days text 109009 with the 3 filled in.
    if (reportKind == 1) {
        // The text comes from the table: never a printf format.
        headline = TextFormatter::Format(Text(inpatientDays == 1 ? HeadlineOneDay : HeadlineDays).CStr(), { inpatientDays })
            + "<br><br>" + Text(InpatientNote);
    } else if (reportKind >= 0 && reportKind < int(std::size(Headlines))) {
        headline = Text(Headlines[reportKind]);
    }
    String text = String("<scale 0.8>") + headline + "<br><br></scale>";
    // Kinds 0 and 7 show the pay, kinds 2, 3 and 8 show the same line with 0, and the others, such
    // as 1, have no pay line.
    const bool paid = reportKind == 0 || reportKind == 7;
    const bool unpaid = reportKind == 2 || reportKind == 3 || reportKind == 8;
    if (paid || unpaid) {
        text = text + "<scale 1>" + Text(PayHeading) + "</scale><scale 0.8><br></scale>" + "<scale 0.8>"
            + TextFormatter::Format(Text(PayText).CStr(), { paid ? pay : 0 }) + "</scale>";
    }
    return text;
}

String PatientFileSheet::TaskLine(const Task& task) const
{
    const char* tick = task.state == Task::Done ? "[<color 0 200 0>V</color>] " : "[  ] ";
    return String("<scale 0.8>") + tick + Text(task.textId) + "</scale>";
}

void PatientFileSheet::BuildLines()
{
    lines.clear();
    // Running height of the text so far; AddLine puts its line there and moves it on.
    float y = 0.0f;
    if (page == ReportPage) {
        AddLine(ReportText(), y);
    } else {
        // Any page that is neither the report nor the examination is laid out as the treatment
        // page.
        const bool examination = page == ExaminationPage;
        String head = String("<scale 0.8>") + (examination ? symptomText : descriptionText);
        head = head + (examination ? "</scale><scale 0.4><br><br></scale>" : "<br><br></scale>") + "<scale 1>"
            + Text(examination ? ExaminationHeading : TreatmentHeading) + "</scale><scale 0.8><br></scale>";
        AddLine(head, y);
        if (tasks != nullptr) {
            for (const Task& task : *tasks)
                AddLine(TaskLine(task), y);
        }
    }
    // Text 100 taller than the area gives a range of 100; text that fits gives 0.
    range = std::max(0.0f, y - ContentArea.height);
    dirty = false;
}

void PatientFileSheet::AddLine(const String& text, float& y)
{
    lines.push_back({ text, Vector2(0.0f, y) });
    TextDisplay* display = TextDisplay::Instance();
    // The height is measured within the area the line will be printed in. The display is shared,
    // so its own area is put back afterwards.
    const Rect area = display->GetArea();
    display->SetArea(ContentArea);
    y += display->GetTextHeight(text.CStr());
    display->SetArea(area);
}

// ---- update ---------------------------------------------------------------------------

void PatientFileSheet::Update(float dt)
{
    if (state == Opening) {
        fadeTime += dt;
        if (fadeTime >= FadeDuration) {
            fadeTime = FadeDuration;
            state = Shown;
        }
    } else if (state == Closing) {
        // The same timer runs backwards, so closing halfway through the fade-in starts from the
        // current alpha.
        fadeTime -= dt;
        if (fadeTime <= 0.0f) {
            fadeTime = 0.0f;
            state = Closed;
        }
    }
    if (IsOpen() && range > ScrollEpsilon) {
        Scroll(dt);
        scroll = std::clamp(scroll, 0.0f, range);
    }
}

int PatientFileSheet::ReadDirection(bool& fromWheel) const
{
    // The wheel is asked first and wins over the menu keys. The flag matters to the caller: a
    // wheel turn moves by a direct step, a key through the ease.
    fromWheel = true;
    if (Held(GameAction::WheelUp))
        return EaseUp;
    if (Held(GameAction::WheelDown))
        return EaseDown;
    fromWheel = false;
    if (Held(GameAction::MenuScrollUp))
        return EaseUp;
    if (Held(GameAction::MenuScrollDown))
        return EaseDown;
    return EaseRest;
}

void PatientFileSheet::UpdateHover(const Vector2& cursor)
{
    upHovered = sprites[UpSprite] != nullptr && sprites[UpSprite]->ContainsPoint(cursor.x, cursor.y);
    downHovered = sprites[DownSprite] != nullptr && sprites[DownSprite]->ContainsPoint(cursor.x, cursor.y);
    const bool onKnob = sprites[KnobSprite] != nullptr && sprites[KnobSprite]->ContainsPoint(cursor.x, cursor.y);
    // Wider than the knob itself: it lights the knob and lets a drag go on when the cursor slips
    // off the knob sideways.
    inScrollBar = ScrollBarArea.Contains(cursor.x, cursor.y);
    const int now = upHovered ? UpArrow : downHovered ? DownArrow : onKnob ? Knob : NoElement;
    // Sounds on entering an element, not on staying over it or leaving it.
    if (now != NoElement && now != hovered)
        Play("buttonSwitch");
    hovered = now;
}

void PatientFileSheet::Scroll(float dt)
{
    // -1 means an arrow may step at once; any other value is the time since its last step. A held
    // arrow thus steps, waits until RepeatDelay has passed and steps again, while letting go makes
    // it ready straight away.
    if (repeatTimer != -1.0f) {
        repeatTimer += dt;
        if (repeatTimer > RepeatDelay)
            repeatTimer = -1.0f;
    }
    bool fromWheel = false;
    int direction = ReadDirection(fromWheel);
    bool stepped = fromWheel;
    const Vector2 cursor = ReadCursor();
    UpdateHover(cursor);

    const bool button = Held(GameAction::MenuButton);
    if (!button) {
        repeatTimer = -1.0f;
    } else if ((hovered == UpArrow || hovered == DownArrow) && repeatTimer == -1.0f) {
        repeatTimer = 0.0f;
        // An arrow press overrides the direction read from the wheel or keys.
        direction = hovered == UpArrow ? EaseUp : EaseDown;
        stepped = true;
    } else if (hovered == Knob) {
        dragging = true;
    }

    if (dragging) {
        // The drag outlives hovering the knob and ends when the button is released or the cursor
        // leaves the bar's area.
        if (button && inScrollBar) {
            const float knob = std::clamp(cursor.y, KnobTop, KnobBottom);
            // The inverse of PlaceKnob: a knob halfway down its travel gives half the range.
            scroll = (knob - KnobTop) / KnobTravel * range;
            PlaceKnob();
        } else {
            dragging = false;
        }
        // Dropped so that the ease does not push the text on once the drag or step is over.
        scroller.Reset();
    } else if (stepped) {
        // Scroll grows down the text, so up subtracts. StepSpeed is per second: at dt 0.02 a step
        // moves a fiftieth of it.
        scroll = std::clamp(scroll + (direction == EaseUp ? -StepSpeed : StepSpeed) * dt, 0.0f, range);
        PlaceKnob();
        scroller.Reset();
        if (!fromWheel)
            Play("buttonClick");
    } else {
        // Speed built up against an end is dropped, so turning back need not work it off first.
        // The exact comparison holds because the clamp returns the bound itself.
        if (scroll == 0.0f || scroll == range)
            scroller.Reset();
        scroller.Update(dt, direction);
        // The scroller gives a speed, not a place, hence the dt.
        scroll = std::clamp(scroll + scroller.GetValue() * dt, 0.0f, range);
        PlaceKnob();
    }

    // Done last, so the knob is tested where this frame has put it.
    Grow(knobGrowth, KnobSprite, cursor, dt);
    Grow(upGrowth, UpSprite, cursor, dt);
    Grow(downGrowth, DownSprite, cursor, dt);
}

void PatientFileSheet::PlaceKnob()
{
    // Scroll 50 in a range of 200 lies a quarter of the travel below KnobTop. Without overflow the
    // knob rests at the top, which also avoids dividing by 0.
    const float y = range > 0.0f ? KnobTop + KnobTravel * scroll / range : KnobTop;
    // Both versions move together, so the knob does not jump when hovering swaps them.
    for (int i : { KnobSprite, KnobHovered }) {
        if (sprites[size_t(i)] != nullptr)
            sprites[size_t(i)]->SetPosition(Places[i].position.x, y);
    }
}

void PatientFileSheet::Grow(float& growth, int index, const Vector2& cursor, float dt) const
{
    ImageSprite* sprite = sprites[size_t(index)].get();
    if (sprite == nullptr)
        return;
    // Tested at scale 1, so growing does not widen what counts as over it.
    sprite->SetScale(1.0f, 1.0f);
    // Growth is a time and an added scale at once: 0.1 seconds over the sprite gives a scale of
    // 1.1, if MaximumGrowth allows it. Off the sprite it shrinks at the same rate.
    growth = std::clamp(growth + (sprite->ContainsPoint(cursor.x, cursor.y) ? dt : -dt), 0.0f, MaximumGrowth);
    for (int i : { index, index + 1 }) {
        if (sprites[size_t(i)] != nullptr)
            sprites[size_t(i)]->SetScale(1.0f + growth, 1.0f + growth);
    }
}

// ---- drawing --------------------------------------------------------------------------

void PatientFileSheet::Render()
{
    const float alpha = GetAlpha();
    if (alpha <= 0.0f)
        return;
    if (sprites[Sheet] != nullptr) {
        SpriteManager* batch = SpriteManager::Instance();
        // The sheet is drawn in a batch of its own that ends before any text is printed, so the
        // text comes out on top of it.
        sprites[Sheet]->SetCornerAlpha(alpha, alpha, alpha, alpha);
        batch->Begin();
        sprites[Sheet]->Render();
        batch->End();
    }
    RenderHeader(alpha);
    RenderLines(alpha);
    if (range > 0.0f)
        RenderScrollBar(alpha);
}

void PatientFileSheet::RenderHeader(float alpha)
{
    TextDisplay* display = TextDisplay::Instance();
    // Area, alignment and alpha are saved by hand and put back at the end, because other code
    // prints through the same display.
    const Rect area = display->GetArea();
    const TextAlign align = display->GetHAlign();
    const float displayAlpha = display->GetAlpha();
    display->SetArea(HeaderArea);
    display->SetAlpha(alpha);
    display->PushStyle();
    // Changed only between PushStyle and PopStyle, so the black colour and the scale do not leak
    // into later text.
    TextStyle& style = display->GetStyle();
    style.topColor = Color(0.0f, 0.0f, 0.0f, 1.0f);
    style.bottomColor = style.topColor;
    style.scaleX = 1.0f;
    style.scaleY = 1.0f;
    // Name and species use the same area, one from its left edge and the other from its right.
    display->SetHAlign(TextAlign::Left);
    display->Print((String("<scale 1>") + patientName + "</scale>").CStr(), nameOffset.x, nameOffset.y);
    display->SetHAlign(TextAlign::Right);
    display->Print((String("<scale 1>") + speciesName + "</scale>").CStr(), speciesOffset.x, speciesOffset.y);
    display->PopStyle();
    display->SetHAlign(align);
    display->SetAlpha(displayAlpha);
    display->SetArea(area);
}

void PatientFileSheet::RenderLines(float alpha)
{
    TextDisplay* display = TextDisplay::Instance();
    const Rect area = display->GetArea();
    // Clipping is switched on because scrolled lines reach past the area; the caller's rectangle
    // and flag are restored below.
    const Rect clip = display->GetClipRect();
    const bool clipping = display->IsClipping();
    const float displayAlpha = display->GetAlpha();
    display->SetArea(ContentArea);
    display->SetClipRect(ContentArea);
    display->SetClipping(true);
    display->SetAlpha(alpha);
    display->PushStyle();
    TextStyle& style = display->GetStyle();
    style.topColor = Color(0.0f, 0.0f, 0.0f, 1.0f);
    style.bottomColor = style.topColor;
    // Lines keep their unscrolled places, so scrolling needs no rebuild: a line at y 120 with
    // scroll 50 is printed at 70.
    for (const Line& line : lines)
        display->Print(line.text.CStr(), line.position.x, line.position.y - scroll);
    display->PopStyle();
    display->SetAlpha(displayAlpha);
    display->SetClipping(clipping);
    display->SetClipRect(clip);
    display->SetArea(area);
}

void PatientFileSheet::RenderScrollBar(float alpha)
{
    // The knob lights up anywhere in the bar's area, the arrows only under the cursor itself.
    const int knob = inScrollBar ? KnobHovered : KnobSprite;
    const int up = upHovered ? UpHovered : UpSprite;
    const int down = downHovered ? DownHovered : DownSprite;
    SpriteManager* batch = SpriteManager::Instance();
    batch->Begin();
    // The track comes first so that the knob is drawn over it.
    for (int i : { int(Track), knob, up, down }) {
        if (ImageSprite* sprite = sprites[size_t(i)].get()) {
            sprite->SetCornerAlpha(alpha, alpha, alpha, alpha);
            sprite->Render();
        }
    }
    batch->End();
}

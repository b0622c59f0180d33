// ContextActionItem's frame: Update runs the fades and lays the list out,
// Render draws it (see ContextActionItem.h).
#include "Game/Hud/ContextActionItem.h"

#include "Game/Hud/Hud.h"
#include "Library/Graphics/Sprites/ImageSprite.h"
#include "Library/Text/TextDisplay.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Per second, of the highlight blend while the mouse is over the bar and
// after it left.
constexpr float BlendRise = 4.0f;
// At these rates a full highlight takes 0.25 s to build up and 0.5 s to fade.
constexpr float BlendFall = 2.0f;

// Takes the colour by value, so the colours from the settings keep their own alpha.
Color WithAlpha(Color color, float alpha)
{
    color.SetAlpha(alpha);
    return color;
}

// The text's width and height at the scale, laid out as it will be printed.
Vector2 MeasureAt(TextDisplay& display, const String& text, float scale)
{
    // The scale stays set in the style after the call, and the callers rely on it: their next
    // Print uses the scale measured last.
    display.GetStyle().scaleX = scale;
    display.GetStyle().scaleY = scale;
    const Rect bounds = display.GetTextRect(text.CStr());
    return Vector2(bounds.width, bounds.height);
}

} // namespace

// The steps depend on their order: the list height and the fades come first, then the highlight is
// put right, and the rows and pictures are placed from both. While the map is requested only the
// blink's clock runs, and a fade resumes where it stopped.
void ContextActionItem::Update(float dt)
{
    time += dt;
    if (Hud::Instance()->IsOverviewMapRequested())
        return;
    listHeight = float(entries.size()) * entryHeight;
    AdvanceState(dt);
    // -1 is a valid "none" and is kept. An index past the end or on an unselectable entry moves to
    // the first selectable one, or to -1 if there is none; so 3 with two selectable entries left
    // becomes 0.
    if (IsValidEntry(highlighted) ? !entries[highlighted].selectable : highlighted != -1)
        highlighted = FirstSelectable(0, 1);
    LayOutEntries(dt);
    PlacePictures();
}

void ContextActionItem::AdvanceState(float dt)
{
    switch (state) {
    case BarFadingIn:
        barTimer += dt;
        // The overshoot of the last frame is cut off, so that the alpha ends at exactly 1: 0.29 s
        // plus 0.02 s gives 0.3 s, not 0.31 s.
        if (barTimer > fadeTime) {
            barTimer = fadeTime;
            // HandleMouse does not update this flag during a fade. Clearing it makes a mouse
            // already resting on the bar count as entering it.
            mouseOverBar = false;
            state = Idle;
        }
        break;
    case ListOpening:
        listTimer += dt;
        if (listTimer > listFadeTime) {
            listTimer = listFadeTime;
            listOpen = true;
            state = Idle;
        }
        break;
    case BarFadingOut:
        mouseOverBar = false;
        // The list's timer is not touched here; an open list fades along because ListAlpha
        // contains the bar's alpha as a factor.
        barTimer -= dt;
        if (barTimer <= 0.0f) {
            barTimer = 0.0f;
            visible = false;
            state = Idle;
        }
        break;
    case ListClosing:
        listTimer -= dt;
        if (listTimer <= 0.0f) {
            listTimer = 0.0f;
            listOpen = false;
            state = Idle;
        }
        break;
    case ClosingAll:
        mouseOverBar = false;
        barTimer -= dt;
        if (barTimer <= 0.0f) {
            barTimer = 0.0f;
            visible = false;
        }
        // The two timers run out independently, with the default times the list after 0.25 s and
        // the bar after 0.3 s. One that has run out is set back to 0 in each frame until the other
        // is done.
        listTimer -= dt;
        if (listTimer <= 0.0f) {
            listTimer = 0.0f;
            listOpen = false;
        }
        // The exact comparison works because both timers were set to 0 above rather than left near
        // it.
        if (barTimer == 0.0f && listTimer == 0.0f)
            state = Idle;
        break;
    case Idle:
        // The blend moves only in the idle state, so the bar text and the icon keep their size
        // during a fade.
        highlightBlend = mouseOverBar ? std::min(1.0f, highlightBlend + BlendRise * dt)
                                      : std::max(0.0f, highlightBlend - BlendFall * dt);
        break;
    }
}

void ContextActionItem::LayOutEntries(float dt)
{
    const Vector2 origin = ListOrigin();
    for (int i = 0; i < int(entries.size()); ++i) {
        Entry& entry = entries[i];
        // The list stands on its origin and grows upwards. Three entries of height 29 make a list
        // height of 87 and rows at 87, 58 and 29 above the origin, so each laid-out row is above
        // it.
        entry.row = Vector2(origin.x, origin.y - listHeight + float(i) * entryHeight);
        // Progress is kept per entry, so the old entry shrinks while the new one grows.
        entry.highlightProgress = i == highlighted ? std::min(entryFadeTime, entry.highlightProgress + dt)
                                                   : std::max(0.0f, entry.highlightProgress - dt);
    }
}

void ContextActionItem::PlacePictures()
{
    const float barAlpha = BarAlpha();
    const float listAlpha = ListAlpha();
    // The height grows by as much as the position rises, which holds the lower edge still. With
    // the defaults and three entries the top is at 503 - 44 - 87 = 372 and the height 58 + 87 =
    // 145, so the bottom is at 517, as with no entries.
    const float sideBarHeight = sideBarClampOffset + listHeight;
    sideBar->SetPosition(itemPosition.x + sideBarOffset.x, itemPosition.y + sideBarOffset.y - listHeight);
    sideBar->SetSize(SideBarWidth, sideBarHeight);
    // The texture rectangle has the same size as the sprite, so a longer list shows more of the
    // picture instead of stretching it.
    sideBar->SetTextureRect(SideBarTexel.x, SideBarTexel.y, SideBarWidth, sideBarHeight);
    sideBar->SetColor(Color(1.0f, 1.0f, 1.0f, listAlpha));
    // The same condition decides in RenderEntries whether an entry is lit, so the dot and the
    // highlight colour come and go together.
    const bool dotShown = !mouseOverBar && IsValidEntry(highlighted);
    dot->SetVisible(dotShown);
    if (dotShown) {
        const Vector2 origin = ListOrigin();
        dot->SetPosition(origin.x + sideBarDotOffset.x,
            origin.y + sideBarDotOffset.y - listHeight + float(highlighted) * entryHeight);
    }
    dot->SetColor(Color(1.0f, 1.0f, 1.0f, listAlpha));
    bar->SetColor(Color(1.0f, 1.0f, 1.0f, barAlpha));
    const Rect& icon = listOpen ? OpenIconTexels : ClosedIconTexels;
    buttonIcon->SetTextureRect(icon.x, icon.y, icon.width, icon.height);
    buttonIcon->SetCornerAlpha(barAlpha, barAlpha, barAlpha, barAlpha);
    const float iconScale = buttonIconScale + objectHighlightScale * highlightBlend;
    buttonIcon->SetScale(iconScale, iconScale);
    // The geometry is updated last, after position, size, texture rectangle and colour have been
    // set.
    for (ImageSprite* picture : { sideBar.get(), dot.get(), bar.get(), buttonIcon.get() })
        picture->UpdateGeometry();
}

void ContextActionItem::Render()
{
    if (!visible || Hud::Instance()->IsOverviewMapRequested())
        return;
    TextDisplay* display = TextDisplay::Instance();
    // The style is shared by all users of the text display; the push and the pop keep the scales
    // and colours set here from reaching other texts. A return between them would leave the stack
    // unbalanced.
    display->PushStyle();
    RenderEntries();
    for (ImageSprite* picture : { sideBar.get(), dot.get(), bar.get(), buttonIcon.get() })
        picture->Render();
    RenderBarText();
    display->PopStyle();
}

void ContextActionItem::RenderEntries()
{
    TextDisplay& display = *TextDisplay::Instance();
    TextStyle& style = display.GetStyle();
    const float listAlpha = ListAlpha();
    // A closed list would be drawn clear: its entries cost nothing then. The
    // mouse areas are measured again in the first frame the list shows.
    if (listAlpha <= 0.0f)
        return;
    const Vector2 origin = ListOrigin();
    for (int i = 0; i < int(entries.size()); ++i) {
        Entry& entry = entries[i];
        // Skips entries added since the last Update, whose row is still the origin itself.
        if (entry.row.y >= origin.y)
            continue;
        const bool lit = i == highlighted && !mouseOverBar;
        // A disabled entry under the highlight has its own colour, since it can still be chosen;
        // an unselectable one stays plain grey.
        const Color& color = !entry.disabled ? (lit ? highlightedEntry : enabledEntry)
                                             : (lit && entry.selectable ? highlightedDisabledEntry : disabledEntry);
        style.topColor = WithAlpha(color, listAlpha);
        style.bottomColor = style.topColor;
        // Halfway through the default 0.25 s the growth is 0.15 * 0.5 = 0.075, which is added to
        // the text size.
        const float growth = entryHighlightScale * entry.highlightProgress / entryFadeTime;
        const Vector2 size = MeasureAt(display, entry.text, textSize + growth);
        const float x = origin.x + entryTextOffset.x;
        // Moves the text up by about half of what it grew, so that it swells around its middle: a
        // height of 30 at growth 0.15 gives 2.25.
        const float y = origin.y + entryTextOffset.y - listHeight + float(i) * entryHeight - size.y * growth * 0.5f;
        entry.textRect = Rect(x, y, size.x, size.y);
        display.Print(entry.text.CStr(), x, y);
    }
}

void ContextActionItem::RenderBarText()
{
    TextDisplay& display = *TextDisplay::Instance();
    TextStyle& style = display.GetStyle();
    Color color = WithAlpha(enabledObjectText, BarAlpha());
    if (!enabled) {
        color = WithAlpha(disabledObjectText, BarAlpha());
    } else if (mouseOverBar) {
        // The sine is brought from -1..1 to 0..1, so once a second the alpha swings between the
        // blink base, 0.78 by default, and 1.
        const float blink = (std::sin(2.0f * std::numbers::pi_v<float> * time) + 1.0f) / 2.0f;
        color = WithAlpha(highlightedObjectText, blinkAlphaBase + blink * (1.0f - blinkAlphaBase));
    }
    style.topColor = color;
    style.bottomColor = color;
    const String& shown = listOpen ? listTitle : objectText;
    // Only the object's name is fitted to the bar; the title is shown at the plain text size.
    const float scale = (listOpen ? textSize : FitObjectText()) + objectHighlightScale * highlightBlend;
    // The title is placed by the object text's height, so the two sit alike.
    const float height = MeasureAt(display, objectText, scale).y;
    // Centres the text in the bar's text height: a height of 20 in 26 moves it down by 3.
    display.Print(shown.CStr(), itemPosition.x + objectBarTextOffset.x,
        itemPosition.y + objectBarTextOffset.y + (objectBarTextHeight - height) / 2.0f);
}

// The largest of text size x 0.9^n (n = 0, 1, ...) at which the object text,
// at full highlight, is narrower than the bar's text width; never below
// MinimumFitScale.
float ContextActionItem::FitObjectText()
{
    TextDisplay& display = *TextDisplay::Instance();
    TextStyle& style = display.GetStyle();
    float scale = textSize;
    while (scale > MinimumFitScale) {
        // Measuring with the full highlight added keeps the name from outgrowing the bar when the
        // mouse enters. If a text is 160 wide at scale 1, it measures 184 at 1.15, 168 at 1.05 and
        // about 154 at 0.96, so 0.81 is returned.
        style.scaleX = scale + objectHighlightScale;
        style.scaleY = style.scaleX;
        if (display.GetTextWidth(objectText.CStr()) < objectBarTextWidth)
            break;
        scale *= FitStep;
    }
    return scale;
}

/*
 * Lets a control built around window messages live inside an ImGui window. Draw attaches and fits
 * the control if that is still due, then SendFrameMessages turns ImGui's mouse and key state into
 * messages, which pass through PreTranslateMessage for the tool tip and WindowProc for the
 * handlers. The handlers share the flags hovering, capture and active, from which GetTextColour
 * picks the colour drawn afterwards. A click or the space key leads to Open, which hands the
 * address to LinkOpener and reports a failure in words.
 */
#include "Library/Tools/CHyperLink.h"

#include "Library/Core/Base/Debug.h"
#include "Library/Platform/System/LinkOpener.h"
#include "Library/Platform/System/Platform.h"
#include "Library/Platform/Window/ToolOverlay.h"

#include <imgui.h>

#include <cerrno>

namespace {

// The reasons a link did not open, by the shell's result numbers.
struct Reason
{
    int result;
    const char* text;
};
// ErrorMessage searches by number, so gaps and order do not matter, but a number listed twice
// would only ever show its first text.
constexpr Reason Reasons[] = {
    { 0, "The operating system is out\nof memory or resources." },
    { 2, "The specified file was not found." },
    { 3, "The specified path was not found." },
    { 5, "The operating system denied\naccess to the specified file." },
    { 8, "There was not enough memory to complete the operation." },
    { 11, "The .EXE file is invalid\n(non-Win32 .EXE or error in .EXE image)." },
    { 26, "A sharing violation occurred. " },
    { 27, "The filename association is\nincomplete or invalid." },
    { 28, "The DDE transaction could not\nbe completed because the request timed out." },
    { 29, "The DDE transaction failed." },
    { 30, "The DDE transaction could not\nbe completed because other DDE transactions\nwere being processed." },
    { 31, "There is no application associated\nwith the given filename extension." },
    { 32, "The specified dynamic-link library was not found." },
};

// Must match no row of Reasons, so that the search in ErrorMessage runs through to its general
// answer.
constexpr int NoShellResult = -1;

// The shell's result number that says what the opener's answer says, or
// NoShellResult: the system's numbers must not be read as the shell's.
int ShellResult(int openerError)
{
    // The two sets of numbers overlap with different meanings. On Linux EAGAIN is 11, which the
    // table would report as an invalid .EXE file; here it becomes 0, out of resources.
    switch (openerError) {
    case LinkOpener::Refused:
        return 31; // nothing here opens an address of that kind
    case EAGAIN:
        return 0;
    case ENOENT:
        return 2;
    case EACCES:
    case EPERM:
        return 5;
    case ENOMEM:
        return 8;
    default:
        return NoShellResult;
    }
}

ImU32 ToImGui(const CHyperLink::Colour& colour)
{
    return IM_COL32(colour.red, colour.green, colour.blue, 255);
}

} // namespace

CHyperLink::CHyperLink(const char* windowText)
    : windowText(windowText)
{
}

void CHyperLink::PreSubclassWindow()
{
    // Text and address stand in for each other when one is empty. A link made with only a window
    // text opens that text as its address.
    if (address.Length() == 0)
        address = windowText;
    else if (windowText.Length() == 0)
        windowText = address;
    // The font is ImGui's, measured once it draws: the copy of it only
    // differs by the underline.
    underlined = (style & Underline) != 0;
    // Only noted here, as the text can be measured no earlier than the first Draw.
    fitPending = (style & FitToText) != 0;
    if ((style & NoHandCursor) == 0)
        LoadHandCursor();
    toolTip.text = address;
    toolTip.shown = false;
    attached = true;
}

void CHyperLink::LoadHandCursor()
{
    if (!handCursor)
        handCursor = ToolOverlay::LoadHandCursor();
}

void CHyperLink::SetClientSize(int width, int height)
{
    windowRect = { windowRect.left, windowRect.top, windowRect.left + width, windowRect.top + height };
}

void CHyperLink::PreTranslateMessage(const Message& message)
{
    // The tool tip shows while the mouse rests on the control and goes at
    // a click, as a system tool tip does.
    switch (message.type) {
    case MessageType::MouseMove:
        toolTip.shown = IsInClient(message.x, message.y);
        break;
    case MessageType::LButtonDown:
    case MessageType::LButtonUp:
        toolTip.shown = false;
        break;
    default:
        break;
    }
}

// Tells whether the message was handled. For NcHitTest the answer means that the point belongs to
// the control, and SendFrameMessages relies on that.
bool CHyperLink::WindowProc(const Message& message)
{
    switch (message.type) {
    case MessageType::MouseMove:
        OnMouseMove(message.x, message.y);
        return true;
    case MessageType::LButtonDown:
        OnLButtonDown();
        return true;
    case MessageType::LButtonUp:
        OnLButtonUp();
        return true;
    case MessageType::SetFocus:
        OnSetFocus();
        return true;
    case MessageType::KillFocus:
        OnKillFocus();
        return true;
    case MessageType::KeyDown:
        return OnKeyDown(message.key);
    case MessageType::SetCursor:
        return OnSetCursor();
    case MessageType::NcHitTest:
        return OnNcHitTest() == ClientArea;
    }
    return false;
}

bool CHyperLink::IsInClient(int x, int y) const
{
    // The point counts from the control's top left corner, and the far edges lie outside: a width
    // of 100 takes x from 0 to 99.
    return x >= 0 && y >= 0 && x < windowRect.right - windowRect.left && y < windowRect.bottom - windowRect.top;
}

void CHyperLink::OnMouseMove(int x, int y)
{
    if (!hovering) {
        hovering = true;
        capture = true; // so that leaving the control is seen
        return;
    }
    // With the capture set, moves outside the control arrive too, and the first of them ends both
    // hovering and capture.
    if (IsInClient(x, y))
        return;
    hovering = false;
    capture = false;
}

void CHyperLink::OnLButtonDown()
{
    if ((style & FocusOnClick) != 0)
        OnSetFocus();
    if ((style & OpenOnPress) != 0)
        Open();
    active = true;
}

void CHyperLink::OnLButtonUp()
{
    // The same style bit is tested here and in OnLButtonDown with opposite sense, so one click
    // opens the address on the press or on the release, not on both.
    if (active && (style & OpenOnPress) == 0)
        Open();
}

void CHyperLink::OnSetFocus()
{
    active = true;
}

void CHyperLink::OnKillFocus()
{
    hovering = false;
    active = false;
}

bool CHyperLink::OnKeyDown(int key)
{
    if (key != SpaceKey)
        return false;
    Open();
    return true;
}

bool CHyperLink::OnSetCursor() const
{
    // NoHandCursor keeps the cursor from being loaded. The message then counts as unhandled and
    // the cursor is left as it is.
    if (!handCursor)
        return false;
    ToolOverlay::ShowHandCursor();
    return true;
}

CHyperLink::Colour CHyperLink::GetTextColour() const
{
    // Hovering wins over active, and active over visited, so a link opened by a click shows as
    // visited only once it loses the focus, unless NoActiveColour is set.
    if (hovering && (style & UseHoverColour) != 0)
        return HoverColour;
    if ((style & NoActiveColour) != 0 || !active)
        return visited ? VisitedColour : LinkColour;
    return ActiveColour;
}

bool CHyperLink::Open()
{
    const int error = LinkOpener::Open(address.CStr());
    if (error == 0) {
        // Set only on success, so a link that failed to open keeps its unvisited colour.
        visited = true;
        return true;
    }
    const String reason = ErrorMessage(error);
    Debug::Warning("CHyperLink: <%s> could not be opened: %s\n", address.CStr(), reason.CStr());
    String text = "Can't open link:\n\n";
    text += reason;
    Platform::ShowMessageBox(text.CStr());
    return false;
}

String CHyperLink::ErrorMessage(int openerError)
{
    const int result = ShellResult(openerError);
    for (const Reason& reason : Reasons) {
        if (reason.result == result)
            return reason.text;
    }
    // Names the opener's own number, since NoShellResult would tell the reader nothing.
    return String::FromFormat("Unknown Error (%d) occurred.", openerError);
}

// Shrinks the window to its text, keeping the side it is aligned to. With a 200 by 20 window
// without a border and a text of 80 by 12, CentreText gives left 60 and right 140, RightText gives
// left 120, and otherwise right becomes 80. The height becomes 12, from top 0, or from top 4 with
// CentreImageVertically.
CHyperLink::Edges CHyperLink::PositionWindow(
    const Edges& window, int clientWidth, int clientHeight, int textWidth, int textHeight, int staticStyle)
{
    const int windowWidth = window.right - window.left;
    const int windowHeight = window.bottom - window.top;
    Edges fitted = window;
    if ((staticStyle & CentreImageVertically) != 0)
        fitted.top = window.top + (windowHeight - textHeight) / 2;
    fitted.bottom = fitted.top + textHeight;
    if ((staticStyle & CentreText) != 0) {
        fitted.left = window.left + (windowWidth - textWidth) / 2;
        fitted.right = fitted.left + textWidth;
    } else if ((staticStyle & RightText) != 0) {
        fitted.left = window.right - textWidth;
    } else {
        fitted.right = window.left + textWidth;
    }
    // The border round the client area stays round the text.
    fitted.right += windowWidth - clientWidth;
    fitted.bottom += windowHeight - clientHeight;
    return fitted;
}

void CHyperLink::FitOnFirstDraw()
{
    if (!fitPending)
        return;
    // Cleared before measuring, so the fit is tried once for each attaching, whether or not there
    // is a font.
    fitPending = false;
    if (ImGui::GetFont() == nullptr) {
        style &= ~FitToText; // nothing to measure with
        return;
    }
    const ImVec2 text = ImGui::CalcTextSize(windowText.CStr());
    const int width = windowRect.right - windowRect.left;
    const int height = windowRect.bottom - windowRect.top;
    // The window's own size is passed as the client size, so the border added at the end is 0.
    // Adding 0.5 rounds the text size to whole pixels.
    windowRect = PositionWindow(
        windowRect, width, height, static_cast<int>(text.x + 0.5f), static_cast<int>(text.y + 0.5f), staticStyle);
}

void CHyperLink::Draw()
{
    if (!attached)
        PreSubclassWindow();
    FitOnFirstDraw();
    // Read before Dummy, which reserves the space in the layout and moves the cursor past it.
    const ImVec2 topLeft = ImGui::GetCursorScreenPos();
    const ImVec2 size(
        static_cast<float>(windowRect.right - windowRect.left), static_cast<float>(windowRect.bottom - windowRect.top));
    ImGui::Dummy(size);
    const ImVec2 mouse = ImGui::GetIO().MousePos;
    const int x = static_cast<int>(mouse.x - topLeft.x);
    const int y = static_cast<int>(mouse.y - topLeft.y);
    // Sent before drawing, so that the colour and the tool tip already follow this frame's input.
    SendFrameMessages(x, y, ImGui::IsWindowHovered() && IsInClient(x, y));

    ImDrawList* drawList = ImGui::GetWindowDrawList();
    const ImU32 colour = ToImGui(GetTextColour());
    drawList->AddText(topLeft, colour, windowText.CStr());
    if (underlined) {
        const float base = topLeft.y + ImGui::GetFontSize();
        drawList->AddLine(ImVec2(topLeft.x, base), ImVec2(topLeft.x + size.x, base), colour);
    }
    if (toolTip.shown)
        ImGui::SetTooltip("%s", toolTip.text.CStr());
}

void CHyperLink::SendFrameMessages(int x, int y, bool inside)
{
    // Every message takes the same path, tool tip first and handlers second. The result is that of
    // WindowProc.
    const auto send = [this](MessageType type, int atX, int atY, int key) {
        const Message message { type, atX, atY, key };
        PreTranslateMessage(message);
        return WindowProc(message);
    };
    const ImGuiIO& io = ImGui::GetIO();
    // Mouse messages go to the control under the mouse, or to the one that
    // holds the capture.
    const bool ours = (inside && send(MessageType::NcHitTest, x, y, 0)) || capture;
    // The test of hovering catches a control that appears under a resting mouse: it has no
    // movement to report but must still light up.
    if (ours && (io.MouseDelta.x != 0.0f || io.MouseDelta.y != 0.0f || !hovering))
        send(MessageType::MouseMove, x, y, 0);
    if (inside)
        send(MessageType::SetCursor, x, y, 0);
    if (ImGui::IsMouseClicked(ImGuiMouseButton_Left)) {
        if (inside)
            send(MessageType::LButtonDown, x, y, 0);
        else if (active)
            send(MessageType::KillFocus, x, y, 0); // the focus went elsewhere
    }
    if (ImGui::IsMouseReleased(ImGuiMouseButton_Left) && ours)
        send(MessageType::LButtonUp, x, y, 0);
    // The false turns key repeat off, so holding the space key opens the address once.
    if (active && ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Space), false))
        send(MessageType::KeyDown, x, y, SpaceKey);
}

// A line of text that looks and acts like a link of a web page: blue and
// underlined, red while the mouse is over it when the style asks, teal
// while it has the focus or the button is down on it, purple once opened; a
// hand cursor over it and a tool tip with its address. It opens on the
// button's release over it (or on the press, with OpenOnPress) and on the
// space key while it has the focus; other keys do nothing.
//
// Opening goes through the platform's link opener: only http and https
// addresses, started by argument vector, never through a shell. A link that
// cannot be opened says why in a message box ("Can't open link:") and can
// be tried again.
//
// The control gets its messages from Draw, which turns this frame's ImGui
// mouse and keys into them (a point is in the control's own pixels); tests
// hand it messages directly. The hand cursor is loaded once per program;
// without one the usual cursor shows. Main thread only.
#pragma once

#include "Library/Core/Base/String.h"

#include <cstdint>

class CHyperLink
{
public:
    // Style bits.
    static constexpr int Underline = 1;
    static constexpr int UseHoverColour = 2;
    static constexpr int FitToText = 4;
    static constexpr int OpenOnPress = 8;
    static constexpr int FocusOnClick = 16;
    static constexpr int NoHandCursor = 32;
    static constexpr int NoActiveColour = 64;
    static constexpr int DefaultStyle = Underline | FitToText | FocusOnClick;

    // Alignment styles of the static control, which fitting follows.
    static constexpr int CentreText = 0x1;
    static constexpr int RightText = 0x2;
    static constexpr int CentreImageVertically = 0x200;

    static constexpr int SpaceKey = 32;
    static constexpr int ClientArea = 1;
    static constexpr int ToolId = 1;

    struct Colour
    {
        uint8_t red = 0;
        uint8_t green = 0;
        uint8_t blue = 0;
        bool operator==(const Colour&) const = default;
    };
    static constexpr Colour LinkColour { 0, 0, 255 };
    static constexpr Colour ActiveColour { 0, 128, 128 };
    static constexpr Colour VisitedColour { 128, 0, 128 };
    static constexpr Colour HoverColour { 255, 0, 0 };

    // A rectangle by its edges, in the parent's pixels.
    struct Edges
    {
        int left = 0;
        int top = 0;
        int right = 0;
        int bottom = 0;
        bool operator==(const Edges&) const = default;
    };

    enum class MessageType
    {
        MouseMove,
        LButtonDown,
        LButtonUp,
        SetFocus,
        KillFocus,
        KeyDown,
        SetCursor,
        NcHitTest,
    };
    struct Message
    {
        MessageType type = MessageType::MouseMove;
        int x = 0;
        int y = 0;
        int key = 0;
    };

    CHyperLink() = default;
    // A static control whose text is windowText.
    explicit CHyperLink(const char* windowText);

    // The control is attached: address and text complete each other, the
    // font follows the underline bit, the hand cursor is loaded and the
    // tool tip takes the address.
    void PreSubclassWindow();
    // Every message reaches the tool tip first.
    void PreTranslateMessage(const Message& message);
    // Handles the message; false when it is left to the usual processing.
    bool WindowProc(const Message& message);

    void OnMouseMove(int x, int y);
    void OnLButtonDown();
    void OnLButtonUp();
    void OnSetFocus();
    void OnKillFocus();
    bool OnKeyDown(int key);
    bool OnSetCursor() const;
    int OnNcHitTest() const { return ClientArea; }
    // The text colour of the control's current state.
    Colour GetTextColour() const;

    // Opens the address; false (after the message box) when it cannot.
    bool Open();
    // The message box text for an opener's answer.
    static String ErrorMessage(int openerError);

    // The window rectangle fitted to a text of that size; the window's
    // border (its window size beyond its client size) stays around it.
    static Edges PositionWindow(
        const Edges& window, int clientWidth, int clientHeight, int textWidth, int textHeight, int staticStyle);

    void SetStyle(int bits) { style = bits; }
    int GetStyle() const { return style; }
    void SetAddress(const char* text) { address = text; }
    const String& GetAddress() const { return address; }
    const String& GetWindowText() const { return windowText; }
    void SetClientSize(int width, int height);
    bool IsActive() const { return active; }
    bool IsHovering() const { return hovering; }
    bool IsVisited() const { return visited; }
    bool HasCapture() const { return capture; }
    bool IsUnderlined() const { return underlined; }
    const String& GetToolTipText() const { return toolTip.text; }
    bool IsToolTipShown() const { return toolTip.shown; }
    static bool HasHandCursor() { return handCursor; }

    // Draws the control at the cursor of the current ImGui window and sends
    // it this frame's messages.
    void Draw();

private:
    struct ToolTip
    {
        String text;
        bool shown = false;
    };

    static void LoadHandCursor();
    bool IsInClient(int x, int y) const;
    void FitOnFirstDraw();
    void SendFrameMessages(int x, int y, bool inside);

    bool active = false;
    bool hovering = false;
    bool visited = false;
    int style = DefaultStyle;
    String address;
    bool underlined = false; // the control's font: the dialog's, underlined with the bit
    ToolTip toolTip;

    String windowText;
    int staticStyle = 0;
    Edges windowRect; // where the dialog placed the control, before fitting
    bool fitPending = false;
    bool capture = false;
    bool attached = false;

    static inline bool handCursor = false; // shared by every link once loaded
};

// A progress window for long tool jobs: "Working..." with a bar and a
// Cancel button. Cancel (or Escape typed while the job pumps the window
// events) sets the cancelled flag, shows "Cancelling..." and disables the
// button. The job calls Pump now and then to keep the program alive.
#pragma once

#include "Library/Core/Base/String.h"

#include <functional>

struct InputEvent;
class InputEventSource;

class CProgressDialog
{
public:
    static constexpr int DialogResource = 163;
    static constexpr int TextControl = 1051;
    static constexpr int BarControl = 1050;
    static constexpr int EscapeCharacter = 27;

    void Cancel();
    bool IsCancelled() const { return cancelled; }
    const String& GetText() const { return text; }
    bool IsCancelEnabled() const { return cancelEnabled; }
    void SetProgress(float fraction) { progress = fraction; }

    // While not cancelled and events wait: an Escape character cancels;
    // each event goes to dispatch. Returns as soon as quit is posted (the
    // quit stays posted for the main loop).
    void Pump(InputEventSource& events, const std::function<void(const InputEvent&)>& dispatch,
        const std::function<bool()>& quitPosted);
    void Draw();

private:
    String text = "Working...";
    float progress = 0.0f;
    bool cancelled = false;
    bool cancelEnabled = true;
};

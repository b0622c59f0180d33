// HudVisibility: what an overlay of this folder (the message box) does to
// the head-up display, which stands above it.
//
// While a box is up the display must not draw: Hide switches its shown flag
// off, skips its next drawn frame so that nothing half-faded flashes when it
// comes back, and answers whether it was shown; Restore switches it back on
// when it was. The display registers itself from a static initialiser, so
// it is in place before any overlay runs; without it the overlays simply
// have no display to hide. Main thread only.
#pragma once

class HudVisibility
{
public:
    using Source = HudVisibility* (*)();

    virtual ~HudVisibility() = default;

    // Answers the shown flag as it was.
    virtual bool HideForOverlay() = 0;
    virtual void RestoreAfterOverlay(bool wasShown) = 0;

    static void SetSource(Source newSource) { source = newSource; }
    // The display, or null without a source.
    static HudVisibility* Find() { return source != nullptr ? source() : nullptr; }

private:
    static inline Source source = nullptr;
};

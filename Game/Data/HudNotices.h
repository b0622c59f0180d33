// HudNotices: what the profile's day flow tells the head-up display, which
// stands above it: that a new day began, and whether any objective is marked
// new (the quick menu's notice blinks while one is).
//
// The display registers itself from a static initialiser, so it is in place
// before any profile exists; without it the profile tells nobody. Main
// thread only.
#pragma once

class HudNotices
{
public:
    using Source = HudNotices* (*)();

    virtual ~HudNotices() = default;

    virtual void OnDayChanged() = 0;
    virtual void SetObjectiveNotification(bool on) = 0;

    static void SetSource(Source newSource) { source = newSource; }
    // The display, or null without a source.
    static HudNotices* Find() { return source != nullptr ? source() : nullptr; }

private:
    static inline Source source = nullptr;
};

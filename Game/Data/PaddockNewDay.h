// PaddockNewDay: the paddock's part of the profile's new day. The paddock
// stands above the profile, so it hooks itself in from a static
// initialiser; the new-day step runs the hook (no horse is in the paddock
// and no paddock script runs when a day begins). Without a hook nothing
// happens. Main thread only.
#pragma once

class PaddockNewDay
{
public:
    using Hook = void (*)();

    static void SetHook(Hook newHook) { hook = newHook; }
    static void Run()
    {
        if (hook != nullptr)
            hook();
    }

private:
    static inline Hook hook = nullptr;
};

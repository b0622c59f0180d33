// What a cleaning run asks of the practice yard, which stands above the
// activities and sets itself into the run: the action the player chose in
// the context-action bar, whether the HUD took this frame's mouse input,
// and the cleaning of the horse stalls when the stable is swept.
#pragma once

class CleaningYard
{
public:
    virtual ~CleaningYard() = default;
    // The action id chosen in the context-action bar, 0 for none.
    virtual int GetChosenContextAction() const = 0;
    virtual bool HudTookMouse() const = 0;
    // Lowers every stall's dirt by the cleaning rate times delta.
    virtual void CleanStalls(float delta) = 0;
};

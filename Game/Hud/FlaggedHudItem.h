// FlaggedHudItem: the base of the items whose fades keep a visible flag
// beside the level (HudItemFader): the six fade operations of HudItem are
// the fader's.
#pragma once

#include "Game/Hud/HudItem.h"
#include "Game/Hud/HudItemFader.h"

class FlaggedHudItem : public HudItem
{
public:
    void Show() override { fader.Show(); }
    void Hide() override { fader.Hide(); }
    void FadeIn() override { fader.FadeIn(); }
    void FadeOut() override { fader.FadeOut(); }
    bool IsVisible() const override { return fader.IsVisible(); }
    bool IsIdle() const override { return fader.IsIdle(); }

protected:
    explicit FlaggedHudItem(float fadeTime)
        : fader(fadeTime)
    {
    }

    HudItemFader fader;
};

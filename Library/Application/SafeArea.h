// SafeArea: a translucent black frame over the screen's border, showing the
// part of the picture a television may cut off. The engine keeps it for
// checking screens; the game never creates it. Four bars on the 800 x 600
// virtual screen, drawn in a batch of their own. Main thread only.
#pragma once

#include "Library/Core/Base/Singleton.h"

#include <array>
#include <memory>

class QuadSprite;

class SafeArea : public Singleton<SafeArea>
{
public:
    static constexpr int BarAlpha = 77;

    SafeArea();
    ~SafeArea();

    void Render();

    const QuadSprite& GetBar(int index) const { return *bars[index]; }

private:
    std::array<std::unique_ptr<QuadSprite>, 4> bars;
};

// A full-screen state that only clears the frame to a calm green and shows
// the game's title (text 12070 of the language's table) in its middle, on a
// dark band with the practice's badge above it, all through the sprite
// batch, behind which the sample's big dog walks when its model files are
// there: a title card, the start state of a configuration that names none of
// the game's screens yet, and a plain state to switch to. Pausing is off,
// since there is nothing to pause. Given a "menu" parameter it opens that
// menu screen instead of drawing the title itself, so a configuration can
// start on a screen. Given "followingState" it switches there after
// "seconds" (0 when missing), or at once on the skip action.
#pragma once

#include "Library/Application/BaseState.h"
#include "Library/Core/Base/String.h"

#include <memory>

class ImageSprite;
namespace Anim {
class SinewModel;
}

class BlankState : public BaseState
{
public:
    BlankState();
    ~BlankState() override;

    void SetParameters(const StateParameters& parameters) override;
    bool Init() override;
    bool Exit() override;
    bool Update(float dt) override;
    bool Render() override;
    bool Render2D() override;
    const char* GetName() const override { return "BlankState"; }
    // Null without the sample dog's files.
    const Anim::SinewModel* GetDog() const { return dog.get(); }

private:
    String title;
    // Null when the picture cannot be loaded; the band is drawn anyway.
    std::unique_ptr<ImageSprite> badge;
    // Null when the sample dog's files are missing.
    std::unique_ptr<Anim::SinewModel> dog;
    String menuName;
    String followingState;
    float secondsLeft = 0.0f;
};

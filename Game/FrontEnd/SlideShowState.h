// A full-screen state that shows a list of pictures one after the other,
// each fading in over its background colour, staying, and fading out, and
// then switches to the state named at construction.
//
// A slide lasts 2 x fade + show seconds; the first update of a slide shows
// it at brightness 0. The skip action (GameAction::SkipLogo) is taken only while the slide
// is fully shown and more than fade + minimum seconds into it: it starts the
// fade-out, and, when the show says so, asks for the following state at
// once. While a slide shows, the next picture is read ahead. A picture that
// cannot be loaded shows the engine's default texture for its turn.
#pragma once

#include "Library/Application/BaseState.h"
#include "Library/Core/Base/String.h"
#include "Library/Core/Math/Color.h"

#include <vector>

class ImageSprite;

struct Slide
{
    String picture;
    float showTime = 0.0f;
    float minimumTime = 0.0f;
    float fadeTime = 0.0f;
    int width = 0;
    int height = 0;
    Color background;

    float Duration() const { return 2.0f * fadeTime + showTime; }
};

class SlideShowState : public BaseState
{
public:
    explicit SlideShowState(const String& followingState);
    ~SlideShowState() override;

    bool Init() override;
    bool Exit() override;
    bool Update(float dt) override;
    bool Render() override { return true; }
    bool Render2D() override;
    // Called as each slide starts, before its picture is loaded.
    virtual void OnSlideStart(int index) { }

    // False when no slide is left.
    bool StartNextSlide();
    void PreloadNextSlide();
    void FinishShow();

    // The game logo's file for the configured language.
    static const char* GetGameLogoName();

    const ImageSprite* GetSprite() const { return sprite; }
    float GetRemaining() const { return remaining; }
    int GetNextIndex() const { return nextIndex; }
    const std::vector<Slide>& GetSlides() const { return slides; }

protected:
    void AddSlide(const Slide& slide) { slides.push_back(slide); }
    void SetSkipToFollowing(bool on) { skipToFollowing = on; }

private:
    // The brightness of the current slide after dt; may start the fade-out
    // or ask for the following state on the skip action.
    float StepSlide(const Slide& slide, float dt);

    ImageSprite* sprite = nullptr;
    float remaining = 0.0f;
    int nextIndex = 0;
    String followingState;
    bool skipToFollowing = false;
    std::vector<Slide> slides;
};

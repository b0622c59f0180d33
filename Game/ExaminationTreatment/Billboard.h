// A sprite pinned to a point of the world: drawn on the 2D sprite layer
// where the point projects, shrinking as the point moves from the camera
// (full size at the camera, gone at the maximum camera distance). The
// ointment marks are billboards, and so is the splinter the forceps pull
// out, which can also be dragged over the screen.
//
// States: 0 not made yet, 1 free (hidden), 2 fade-out requested, 3 fading
// out, 4 shown, 5 faded out. A shown billboard stays until asked to fade
// out; a fading one runs down its alpha and becomes free again. Without a
// texture no sprite is made and the billboard never draws or hits.
//
// Sizes and points are on the 800 x 600 virtual screen. Main thread only.
#pragma once

#include "Library/Core/Math/Color.h"
#include "Library/Core/Math/Vector2.h"
#include "Library/Core/Math/Vector3.h"

#include <memory>

class ImageSprite;
class Texture;

class Billboard
{
public:
    enum State : int
    {
        NotMade = 0,
        Free = 1,
        FadeOutRequested = 2,
        FadingOut = 3,
        Shown = 4,
        FadedOut = 5,
    };

    Billboard();
    ~Billboard();
    Billboard(Billboard&&) noexcept;
    Billboard& operator=(Billboard&&) noexcept;

    // With a texture: a sprite cut from the rectangle (texels), drawn at
    // size and centred on its point; the billboard becomes free.
    void Init(Texture* texture, float x, float y, float width, float height, const Vector2& drawnSize);
    // Deletes the sprite.
    void Release();
    // Only a free billboard shows: at the point, in the colour.
    void Show(const Vector3& at, const Color& color, float fadeSeconds);
    // Free again, drawn where it projects.
    void Hide();
    // Fades out from full over the fade time, whatever it was doing.
    void FadeOut();
    // Drawn at that virtual-screen point instead of the projection: in
    // the next drawing only, or until hidden when kept.
    void SetScreenOverride(const Vector2& point, bool keep);
    void SetSize(const Vector2& drawnSize);
    void SetPosition(const Vector3& at) { position = at; }
    void Update(float dt);
    // A distance of 0 counts as 1; it is kept for HitTest.
    void Render(float maximumCameraDistance);
    // Whether the virtual-screen point lies within the billboard's circle
    // as last drawn: half its width across, shrunk with the distance.
    bool HitTest(float x, float y) const;

    int GetState() const { return state; }
    const Vector3& GetPosition() const { return position; }
    const ImageSprite* GetSprite() const { return sprite.get(); }

private:
    // Where the point lands on the virtual screen, and how far it lies
    // from the camera as a share of the maximum distance (0..1).
    void Project(Vector2& onScreen, float& share) const;

    std::unique_ptr<ImageSprite> sprite;
    Vector3 position;
    Vector2 size;
    int state = NotMade;
    Vector2 screenPoint;
    bool screenOverride = false;
    bool keepOverride = false;
    float maximumCameraDistance = 1.0f;
    float fadeDuration = 1.0f; // seconds
    float fadeTimer = 0.0f;
};

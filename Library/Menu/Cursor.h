// The game's own mouse pointer: a small picture that follows the mouse in
// the 800 x 600 virtual screen, drawn last in every frame over the states,
// the HUD and the menus. The program's start-up creates it, the frame loop
// updates and draws it, and the states show or hide it. Code that takes the
// pointer over for a while saves the triple (visible, fade state, level),
// shows or hides it, and on leaving hides it again if it was hidden and
// writes the saved fade state and level back.
//
// The pointer holds one reference on the texture it draws from: the one it
// loaded itself, or the one SetImage was given (SetImage takes a reference
// on the new picture and gives back the one it held, so a caller may
// release its own at once). It lives beside the menus because the engine
// itself drives it every frame. Update and Render need Init to have run.
// Main thread only.
#pragma once

#include "Library/Core/Base/Singleton.h"
#include "Library/Core/Math/Vector2.h"
#include "Library/Graphics/Sprites/Anchor.h"

class ImageSprite;
class Texture;

class Cursor : public Singleton<Cursor>
{
public:
    enum : int
    {
        FadeIdle = 0
    };
    // What code that takes the pointer over for a while keeps of it.
    struct SavedState
    {
        bool visible = true;
        int fadeState = FadeIdle;
        float level = 1.0f;
    };
    // The default picture rectangle in texels of the cursor texture, also
    // the picture's size in virtual pixels; the riding state uses it too.
    static constexpr float DefaultX = 0.0f;
    static constexpr float DefaultY = 0.0f;
    static constexpr float DefaultWidth = 20.0f;
    static constexpr float DefaultHeight = 28.0f;
    static constexpr const char* TextureFile = "<CP>/misc_textures/Mouse_cursor.tga";

    ~Cursor() override;

    void Init();
    void Exit();
    void Update(float dt);
    void Render();
    void Show();
    void Hide();
    void SetImage(Texture* texture, float x, float y, float width, float height);
    SavedState SaveState() const { return { visible, fadeState, level }; }
    // Hides the pointer again if it was hidden, then puts the saved fade
    // state and level back, so a fade under way goes on where it was.
    void RestoreState(const SavedState& saved);

    bool IsStarted() const { return picture != nullptr; }
    bool IsVisible() const { return visible; }
    int GetFadeState() const { return fadeState; }
    void SetFadeState(int state) { fadeState = state; }
    float GetLevel() const { return level; }
    void SetLevel(float newLevel) { level = newLevel; }
    const Vector2& GetPosition() const { return position; }
    Texture* GetTexture() const { return currentTexture; }
    const ImageSprite* GetPicture() const { return picture; }

    // The riding state turns its own picture before it swaps it in.
    float rotation = -0.52f;

private:
    friend class Singleton<Cursor>;
    Cursor() = default;

    void ReleaseOwnTexture();
    void PlacePicture(float x, float y, float width, float height);

    bool visible = true;
    int fadeState = FadeIdle;
    float level = 1.0f;
    float fullLevel = 1.0f;
    Texture* currentTexture = nullptr;
    // The reference this pointer holds and must give back.
    Texture* ownTexture = nullptr;
    ImageSprite* picture = nullptr;
    Vector2 position { 0.0f, 0.0f };
    // The point 10 pixels right of the picture's top-left corner sits on the
    // mouse.
    Anchor anchor { 10.0f, 0.0f };
};

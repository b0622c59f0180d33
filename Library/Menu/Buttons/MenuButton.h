// A button of a menu screen: a picture, an optional second picture and
// highlight picture, and a text. While selected its picture and text swell
// (by highlightScale and highlightTextScale over 0.15 s) and its text pulses
// in the highlight colour once a second; "menu select" plays "buttonClick"
// and runs its "OnSelect" command through its menu. Only an idle button
// (its menu fully shown) that is selected answers input.
//
// Positions are in the 800 x 600 virtual screen, relative to the menu
// origin. The hit test takes the swollen picture or the placed text. The
// button owns its pictures and holds one reference on each texture it
// loaded. Subclasses hook in through CreateExtra, UpdateExtra and
// RenderExtra, and through OnSelected and OnDeselected. Main thread only.
#pragma once

#include "Library/Core/Math/Color.h"
#include "Library/Core/Math/Rect.h"
#include "Library/Menu/MenuItem.h"

#include <memory>

class ImageSprite;
class Texture;

class MenuButton : public MenuItem
{
public:
    MenuButton();
    ~MenuButton() override;

    intptr_t OnMessage(int id, void* param) override;
    void Update(float dt) override;
    void Create(const XmlNode* element) override;
    void Render() override;
    const float* GetRect() const override { return enableAlternateAreaScaling ? &scaledArea.x : &area.x; }
    void Select() override;
    void Deselect() override;
    bool IsSelectable() const override { return enabled; }
    bool HasOwnHitTest() const override { return true; }
    bool IsHit(int x, int y) const override { return IsPointInside(x, y); }

    virtual const String& GetText() const { return text; }
    virtual void SetText(const char* value) { text = value; }
    virtual void SetSelectedText(const char* value) { selectedText = value; }
    virtual void SetOnSelect(const char* command) { onSelect = command; }
    virtual void SetPosition(Vector2 value);
    virtual int Click();
    virtual void CreateExtra(const XmlNode* element) { }
    virtual void UpdateExtra(float dt) { }
    virtual void RenderExtra() { }
    virtual void OnSelected() { }
    virtual void OnDeselected() { }

    void SetTextureRect(const Rect& rect);
    bool IsPointInside(int x, int y) const;
    // Where the text goes for its alignment, in the virtual screen.
    Rect PlaceText(const char* shown);

    static constexpr float PulsePeriod = 0.15f;
    const Vector2& GetButtonScale() const { return buttonScale; }
    const Vector2& GetTextPulseScale() const { return textPulseScale; }
    const Rect& GetLogicalArea() const { return logicalArea; }
    const Rect& GetTextRect() const { return textRect; }
    const Rect& GetArea() const { return area; }
    const Vector2& GetPosition() const { return position; }
    const Color& GetColor() const { return color; }
    const Color& GetHighlightColor() const { return highlightColor; }
    const Color& GetDisabledColor() const { return disabledColor; }
    const Color& GetDisabledButtonColor() const { return disabledButtonColor; }
    const String& GetTexturePath() const { return texturePath; }
    const String& GetOnSelect() const { return onSelect; }
    int GetHAlign() const { return halign; }
    int GetVAlign() const { return valign; }
    ImageSprite* GetSprite() const { return sprite.get(); }
    ImageSprite* GetAdditionalSprite() const { return additionalSprite.get(); }

protected:
    // "<CP>" paths stay; any other is read from the screens' texture folder.
    static String TexturePath(const String& value);
    // The colour the button draws its text in now.
    const Color& ChosenColor() const;
    const String& ChosenText() const;
    void RenderPictures();
    void RenderLogicalAreaBox(const char* shown);
    // The text in the button's colour, scale and alignments, with the
    // logical-area box; the display is put back afterwards.
    void RenderText(const String& shown, const Color& shownColor);
    // Places and prints the text inside that set-up and sets textRect; the
    // wrappable button wraps it in its area instead.
    virtual void PrintText(const String& shown);
    static Texture* Load(const String& path);
    // A picture of the texture showing the rectangle, at its size.
    static void Show(ImageSprite& picture, Texture* shown, const Rect& rect);

    Vector2 clickAreaScale = Vector2(1.0f, 1.0f);
    Vector2 position;
    Vector2 buttonScale = Vector2(1.0f, 1.0f);
    Vector2 textPulseScale = Vector2(1.0f, 1.0f);
    Rect area;
    Rect logicalArea;
    Rect textRect = Rect(0.0f, 0.0f, 1.0f, 1.0f);
    String text;
    String selectedText;
    Vector2 textOffset;
    Color color = Color(255, 255, 255, 255);
    Color highlightColor = Color(254, 236, 41, 255);
    Color disabledColor = Color(101, 38, 0, 255);
    float textScale = 1.0f;
    float highlightScale = 0.1f;
    float highlightTextScale = 0.1f;
    Rect textureRect;
    Rect additionalRect;
    Rect highlightRect;
    String texturePath;
    String additionalTexturePath;
    String highlightTexturePath;
    Texture* texture = nullptr;
    Texture* additionalTexture = nullptr;
    Texture* highlightTexture = nullptr;
    bool normalShown = true;
    bool hasAdditional = false;
    bool hasHighlight = false;
    bool hasAlternateArea = false;
    bool hasTexture = false;
    bool enableAlternateAreaScaling = false;
    Rect scaledArea;
    Vector2 additionalOffset;
    std::unique_ptr<ImageSprite> sprite;
    std::unique_ptr<ImageSprite> additionalSprite;
    Color disabledButtonColor = Color(255, 255, 255, 255);
    float pulseTime = 0.0f;
    float pulsePeriod = PulsePeriod;
    bool halignSet = false;
    int halign = 0;
    bool valignSet = true;
    int valign = 2;
    bool showLogicalAreaBox = false;
    String onSelect;
    int highLightAlphaBase = 155;

private:
    void ReadArea(const XmlNode* element);
    void ReadLook(const XmlNode* element);
    void ReadTextures(const XmlNode* element);
    void ReadAlignment(const XmlNode* element);
    void MakePictures();
    void UpdatePictures(float dt);
    void UpdateAreas();
};

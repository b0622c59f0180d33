// A question or notice with one or two answer buttons. Its look comes from
// the shared layout file "<CP>/Menu/Settings/MessageBox.xml" (images,
// offsets, the title and body areas, the icon rectangles and the four
// button descriptions, in a big and a small variant), read again by every
// box when it is created. The box owns two icon buttons and two text
// buttons, a first and a second answer pair, and gives the focus to one
// pair at a time (0 first, 1 second, 2 none); "menu select" goes to the
// focused pair, whose icon button runs the answer's command. Icon entry 2i
// is icon i on the first button, 2i+1 on the second.
//
// A layout file that cannot be read, or lacks a part, is logged and the box
// is shown without what is missing; an icon index beyond the icon list
// shows no icon picture. Navigation is answered only while the box is idle
// (its menu's transition has finished). Main thread only.
#pragma once

#include "Library/Core/Math/Rect.h"
#include "Library/Menu/MenuItem.h"

#include <memory>
#include <vector>

class ImageSprite;
class MenuButton;
class MenuTextButton;
class QuadSprite;

class MenuMessageBox : public MenuItem
{
public:
    static constexpr const char* LayoutFile = "<CP>/Menu/Settings/MessageBox.xml";
    enum Focus
    {
        FocusOnFirst = 0,
        FocusOnSecond = 1,
        FocusOnNone = 2,
    };
    // The button type that shows no second button.
    static constexpr int NoButton = 9;

    MenuMessageBox();
    ~MenuMessageBox() override;

    intptr_t OnMessage(int id, void* param) override;
    void Update(float dt) override;
    void Create(const XmlNode* element) override;
    void Render() override;
    const float* GetRect() const override { return &rect.x; }
    void SetEnabled(bool on) override;
    void Disable() override;
    void Deselect() override;
    bool IsSelectable() const override { return true; }
    bool HasOwnHitTest() const override { return true; }
    bool IsHit(int x, int y) const override;
    void SelectAt(int x, int y) override { SelectButtonAt(x, y); }

    virtual void SelectButtonAt(int x, int y);

    void SetButtons(int firstType, int secondType);
    void SetFirstText(const char* value);
    void SetSecondText(const char* value);
    void EnableFirst(bool on);
    void DisableFirst();
    void EnableSecond(bool on);
    void DisableSecond();
    // Both answers refused (the second only when it is shown); the box
    // stays open.
    void DisableButtons();
    Rect GetArea(const char* areaName) const;
    // An all-zero rectangle for an index beyond the icon list.
    Rect GetIconArea(int index, bool second) const;
    bool IsOverButton(float x, float y);
    void FocusFirst();
    void FocusSecond();
    int UnfocusFirst();
    void UnfocusSecond();

    int GetFocus() const { return focus; }
    bool IsBig() const { return big; }
    const String& GetFirstCommand() const { return firstCommand; }
    const String& GetSecondCommand() const { return secondCommand; }
    const String& GetFirstText() const { return firstText; }
    int GetFirstIcon() const { return firstIcon; }
    int GetSecondIcon() const { return secondIcon; }
    int GetIconAreaCount() const { return static_cast<int>(iconAreas.size()); }
    MenuButton* GetFirstButton() const { return firstButton.get(); }
    MenuButton* GetSecondButton() const { return secondButton.get(); }
    MenuTextButton* GetFirstTextButton() const { return firstTextButton.get(); }
    MenuTextButton* GetSecondTextButton() const { return secondTextButton.get(); }
    ImageSprite* GetBackground() const { return background.get(); }
    ImageSprite* GetButtonsOverlay() const { return buttonsOverlay.get(); }
    bool IsOverlayShown() const { return overlayShown; }
    const Vector2& GetOffset(const char* offsetName) const;

private:
    void ReadItemAttributes(const XmlNode* element);
    void ReadLayout();
    void ReadImages(const XmlNode* images);
    void ReadOffsets(const XmlNode* offsets);
    void ReadAreas(const XmlNode* areas);
    void ReadIconAreas(const XmlNode* icons);
    void BuildButtons(const XmlNode* buttons);
    void Place();
    Vector2 AnchorPoint() const;
    void ShowOverlay(bool on);
    // The same call on the icon button and, when visible, the text button.
    void SetPairEnabled(MenuButton& icon, MenuTextButton& label, bool on, bool iconAlways);
    void ApplyIcon(MenuButton& button, int icon, bool second);
    void RenderTextButton(MenuTextButton& button, const Vector2& offset, const Vector2& at);

    Rect rect;
    std::unique_ptr<ImageSprite> background;
    std::unique_ptr<ImageSprite> buttonsOverlay;
    std::unique_ptr<QuadSprite> boxBackground;
    std::unique_ptr<MenuButton> firstButton;
    std::unique_ptr<MenuTextButton> firstTextButton;
    std::unique_ptr<MenuButton> secondButton;
    std::unique_ptr<MenuTextButton> secondTextButton;
    int focus = FocusOnNone;
    Vector2 position;
    Vector2 overlayOffset;
    Vector2 firstOffset;
    Vector2 firstTextOffset;
    Vector2 secondOffset;
    Vector2 secondTextOffset;
    std::vector<Rect> iconAreas;
    Rect titleArea;
    Rect bodyArea;
    Rect firstTextRect;
    Rect secondTextRect;
    bool big = true;
    int firstIcon = 0;
    String firstText;
    String firstCommand;
    int secondIcon = -1;
    String secondText;
    String secondCommand;
    bool overlayShown = true;
};

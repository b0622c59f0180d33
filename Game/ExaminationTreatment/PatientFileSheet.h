// The patient's file, laid over the treatment room: the patient's name and
// species, the symptom (examination page) or the diagnosis (treatment
// page) with the list of tasks, ticked as they are done, or the report of
// the case with its pay. Text longer than the page scrolls by the scroll
// bar's arrows and knob, the mouse wheel and the arrow keys; keys
// accelerate smoothly to 100 pixels a second.
//
// The examination fills it, opens and closes it, updates it first thing
// every frame and draws it in its 2D pass. The lines of a page are laid
// out once when a changed sheet opens. Main thread only.
#pragma once

#include "Game/ExaminationTreatment/Task.h"
#include "Library/Core/Base/String.h"
#include "Library/Core/Math/Rect.h"
#include "Library/Core/Math/SineEase.h"
#include "Library/Core/Math/Vector2.h"

#include <array>
#include <memory>
#include <vector>

class ImageSprite;

class PatientFileSheet
{
public:
    static constexpr const char* SheetTexture = "<CP>\\levels\\ExaminationTreatment\\Textures\\filessheet.tga";
    static constexpr const char* ElementsTexture = "<CP>\\menu\\screens\\Textures\\hudElements.tga";
    static constexpr float FadeDuration = 0.25f;
    static constexpr float KnobTop = 279.5f;
    static constexpr float KnobTravel = 140.0f;
    static constexpr float StepSpeed = 100.0f;
    static constexpr float RepeatDelay = 0.3f;
    static constexpr float MaximumGrowth = 0.25f;
    static constexpr Rect HeaderArea { 71.0f, 190.0f, 660.0f, 20.0f };
    static constexpr Rect ContentArea { 85.0f, 235.0f, 601.0f, 225.0f };
    static constexpr Rect ScrollBarArea { 706.0f, 235.0f, 30.0f, 224.0f };

    enum Page : int
    {
        ExaminationPage = 0,
        TreatmentPage = 1,
        ReportPage = 2,
    };
    enum SheetState : int
    {
        Opening = 0,
        Closing = 1,
        Shown = 2,
        Closed = 3,
    };
    enum Hovered : int
    {
        NoElement = 0,
        DownArrow = 1,
        UpArrow = 2,
        Knob = 3,
    };
    // The sprites, in the order of their table.
    enum SpriteIndex : int
    {
        Sheet,
        Track,
        KnobSprite,
        KnobHovered,
        UpSprite,
        UpHovered,
        DownSprite,
        DownHovered,
        SpriteCount,
    };
    struct Line
    {
        String text;
        Vector2 position;
    };

    PatientFileSheet();
    ~PatientFileSheet();

    void SetNames(const String& name, const String& speciesName);
    void SetSymptomText(const String& text);
    void SetDescriptionText(const String& text);
    // Not owned; kept until changed.
    void SetTasks(const std::vector<Task>* newTasks);
    void SetReport(int kind, int inpatientDays, int pay);
    // Another page starts at the top.
    void SetPage(int newPage);
    void Open();
    void Close();
    bool IsOpen() const { return state == Opening || state == Shown; }
    bool IsClosed() const { return state == Closed; }
    void ResetScroll();
    void Update(float dt);
    void Render();

    int GetPage() const { return page; }
    int GetState() const { return state; }
    int GetHovered() const { return hovered; }
    float GetScroll() const { return scroll; }
    float GetRange() const { return range; }
    float GetAlpha() const;
    const std::vector<Line>& GetLines() const { return lines; }
    const ImageSprite* GetSprite(int index) const { return sprites[size_t(index)].get(); }

    // The text of the report page: its headline and, for a paid case, the
    // pay.
    String ReportText() const;

private:
    void MakeSprites();
    void BuildLines();
    void AddLine(const String& text, float& y);
    String TaskLine(const Task& task) const;
    void Scroll(float dt);
    int ReadDirection(bool& stepped) const;
    void UpdateHover(const Vector2& cursor);
    void PlaceKnob();
    void Grow(float& growth, int sprite, const Vector2& cursor, float dt) const;
    void RenderHeader(float alpha);
    void RenderLines(float alpha);
    void RenderScrollBar(float alpha);

    int hovered = NoElement;
    int page = ExaminationPage;
    const std::vector<Task>* tasks = nullptr;
    String symptomText;
    String descriptionText;
    int reportKind = 0;
    int inpatientDays = 0;
    int pay = 0;
    int state = Closed;
    String patientName;
    Vector2 nameOffset;
    String speciesName;
    Vector2 speciesOffset;
    std::vector<Line> lines;
    std::array<std::unique_ptr<ImageSprite>, SpriteCount> sprites;
    float fadeTime = 0.0f;
    float knobGrowth = 0.0f;
    float upGrowth = 0.0f;
    float downGrowth = 0.0f;
    float scroll = 0.0f;
    float range = 0.0f;
    float repeatTimer = -1.0f;
    bool upHovered = false;
    bool downHovered = false;
    bool inScrollBar = false;
    bool dragging = false;
    SineEase scroller;
    bool dirty = true;
};

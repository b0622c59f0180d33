// The town's academy as a full-screen state: in study mode the player picks
// a book, reads it to its end and finishes it to own it; in qualification
// mode the player pays an exam's fee, answers its three-answer questions and
// passes only without a wrong answer. The books and exams of the cast
// "Academy" form one chain: an exam needs its book, each later book the
// qualification of the exam before it. The menu "AcademyMenuState" reaches
// OnMessage through a forwarding logic; "Negative" and "Affirmative" come
// from the confirm and cancel input. Main thread only.
#pragma once

#include "Library/Application/BaseState.h"

#include <memory>
#include <vector>

class AcademyBookItemInfo;
class AcademyExamItemInfo;
class ImageSprite;
class Menu;
class Texture;

class AcademyMenuState : public BaseState
{
public:
    enum Mode
    {
        Study = 0,
        Qualification = 1,
        NoMode = 2,
    };
    static constexpr int FirstBookItem = 173;
    static constexpr int FirstQualificationItem = 177;
    // How long the overview stays after an exam's fee is paid.
    static constexpr float StartDelay = 0.5f;

    AcademyMenuState();
    ~AcademyMenuState() override;

    void SetParameters(const StateParameters& parameters) override;
    bool Init() override;
    bool Exit() override;
    bool Update(float dt) override;
    bool Render() override;
    bool Render2D() override;
    intptr_t OnMessage(int messageId, void* parameter) override;
    const char* GetName() const override { return "AcademyMenuState"; }

    int GetMode() const { return mode; }
    AcademyBookItemInfo* GetSelectedBook() const { return selectedBook; }
    AcademyExamItemInfo* GetCurrentExam() const { return currentExam; }
    int GetQuestionIndex() const { return questionIndex; }
    bool IsReading() const { return reading; }

    void FillLists();
    void LoadImages();
    void Refresh();
    void HideStudyItems();
    void HideExamItems();
    void ShowExamOverview();
    void ShowQuestion();
    void ShowExamResult();
    void ShowBookList();
    void ShowReading();
    void UpdateReadingButtons();
    void CheckFirstPlayed();
    void OnNegative();
    void OnAffirmative();

private:
    enum View
    {
        ExamOverview = 0,
        Question = 1,
        Result = 2,
        BookList = 3,
        Reading = 4,
    };
    void ShowView(View view);
    bool IsExamRunning() const { return questionIndex != -1; }
    bool IsBookOwned(const AcademyBookItemInfo* book) const;
    bool MayRead(const AcademyBookItemInfo* book) const;
    String LockedBookHint() const;
    void SetButton(const char* name, int labelId, const char* command);
    void SetIconRect(const char* name, float x, float y);
    void ScrollTextToTop();
    void StartExam();
    void Answer(int answer);
    void FinishExam();
    void QuitReading();
    void SendSelf(const char* message);
    void SetItemShown(const char* name, bool shown);
    void SetItemEnabled(const char* name, bool enabled);
    bool IsItemLive(const char* name) const;
    Texture* PictureAt(int index) const;

    Menu* menu = nullptr;
    int mode = Study;
    float backgroundRect[4] = { 0.0f, 0.0f, 800.0f, 600.0f };
    Texture* backgroundTexture = nullptr;
    std::unique_ptr<ImageSprite> backgroundSprite;
    std::vector<AcademyBookItemInfo*> books;
    AcademyBookItemInfo* selectedBook = nullptr;
    bool reading = false;
    std::vector<AcademyExamItemInfo*> exams;
    AcademyExamItemInfo* currentExam = nullptr;
    int currentExamIndex = 0;
    int rightAnswers = 0;
    int wrongAnswers = 0;
    int questionIndex = -1;
    std::vector<Texture*> pictures;
    bool firstPlayedHandled = false;
    bool refreshPending = false;
    float startTimer = -1.0f;
};

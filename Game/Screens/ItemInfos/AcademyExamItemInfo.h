// One exam of the academy: the qualification item it gives, its name, the
// text added to the pass message, its fee, its picture and its questions.
// Data only: made by class name from the academy's settings file into the
// cast "Academy". Reading "QuestionsNumber" n keeps the first n questions
// and adds empty ones up to n; a count beyond MaxQuestions, or below 0, is
// refused with a log line and read as 0, so a damaged file cannot make the
// exam allocate without end.
#pragma once

#include "Game/Screens/ItemInfos/AcademyQuestion.h"
#include "Game/Screens/ItemInfos/ItemInfoSettings.h"
#include "Library/Core/Objects/GameElement.h"

#include <memory>
#include <vector>

class AcademyExamItemInfo : public GameElement
{
public:
    static constexpr int MaxQuestions = 1000;

    const char* GetClassName() const override { return "AcademyExamItemInfo"; }
    void Serialize(Serializer& serializer, const char* name) override;
    void Render() override { }
    void Update(float dt) override { }

    int GetQuestionCount() const { return static_cast<int>(Questions.size()); }
    AcademyQuestion& GetQuestion(int index) { return *Questions[index]; }
    // Drops the questions past the count or adds empty ones up to it.
    void SetQuestionCount(int count);

    int ItemIndex = ItemInfoSettings::NoItem;
    int NameId = 0;
    int PositiveOutcomeId = 0;
    int Cost = 0;
    String Image;
    Rect ImageRect;

private:
    void SerializeQuestions(Serializer& serializer, const char* name);

    std::vector<std::unique_ptr<AcademyQuestion>> Questions;
};

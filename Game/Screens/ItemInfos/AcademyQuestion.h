// One question of an academy exam: its text and three answers, each with
// its text and whether it is right. The exam owns its questions and writes
// their settings inside its own group, one run of keys per question.
#pragma once

#include "Library/Core/Base/Object.h"

#include <array>

class AcademyAnswer : public Object
{
public:
    const char* GetClassName() const override { return "AcademyAnswer"; }
    void Serialize(Serializer& serializer, const char* name) override;

    int TextId = 0;
    bool RightAnswer = false;
};

class AcademyQuestion : public Object
{
public:
    static constexpr int AnswerCount = 3;

    const char* GetClassName() const override { return "AcademyQuestion"; }
    void Serialize(Serializer& serializer, const char* name) override;

    int TextId = 0;
    std::array<AcademyAnswer, AnswerCount> Answers;
};

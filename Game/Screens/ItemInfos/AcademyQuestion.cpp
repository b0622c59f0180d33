/*
 * Reads or writes a question as its text id followed by its answers in array order, with no group
 * of their own, so keep the order of these calls.
 */
#include "Game/Screens/ItemInfos/AcademyQuestion.h"

#include "Library/Core/Data/Serializer.h"

void AcademyAnswer::Serialize(Serializer& serializer, const char* name)
{
    serializer.SerializeInt("AnswerTextId", TextId);
    serializer.SerializeBool("RightAnswer", RightAnswer);
}

void AcademyQuestion::Serialize(Serializer& serializer, const char* name)
{
    serializer.SerializeInt("TextId", TextId);
    for (AcademyAnswer& answer : Answers)
        answer.Serialize(serializer, name);
}

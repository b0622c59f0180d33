/*
 * Reads or writes an exam's settings as one group with its questions inside it. The number of
 * questions is settled before any of them is serialized, so each one already exists and can fill
 * itself.
 */
#include "Game/Screens/ItemInfos/AcademyExamItemInfo.h"

#include "Library/Core/Base/Debug.h"
#include "Library/Core/Data/Serializer.h"

namespace {

GameElementFactory::Registrar<AcademyExamItemInfo> registerAcademyExamItemInfo("AcademyExamItemInfo");

} // namespace

void AcademyExamItemInfo::Serialize(Serializer& serializer, const char* name)
{
    serializer.BeginGroup("AcademyExamItemInfo", name);
    ItemInfoSettings::SerializeItemName(serializer, ItemIndex);
    serializer.SerializeInt("NameId", NameId);
    serializer.SerializeInt("PositiveOutcomeId", PositiveOutcomeId);
    serializer.SerializeInt("Cost", Cost);
    ItemInfoSettings::SerializeImage(serializer, Image, ImageRect);
    SerializeQuestions(serializer, name);
    serializer.EndGroup();
}

void AcademyExamItemInfo::SerializeQuestions(Serializer& serializer, const char* name)
{
    // Starts as the present size, which is what writing stores.
    int count = GetQuestionCount();
    serializer.SerializeInt("QuestionsNumber", count);
    if (count < 0 || count > MaxQuestions) {
        Debug::Warning("AcademyExamItemInfo: %d questions refused in %s\n", count, name != nullptr ? name : "");
        count = 0;
    }
    SetQuestionCount(count);
    for (auto& question : Questions)
        question->Serialize(serializer, name);
}

void AcademyExamItemInfo::SetQuestionCount(int count)
{
    // At most one branch acts: from 5 questions to 3 the last two are destroyed, from 2 to 3 one
    // is added. The count must not be negative, which SerializeQuestions has ruled out.
    if (count < GetQuestionCount())
        Questions.resize(count);
    while (GetQuestionCount() < count)
        Questions.push_back(std::make_unique<AcademyQuestion>());
}

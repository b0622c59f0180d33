// The sample yard's cleaning cast as the yard reads it: the tuning with a
// view for each of the five cleaning triggers, and the bar.
#include "tests/Tools/SampleDataFixture.h"

#include "Game/Activities/Cleaning.h"
#include "Game/ExaminationTreatment/ProgressBar.h"
#include "Library/Core/Objects/CastManager.h"

namespace {

// Runs the cleaning activity without entering the yard's state: the test creates the casts and
// loads the settings itself, and the teardown removes them again.
class SampleYardGames : public SampleDataTest
{
protected:
    void TearDown() override
    {
        // GoogleTest calls TearDown even after a failed ASSERT. The activity exits while its casts
        // still exist, because the member itself is destroyed only later, when they are gone.
        cleaning.Exit();
        CastManager::Instance()->RemoveCasts(CastManager::CurrentState);
        SampleDataTest::TearDown();
    }

    Cleaning cleaning;
};

TEST_F(SampleYardGames, TheCleaningCastHasAViewForEveryTriggerAndItsBar)
{
    CastManager* casts = CastManager::Instance();
    Cast* cast = casts->CreateCast(Cleaning::CastName, "<CP>/levels/courtyard/cleaning.txt", CastManager::CurrentState);
    casts->CreateCast(Cleaning::PathCastName, "", CastManager::CurrentState);
    cleaning.Init();
    casts->LoadSettings(cast, cast->GetSettingsPath().CStr());
    EXPECT_FALSE(console->Contains("not found")) << console->Text();
    const CleaningParameter& parameter = cleaning.GetParameter();
    EXPECT_EQ(parameter.locationCount, Cleaning::PathCount);
    ASSERT_EQ(parameter.walkCameras.size(), size_t(Cleaning::PathCount));
    // The right number of views could still hide one filed under a wrong name, so each trigger is
    // looked up by its own.
    for (const Cleaning::Trigger& trigger : Cleaning::Triggers)
        EXPECT_EQ(parameter.walkCameras.count(trigger.trigger), 1u) << trigger.trigger;
    EXPECT_NE(cleaning.GetProgressBar()->GetFrame(), nullptr) << "the bar's picture is in the sample";
}

} // namespace

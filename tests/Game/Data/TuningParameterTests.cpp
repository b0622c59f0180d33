/*
 * Checks the names, order, defaults and editor hints of the tuning objects that designers set
 * through settings files. A recording serializer lists the calls an object makes, and the list is
 * compared with tables or with literal call names. Other tests read short texts to see which
 * fields change and which keep their defaults. The last two concern the shared game-state
 * parameter, which sets the speed of the game clock and is put into the cast of a state. They work
 * on single instances, so each has to set or reset what it relies on.
 */
#include "Game/Data/BehaviourParameter.h"
#include "Game/Data/GameData.h"
#include "Game/Data/GameDataParameter.h"
#include "Game/Data/GameStateParameter.h"
#include "Game/Data/IntroParameter.h"
#include "SettingsText.h"
#include "Support/FileSystemFixture.h"

#include "Library/Application/BaseState.h"
#include "Library/Core/Objects/CastManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "TuningTables.inc"

namespace {

// The plain fields a serializer saw, with the values it was handed.
std::vector<std::pair<std::string, float>> PlainFields(Object& object)
{
    RecordingSerializer recorder;
    object.Serialize(recorder, "x");
    std::vector<std::pair<std::string, float>> fields;
    // The recorder keeps floats and ints in separate lists, so each needs its own position. For
    // the calls float, int, float the values are floats[0], ints[0] and floats[1].
    size_t f = 0;
    size_t i = 0;
    for (const std::string& call : recorder.calls) {
        // The trailing space makes sure the whole kind matches. Groups, options and objects hold
        // no value here and are passed over.
        if (call.rfind("float ", 0) == 0)
            fields.emplace_back(call, recorder.floats[f++]);
        else if (call.rfind("int ", 0) == 0)
            fields.emplace_back(call, float(recorder.ints[i++]));
    }
    return fields;
}

// The first skipFront plain fields are left out, and the table is compared with those that follow.
// It returns void because the fatal ASSERT_GE needs that; a failure there leaves this helper
// before an index can run past the list.
void ExpectFields(Object& object, const TunedField* table, size_t count, size_t skipFront)
{
    const auto fields = PlainFields(object);
    ASSERT_GE(fields.size(), count + skipFront);
    for (size_t n = 0; n < count; ++n) {
        // Adds the field's name to a failure, which otherwise would not say which row of the table
        // was meant.
        SCOPED_TRACE(table[n].name);
        // Name and kind are compared as one string, so an int that becomes a float fails even when
        // its value is the same.
        EXPECT_EQ(fields[n + skipFront].first, std::string(table[n].kind) + " " + table[n].name);
        EXPECT_NEAR(fields[n + skipFront].second, table[n].value, 1e-6f);
    }
}

} // namespace

TEST(BehaviourParameter, NamesItsFieldsAndDefaultsAsTheSettingsFilesDo)
{
    BehaviourParameter tuning;
    // The three property sets (24 floats) and the riding set (20 fields)
    // come first, then the plain fields.
    ExpectFields(tuning, BehaviourFields, std::size(BehaviourFields), 24 + 20);
    // The riding set was skipped above as part of the 20, so its first 14 fields are checked here
    // on an object of its own.
    RidingPropertyParameter riding;
    ExpectFields(riding, RidingFields, 14, 0);
}

TEST(BehaviourParameter, GroupsAndEditorHintsComeInTheirPlaces)
{
    BehaviourParameter tuning;
    RecordingSerializer recorder;
    tuning.Serialize(recorder, "Behaviour Settings");
    const auto& calls = recorder.calls;
    // Gives the place of the first equal call, so a name that occurs more than once is found where
    // it comes first.
    const auto at
        = [&calls](const std::string& call) { return std::find(calls.begin(), calls.end(), call) - calls.begin(); };
    EXPECT_EQ(calls.front(), "group BehaviourParameter Behaviour Settings");
    EXPECT_EQ(calls[1], "option popup");
    // The recorder notes the object and then lets it serialize itself into the same list, which is
    // why the object's group and first field follow directly.
    EXPECT_EQ(calls[2], "object initialProperties");
    EXPECT_EQ(calls[3], "group Properties initialProperties");
    EXPECT_EQ(calls[4], "float Health");
    EXPECT_LT(at("group misc Unknown"), at("object Eating"));
    // An editor hint applies to the field or object after it, so it has to be the call just
    // before.
    EXPECT_EQ(calls[at("object Riding") - 1], "option popup");
    EXPECT_EQ(calls[at("float Disobey Angle") - 1], "option angle");
    EXPECT_EQ(calls[at("int Max. stable idle anims") - 1],
        "option tooltip Indicates how many idle animations are played in the stable at the same time!");
    EXPECT_LT(at("group StableDirtiness Unknown"), at("float Threshold"));
    EXPECT_LT(at("group Animals Unknown"), at("float Hunger Treshold"));
    EXPECT_EQ(calls.back(), "end");
    EXPECT_NEAR(tuning.riding.disobeyAngle, 0.7854f, 1e-4f);
}

TEST(BehaviourParameter, AFieldTheFileLeavesOutKeepsItsDefault)
{
    BehaviourParameter tuning;
    ASSERT_TRUE(ReadSettings("class type: \"class BehaviourParameter\"\n"
                             "[BehaviourParameter] \"Behaviour Settings\"\n"
                             "{\n"
                             "    [StableDirtiness] \"Unknown\"\n"
                             "    {\n"
                             "        \"Threshold\" 0.5\n"
                             "    }\n"
                             "    [Animals] \"Unknown\"\n"
                             "    {\n"
                             "        \"Hunger Treshold\" 0.25\n"
                             "    }\n"
                             "}\n",
        tuning));
    EXPECT_FLOAT_EQ(tuning.threshold, 0.5f);
    EXPECT_FLOAT_EQ(tuning.hungerThreshold, 0.25f);
    // This default happens to equal the hunger value read above, but the text never names the
    // field.
    EXPECT_FLOAT_EQ(tuning.cleanThreshold, 0.25f);
    EXPECT_FLOAT_EQ(tuning.eatTime, 60.0f);
}

TEST(GameDataParameter, ThreeCampaignInfluences)
{
    GameDataParameter tuning;
    RecordingSerializer recorder;
    tuning.Serialize(recorder, "GameData Parameters");
    // Comparing the whole list also fails on an extra or a missing call. The inner group repeats
    // the object name it was given.
    EXPECT_EQ(recorder.calls,
        (std::vector<std::string> { "group GameDataParameter GameData Parameters",
            "group Advertisement Customer Influences GameData Parameters", "float AdvertisementCustomerInfluences[0]",
            "float AdvertisementCustomerInfluences[1]", "float AdvertisementCustomerInfluences[2]", "end", "end" }));
    EXPECT_FLOAT_EQ(tuning.GetInfluence(0), 1.3f);
    EXPECT_FLOAT_EQ(tuning.GetInfluence(2), 1.9f);
}

TEST(IntroParameter, FourFadeDurations)
{
    IntroParameter tuning;
    RecordingSerializer recorder;
    tuning.Serialize(recorder, "IntroParameter");
    EXPECT_EQ(recorder.calls,
        (std::vector<std::string> { "group IntroParameter IntroParameter", "float ImageFading", "float OverlayFading",
            "float FlashFadeIn", "float FlashFadeOut", "end" }));
    // The values stand in the order of the calls above, so 0.2 belongs to FlashFadeIn and 0.4 to
    // FlashFadeOut.
    EXPECT_EQ(recorder.floats, (std::vector<float> { 1.0f, 1.0f, 0.2f, 0.4f }));
}

TEST(GameStateParameter, ReadingSetsTheGameClockAndAFreshStateStartsFromTheDefaults)
{
    GameStateParameter* tuning = GameStateParameter::Instance();
    ASSERT_TRUE(ReadSettings("class type: \"class GameStateParameter\"\n"
                             "[GameStateParameter] \"GameStateParameter\"\n"
                             "{\n"
                             "    \"TimeFactor\" 0\n"
                             "    \"FixedTime\" 1800\n"
                             "    \"Show time in hud\" 1\n"
                             "}\n",
        *tuning));
    // The time factor goes on to the game data while reading, whereas the fixed time and the
    // display flag are asked from the parameter itself.
    EXPECT_FLOAT_EQ(GameData::Instance()->GetTimeFactor(), 0.0f);
    EXPECT_FLOAT_EQ(tuning->GetFixedTime(), 1800.0f);
    EXPECT_TRUE(tuning->IsTimeShownInHud());

    // The next state's file says nothing of it: it runs at the default speed.
    tuning->Reset();
    // Reset has to restore the game data's factor too; otherwise the clock would stay stopped at
    // the 0 read before.
    EXPECT_FLOAT_EQ(GameData::Instance()->GetTimeFactor(), 1.0f);
    EXPECT_FLOAT_EQ(tuning->GetFixedTime(), 0.0f);
    EXPECT_FALSE(tuning->IsTimeShownInHud());
}

namespace {

// The smallest state the test can create. Its name is also the name under which its cast is looked
// up below.
class PlainState : public BaseState
{
public:
    const char* GetName() const override { return "PlainState"; }
    bool Render2D() override { return true; }
};

// Gives the test a suite name of its own while keeping the set-up of the file system fixture.
class StateCast : public FileSystemFixture
{
};

} // namespace

TEST_F(StateCast, EveryStateCarriesTheStateParameterInItsOwnCast)
{
    GameStateParameter::Instance()->Reset();
    // A factor other than the default is set first, so that the 1.0 at the end shows that loading
    // the casts reset it.
    GameData::Instance()->SetTimeFactor(0.25f);
    PlainState state;
    state.LoadCasts();
    Cast* own = CastManager::Instance()->GetCast("PlainState");
    // Asserted because the next line follows the pointer.
    ASSERT_NE(own, nullptr);
    // The cast holds the shared instance itself and not a copy, so a state's file that names it
    // changes the one the game uses.
    EXPECT_EQ(own->FindNamed("GameStateParameter"), GameStateParameter::Instance());
    EXPECT_FLOAT_EQ(GameData::Instance()->GetTimeFactor(), 1.0f);
    // The cast manager is shared and outlives this test, so the state's casts are removed before
    // the next test can find them.
    CastManager::Instance()->RemoveCasts(CastManager::CurrentState);
}

#include "InputFixture.h"

#include "Library/Input/InputListener.h"
#include "Library/Input/InputMapper.h"

#include <string>
#include <vector>

namespace {

// Answers one action with a fixed value and counts the questions.
class FixedMapper : public InputMapper
{
public:
    FixedMapper(int action, float value)
        : action(action)
        , value(value)
    {
    }
    // Counts declined questions too, so 0 means the controller never reached this mapper.
    int asked = 0;
    int resets = 0;
    // Not owned. Several mappers can share one vector, which then shows the order of their
    // updates; null records nothing.
    std::vector<std::string>* updates = nullptr;
    const char* name = "";

    // Converts to std::string to compare the text, since comparing two char pointers would compare
    // addresses.
    bool StartMapping(const char* mode) override { return std::string(mode) == name; }
    bool StopMapping(const char* mode) override { return false; }
    float GetValue(int a, int argument) override
    {
        ++asked;
        // NoMapping, not 0, is how a mapper declines and lets the next one be asked.
        return a == action ? value : NoMapping;
    }
    void Update(float dt) override
    {
        if (updates != nullptr)
            updates->push_back(name);
    }
    bool HasAnyInput() override { return value != 0.0f; }
    void Reset() override { ++resets; }

private:
    int action;
    float value;
};

// Returning false from Update keeps the controller from going on to the remaining listeners.
class StoppingListener : public InputListener
{
public:
    bool answer = true;
    int calls = 0;
    bool Update(float dt) override
    {
        ++calls;
        return answer;
    }
};

// Named after the class under test, written ::InputController in this file.
class InputController : public InputFixture
{
};

TEST_F(InputController, TheFirstRegisteredAnswerWinsEvenWhenZero)
{
    FixedMapper first(5, 0.0f);
    FixedMapper second(5, 7.0f);
    ::InputController::Instance()->RegisterInputMapper(&first);
    ::InputController::Instance()->RegisterInputMapper(&second);
    // Zero is a full answer, so the second mapper's 7 is never asked for.
    EXPECT_EQ(::InputController::Instance()->GetValue(5, -1), 0.0f);
    EXPECT_EQ(second.asked, 0);
    // Unlike GetValue, this does not stop at the first mapper: the first has no input, but the
    // second's 7 counts.
    EXPECT_TRUE(::InputController::Instance()->HasAnyInput());
}

TEST_F(InputController, DisabledAnswersZeroWithoutAskingAnyMapper)
{
    FixedMapper mapper(5, 7.0f);
    ::InputController::Instance()->RegisterInputMapper(&mapper);
    ::InputController::Instance()->SetEnabled(false);
    testing::internal::CaptureStdout();
    EXPECT_EQ(::InputController::Instance()->GetValue(5, -1), 0.0f);
    // No mapper knows action 6, which would be logged while enabled; a disabled controller returns
    // before that, so the log stays empty.
    EXPECT_EQ(::InputController::Instance()->GetValue(6, -1), 0.0f);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(mapper.asked, 0);
    EXPECT_FALSE(::InputController::Instance()->HasAnyInput());
}

TEST_F(InputController, UnansweredActionsAndUnknownNamesAreLogged)
{
    FixedMapper mapper(5, 7.0f);
    mapper.name = "mouse";
    ::InputController::Instance()->RegisterInputMapper(&mapper);
    testing::internal::CaptureStdout();
    EXPECT_EQ(::InputController::Instance()->GetValue(6, -1), 0.0f);
    EXPECT_TRUE(::InputController::Instance()->StartMapping("mouse"));
    // No registered mapper accepts this name, so the call fails and is logged.
    EXPECT_FALSE(::InputController::Instance()->StartMapping("pad"));
    ::InputController::Instance()->UnregisterInputMapper(&mapper);
    ::InputController::Instance()->UnregisterInputMapper(&mapper);
    // The mapper was unregistered twice. The first call removes it, and the second finds nothing
    // and writes the last message checked below.
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("InputController: have no mapping for 6"), std::string::npos);
    EXPECT_NE(log.find("InputController: could not start mapping for pad"), std::string::npos);
    EXPECT_NE(log.find("InputController::UnregisterInputMapper: could not find Mapper"), std::string::npos);
}

TEST_F(InputController, UpdateRunsMappersThenListenersFromTheLastRegistered)
{
    std::vector<std::string> order;
    FixedMapper a(1, 0.0f);
    FixedMapper b(2, 0.0f);
    a.name = "a";
    b.name = "b";
    a.updates = b.updates = &order;
    StoppingListener early;
    StoppingListener late;
    // The listener registered last is called first, so its false keeps the earlier one from being
    // called at all.
    late.answer = false;
    ::InputController* controller = ::InputController::Instance();
    controller->RegisterInputMapper(&a);
    controller->RegisterInputMapper(&b);
    controller->RegisterInputListener(&early);
    controller->RegisterInputListener(&late);
    controller->Update(0.1f);
    // Mappers run from the newest back, the reverse of the order in which GetValue asks them.
    EXPECT_EQ(order, (std::vector<std::string> { "b", "a" }));
    EXPECT_EQ(late.calls, 1);
    EXPECT_EQ(early.calls, 0);
    controller->ResetMappers();
    EXPECT_EQ(a.resets + b.resets, 2);
}

} // namespace

#include "CastTestElements.h"

#include "Library/Core/Base/Debug.h"
#include "Library/Core/Base/LoadingProgress.h"
#include "Library/Core/Data/AsciiSerializer.h"
#include "Library/Core/Data/Serializer.h"
#include "Library/Core/Files/TextBufferFile.h"
#include "Library/Core/Math/Ray.h"
#include "Library/Core/Objects/CastManager.h"
#include "Support/ConsoleCapture.h"
#include "Support/FileSystemFixture.h"
#include "Support/MessageBoxRecorder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A manager's tuning object, registered in a cast rather than created by it.
class Tuning : public Object
{
public:
    const char* GetClassName() const override { return "Tuning"; }
    void Serialize(Serializer& s, const char* name) override
    {
        s.BeginGroup("Tuning", name);
        s.SerializeFloat("Walking Speed", walkingSpeed);
        s.EndGroup();
    }
    float walkingSpeed = 1.0f;
};

// The object's settings as the settings writer puts them in a block.
std::string SettingsOf(Object& object, const char* name)
{
    TextBufferFile text;
    AsciiSerializer writer(text);
    writer.SerializeObject(name, object);
    return text.Text();
}

std::string Block(const char* marker, const char* className, const char* name, const std::string& settings)
{
    return std::string(marker) + "\n\"" + className + "\"\n\"" + name + "\"\n" + settings;
}

class CastManagerTest : public FileSystemFixture
{
protected:
    void TearDown() override
    {
        casts.DeleteAllCasts();
        EXPECT_EQ(CountingElement::alive, 0);
        FileSystemFixture::TearDown();
    }

    CountingElement* Create(Cast* cast, const char* className, const char* name = nullptr)
    {
        return static_cast<CountingElement*>(casts.CreateDynamicObject(cast, className, name));
    }

    CastManager casts;
    MessageBoxRecorder boxes;
};

} // namespace

TEST_F(CastManagerTest, UnnamedDynamicObjectsShareOneCounterAcrossClasses)
{
    Cast* cast = casts.CreateCast("yard", "<PP>\\yard.txt", CastManager::CurrentState);
    EXPECT_STREQ(Create(cast, "LateElement")->GetName(), "LateElement_1");
    EXPECT_STREQ(Create(cast, "CountingElement")->GetName(), "CountingElement_2");
    EXPECT_STREQ(Create(cast, "CountingElement")->GetName(), "CountingElement_3");
    EXPECT_STREQ(Create(cast, "CountingElement", "Gate")->GetName(), "Gate");
    EXPECT_EQ(cast->GetMemberCount(), 4);
    EXPECT_TRUE(cast->GetMemberAt(0).owned);

    EXPECT_EQ(Create(cast, "NoSuchElement"), nullptr);
    EXPECT_EQ(boxes.Texts(), (std::vector<std::string> { "Factory: could not create: [NoSuchElement]" }));
    EXPECT_EQ(cast->GetMemberCount(), 4);
}

TEST_F(CastManagerTest, GroupsDecideWhatIsUpdatedDrawnAndFound)
{
    CountingElement* first = Create(nullptr, "CountingElement", "first");
    CountingElement* late = Create(nullptr, "LateElement", "late");
    CountingElement* managed = Create(nullptr, "SelfManagedElement", "managed");
    casts.UpdateElements(0.1f);
    casts.RenderFirstGroup();
    casts.RenderSecondGroup();
    casts.RenderSecondGroup();
    EXPECT_EQ(first->updates, 1);
    EXPECT_EQ(first->renders, 1);
    EXPECT_EQ(late->updates, 1);
    EXPECT_EQ(late->renders, 2);
    EXPECT_EQ(managed->updates + managed->renders, 0);
    EXPECT_EQ(casts.FindElement("managed"), managed);
    EXPECT_EQ(casts.FindElement("Managed"), nullptr);

    // Without a cast nobody owns them: the test does.
    for (CountingElement* element : { first, late, managed }) {
        casts.RemoveElement(element);
        casts.RemoveElement(element);
        delete element;
    }
    EXPECT_EQ(casts.FindElement("managed"), nullptr);
}

TEST_F(CastManagerTest, RemovingStateCastsDeletesTheirDynamicObjectsOnly)
{
    Tuning tuning;
    Cast* misc = casts.CreateCast("misc", "<PP>\\misc.txt", CastManager::WholeRun);
    Cast* global = casts.CreateCast("global", "<PP>\\global.txt", CastManager::WholeRun);
    Cast* yard = casts.CreateCast("yard", "<PP>\\yard.txt", CastManager::CurrentState);
    misc->Add(&tuning, "Tuning", false);
    Create(global, "CountingElement", "sky");
    Create(yard, "CountingElement", "gate");
    Create(yard, "SelfManagedElement", "roof");
    yard->Add(&tuning, "Yard Tuning", false);

    casts.RemoveCasts(CastManager::CurrentState);
    EXPECT_EQ(casts.GetCastCount(), 2);
    EXPECT_EQ(casts.GetCastAt(0), misc);
    EXPECT_EQ(casts.GetCastAt(1), global);
    EXPECT_EQ(CountingElement::alive, 1);
    EXPECT_EQ(casts.FindElement("gate"), nullptr);
    EXPECT_EQ(casts.FindElement("roof"), nullptr);
    EXPECT_NE(casts.FindElement("sky"), nullptr);
    EXPECT_STREQ(tuning.GetName(), "Yard Tuning");
    EXPECT_EQ(casts.FindCastOf(&tuning), misc);
}

TEST_F(CastManagerTest, DeleteObjectDeletesOnlyOwnedMembers)
{
    Tuning tuning;
    Cast* cast = casts.CreateCast("yard", "", CastManager::CurrentState);
    cast->Add(&tuning, "Tuning", false);
    CountingElement* gate = Create(cast, "CountingElement", "gate");
    casts.DeleteObject(&tuning);
    casts.DeleteObject(gate);
    EXPECT_EQ(CountingElement::alive, 0);
    EXPECT_EQ(casts.FindElement("gate"), nullptr);
    ASSERT_EQ(cast->GetMemberCount(), 1);
    EXPECT_EQ(cast->GetMemberAt(0).object, &tuning);
}

// A ray moved by a scaling matrix keeps its line: the picks do not change
// with the length of its direction.
TEST_F(CastManagerTest, PickElementSortsHitsByDistanceAlongTheRay)
{
    // The last one is nearer the origin than any, but behind it.
    const float places[][2] = { { 5.0f, 0.5f }, { 1.0f, 1.5f }, { 3.0f, -1.0f }, { 2.0f, 2.5f }, { -0.5f, 0.0f } };
    std::vector<CountingElement*> elements;
    for (const auto& place : places) {
        elements.push_back(Create(nullptr, "CountingElement"));
        elements.back()->SetTransform(Matrix4::Translation(place[0], place[1], 0.0f));
    }
    for (const float scale : { 1.0f, 4.0f, 0.25f }) {
        Ray ray(Vector3(0.0f, 0.0f, 0.0f), Vector3(1.0f, 0.0f, 0.0f), 100.0f);
        ray.Transform(Matrix4::Scaling(scale, scale, scale));
        EXPECT_EQ(casts.PickElement(ray, 0), elements[1]) << scale;
        EXPECT_EQ(casts.PickElement(ray, 1), elements[2]) << scale;
        EXPECT_EQ(casts.PickElement(ray, 2), elements[0]) << scale;
        EXPECT_EQ(casts.PickElement(ray, 3), nullptr) << scale;
    }
    for (CountingElement* element : elements) {
        casts.RemoveElement(element);
        delete element;
    }
}

TEST_F(CastManagerTest, SettingsFilesFillObjectsAndCreateDynamicOnes)
{
    Tuning written;
    written.walkingSpeed = 4.5f;
    CountingElement gate;
    gate.speed = 7;
    CountingElement unknown;
    folder.Write("yard.txt",
        "lines outside blocks are passed over\n"
            + Block("OBJECT START", "class Tuning", "walking TUNING", SettingsOf(written, "Walking Tuning"))
            + Block("OBJECT START", "class Tuning", "Missing", SettingsOf(written, "Missing"))
            + Block("DYNAMIC OBJECT START", "class CountingElement", "Gate", SettingsOf(gate, "Gate"))
            + Block("DYNAMIC OBJECT START", "class NoSuchElement", "Ghost", SettingsOf(unknown, "Ghost"))
            + Block("DYNAMIC OBJECT START", "CountingElement", "Badly Classed", SettingsOf(gate, "Badly Classed")));

    Tuning tuning;
    Cast* cast = casts.CreateCast("yard", "<PP>\\yard.txt", CastManager::CurrentState);
    cast->Add(&tuning, "Walking Tuning", false);
    ConsoleCapture console;
    casts.LoadAllSettings();

    EXPECT_FLOAT_EQ(tuning.walkingSpeed, 4.5f);
    auto* created = static_cast<CountingElement*>(casts.FindElement("Gate"));
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->speed, 7);
    EXPECT_EQ(cast->GetMemberCount(), 2);
    EXPECT_TRUE(console.Contains("LoadSettings: Object Missing in cast: yard not found\n"));
    EXPECT_TRUE(console.Contains("LoadSettings: Object Ghost in cast: yard not found\n"));
    EXPECT_TRUE(console.Contains("LoadSetting: <PP>\\yard.txt "));
    EXPECT_EQ(boxes.Texts(),
        (std::vector<std::string> { "Factory: could not create: [NoSuchElement]",
            "Could not create Dynamic Object\nclass=<class NoSuchElement> name=<Ghost>\n",
            "Could not create Dynamic Object\nclass=<CountingElement> name=<Badly Classed>\n" }));
}

TEST_F(CastManagerTest, EachSettingsFileReadIsOneStepOfProgress)
{
    struct Steps
    {
        void Advance(int steps, bool force)
        {
            total += steps;
            forced = forced || force;
        }
        int total = 0;
        bool forced = false;
    } steps;
    folder.Write("a.txt", "");
    folder.Write("b.txt", "");
    LoadingProgress::SetReporter(LoadingProgress::Reporter(&steps, &Steps::Advance));
    casts.CreateCast("a", "<PP>\\a.txt", CastManager::CurrentState);
    casts.CreateCast("b", "<PP>\\b.txt", CastManager::CurrentState);
    ConsoleCapture console;
    casts.LoadAllSettings();
    LoadingProgress::SetReporter({});
    EXPECT_EQ(steps.total, 2);
    EXPECT_FALSE(steps.forced);
}

TEST_F(CastManagerTest, AMissingSettingsFileKeepsTheValues)
{
    Tuning tuning;
    Cast* cast = casts.CreateCast("yard", "<PP>\\missing.txt", CastManager::CurrentState);
    cast->Add(&tuning, "Tuning", false);
    ConsoleCapture console;
    casts.LoadSettings(cast, "<PP>\\missing.txt");
    EXPECT_TRUE(console.Contains("!!Warning!! Failed to load settings from '<PP>\\missing.txt'!\n"));
    EXPECT_FLOAT_EQ(tuning.walkingSpeed, 1.0f);
}

TEST_F(CastManagerTest, ACutOffBlockLeavesItsObjectAlone)
{
    Tuning written;
    written.walkingSpeed = 4.5f;
    const std::string settings = SettingsOf(written, "Tuning");
    folder.Write("yard.txt", Block("OBJECT START", "class Tuning", "Tuning", settings.substr(0, settings.size() - 4)));
    Tuning tuning;
    Cast* cast = casts.CreateCast("yard", "<PP>\\yard.txt", CastManager::CurrentState);
    cast->Add(&tuning, "Tuning", false);
    const int warnings = Debug::Instance()->GetWarningCount();
    casts.LoadSettings(cast, "<PP>\\yard.txt");
    EXPECT_FLOAT_EQ(tuning.walkingSpeed, 1.0f);
    EXPECT_GT(Debug::Instance()->GetWarningCount(), warnings);
}

TEST_F(CastManagerTest, RenameMovesBetweenCastsNamedBeforeABar)
{
    Cast* yard = casts.CreateCast("yard", "", CastManager::CurrentState);
    Cast* town = casts.CreateCast("town", "", CastManager::CurrentState);
    CountingElement* gate = Create(yard, "CountingElement", "gate");
    casts.Rename(gate, "town|Town Gate");
    EXPECT_STREQ(gate->GetName(), "Town Gate");
    EXPECT_EQ(casts.FindCastOf(gate), town);
    EXPECT_TRUE(town->GetMemberAt(0).owned);
    casts.Rename(gate, "nowhere|gate");
    EXPECT_STREQ(gate->GetName(), "nowhere|gate");
    EXPECT_EQ(yard->GetMemberCount(), 0);
}

TEST(FindCastObject, TheFirstObjectOfThatNameDecidesAndCaseCounts)
{
    Tuning roofTuning;
    CountingElement roof;
    CastManager* casts = CastManager::Instance();
    Cast* first = casts->CreateCast("first", "", CastManager::CurrentState);
    Cast* second = casts->CreateCast("second", "", CastManager::CurrentState);
    first->Add(&roofTuning, "praxis_roof", false);
    second->Add(&roof, "praxis_roof", false);
    second->Add(&roof, "doghouse_roof", false);
    EXPECT_EQ(FindCastObject<CountingElement>("praxis_roof"), nullptr);
    EXPECT_EQ(FindCastObject<CountingElement>("doghouse_roof"), &roof);
    EXPECT_EQ(FindCastObject<CountingElement>("Doghouse_roof"), nullptr);
    casts->RemoveCasts(CastManager::CurrentState);
}

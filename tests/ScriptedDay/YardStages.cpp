// The yard's stages of the day: a customer examined and treated to the
// report, and a caged animal fed. Everything the player does goes through
// the window's events: the pointer is moved to points computed from the
// patient's bones and from the buttons the room draws, and held or clicked
// there; the game's own picking and instruments decide what happens.
#include "ScriptedDay/ScriptedDayFixture.h"

#include "Game/Activities/Feeding.h"
#include "Game/Activities/FeedingParameter.h"
#include "Game/Characters/PickableGameModel.h"
#include "Game/Characters/Population/Animal.h"
#include "Game/Characters/Population/AnimalCage.h"
#include "Game/Characters/Population/AnimalHouse.h"
#include "Game/Characters/Population/AnimalManager.h"
#include "Game/Characters/Population/NPC.h"
#include "Game/Characters/Population/NPCManager.h"
#include "Game/Data/AnimalData.h"
#include "Game/Data/AnimalProperties.h"
#include "Game/Data/BehaviourParameter.h"
#include "Game/Data/GameData.h"
#include "Game/ExaminationController/ExaminationController.h"
#include "Game/ExaminationTreatment/ClickableItem.h"
#include "Game/ExaminationTreatment/Disease.h"
#include "Game/ExaminationTreatment/Drawer.h"
#include "Game/ExaminationTreatment/Splinter.h"
#include "Game/Horses/Avatar.h"
#include "Game/Hud/ContextActionItem.h"
#include "Game/Hud/Hud.h"
#include "Game/Places/CourtyardState.h"
#include "Game/Services/MessageBoxManager.h"
#include "Library/Application/MainProgram.h"
#include "Library/Core/Objects/Cast.h"
#include "Library/Core/Objects/CastManager.h"
#include "Library/Graphics/Device/GraphicsManager.h"
#include "Library/Graphics/Sinew/SinewModel.h"
#include "Library/Graphics/Sinew/SinewSkeleton.h"
#include "Library/Graphics/Sprites/SpriteManager.h"
#include "Library/Menu/Buttons/MenuButton.h"
#include "Library/Menu/Widgets/MenuMessageBox.h"
#include "Library/Platform/Input/VirtualKeys.h"
#include "Library/World/TerrainTrigger.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// The yard's context actions the stages choose.
namespace Customer {
constexpr int Examine = 2100;
}
namespace Caged {
constexpr int FeedStandard = 2050;
}

CourtyardState* Yard()
{
    return dynamic_cast<CourtyardState*>(MainProgram::Instance()->GetCurrentState());
}

// The first customer sitting in the waiting room, with its chair.
NPC* SeatedCustomer(int& chair)
{
    for (NPC* npc : NPCManager::Instance()->GetNPCs()) {
        if (npc->GetKind() == NPC::Customer && npc->IsSeated(chair) && chair >= 0
            && npc->GetExaminationStatus() == NPC::NotExamined)
            return npc;
    }
    return nullptr;
}

bool BoxOpen()
{
    return MessageBoxManager::Instance()->IsMessageBoxOpen();
}

// Where the bone of the model is in the world, in its pose of the frame.
Vector3 OnBone(const Anim::SinewModel& model, const char* bone)
{
    const int found = model.GetSkeleton() != nullptr ? model.GetSkeleton()->FindBone(bone) : -1;
    Matrix4 pose;
    model.GetBoneMatrix(found >= 0 ? found : 0, pose);
    Vector3 onBone;
    pose.TransformPoint(onBone, Vector3());
    Vector3 inWorld;
    model.GetTransform()->TransformPoint(inWorld, onBone);
    return inWorld;
}

// Where on the virtual screen the world point is drawn.
Vector2 OnScreen(const Vector3& world)
{
    Vector2 pixel;
    SpriteManager::Instance()->WorldToScreen(world, &pixel);
    SpriteManager::Instance()->PixelToVirtual(pixel);
    return pixel;
}

Vector2 Between(const Vector2& a, const Vector2& b)
{
    return (a + b) * 0.5f;
}

// The screen point of a body part of a four-legged patient, from the bones
// the part's mesh hangs on.
Vector2 BodyPartPoint(const Anim::SinewModel& model, int part)
{
    const auto at = [&model](const char* bone) { return OnScreen(OnBone(model, bone)); };
    const auto has = [&model](const char* bone) {
        return model.GetSkeleton() != nullptr && model.GetSkeleton()->FindBone(bone) >= 0;
    };
    switch (BodyPart(part)) {
    case BodyPart::FrontLegs:
        return Between(at("bjFrontLeg_L"), at(has("bjFrontFoot_L") ? "bjFrontFoot_L" : "bjBall_L"));
    case BodyPart::RearLegs:
        return Between(at("bjRearLeg_L"), at(has("bjRearFoot_L") ? "bjRearFoot_L" : "bjToe1_L"));
    case BodyPart::Abdomen:
        return at("bjSpine");
    case BodyPart::Rear:
        return at("bjPelvis");
    case BodyPart::Chest:
        return at("bjChest");
    case BodyPart::Neck:
        return Between(at("bjNeck"), at("bjHead"));
    case BodyPart::Back:
        return Between(at("bjSpine"), at("bjPelvis"));
    case BodyPart::Ears:
        return at("bjEar_L");
    case BodyPart::Mouth:
        return at(has("bjJaw") ? "bjJaw" : "bjLip");
    case BodyPart::Eyes: // as far forward as the jaw, as high as the ears
        return at("bjEar_L") + at(has("bjJaw") ? "bjJaw" : "bjLip") - at("bjHead");
    case BodyPart::Nose: // ahead of the jaw
        return at(has("bjJaw") ? "bjJaw" : "bjLip") * 1.7f - at("bjHead") * 0.7f;
    default:
        return at("bjHead");
    }
}

Vector2 Centre(const ClickableItem& item)
{
    const Rect& rect = item.GetHitRect();
    return { rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f };
}

} // namespace

void ScriptedDay::PointerTo(const Vector2& virtualPoint, bool held)
{
    const GraphicsManager* graphics = GraphicsManager::Instance();
    const int x = static_cast<int>(virtualPoint.x / 800.0f * float(graphics->GetScreenWidth()));
    const int y = static_cast<int>(virtualPoint.y / 600.0f * float(graphics->GetScreenHeight()));
    const int buttons = held ? MouseButtons::Left : 0;
    events.Push(InputEvent::Mouse(InputEventType::MouseMove, x, y, buttons));
    if (held != buttonHeld)
        events.Push(InputEvent::Mouse(InputEventType::MouseButton, x, y, buttons));
    buttonHeld = held;
}

void ScriptedDay::ClickAt(const Vector2& virtualPoint)
{
    PointerTo(virtualPoint, false);
    Play(2, [] { return false; });
    PointerTo(virtualPoint, true);
    Play(2, [] { return false; });
    PointerTo(virtualPoint, false);
    Play(2, [] { return false; });
}

namespace {

using Room = ExaminationController;

bool IsOneOf(const String& name, std::initializer_list<const char*> names)
{
    for (const char* one : names)
        if (name == one)
            return true;
    return false;
}

// How the instrument is moved while the button is held, frame by frame:
// the instruments that judge the speed of the hand are circled over the
// part at the speed they like best, the swab test is rubbed to and fro, the
// rest are held still.
Vector2 Gesture(const String& instrument, const Vector2& at, int frame)
{
    if (IsOneOf(instrument, { "EGlove", "EMagnifyingGlass", "EUltrasound", "EMassageball" })) {
        // 150 units a second on a circle of three.
        constexpr float Radius = 3.0f;
        const float angle = float(frame) * 150.0f / 60.0f / Radius;
        return at + Vector2(std::cos(angle), std::sin(angle)) * Radius;
    }
    if (instrument == "ESwabBacterialTest") {
        constexpr float Offsets[] = { 0.0f, 14.0f, -14.0f };
        return at + Vector2(Offsets[frame % 3], 0.0f);
    }
    return at;
}

} // namespace

void ScriptedDay::OpenRoomDrawer(Room& room, int button, int openPhase)
{
    ASSERT_TRUE(Play(600, [&room] { return !room.IsMarkerBusy() && !BoxOpen(); }));
    ClickAt(Centre(room.GetMenuButton(button)));
    ASSERT_TRUE(Play(600, [&room, openPhase] { return room.GetPhase() == openPhase; }))
        << "menu button " << button << " left the room in phase " << room.GetPhase();
    Play(10, [] { return false; });
}

void ScriptedDay::TakeFromDrawer(Room& room, int drawer, const String& name, int workPhase)
{
    const Drawer& items = room.GetDrawer(drawer);
    const ClickableItem* item = nullptr;
    for (int i = 0; i < items.GetItemCount(); ++i)
        if (items.GetItem(i)->GetName() == name)
            item = items.GetItem(i);
    ASSERT_NE(item, nullptr) << "drawer " << drawer << " holds no " << name.CStr();
    ASSERT_EQ(item->GetState(), 0) << name.CStr() << " is not offered";
    ClickAt(Centre(*item));
    ASSERT_TRUE(Play(600, [&room, workPhase] { return room.GetPhase() == workPhase; }))
        << "taking " << name.CStr() << " left the room in phase " << room.GetPhase();
}

// The middle of the points about a point where the info bar names the
// part, so that a hand moving a little stays on it.
Vector2 ScriptedDay::Middle(const Vector2& found, const std::function<bool()>& names)
{
    constexpr int Reach = 4;
    constexpr float Step = 2.0f;
    Vector2 sum;
    int count = 0;
    for (int dy = -Reach; dy <= Reach; ++dy) {
        for (int dx = -Reach; dx <= Reach; ++dx) {
            const Vector2 at = found + Vector2(float(dx), float(dy)) * Step;
            PointerTo(at, false);
            Play(1, [] { return false; });
            if (names()) {
                sum += at;
                ++count;
            }
        }
    }
    return count > 0 ? sum / float(count) : found;
}

// The info bar names the part under the pointer, as the player reads it:
// from the bone's point outwards, the first point where it names the part.
Vector2 ScriptedDay::Aim(Room& room, int part, const Vector2& from)
{
    String name;
    PickableGameModel::GetBodyPartText(&name, BodyPart(part));
    const String shown = String(">") + name + "</color>";
    const auto names = [&room, &shown] {
        const String& info = room.GetInfoText();
        return info.Length() >= shown.Length() && std::string(info.CStr()).ends_with(shown.CStr());
    };
    constexpr float Step = 3.0f;
    for (int ring = 0; ring <= 16; ++ring) {
        for (int dy = -ring; dy <= ring; ++dy) {
            for (int dx = -ring; dx <= ring; ++dx) {
                if (std::max(std::abs(dx), std::abs(dy)) != ring)
                    continue;
                const Vector2 at = from + Vector2(float(dx), float(dy)) * Step;
                PointerTo(at, false);
                Play(1, [] { return false; });
                if (names())
                    return Middle(at, names);
            }
        }
    }
    ADD_FAILURE() << "no point near (" << from.x << ", " << from.y << ") shows body part " << part;
    return from;
}

void ScriptedDay::UseOnPatient(Room& room, Task& task, const Anim::SinewModel& patient)
{
    ASSERT_TRUE(Play(600, [&room] { return !room.IsMarkerBusy() && !BoxOpen(); }));
    const bool forceps = task.instrument == "EForceps";
    Vector2 at = forceps ? OnScreen(room.GetSplinter().GetBillboard().GetPosition())
                         : BodyPartPoint(patient, int(task.bodyPart));
    // The patient moves (it flinches at the touch): the hand follows the
    // bones, at the offset where the info bar named the part.
    Vector2 offset;
    if (!forceps)
        offset = Aim(room, int(task.bodyPart), at) - BodyPartPoint(patient, int(task.bodyPart));
    const auto target = [&] { return forceps ? at : BodyPartPoint(patient, int(task.bodyPart)) + offset; };
    at = target();
    PointerTo(at, false);
    Play(3, [] { return false; });
    int frame = 0;
    const auto used = [&task] { return task.state != Task::Open; };
    if (forceps) {
        // Grabbed where it sticks and pulled off the patient.
        for (; frame < 60; ++frame) {
            PointerTo(at, true);
            Play(1, [] { return false; });
        }
        // Up, between the info bar and the patient's back.
        const Vector2 away(at.x, 110.0f);
        for (int step = 1; step <= 20; ++step) {
            PointerTo(at + (away - at) * (float(step) / 20.0f), true);
            Play(1, [] { return false; });
        }
        PointerTo(away, false);
        Play(60, used);
    } else {
        for (; frame < 900 && !used(); ++frame) {
            PointerTo(Gesture(task.instrument, target(), frame), true);
            Play(1, [] { return false; });
        }
        PointerTo(at, false);
        Play(2, [] { return false; });
    }
    ASSERT_EQ(task.state, Task::Done) << task.instrument.CStr() << " on body part " << int(task.bodyPart) << " at ("
                                      << at.x << ", " << at.y << "): " << room.GetInfoText().CStr();
    // The finding's box, when the task has one, is read and closed.
    Play(240, [&room] { return !room.IsMarkerBusy() && !room.IsFindingPending(); });
    if (Play(60, [] { return BoxOpen() && !TopMenu().empty(); })) {
        Play(30, [] { return false; });
        ASSERT_NO_FATAL_FAILURE(ClickFirstAnswer());
        ASSERT_TRUE(Play(600, [] { return !BoxOpen(); })) << "the finding's box stays open";
    }
}

// The hand leaves the mouse over the yard, off the head-up display, where
// the action key reaches the context bar.
void ScriptedDay::LeavePointerOverTheYard()
{
    PointerTo(Vector2(400.0f, 300.0f), false);
    Play(10, [] { return false; });
}

// The avatar put in the trigger, the context bar opened by the action key
// and its first entry, which must be the action named, chosen by it.
void ScriptedDay::ChooseFirstContextAction(CourtyardState& yard, const TerrainTrigger& trigger, int action)
{
    CourtyardState::MoveModel(yard.GetAvatar(), trigger.GetBounds().GetCenter());
    ContextActionItem* bar = Hud::Instance()->GetContextActionItem();
    const char* place = trigger.GetName();
    ASSERT_TRUE(Play(600, [bar] { return bar->IsVisible() && bar->IsIdle(); })) << place << " offers nothing";
    ASSERT_FALSE(bar->GetEntries().empty());
    ASSERT_EQ(bar->GetEntries().front().actionId, action) << place << " offers another action first";
    ASSERT_FALSE(bar->IsEntryDisabled(action)) << place << " offers the action disabled";
    Press(VirtualKey::Space);
    ASSERT_TRUE(Play(600, [bar] { return bar->IsListOpen() && bar->IsIdle(); })) << place << "'s list stays shut";
    Press(VirtualKey::Space);
}

void ScriptedDay::ExamineACustomer()
{
    CourtyardState* yard = Yard();
    ASSERT_NE(yard, nullptr);
    GameData& data = *GameData::Instance();
    NPCManager& people = *NPCManager::Instance();
    ASSERT_GT(people.GetScheduleCount(), 0) << "no customer comes today";
    // The morning passes up to the first customer, who then walks in.
    const float due = people.GetScheduleEntry(0).time;
    if (data.GetTime() < due - 1.0f)
        data.AddTime(due - 1.0f - data.GetTime());
    int chair = -1;
    NPC* customer = nullptr;
    ASSERT_TRUE(Play(6000, [&] { return (customer = SeatedCustomer(chair)) != nullptr; })) << "no customer sat down";
    const TerrainTrigger* seat = FindTerrainTrigger(people.GetChair(chair).triggerName.CStr());
    ASSERT_NE(seat, nullptr) << "chair " << chair << " has no trigger";
    ASSERT_NO_FATAL_FAILURE(ChooseFirstContextAction(*yard, *seat, Customer::Examine));
    Room* room = yard->GetExamination();
    ASSERT_NE(room, nullptr);
    ASSERT_TRUE(Play(600, [room] { return room->IsStarted() && room->GetPatientFile().IsOpen(); }))
        << "the examination did not start";
    Animal* patient = customer->GetAnimal();
    ASSERT_NE(patient, nullptr) << "the sample's first customer brings a horse";
    const int treatedBefore = data.GetStatistic(GameData::PatientsTreatedToday);
    const int moneyBefore = data.GetMoney();
    const Disease* disease = room->GetDisease();
    ASSERT_NE(disease, nullptr);
    const Anim::SinewModel& model = *patient->GetModel();

    // The file read, the instruments taken from their drawer one by one.
    Play(30, [] { return false; });
    ClickAt(Centre(room->GetMenuButton(Room::FilesButton)));
    ASSERT_TRUE(Play(600, [room] { return room->GetPhase() == Room::Examining; })) << "phase " << room->GetPhase();
    for (Task& task : room->GetExaminationTasks()) {
        ASSERT_NO_FATAL_FAILURE(OpenRoomDrawer(*room, Room::InstrumentsButton, Room::ExaminationDrawerOpen));
        ASSERT_NO_FATAL_FAILURE(TakeFromDrawer(
            *room, ExaminationScreenFile::ExaminationInstruments, task.instrument, Room::ExaminationWork));
        ASSERT_NO_FATAL_FAILURE(UseOnPatient(*room, task, model));
    }
    // The treatment's file, then its instruments and medicines.
    ASSERT_TRUE(
        Play(600, [room] { return room->GetPhase() == Room::TreatmentFile && room->GetPatientFile().IsOpen(); }))
        << "phase " << room->GetPhase();
    Play(30, [] { return false; });
    ClickAt(Centre(room->GetMenuButton(Room::FilesButton)));
    ASSERT_TRUE(Play(600, [room] { return room->GetPhase() == Room::TreatmentWork; })) << "phase " << room->GetPhase();
    for (Task& task : room->GetTreatmentTasks()) {
        if (task.instrument != "ETube") {
            ASSERT_NO_FATAL_FAILURE(OpenRoomDrawer(*room, Room::InstrumentsButton, Room::TreatmentDrawerOpen));
            ASSERT_NO_FATAL_FAILURE(TakeFromDrawer(
                *room, ExaminationScreenFile::TreatmentInstruments, task.instrument, Room::TreatmentWork));
        }
        if (task.medicine.Length() > 0) {
            ASSERT_NO_FATAL_FAILURE(OpenRoomDrawer(*room, Room::MedicinesButton, Room::MedicinesDrawerOpen));
            ASSERT_NO_FATAL_FAILURE(
                TakeFromDrawer(*room, ExaminationScreenFile::Medicines, task.medicine, Room::TreatmentWork));
        }
        ASSERT_NO_FATAL_FAILURE(UseOnPatient(*room, task, model));
    }
    // The report, and out of the room.
    ASSERT_TRUE(Play(600, [room] { return room->GetPhase() == Room::Report && room->GetPatientFile().IsOpen(); }))
        << "phase " << room->GetPhase();
    const bool admitted = room->GetReportKind() == Room::Admitted;
    const int fee = room->GetPay();
    EXPECT_TRUE(room->GetReportKind() == Room::Treated || admitted) << "report kind " << room->GetReportKind();
    Play(30, [] { return false; });
    ClickAt(Centre(room->GetMenuButton(Room::FilesButton)));
    ASSERT_TRUE(Play(600, [yard] { return yard->GetMode() == Walking; })) << "the room stays open";
    EXPECT_EQ(data.GetStatistic(GameData::PatientsTreatedToday), treatedBefore + 1);
    if (admitted) {
        EXPECT_GE(patient->GetAnimalData().GetCageIndex(), 0) << "admitted, but in no cage";
    } else {
        EXPECT_EQ(fee, disease->maximumEarnings);
        EXPECT_EQ(data.GetMoney(), moneyBefore + fee);
    }
    LeavePointerOverTheYard();
    String species;
    patient->GetSpeciesName(&species);
    const std::string outcome = admitted ? "admitted for " + std::to_string(disease->GetInpatientDays()) + " nights"
                                         : "paid " + std::to_string(fee);
    Stage(("a customer's " + std::string(species.CStr()) + " examined and treated for " + disease->name.CStr()
              + " by clicks on its bones and the room's buttons: " + outcome)
              .c_str(),
        "CourtyardState");
}

// The first caged animal that is hungry and whose standard food the player
// owns.
Animal* HungryCagedAnimal(const AnimalCage*& cage)
{
    const AnimalManager& houses = *AnimalManager::Instance();
    for (int h = 0; h < AnimalManager::HouseCount; ++h) {
        const AnimalHouse* house = houses.GetHouse(h);
        for (int c = 0; house != nullptr && c < house->GetCageCount(); ++c) {
            cage = house->GetCage(c);
            Animal* animal = cage != nullptr ? cage->GetAnimal() : nullptr;
            if (animal == nullptr || animal->IsBusy())
                continue;
            const float fed = animal->GetAnimalData().GetProperties().GetValue(AnimalProperties::Feeding);
            if (fed < BehaviourParameter::Instance()->hungerThreshold
                && GameData::Instance()->GetItemCount(Feeding::FoodItem(animal->GetSpecies(), Feeding::StandardFood))
                    > 0)
                return animal;
        }
    }
    return nullptr;
}

void ScriptedDay::FeedACagedAnimal()
{
    CourtyardState* yard = Yard();
    ASSERT_NE(yard, nullptr);
    GameData& data = *GameData::Instance();
    const AnimalCage* cage = nullptr;
    Animal* animal = HungryCagedAnimal(cage);
    ASSERT_NE(animal, nullptr) << "no caged animal is hungry";
    const TerrainTrigger* trigger = FindTerrainTrigger(cage->GetTriggerName().CStr());
    ASSERT_NE(trigger, nullptr) << cage->GetTriggerName().CStr();
    const int food = Feeding::FoodItem(animal->GetSpecies(), Feeding::StandardFood);
    const int foodBefore = data.GetItemCount(food);
    AnimalProperties& properties = animal->GetAnimalData().GetProperties();
    // The animal eats from another food first, so that taking the standard
    // one shows in its rate of getting hungry.
    properties.SetFoodType(Feeding::StandardFood);
    const float standardRate = properties.GetRate(AnimalProperties::FeedingRate);
    properties.SetFoodType(Feeding::SupremeFood);
    ASSERT_NE(properties.GetRate(AnimalProperties::FeedingRate), standardRate) << "the foods' rates are alike";

    ASSERT_NO_FATAL_FAILURE(ChooseFirstContextAction(*yard, *trigger, Caged::FeedStandard));
    ASSERT_TRUE(Play(600, [yard] { return yard->GetMode() == FeedingMode; })) << "feeding did not start";
    // The first feeding's hint is read and closed.
    if (Play(120, [] { return BoxOpen() && !TopMenu().empty(); })) {
        Play(30, [] { return false; });
        ASSERT_NO_FATAL_FAILURE(ClickFirstAnswer());
        ASSERT_TRUE(Play(600, [] { return !BoxOpen(); }));
    }
    Cast* cast = CastManager::Instance()->GetCast(Feeding::CastName);
    ASSERT_NE(cast, nullptr);
    const auto* parameter = dynamic_cast<const FeedingParameter*>(cast->FindNamed("FeedingParameter"));
    ASSERT_NE(parameter, nullptr);
    // Bag to bowl, as often as the game asks; a shovel fills and empties
    // in a second.
    for (int trip = 0; trip < parameter->GetActionsRequired(); ++trip) {
        ClickAt(parameter->foodBagPosition);
        Play(90, [] { return false; });
        ClickAt(parameter->foodBowlPosition);
        Play(90, [] { return false; });
    }
    ASSERT_TRUE(Play(300, [] { return BoxOpen() && !TopMenu().empty(); })) << "the feeding's end is not shown";
    Play(30, [] { return false; });
    ASSERT_NO_FATAL_FAILURE(ClickFirstAnswer());
    ASSERT_TRUE(Play(600, [yard] { return yard->GetMode() == Walking; })) << "feeding does not end";
    EXPECT_EQ(data.GetItemCount(food), foodBefore - 1);
    EXPECT_EQ(properties.GetRate(AnimalProperties::FeedingRate), standardRate) << "the standard food was not taken";
    LeavePointerOverTheYard();
    String nickname;
    animal->GetNickname(&nickname);
    Stage(("the caged " + std::string(nickname.CStr()) + " fed by clicks on the bag and the bowl: one of item "
              + std::to_string(food) + " used, its standard food taken")
              .c_str(),
        "CourtyardState");
}

// One frame of the treatment room with a horse on the table, on the null
// device: the room's update (the horse's pose sampled, the body part and
// surface point under the mouse picked for the glove, the camera, the menu
// and the marker) and both passes (the horse skinned and drawn into the
// projected shadow, then drawn lit; the screen's sprites). The horse is a
// creature of 2,000 skinned vertices swinging its neck (the picking
// benchmark's). Beside it, the room's update without its passes, and the
// same horse updated and skinned alone: the differences are what the
// passes and the room add. On the null device the shadow's copy of its
// square of the back buffer is done pixel by pixel, which the passes'
// figure carries.
#include "Game/Characters/Population/AnimalController.h"
#include "Game/Data/GameData.h"
#include "Game/Data/HorseData.h"
#include "Game/ExaminationController/ExaminationController.h"
#include "Game/ExaminationTreatment/ClickableItem.h"
#include "Game/Horses/Avatar.h"
#include "Game/Horses/Horse.h"
#include "Library/Core/Objects/Cast.h"
#include "Library/Core/Objects/CastManager.h"
#include "Library/Core/Objects/MessageServer.h"
#include "Library/Graphics/Sinew/SinewModel.h"
#include "Library/Graphics/Sinew/SinewModelTemplate.h"
#include "Library/Graphics/Sprites/SpriteManager.h"
#include "Library/Input/GameActions.h"
#include "Library/Input/InputController.h"
#include "Library/Input/InputMapper.h"
#include "bench/Support/AllocationCount.h"
#include "bench/Support/CreatureModel.h"
#include "bench/Support/ModelStage.h"
#include "tests/Library/Graphics/ImageFiles.h"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>

namespace {

constexpr float FrameSeconds = 1.0f / 60.0f;
constexpr int GuestSlot = 5;

void Picture(const std::string& path, int width, int height)
{
    ImageFiles::TgaHeader header;
    header.width = uint16_t(width);
    header.height = uint16_t(height);
    ModelStage::Save(path, ImageFiles::Tga(header) + std::string(size_t(width) * size_t(height) * 4, '\x80'));
}

// The mouse in the middle of the screen, the button up.
class Mouse : public InputMapper
{
public:
    bool StartMapping(const char*) override { return true; }
    bool StopMapping(const char*) override { return true; }
    float GetValue(int action, int) override
    {
        const auto found = values.find(action);
        return found != values.end() ? found->second : 0.0f;
    }
    void Update(float) override { }
    bool HasAnyInput() override { return true; }

    std::map<int, float> values;
};

// The room with its screen, the horse's disease and a guest horse in the
// profile; the horse's views pulled back so the middle of the screen is on
// its chest.
class RoomScene
{
public:
    RoomScene()
    {
        const std::string room = "common/Levels/ExaminationTreatment/";
        ModelStage::Save("common/models/horse/horse.sn2", CreatureModel::Bytes());
        ModelStage::Save("common/animations/horse_swing.sn2", CreatureModel::SwingBytes());
        Picture(room + "Textures/icons.tga", 256, 64);
        Picture(room + "Textures/markers_ani.tga", 512, 128);
        std::string xml = "<ExaminationTreatment><Sprites><Group texture='icons.tga'>";
        for (const char* name : { "EGlove", "EInstrumentsDrawer", "EMedicinesDrawer", "EFiles", "EQuit" })
            xml += std::string("<SizeableFrameSprite name='") + name + "' rectWidth='64' rectHeight='64' numFrames='3'/>";
        xml += "</Group></Sprites><ExaminationInstrumentsDrawer>"
               "<Item name='EGlove' sprite='EGlove' message='EGlove' state='EStateDeSelected'/>"
               "</ExaminationInstrumentsDrawer><MenuButtons>";
        int x = 40;
        for (const char* name : { "EInstrumentsDrawer", "EMedicinesDrawer", "EFiles", "EQuit" }) {
            xml += std::string("<B name='") + name + "' sprite='" + name + "' message='" + name + "' xpos='"
                + std::to_string(x) + "' ypos='540'/>";
            x += 80;
        }
        ModelStage::Save(room + "ExaminationTreatment.xml", xml + "</MenuButtons></ExaminationTreatment>");
        ModelStage::Save(room + "Diseases_Horse.xml",
            "<Diseases><Horse><Colic name='Colic' location='Ambulant' maximumEarnings='100'>"
            "<ExaminationTasks><Task instrument='EGlove' bodyPart='Chest'/></ExaminationTasks>"
            "<TreatmentTasks><Task instrument='ESyringe' medicine='EAntibiotic' bodyPart='Neck'/></TreatmentTasks>"
            "</Colic></Horse></Diseases>");
        Anim::Sinew* sinew = Anim::Sinew::Instance();
        sinew->LoadFile("<CP>/models/horse/horse.sn2", 0, false);
        sinew->LoadFile("<CP>/animations/horse_swing.sn2", 0, false);
        SpriteManager::Instance()->Init();
        mouse.values[GameAction::PointerX] = 400.0f;
        mouse.values[GameAction::PointerY] = 300.0f;
        InputController::Instance()->RegisterInputMapper(&mouse);
        InputController::Instance()->SetEnabled(true);

        HorseData record;
        record.SetDiseaseIndex(0);
        GameData::Instance()->StoreHorse(record, GuestSlot);
        horse = std::make_unique<Horse>(sinew->FindModelTemplate("Creature")->Instantiate());
        horse->SetSlotIndex(GuestSlot);
        horse->PlayAnimation("horse_swing", true, 1.0f);
        avatar = std::make_unique<Avatar>(sinew->FindModelTemplate("Creature")->Instantiate());

        cast = CastManager::Instance()->CreateCast(ExaminationController::CastName, "", CastManager::CurrentState);
        controller = std::make_unique<ExaminationController>();
        controller->Bind(nullptr);
        for (const char* view : ExaminationController::ViewNames) {
            auto* found = dynamic_cast<AnimalController*>(cast->FindNamed((std::string("View_controller_Horse") + view).c_str()));
            found->minimumDistance = 6.0f;
            found->maximumDistance = 6.0f;
        }
    }
    ~RoomScene()
    {
        controller.reset();
        CastManager::Instance()->RemoveCasts(CastManager::CurrentState);
        horse.reset();
        avatar.reset();
        GameData::Instance()->ClearHorseSlot(GuestSlot);
        InputController::Instance()->UnregisterInputMapper(&mouse);
        SpriteManager::Instance()->Exit();
    }

    // The glove taken from the drawer, the room at work on the horse.
    bool StartWithGlove()
    {
        ExaminationCase request;
        request.horse = horse.get();
        controller->SetCase(request);
        if (!controller->Start(*avatar))
            return false;
        MessageServer* server = MessageServer::Instance();
        auto click = [&](int button) {
            controller->OnMessage(server->GetMessageId("OnItemClicked"), &controller->GetMenuButton(button));
        };
        controller->Update(FrameSeconds);
        click(ExaminationController::FilesButton);
        controller->Update(FrameSeconds);
        click(ExaminationController::InstrumentsButton);
        for (int frame = 0; frame < 30; ++frame)
            controller->Update(FrameSeconds);
        String glove("EGlove");
        controller->OnMessage(server->GetMessageId("OnDrawerItemClicked"), &glove);
        for (int frame = 0; frame < 30; ++frame)
            controller->Update(FrameSeconds);
        return controller->GetPhase() == ExaminationController::ExaminationWork;
    }

    ModelStage stage;
    Mouse mouse;
    Cast* cast = nullptr;
    std::unique_ptr<Horse> horse;
    std::unique_ptr<Avatar> avatar;
    std::unique_ptr<ExaminationController> controller;
};

void Count(benchmark::State& state, long allocationsBefore)
{
    state.counters["vertices"] = double(CreatureModel::VertexCount);
    state.counters["allocations/frame"]
        = benchmark::Counter(double(AllocationCount() - allocationsBefore), benchmark::Counter::kAvgIterations);
}

void BM_ExaminationFrameWithAHorse(benchmark::State& state)
{
    RoomScene scene;
    if (!scene.StartWithGlove()) {
        state.SkipWithError("the case did not reach the examination");
        return;
    }
    ExaminationController& room = *scene.controller;
    const long before = AllocationCount();
    for (auto _ : state) {
        room.Update(FrameSeconds);
        room.Render3D();
        room.Render();
    }
    Count(state, before);
    if (room.GetInfoText().Length() == 0)
        state.SkipWithError("the mouse is not over the horse");
}

// The update alone: what the frame costs before anything is drawn.
void BM_ExaminationUpdateWithAHorse(benchmark::State& state)
{
    RoomScene scene;
    if (!scene.StartWithGlove()) {
        state.SkipWithError("the case did not reach the examination");
        return;
    }
    ExaminationController& room = *scene.controller;
    const long before = AllocationCount();
    for (auto _ : state)
        room.Update(FrameSeconds);
    Count(state, before);
}

void BM_HorseUpdatedAndSkinnedAlone(benchmark::State& state)
{
    RoomScene scene;
    Horse& horse = *scene.horse;
    const long before = AllocationCount();
    for (auto _ : state) {
        horse.Update(FrameSeconds);
        horse.UpdateBoneMatrices();
    }
    Count(state, before);
}

BENCHMARK(BM_ExaminationFrameWithAHorse)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ExaminationUpdateWithAHorse)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HorseUpdatedAndSkinnedAlone)->Unit(benchmark::kMicrosecond);

} // namespace

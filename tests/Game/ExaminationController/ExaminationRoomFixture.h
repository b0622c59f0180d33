// The treatment room over the small yard of the animal tests (critter
// models, the cat house with one cage), standing in for the practice yard:
// the test starts a case, runs its frames with scripted input and clicks,
// and ends it.
//
// The room's files: a screen of one three-frame icon with the examination
// drawer (thermometer, blood test, glove), the treatment drawer (syringe,
// swab, eye drops), the medicines (antibiotic, strengthening drug, disinfectant), the
// cursors and the four menu buttons in the order the room addresses them;
// the marker's picture. The cat has "Flu" (ambulant, pays up to 150): the
// thermometer on the rear, then the antibiotic by syringe in the neck; and
// "Ringworm" (stationary, 4 days in care, greeted with a hello). The horse has "Colic"
// (stationary, 2 days in care, pays up to 100).
//
// No sound has samples and no menu is loaded: every sound and voice the
// room asks for is logged as missing (which the tests read), and no message
// box stays open.
#pragma once

#include "tests/Game/Characters/Population/AnimalYardFixture.h"

#include "Game/Characters/Population/NPC.h"
#include "Game/Data/AnimalPropertiesManager.h"
#include "Game/ExaminationController/ExaminationController.h"
#include "Game/ExaminationTreatment/ClickableItem.h"
#include "Game/Horses/Avatar.h"
#include "Game/Horses/Horse.h"
#include "Game/Services/MessageBoxManager.h"
#include "Library/Application/MainProgram.h"
#include "Library/Application/OverlayState.h"
#include "Library/Core/Objects/MessageServer.h"
#include "Library/Input/GameActions.h"
#include "Library/Input/InputController.h"
#include "Support/ConsoleCapture.h"
#include "Support/MenuFixture.h"
#include "tests/Library/Graphics/ImageFiles.h"

#include <memory>
#include <string>

// The room with the patient's body part under the pointer given by the test.
class ScriptedRoom : public ExaminationController
{
public:
    BodyPart pointed = BodyPart::Unknown;

protected:
    BodyPart PickPatient(const Vector2&, Vector3& point, Vector3& normal) override
    {
        point = Vector3();
        normal = Vector3(0.0f, 1.0f, 0.0f);
        return pointed;
    }
};

class ExaminationRoomTest : public AnimalYardTest
{
protected:
    // A new patient of the cat house, not caged.
    static constexpr int NewCatSlot = 4;
    static constexpr int Antibiotic = 126;
    static constexpr int Strengthening = 127;
    static constexpr float Frame = 0.1f;

    void SetUp() override
    {
        AnimalYardTest::SetUp();
        WriteRoom(4);
        GameData* data = GameData::Instance();
        data->SetTime(10, 0, 0);
        data->SetTimeFactor(60.0f);
        data->SetMoney(1000);
        data->SetItemCount(Antibiotic, 3);
        SaveRecord(NewCatSlot, Species::Cat, AnimalData::CatHouse, -1);
        data->GetAnimalData(NewCatSlot).SetDiseaseIndex(-1);
        // The pointer rests in the middle of the screen, away from the menu.
        input.values[GameAction::PointerX] = 512.0f;
        input.values[GameAction::PointerY] = 300.0f;
        InputController::Instance()->RegisterInputMapper(&input);
        InputController::Instance()->SetEnabled(true);
        MakeRoom();
        avatar = std::make_unique<Avatar>(NewModel("Critter"));
    }
    void TearDown() override
    {
        room.reset();
        ForgetPatient();
        customer.reset();
        horse.reset();
        avatar.reset();
        InputController::Instance()->UnregisterInputMapper(&input);
        InputController::Instance()->SetEnabled(false);
        // The boxes the room opened (findings, questions) stand unread over
        // no state; they go with the case.
        Quiet([] {
            while (OverlayState* box = MainProgram::Instance()->FindOverlay(MessageBoxManager::OverlayName))
                MainProgram::Instance()->RemoveOverlay(box);
        });
        GameData* data = GameData::Instance();
        data->GetAnimalData(NewCatSlot).Clear();
        for (int slot = 1; slot < 4; ++slot)
            data->ClearHorseSlot(slot);
        AnimalYardTest::TearDown();
    }

    void MakeRoom()
    {
        Quiet([&] { room = std::make_unique<ScriptedRoom>(); });
    }

    // The screen file with the first buttons of the four.
    void WriteRoom(int buttons) const
    {
        Picture("icons.tga", 192, 64);
        Picture("markers_ani.tga", 512, 128);
        // Every item and button on a sprite of its own, as in the game.
        std::string sprites;
        auto items = [&sprites](std::initializer_list<const char*> names) {
            std::string xml;
            for (const char* name : names) {
                xml += std::string("<Item name='") + name + "' sprite='" + name + "' message='" + name
                    + "' state='EStateDeSelected'/>";
                sprites += Sprite(name);
            }
            return xml;
        };
        std::string cursors;
        for (int i = 0; i < 26; ++i)
            cursors += "<C name='c" + std::to_string(i) + "' sprite='icon'/>";
        std::string menu;
        const char* names[] = { "EInstrumentsDrawer", "EMedicinesDrawer", "EFiles", "EQuit" };
        for (int i = 0; i < buttons; ++i) {
            menu += std::string("<B name='") + names[i] + "' sprite='" + names[i] + "' message='" + names[i]
                + "' xpos='" + std::to_string(40 + 80 * i) + "' ypos='540'/>";
            sprites += Sprite(names[i]);
        }
        const std::string drawers = "<ExaminationInstrumentsDrawer>" + items({ "EThermometer", "EBloodTest", "EGlove" })
            + "</ExaminationInstrumentsDrawer><TreatmentInstrumentsDrawer>" + items({ "ESyringe", "ESwab", "EEyeDrops" })
            + "</TreatmentInstrumentsDrawer><MedicinesDrawer>" + items({ "EAntibiotic", "EStrengtheningdrug", "EDesinfectant" })
            + "</MedicinesDrawer>";
        Room("ExaminationTreatment.xml",
            "<ExaminationTreatment><Sprites><Group texture='icons.tga'>"
            "<SizeableFrameSprite name='icon' rectWidth='64' rectHeight='64' numFrames='3'/>"
                + sprites + "</Group></Sprites>" + drawers + "<Cursors>" + cursors + "</Cursors><MenuButtons>" + menu
                + "</MenuButtons></ExaminationTreatment>");
        Room("Diseases_Cat.xml",
            "<Diseases><Cat>"
            "<Flu name='Flu' location='Ambulant' descriptionTextId='120631' maximumEarnings='150'>"
            "<ExaminationTasks><Task instrument='EThermometer' bodyPart='Rear' message='EMessageThermometerFever'/>"
            "</ExaminationTasks><TreatmentTasks>"
            "<Task instrument='ESyringe' medicine='EAntibiotic' bodyPart='Neck'/></TreatmentTasks></Flu>"
            "<Ringworm name='Ringworm' location='Stationary' descriptionTextId='120630' inpatientDays='4'"
            " maximumEarnings='80'>"
            "<ExaminationTasks><Task instrument='EGlove' bodyPart='Back'/></ExaminationTasks>"
            "<TreatmentTasks><Task instrument='ESyringe' medicine='EAntibiotic' bodyPart='Neck'/></TreatmentTasks>"
            "</Ringworm></Cat></Diseases>");
        Room("Diseases_Horse.xml",
            "<Diseases><Horse><Colic name='Colic' location='Stationary' inpatientDays='2' maximumEarnings='100'>"
            "<ExaminationTasks><Task instrument='EThermometer' bodyPart='Rear'/></ExaminationTasks>"
            "<TreatmentTasks><Task instrument='ESyringe' medicine='EAntibiotic' bodyPart='Neck'/></TreatmentTasks>"
            "</Colic></Horse></Diseases>");
    }
    static std::string Sprite(const char* name)
    {
        return std::string("<SizeableFrameSprite name='") + name + "' rectWidth='64' rectHeight='64' numFrames='3'/>";
    }
    void Room(const std::string& name, const std::string& text) const
    {
        folder.Write("common/Levels/ExaminationTreatment/" + name, text);
    }
    void Picture(const std::string& name, int width, int height) const
    {
        ImageFiles::TgaHeader header;
        header.width = uint16_t(width);
        header.height = uint16_t(height);
        Room("Textures/" + name, ImageFiles::Tga(header) + std::string(size_t(width) * size_t(height) * 4, '\x7F'));
    }

    // A cat of that profile slot with its disease chosen: 0 "Flu", 1
    // "Ringworm".
    Animal& Cat(int slot, int disease)
    {
        ForgetPatient();
        if (slot == NewCatSlot)
            SaveRecord(NewCatSlot, Species::Cat, AnimalData::CatHouse, -1);
        GameData::Instance()->GetAnimalData(slot).SetDiseaseIndex(disease);
        patient.reset(NewAnimal(slot));
        return *patient;
    }
    // A patient a case caged leaves its cage before it is deleted.
    void ForgetPatient()
    {
        if (patient)
            Quiet([&] { manager->RemoveAnimal(patient.get()); });
        patient.reset();
    }
    // A customer: row 1 a man, row 0 a woman.
    NPC& Customer(int row = 1)
    {
        customer = std::make_unique<NPC>(NewModel("Critter"), row);
        return *customer;
    }
    // The horse of that profile slot, its record given the colic.
    Horse& HorseIn(int slot, int daysLeft)
    {
        HorseData record;
        record.SetDiseaseIndex(0);
        record.SetInpatientDaysRemaining(daysLeft);
        GameData::Instance()->StoreHorse(record, slot);
        horse = std::make_unique<Horse>(NewModel("Critter"));
        horse->SetSlotIndex(slot);
        return *horse;
    }

    bool StartWith(Animal* animal, NPC* who, Horse* led = nullptr, int stall = -1)
    {
        ExaminationCase request;
        request.animal = animal;
        request.horse = led;
        request.customer = who;
        request.horseSlot = stall;
        request.horsePosition = Vector3(5.0f, 0.0f, 5.0f);
        room->SetCase(request);
        bool started = false;
        log += Quiet([&] { started = room->Start(*avatar); });
        return started;
    }
    // Frames with the button held or not, the part under the pointer.
    void Run(float seconds, bool held = false, BodyPart part = BodyPart::Unknown)
    {
        input.values[GameAction::PrimaryButton] = held ? 1.0f : 0.0f;
        room->pointed = part;
        for (int frame = 0; frame < int(seconds / Frame + 0.5f); ++frame)
            log += Quiet([&] { room->Update(Frame); });
    }
    void Click(int button)
    {
        log += Quiet([&] {
            room->OnMessage(MessageServer::Instance()->GetMessageId("OnItemClicked"), &room->GetMenuButton(button));
        });
    }
    void Choose(const char* name)
    {
        String item(name);
        log += Quiet([&] {
            room->OnMessage(MessageServer::Instance()->GetMessageId("OnDrawerItemClicked"), &item);
        });
    }
    // Opens the instruments drawer, takes the instrument, lets the drawer
    // close.
    void Take(const char* instrument)
    {
        Click(ExaminationController::InstrumentsButton);
        Run(0.5f);
        Choose(instrument);
        Run(0.5f);
    }
    void Exit()
    {
        log += Quiet([&] { room->Exit(); });
    }
    bool Logged(const std::string& line) const { return log.find(line) != std::string::npos; }

    HandInput input;
    std::unique_ptr<ScriptedRoom> room;
    std::unique_ptr<Avatar> avatar;
    std::unique_ptr<Animal> patient;
    std::unique_ptr<NPC> customer;
    std::unique_ptr<Horse> horse;
    std::string log;
};

// The treatment room, in the form its files need so far: where its screen
// and disease files lie (the ten disease files in the order the room reads
// them) and the inventory items its medicines consume. The room's set-up,
// its phases and its results come with the examination itself.
#pragma once

class ExaminationTreatment
{
public:
    static constexpr const char* ScreenFile = "<CP>/Levels/ExaminationTreatment/ExaminationTreatment.xml";
    static constexpr const char* DiseaseFiles[] = {
        "<CP>/Levels/ExaminationTreatment/Diseases_Budgie.xml",
        "<CP>/Levels/ExaminationTreatment/Diseases_Cat.xml",
        "<CP>/Levels/ExaminationTreatment/Diseases_Cockatoo.xml",
        "<CP>/Levels/ExaminationTreatment/Diseases_DogBig.xml",
        "<CP>/Levels/ExaminationTreatment/Diseases_DogSmall.xml",
        "<CP>/Levels/ExaminationTreatment/Diseases_GuineaPig.xml",
        "<CP>/Levels/ExaminationTreatment/Diseases_Hamster.xml",
        "<CP>/Levels/ExaminationTreatment/Diseases_Horse.xml",
        "<CP>/Levels/ExaminationTreatment/Diseases_RabbitEarsDown.xml",
        "<CP>/Levels/ExaminationTreatment/Diseases_RabbitEarsUp.xml",
    };
    // What a medicine of no known name consumes.
    static constexpr int DisinfectantItem = 135;
    static constexpr int EyeDropsItem = 136;

    // The inventory item the medicine consumes; DisinfectantItem for a name
    // that is no medicine's.
    static int GetMedicineItem(const char* name);
};

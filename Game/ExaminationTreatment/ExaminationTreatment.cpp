#include "Game/ExaminationTreatment/ExaminationTreatment.h"

#include "Game/ExaminationTreatment/ExaminationTables.h"

int ExaminationTreatment::GetMedicineItem(const char* name)
{
    const ExaminationTables::Medicine* medicine = ExaminationTables::FindMedicine(name);
    return medicine != nullptr ? medicine->item : DisinfectantItem;
}

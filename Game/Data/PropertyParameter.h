// PropertyParameter: one tuning value per animal property (health,
// cleanliness, satisfaction, activity, feeding, strength, endurance,
// experience), as the behaviour tuning keeps them for a horse's starting
// values, its meals and its disobedience. All zero until a settings file
// sets them. Indices are not checked; callers use the property indices.
#pragma once

#include "Library/Core/Base/Object.h"

class PropertyParameter : public Object
{
public:
    static constexpr int Count = 8;

    PropertyParameter();
    const char* GetClassName() const override { return "PropertyParameter"; }
    void Serialize(Serializer& serializer, const char* name) override;

    float Get(int index) const { return values[index]; }
    void Set(int index, float value) { values[index] = value; }
    void Add(int index, float x) { values[index] += x; }
    void Multiply(int index, float x) { values[index] *= x; }

private:
    float values[Count];
};

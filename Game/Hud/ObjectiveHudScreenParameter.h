// ObjectiveHudScreenParameter ("ObjectiveScreen" in the HUD's settings):
// the colours in which the objective screen writes an objective's text,
// open, fulfilled or failed. The HUD keeps one and hands out copies.
//
// Settings: group "ObjectiveScreen" holding the group "Text" with "text
// color", "fulfilled text color" and "failed text color"; all opaque white
// until read.
#pragma once

#include "Library/Core/Base/Object.h"
#include "Library/Core/Math/Color.h"

class ObjectiveHudScreenParameter : public Object
{
public:
    ObjectiveHudScreenParameter() = default;
    ObjectiveHudScreenParameter(const ObjectiveHudScreenParameter& other) = default;
    ObjectiveHudScreenParameter& operator=(const ObjectiveHudScreenParameter& other) = default;
    ~ObjectiveHudScreenParameter() override = default;

    const char* GetClassName() const override { return "ObjectiveHudScreenParameter"; }
    void Serialize(Serializer& serializer, const char* name) override;

    Color textColor { 255, 255, 255, 255 };
    Color fulfilledTextColor { 255, 255, 255, 255 };
    Color failedTextColor { 255, 255, 255, 255 };
};

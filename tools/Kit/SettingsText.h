// SettingsText: a settings file of the object-settings format, as the
// casts load it: one block per object, each opened by "OBJECT START" (or
// "DYNAMIC OBJECT START" for an object the cast creates by class name),
// then the object as the engine's own text serializer writes it. Writing
// through the serializer keeps field names, order and number format the
// reader's.
#pragma once

#include <string>

class Object;

namespace Kit {

class SettingsText
{
public:
    // Adds the object under the name; a dynamic block makes the cast
    // create the object.
    void Add(const char* name, Object& object, bool dynamic = false);
    const std::string& Text() const { return text; }

private:
    std::string text;
};

} // namespace Kit

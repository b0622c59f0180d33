/*
 * Gives an object its own heap copy of its name: copying and assigning go through SetName, and the
 * destructor frees the copy.
 */
#include "Library/Core/Base/Object.h"

#include "Library/Core/Base/String.h"

#include <cstring>

Object::Object(const Object& other)
{
    SetName(other.name);
}

Object& Object::operator=(const Object& other)
{
    if (this != &other)
        SetName(other.name);
    return *this;
}

Object::~Object()
{
    delete[] name;
}

void Object::SetName(const char* newName)
{
    if (newName == name)
        return;
    // Copied before the old name is freed, so newName may point into it.
    char* copy = nullptr;
    if (newName != nullptr) {
        const size_t bytes = std::strlen(newName) + 1;
        copy = new char[bytes];
        std::memcpy(copy, newName, bytes);
    }
    delete[] name;
    name = copy;
}

bool Object::IsNamed(const char* text) const
{
    return name != nullptr && String(name).EqualsNoCase(text);
}

// The root of everything whose settings are read and written by name.
//
// An object may carry a name (its own copy; no name is null) and hands its
// fields, one by one and each under a readable text, to a Serializer, which
// writes them, reads them back or shows them in the editor. Each class that
// stores settings names itself through GetClassName with the exact text the
// settings files carry after "class " on their class-type lines, so the
// files never depend on how a compiler spells type names.
#pragma once

class Serializer;

class Object
{
public:
    Object() = default;
    Object(const Object& other);
    Object& operator=(const Object& other);
    virtual ~Object();

    // Writes or reads the fields inside a group named after the class.
    virtual void Serialize(Serializer& serializer, const char* name) { }
    virtual const char* GetClassName() const { return "Object"; }

    // Null clears the name.
    void SetName(const char* name);
    const char* GetName() const { return name; }
    // Whether the object has a name equal to text, letter case aside.
    bool IsNamed(const char* text) const;

private:
    char* name = nullptr;
};

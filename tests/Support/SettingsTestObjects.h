// Objects with a field of every kind the serializers know, a nested object
// between them. Shared by the settings tests, the settings fuzz target and
// the tool that writes its seeds.
#pragma once

#include "Library/Core/Base/Object.h"
#include "Library/Core/Data/Serializer.h"

// In a namespace of their own: the game has a Horse too.
namespace SettingsTestObjects {

class Saddle : public Object
{
public:
    float height = 1.25f;
    String maker = "Hobbs";

    const char* GetClassName() const override { return "Saddle"; }
    void Serialize(Serializer& serializer, const char* name) override
    {
        serializer.BeginGroup("Saddle", name);
        serializer.SerializeFloat("Height", height);
        serializer.SerializeString("Maker", maker);
        serializer.EndGroup();
    }
};

class Horse : public Object
{
public:
    Matrix4 transform;
    Matrix3 basis;
    Quaternion turn { 0.0f, 0.0f, 0.0f, 1.0f };
    Color coat { 0.5f, 0.25f, 1.0f, 1.0f };
    Vector2 mapPosition { 1.0f, 2.0f };
    Vector3 position { 3.0f, 4.0f, 5.0f };
    String name = "Star";
    Saddle saddle;
    bool shod = true;
    float speed = 2.5f;
    int age = 7;

    const char* GetClassName() const override { return "Horse"; }
    void Serialize(Serializer& serializer, const char* objectName) override
    {
        serializer.BeginGroup("Horse", objectName);
        serializer.SerializeMatrix4("Transform", transform);
        serializer.SerializeMatrix3("Basis", basis);
        serializer.SerializeQuaternion("Turn", turn);
        serializer.SerializeColor("Coat", coat);
        serializer.SerializeVector2("Map Position", mapPosition);
        serializer.SerializeVector3("Position", position);
        serializer.SerializeString("Name", name);
        serializer.SerializeObject("Saddle", saddle);
        serializer.SetOptions("tooltip HORSE_SHOD", nullptr);
        serializer.SerializeBool("Shod", shod);
        serializer.SerializeFloat("Perfect Moving Speed", speed);
        serializer.SerializeInt("Age", age);
        serializer.EndGroup();
    }
};

// A horse whose every field differs from the defaults, so that reading
// shows which fields a text supplied.
inline Horse BlankHorse()
{
    Horse horse;
    horse.transform = Matrix4(2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 9, 9, 9, 1);
    horse.basis = Matrix3(3, 0, 0, 0, 3, 0, 0, 0, 3);
    horse.turn = Quaternion();
    horse.coat = Color();
    horse.mapPosition = Vector2();
    horse.position = Vector3();
    horse.name = "";
    horse.saddle.height = 0.0f;
    horse.saddle.maker = "";
    horse.shod = false;
    horse.speed = 0.0f;
    horse.age = 0;
    return horse;
}

} // namespace SettingsTestObjects

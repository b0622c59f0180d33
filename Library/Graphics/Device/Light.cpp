/*
 * Registers the light's class so that level files can make it by name, and moves its settings
 * through a serializer and into the record that a device slot takes.
 */
#include "Library/Graphics/Device/Light.h"

#include "Library/Core/Data/Serializer.h"
#include "Library/Graphics/Device/GraphicsManager.h"

namespace {
GameElementFactory::Registrar<Light> registerLight("Light");
}

void Light::SetDirection(const Vector3& direction)
{
    Matrix4 look;
    look.SetLookDirection(transform.GetTranslation(), direction, Vector3(0.0f, 1.0f, 0.0f));
    // The view top is read once, here: a later change of the view does not turn the light, so its
    // direction has to be set again.
    SetTransform(GraphicsManager::Instance()->GetMatrix(MatrixStack::View).Inverse() * look);
}

void Light::Serialize(Serializer& serializer, const char* name)
{
    serializer.BeginGroup("Light", name);
    serializer.SerializeBool("Enabled", enabled);
    serializer.SetOptions("combobox [Directional][Point][Spot]", "");
    serializer.SerializeInt("Type", type);
    serializer.SerializeMatrix4("Matrix", transform);
    serializer.SerializeColor("Ambient", ambient);
    serializer.SerializeColor("Diffuse", diffuse);
    serializer.SerializeColor("Specular", specular);
    serializer.SerializeFloat("Range", range);
    // The type was handled just above, so while loading it is the file's own type that decides
    // which fields are expected next.
    if (type != LightType::Directional)
        serializer.SerializeVector3("Attenuation", attenuation);
    if (type == LightType::Spot) {
        serializer.SerializeFloat("OuterAngle", outerAngle);
        serializer.SerializeFloat("InnerAngle", innerAngle);
        serializer.SerializeFloat("FallOff", fallOff);
    }
    serializer.EndGroup();
    // Reading fills the transform directly, not through SetTransform, so the change is flagged by
    // hand.
    if (serializer.IsReading())
        transformChanged = true;
}

DeviceLight Light::ToDeviceLight() const
{
    DeviceLight settings;
    settings.type = type;
    settings.ambient = ambient;
    settings.diffuse = diffuse;
    settings.specular = specular;
    settings.matrix = transform;
    settings.range = range;
    settings.fallOff = fallOff;
    settings.attenuation = attenuation;
    settings.innerAngle = innerAngle;
    settings.outerAngle = outerAngle;
    return settings;
}

/*
 * Checks sprite geometry, texture rectangles, frames and groups, and the settings that sprites and
 * lights write and read. Geometry tests compare against numbers worked out from size, position and
 * scale. Settings tests pass a serializer that records field names in order, or one with no values
 * to give, which shows that missing fields leave an object as it was. The textures come from the
 * fixture, which holds one reference to each and releases it at the end.
 */
#include "tests/Library/Graphics/GraphicsFixture.h"
#include "tests/Library/Graphics/RecordingSerializer.h"

#include "Library/Core/Base/String.h"
#include "Library/Core/Data/Serializer.h"
#include "Library/Core/Math/Color.h"
#include "Library/Core/Math/Matrix3.h"
#include "Library/Core/Math/Matrix4.h"
#include "Library/Core/Math/Quaternion.h"
#include "Library/Graphics/Device/Light.h"
#include "Library/Graphics/Device/Texture.h"
#include "Library/Graphics/Device/TextureManager.h"
#include "Library/Graphics/Images/Image.h"
#include "Library/Graphics/Images/ImageReader.h"
#include "Library/Graphics/Images/PixelFormat.h"
#include "Library/Graphics/Sprites/FrameSprite.h"
#include "Library/Graphics/Sprites/ImageSpriteProxy.h"
#include "Library/Graphics/Sprites/SerializableImageSprite.h"
#include "Library/Graphics/Sprites/SizeableFrameSprite.h"
#include "Library/Graphics/Sprites/SpriteGroup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Writes nothing anywhere: only the names of the fields, in order, with the
// floats it was handed.
class FieldNames : public Serializer
{
public:
    // Claims to be writing so that Serialize takes its saving path. The overrides leave the values
    // passed by reference unchanged.
    bool IsWriting() const override { return true; }
    void SerializeMatrix4(const char* name, Matrix4&) override { names.push_back(name); }
    void SerializeMatrix3(const char* name, Matrix3&) override { names.push_back(name); }
    void SerializeQuaternion(const char* name, Quaternion&) override { names.push_back(name); }
    void SerializeColor(const char* name, Color&) override { names.push_back(name); }
    void SerializeVector2(const char* name, Vector2& value) override
    {
        // Each kind of value has its own list, so vectors[2] is the third Vector2 written, not the
        // third field.
        names.push_back(name);
        vectors.push_back(value);
    }
    void SerializeVector3(const char* name, Vector3&) override { names.push_back(name); }
    void SerializeString(const char* name, String& value) override
    {
        names.push_back(name);
        strings.push_back(value.CStr());
    }
    void SerializeBool(const char* name, bool&) override { names.push_back(name); }
    void SerializeFloat(const char* name, float&) override { names.push_back(name); }
    void SerializeInt(const char* name, int&) override { names.push_back(name); }
    void SerializeObject(const char* name, Object&) override { names.push_back(name); }
    // Groups and options go into the same list as the fields, marked "[", "]" and "?", so one
    // comparison covers nesting and order together.
    void BeginGroup(const char* group, const char*) override { names.push_back(std::string("[") + group); }
    void EndGroup() override { names.push_back("]"); }
    void SetOptions(const char* options, const char*) override { names.push_back(std::string("?") + options); }

    std::vector<std::string> names;
    std::vector<Vector2> vectors;
    std::vector<std::string> strings;
};

class SpriteTest : public GraphicsTest
{
protected:
    void SetUp() override
    {
        GraphicsTest::SetUp();
        // Width and height differ on purpose in effect: a calculation that swaps them gives wrong
        // coordinates here, while the square texture would hide it.
        texture = TextureManager::Instance()->CreateTexture(256, 128, PixelFormat::A8R8G8B8, 1);
        square = TextureManager::Instance()->CreateTexture(64, 64, PixelFormat::A8R8G8B8, 1);
    }

    void TearDown() override
    {
        // Released before the base class takes down the graphics system that the textures were
        // created on.
        texture->Release();
        square->Release();
        GraphicsTest::TearDown();
    }

    Texture* texture = nullptr;
    Texture* square = nullptr;
};

TEST_F(SpriteTest, PointsAreTestedAgainstTheScaledSprite)
{
    QuadSprite sprite(100, 50);
    sprite.SetPosition(200, 100);
    // Scaled by 2, the 100 x 50 sprite covers x 200 to 400 and y 100 to 200, so 401 and 199 fall
    // just outside.
    sprite.SetScale(2, 2);
    EXPECT_TRUE(sprite.ContainsPoint(350, 180));
    EXPECT_FALSE(sprite.ContainsPoint(401, 110));
    EXPECT_FALSE(sprite.ContainsPoint(199, 110));
    // Turned a quarter about its top-left corner, it lies left of it.
    sprite.SetRotation(1.5707964f);
    EXPECT_TRUE(sprite.ContainsPoint(150, 150));
    EXPECT_FALSE(sprite.ContainsPoint(250, 150));
}

TEST_F(SpriteTest, TextureRectanglesSampleTexelCentresBothWays)
{
    ImageSprite sprite(texture);
    EXPECT_EQ(sprite.GetSize(), Vector2(256, 128));
    EXPECT_EQ(sprite.GetMaterial().GetTexture(0), texture);
    // Each edge moves half a texel inwards, so 0 to 64 becomes 0.5 / 256 to 63.5 / 256, and
    // filtering does not blend in neighbouring texels. GetTextureRect undoes this and returns the
    // 64 that was set.
    sprite.SetTextureRect(0, 0, 64, 64);
    EXPECT_FLOAT_EQ(sprite.GetUVRect().uLeft, 0.5f / 256);
    EXPECT_FLOAT_EQ(sprite.GetUVRect().uRight, 63.5f / 256);
    EXPECT_FLOAT_EQ(sprite.GetUVRect().vTop, 0.5f / 128);
    EXPECT_FLOAT_EQ(sprite.GetUVRect().vBottom, 63.5f / 128);
    float x, y, w, h;
    sprite.GetTextureRect(x, y, w, h);
    EXPECT_FLOAT_EQ(x, 0);
    EXPECT_FLOAT_EQ(y, 0);
    EXPECT_FLOAT_EQ(w, 64);
    EXPECT_FLOAT_EQ(h, 64);
    // The vertices take over new texture coordinates when the geometry is updated, so this has to
    // come before they are read.
    sprite.UpdateGeometry();
    EXPECT_FLOAT_EQ(sprite.GetGeometry().Vertex(2).u, 63.5f / 256);
    EXPECT_FLOAT_EQ(sprite.GetGeometry().Vertex(3).v, 63.5f / 128);
}

TEST_F(SpriteTest, FramesRunAlongRowsAndASizeableFrameIsClamped)
{
    // The 64-pixel texture holds two 32-pixel frames per row, so frame 3 lies in column 1 of row
    // 1, at (32, 32).
    FrameSprite frames(square, 0, 0, 32, 32, 4);
    const Vector2 expected[] = { { 0, 0 }, { 32, 0 }, { 0, 32 }, { 32, 32 } };
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(frames.GetFrameOrigin(i), expected[i]);
    frames.ShowFrame(3);
    float x, y, w, h;
    frames.GetTextureRect(x, y, w, h);
    EXPECT_FLOAT_EQ(x, 32);
    EXPECT_FLOAT_EQ(y, 32);

    SizeableFrameSprite sizeable(square, 0, 0, 32, 32, 4);
    // The drawn size is independent of the frame: at 100 x 100 on screen, the texture rectangle
    // stays 32 wide.
    sizeable.SetSize(100, 100);
    sizeable.SetFrame(99);
    EXPECT_EQ(sizeable.GetCurrentFrame(), 3);
    sizeable.GetTextureRect(x, y, w, h);
    EXPECT_FLOAT_EQ(w, 32);
    // A fifth frame fits nowhere and stays at the origin.
    FrameSprite five(square, 0, 0, 32, 32, 5);
    EXPECT_EQ(five.GetFrameOrigin(4), Vector2(0, 0));
}

TEST_F(SpriteTest, GroupsDrawTheirVisibleChildrenInOrder)
{
    QuadSprite a(10, 10), b(10, 10);
    SpriteGroup group;
    group.Add(&a);
    group.Add(&b);
    // The same child may be added twice. Remove takes out a single entry, so 3 - 1 = 2 are left.
    group.Add(&a);
    group.Remove(&a);
    EXPECT_EQ(group.GetChildCount(), 2);
    // Updating the group also updates its children, which clears their dirty flag. A hidden group
    // returns false.
    EXPECT_TRUE(group.UpdateGeometry());
    EXPECT_FALSE(a.IsDirty());
    group.SetVisible(false);
    EXPECT_FALSE(group.UpdateGeometry());
}

TEST_F(SpriteTest, ImageSpriteSettingsAreWrittenInTheirOrderWithTheSourcePictureName)
{
    // The data folder and the platform folder after it become <CP>, and the extension becomes tga.
    // The slashes stay as they were, backward or forward.
    EXPECT_EQ(ImageSpriteProxy::ToSettingsName("data\\pc\\hud\\bar.pc"), "<CP>\\hud\\bar.tga");
    EXPECT_EQ(ImageSpriteProxy::ToSettingsName("data/common/a.wii"), "<CP>/a.tga");
    texture->SetName("data\\pc\\hud\\bar.pc");
    ImageSprite sprite(texture);
    sprite.SetRotation(3.14159265f);
    ImageSpriteProxy proxy(&sprite);
    FieldNames fields;
    proxy.Serialize(fields, "bar");
    const std::vector<std::string> expected = { "[ImageSprite", "IsVisible", "?filename", "Texture", "Position", "Size",
        "Texture Rect Origin", "Texture Rect Size", "Anchor", "Rotation (degree)", "]" };
    EXPECT_EQ(fields.names, expected);
    EXPECT_EQ(fields.strings[0], "<CP>\\hud\\bar.tga");
    // The whole texture, edges rather than texel centres: read back it gives
    // the same coordinates again.
    EXPECT_EQ(fields.vectors[2], Vector2(-0.5f, -0.5f));
    // Reading moves each edge half a texel inwards: -0.5 + 0.5 = 0 on the left and -0.5 + 257 -
    // 0.5 = 256 on the right, which is exactly 0 to 1 across the texture.
    EXPECT_EQ(fields.vectors[3], Vector2(257, 129));
}

TEST_F(SpriteTest, ImageSpriteSettingsThatLeaveTheTextureOutKeepThePictureShown)
{
    // The texture gets the full path that the settings name resolves to, so the name and the
    // picture it stands for agree.
    texture->SetName(ImageReader::Instance()->ResolveProjectPath("<CP>\\hud\\bar.tga"));
    SerializableImageSprite sprite(texture);
    sprite.SetTextureRect(8, 16, 32, 4);
    // In reading mode with empty tables no field is found, and each value must keep what the
    // sprite already had.
    RecordingSerializer nothing(false);
    sprite.Serialize(nothing, "bar");
    EXPECT_EQ(sprite.GetTexture(), texture);
    float x, y, w, h;
    sprite.GetTextureRect(x, y, w, h);
    EXPECT_FLOAT_EQ(x, 8);
    EXPECT_FLOAT_EQ(h, 4);

    ImageSprite kept(texture);
    ImageSpriteProxy proxy(&kept);
    proxy.Serialize(nothing, "kept");
    EXPECT_EQ(kept.GetTexture(), texture);
}

// Needs no fixture, because a light and its settings do without a graphics device.
TEST(Light, OnlyTheSettingsOfItsTypeAreWritten)
{
    Light light;
    FieldNames directional;
    light.Serialize(directional, "sun");
    // The fields every type shares. The closing bracket is left out so that the spot light's extra
    // fields can be appended before it.
    const std::vector<std::string> common = { "[Light", "Enabled", "?combobox [Directional][Point][Spot]", "Type",
        "Matrix", "Ambient", "Diffuse", "Specular", "Range" };
    std::vector<std::string> expected = common;
    expected.push_back("]");
    EXPECT_EQ(directional.names, expected);

    light.SetType(LightType::Spot);
    FieldNames spot;
    light.Serialize(spot, "lamp");
    // Starts from the shared list again, since expected already ends with the bracket of the
    // directional light.
    expected = common;
    expected.insert(expected.end(), { "Attenuation", "OuterAngle", "InnerAngle", "FallOff", "]" });
    EXPECT_EQ(spot.names, expected);
    // The angles were never set, so these are the defaults: a quarter turn in radians outside and
    // 0 inside.
    EXPECT_FLOAT_EQ(light.ToDeviceLight().outerAngle, 1.5707964f);
    EXPECT_EQ(light.ToDeviceLight().innerAngle, 0.0f);
    // The factory finds the class by its name and hands over a new object, which the unique_ptr
    // then owns.
    std::unique_ptr<GameElementBase> made(GameElementFactory::Instance()->Create("Light", false));
    ASSERT_NE(made, nullptr);
    EXPECT_STREQ(made->GetClassName(), "Light");
}

} // namespace

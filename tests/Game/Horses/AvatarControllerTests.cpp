/*
 * Checks a camera controller that places the eye around a focus point, with distance and downward
 * angle both taken from the zoom factor. The tests set its public fields, then read the eye and
 * the view direction, either directly or through a Camera that uses the controller. The last test
 * reads the fields from settings text and writes them out again.
 */
#include "Game/Horses/AvatarController.h"
#include "Library/Graphics/Cameras/Camera.h"
#include "tests/Game/Data/SettingsText.h"

#include <gtest/gtest.h>

namespace {

// The default tolerance suits expected values that are rounded to three or four decimals, such as
// 7.778.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-3f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(AvatarController, ByDefaultTheCameraLooksDownAt45DegreesFromThePlusXSide)
{
    // Declared before the camera, so it is destroyed after the camera that was given its address.
    AvatarController controller;
    Camera camera;
    camera.SetController(&controller);
    camera.Update(0.5f);
    // 7.778 is 11 * cos 45 degrees, so the default distance is 11.
    const Vector3 eye(7.778f, 7.778f, 0.0f);
    ExpectNear(controller.GetEye(), eye);
    ExpectNear(controller.GetViewDirection(), Vector3(-0.7071f, -0.7071f, 0.0f));
    EXPECT_EQ(camera.GetViewMatrix(),
        Matrix4::LookDirection(controller.GetEye(), controller.GetViewDirection(), Vector3(0.0f, 1.0f, 0.0f)));
    // The view takes the eye to the origin and the target straight ahead.
    Vector3 target;
    camera.GetViewMatrix().TransformPoint(target, Vector3(0.0f, 0.0f, 0.0f));
    ExpectNear(target, Vector3(0.0f, 0.0f, 11.0f));
}

TEST(AvatarController, TheZoomChoosesDistanceAndAngleAndTheMultipliersTheFocus)
{
    AvatarController controller;
    controller.targetPosition = Vector3(3.0f, 1.0f, -2.0f);
    controller.phi0 = -0.2f;
    controller.phi1 = -1.2f;
    const struct {
        float zoom;
        float distance;
        float phi;
    } zooms[] = { { 0.0f, 2.0f, -0.2f }, { 1.0f, 20.0f, -1.2f }, { 0.25f, 6.5f, -0.45f } };
    for (const auto& z : zooms) {
        controller.zoomFactor = z.zoom;
        const Vector3 toTarget = controller.targetPosition - controller.GetEye();
        EXPECT_NEAR(toTarget.Length(), z.distance, 1e-4f) << z.zoom;
        EXPECT_NEAR(controller.GetViewDirection().y, std::sin(z.phi), 1e-5f) << z.zoom;
    }

    // Without weights the camera ignores the target and looks at the offset.
    controller.targetPositionMultiplier = Vector3(0.0f, 0.0f, 0.0f);
    controller.offset = Vector3(-5.0f, 2.0f, 1.0f);
    controller.zoomFactor = 0.5f;
    // At zoom 0.5 the distance is 2 + 0.5 * 18 = 11, so going 11 units from the eye along the view
    // leads back to the focus.
    ExpectNear(controller.GetEye() + controller.GetViewDirection() * 11.0f, controller.offset);
    // The zoom shift grows with the distance away from the offset.
    controller.zoomTargetPositionMultiplier = Vector3(0.1f, 0.0f, 0.0f);
    // The target lies 3 - (-5) = 8 from the offset along x, so the focus moves by 0.1 * 8 * 11 =
    // 8.8 to x = 3.8. The other two axes have a weight of 0 and stay at the offset.
    ExpectNear(controller.GetEye() + controller.GetViewDirection() * 11.0f, Vector3(-5.0f + 0.1f * 8.0f * 11.0f, 2.0f, 1.0f));
}

TEST(AvatarController, SettingsAreReadInTheirOrderAndTheAnglesStayRadians)
{
    AvatarController controller;
    ASSERT_TRUE(ReadSettings("[AvatarController] \"Avatar controller\"\n{\n"
                             "    \"Target Position\" 1 2 3\n    \"Theta\" 1.5\n    \"Phi0\" -0.5\n"
                             "    \"Phi1\" -1\n    \"Zoom Factor\" 0.75\n    \"Minimum Distance\" 7\n"
                             "    \"Maximum Distance\" 18\n    \"Offset\" 0 1 0\n"
                             "    \"Zoom Target Position Multiplier\" 0 0.5 0\n}\n",
        controller));
    EXPECT_FLOAT_EQ(controller.theta, 1.5f);
    EXPECT_FLOAT_EQ(controller.phi0, -0.5f);
    EXPECT_FLOAT_EQ(controller.phi1, -1.0f);
    EXPECT_FLOAT_EQ(controller.zoomFactor, 0.75f);
    EXPECT_FLOAT_EQ(controller.minimumDistance, 7.0f);
    EXPECT_FLOAT_EQ(controller.maximumDistance, 18.0f);
    ExpectNear(controller.zoomTargetPositionMultiplier, Vector3(0.0f, 0.5f, 0.0f));
    // The text above has no "Target Up", so the field keeps its default.
    ExpectNear(controller.targetUp, Vector3(0.0f, 1.0f, 0.0f));

    const std::string written = WriteSettings(controller, "Avatar controller");
    size_t at = 0;
    for (const char* field : { "\"Target Position\"", "\"Target Up\"", "\"Theta\" 1.5", "\"Phi0\" -0.5", "\"Phi1\"",
             "\"Zoom Factor\"", "\"Minimum Distance\"", "\"Maximum Distance\"", "\"Offset\"",
             "\"Target Position Multiplier\"", "\"Zoom Target Position Multiplier\"" }) {
        // Each search begins where the last field was found, so a field written too early is not
        // found. The quotes belong to the search text: they keep "Target Position" from matching
        // inside "Zoom Target Position Multiplier".
        const size_t found = written.find(field, at);
        ASSERT_NE(found, std::string::npos) << field << " in\n" << written;
        at = found;
    }
}

} // namespace

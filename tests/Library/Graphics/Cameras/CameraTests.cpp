/*
 * Drives a Camera and its controllers with fixed time steps and compares the matrices they leave
 * in it. Camera::Update runs the view controller and then the projection controller, and each
 * writes its result into the camera. Blending is tested between views built by ViewAt, with times
 * chosen to land halfway, past the end and at zero. Other tests cover serialized fields, stored
 * positions and the aspect taken from the viewport, for which the last fixture supplies the
 * graphics.
 */
#include "tests/Library/Graphics/GraphicsFixture.h"
#include "tests/Library/Graphics/RecordingSerializer.h"

#include "Library/Core/Math/MathHelpers.h"
#include "Library/Core/Math/Quaternion.h"
#include "Library/Graphics/Cameras/Camera.h"
#include "Library/Graphics/Cameras/ChangeableController.h"
#include "Library/Graphics/Cameras/FirstPersonController.h"
#include "Library/Graphics/Cameras/InterpolationController.h"
#include "Library/Graphics/Cameras/LookAtController.h"
#include "Library/Graphics/Cameras/OrientationController.h"
#include "Library/Graphics/Cameras/ProjectionController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

// Compares element by element with a tolerance, for matrices that went through trigonometry or
// blending. Views that are merely passed on are compared exactly with EXPECT_EQ instead.
void ExpectNear(const Matrix4& actual, const Matrix4& expected, float tolerance = 1e-5f)
{
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(actual.m[i], expected.m[i], tolerance) << "element " << i;
}

// A view turned by angle about y, the camera standing at position.
Matrix4 ViewAt(float angle, const Vector3& position)
{
    Matrix4 view;
    view.SetRotation(Matrix3::RotationY(angle));
    // A view is the inverse of the camera's placement, so the negated position is turned as well,
    // which brings the camera's own position to the origin. With angle 0 and position (0, 0, -10)
    // the translation is (0, 0, 10).
    const Vector3 t = Matrix3::RotationY(angle).Transform(-position);
    view.SetTranslation(t.x, t.y, t.z);
    return view;
}

// Sets the same view at each update and counts the calls, so a test can tell whether a blend still
// runs this controller.
class FixedView : public CameraController
{
public:
    explicit FixedView(const Matrix4& view)
        : view(view)
    {
    }
    void Update(float, Camera& camera) override
    {
        ++updates;
        camera.SetViewMatrix(view);
    }
    Matrix4 view;
    int updates = 0;
};

TEST(CameraTest, UpdateRunsViewThenProjectionAndSkipsMissingControllers)
{
    Camera camera;
    // Neither controller is set yet: the update must pass over both and leave the view at
    // identity.
    camera.Update(0.1f);
    EXPECT_TRUE(camera.GetViewMatrix().IsIdentity());
    FixedView view(Matrix4::Translation(1.0f, 2.0f, 3.0f));
    PerspectiveController projection(1.0f, 1.5f, 1.0f, 50.0f);
    camera.SetController(&view);
    camera.SetProjectionController(&projection);
    camera.Update(0.1f);
    EXPECT_EQ(camera.GetViewMatrix(), view.view);
    ExpectNear(camera.GetProjectionMatrix(), Matrix4::PerspectiveFov(1.0f, 1.5f, 1.0f, 50.0f, true));

    RecordingSerializer out;
    LookAtController look;
    camera.SetController(&look);
    camera.Serialize(out, "Cam");
    // The view controller comes before the projection controller, both nested in the camera's
    // group under the same name. This perspective was built with an explicit aspect and writes it,
    // unlike one from Create.
    const std::vector<std::string> expected
        = { "group:Camera/Cam", "group:LookAtController/Camera Controller", "Position", "Up", "Target", "end",
              "group:PerspectiveController/Camera Controller", "FOV", "Aspect", "Near Clip", "Far Clip", "end", "end" };
    EXPECT_EQ(out.entries, expected);
}

TEST(CameraTest, ChangeableControllerBlendsRotationAndTranslationThenSettles)
{
    FixedView from(ViewAt(0.0f, Vector3(0.0f, 0.0f, -10.0f)));
    FixedView to(ViewAt(HalfPi, Vector3(10.0f, 0.0f, 0.0f)));
    ChangeableController changeable(&from);
    Camera camera;
    camera.SetController(&changeable);
    changeable.ChangeTo(&to, 1.0f);
    EXPECT_EQ(changeable.GetPreviousController(), &from);

    // Half of the one second gives the halfway view: an eighth turn, and the average of the two
    // view translations. Those are the matrices' translations, not the camera positions.
    camera.Update(0.5f);
    Matrix4 halfway;
    halfway.SetRotation(Matrix3::RotationY(HalfPi * 0.5f));
    const Vector3 average = (from.view.GetTranslation() + to.view.GetTranslation()) * 0.5f;
    halfway.SetTranslation(average.x, average.y, average.z);
    ExpectNear(camera.GetViewMatrix(), halfway);
    EXPECT_EQ(from.updates, 1);

    // The time adds up to 1.1, past the blend time of 1.0, so the view is exactly the target's.
    // The old controller's count stays at 1, so it is not run in the frame that settles.
    camera.Update(0.6f);
    EXPECT_TRUE(changeable.IsSettled());
    ExpectNear(camera.GetViewMatrix(), to.view);
    EXPECT_EQ(from.updates, 1);

    // No blend time switches at once, even at a zero step.
    changeable.ChangeTo(&from, 0.0f);
    EXPECT_TRUE(changeable.IsSettled());
    camera.Update(0.0f);
    EXPECT_EQ(camera.GetViewMatrix(), from.view);
}

TEST(CameraTest, InterpolationMovesInAStraightLineAndNeverDividesZeroByZero)
{
    InterpolationController interpolation;
    // Both views share the angle 0.3, so the rotation stays and the blend shows in the position
    // alone.
    const Matrix4 from = ViewAt(0.3f, Vector3(0.0f, 0.0f, 0.0f));
    const Matrix4 to = ViewAt(0.3f, Vector3(4.0f, 0.0f, 8.0f));
    interpolation.SetFrom(from);
    interpolation.SetTo(to);
    interpolation.SetDuration(2.0f);
    Camera camera;
    // One second of two gives t = 0.5, which puts the camera at (2, 0, 4), midway to (4, 0, 8).
    interpolation.Update(1.0f, camera);
    ExpectNear(camera.GetViewMatrix(), ViewAt(0.3f, Vector3(2.0f, 0.0f, 4.0f)));
    EXPECT_FALSE(interpolation.IsFinished());
    // This step runs far past the duration; the view must stop at the end and not carry on along
    // the line.
    interpolation.Update(5.0f, camera);
    ExpectNear(camera.GetViewMatrix(), to);
    EXPECT_TRUE(interpolation.IsFinished());

    // The first frame after a switch has a zero step: a zero duration must
    // give the end view, not a view of NaNs.
    interpolation.SetDuration(0.0f);
    // Starts the time again from zero. Otherwise the six seconds already run would count, and the
    // zero step would not test zero divided by zero.
    interpolation.Restart();
    interpolation.Update(0.0f, camera);
    ExpectNear(camera.GetViewMatrix(), to);

    // From = to gives the same view at every t.
    interpolation.SetFrom(to);
    interpolation.SetDuration(1.0f);
    interpolation.Restart();
    // Three steps of 0.3 reach 0.3, 0.6 and 0.9 of the one second, so each view comes from a blend
    // still under way.
    for (int i = 0; i < 3; ++i) {
        interpolation.Update(0.3f, camera);
        ExpectNear(camera.GetViewMatrix(), to);
    }
}

TEST(CameraTest, FirstPersonKeepsTheNegatedPositionAndStaysStillWithoutSteering)
{
    FirstPersonController controller;
    controller.SetPosition(Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(controller.GetPosition(), Vector3(1.0f, 2.0f, 3.0f));
    RecordingSerializer out;
    controller.Serialize(out, "fp");
    // The controller stores the position negated, and the serialized field holds that form.
    // GetPosition turns the sign back, so code that reads or edits the stored value must negate
    // it.
    EXPECT_EQ(out.vectors["Position"], Vector3(-1.0f, -2.0f, -3.0f));

    // Control enabled but no mapper answers the steering action.
    controller.SetEnableControl(true);
    Camera camera;
    controller.Update(0.1f, camera);
    EXPECT_EQ(controller.GetPosition(), Vector3(1.0f, 2.0f, 3.0f));
    // With no rotation, the negated position is itself the translation of the view.
    ExpectNear(camera.GetViewMatrix(), Matrix4::Translation(-1.0f, -2.0f, -3.0f));
}

TEST(CameraTest, OrientationEulerKeepsTheTranslation)
{
    OrientationController orientation;
    orientation.SetMatrix(Matrix4::Translation(5.0f, 6.0f, 7.0f));
    // Replaces the rotation part alone; the translation given by SetMatrix must come through
    // unchanged.
    orientation.SetEuler(Vector3(0.0f, 0.5f, 0.0f));
    EXPECT_EQ(orientation.GetMatrix().GetTranslation(), Vector3(5.0f, 6.0f, 7.0f));
    EXPECT_EQ(orientation.GetMatrix().GetRotation(), Matrix3::Euler(0.0f, 0.5f, 0.0f));
}

// Gives these tests the graphics object and a suite name of their own, since GoogleTest does not
// allow TEST and TEST_F to share one suite.
class PerspectiveTest : public GraphicsTest
{
};

TEST_F(PerspectiveTest, CreateTakesTheViewportAspectClamped)
{
    // The aspect is width over height, held between 1 and 16/9. 2560 by 1080 would be about 2.37
    // and is cut to 1.7777778, and 600 by 800 would be 0.75 and is raised to 1.
    const struct
    {
        int width, height;
        float aspect;
    } cases[]
        = { { 800, 600, 1.3333334f }, { 1920, 1080, 1.7777778f }, { 2560, 1080, 1.7777778f }, { 600, 800, 1.0f } };
    for (const auto& c : cases) {
        graphics->SetViewport(IntRect(0, 0, c.width, c.height));
        // Create reads the viewport, so it has to be set first. The caller owns the controller it
        // returns.
        std::unique_ptr<PerspectiveController> controller(PerspectiveController::Create());
        EXPECT_FLOAT_EQ(controller->GetAspect(), c.aspect) << c.width << " x " << c.height;
        RecordingSerializer out;
        controller->Serialize(out, "p");
        // An aspect taken from the viewport is left out of the serialized fields.
        EXPECT_EQ(std::count(out.entries.begin(), out.entries.end(), "Aspect"), 0);
    }
}

} // namespace

// The editor's path proxy: moving a whole path, and stepping through,
// inserting and deleting its points with the keys the editor's mapper
// answers.
#include "Game/World/Path.h"
#include "Game/World/WayPointPathProxy.h"
#include "Library/Input/InputController.h"
#include "Library/Platform/Input/VirtualKeys.h"
#include "Support/PressedKeyMapper.h"
#include "tests/Library/Core/Math/MathExpectations.h"

#include <gtest/gtest.h>

namespace {

constexpr float G = -1000.0f;

class WayPointPathProxyTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        input->RegisterInputMapper(&keys);
        input->SetEnabled(true);
        // There is no ground here: points settle at -1000.
        path.Clear();
        for (const Vector3& point : { Vector3(0, G, 0), Vector3(0, G, 4), Vector3(2, G, 8) })
            path.AddPoint(point);
        EXPECT_FALSE(proxy.Attach(&path));
    }
    void TearDown() override
    {
        input->UnregisterInputMapper(&keys);
        input->SetEnabled(false);
    }

    // One frame with that key pressed (0: none).
    void Press(int key)
    {
        keys.pressed = key;
        proxy.Update(0.1f);
        keys.pressed = 0;
    }

    InputController* input = InputController::Instance();
    PressedKeyMapper keys;
    Path path;
    WayPointPathProxy proxy;
};

TEST_F(WayPointPathProxyTest, MovingTheProxyMovesTheWholePathOntoTheGround)
{
    EXPECT_TRUE(proxy.CanHandle(&path));
    Matrix4 moved = *proxy.GetTransform();
    moved.Translate(Vector3(1.0f, 0.0f, 0.0f));
    proxy.SetTransform(moved);
    Press(0);
    ExpectNear(*path.GetPoint(0), Vector3(1.0f, G, 0.0f));
    ExpectNear(*path.GetPoint(2), Vector3(3.0f, G, 8.0f));
    ExpectNear(proxy.GetTransform()->GetTranslation(), *path.GetPoint(0));
}

TEST_F(WayPointPathProxyTest, KeysStepInsertAndDeletePointsOneAtATime)
{
    Press(VirtualKey::Digit(2));
    EXPECT_EQ(proxy.GetMode(), WayPointPathProxy::SinglePoint);
    Press(VirtualKey::PageDown);
    EXPECT_EQ(proxy.GetCurrentPoint(), 2) << "back from the first wraps to the last";
    Press(VirtualKey::PageUp);
    EXPECT_EQ(proxy.GetCurrentPoint(), 0) << "on from the last wraps to the first";
    Press(VirtualKey::Insert);
    EXPECT_EQ(path.GetPointCount(), 4);
    EXPECT_EQ(proxy.GetCurrentPoint(), 1);
    ExpectNear(*path.GetPoint(1), Vector3(0, G, 2));

    // Moving the proxy in this mode moves the current point only.
    proxy.SetTransform(Matrix4::Translation(5.0f, 9.0f, 2.0f));
    Press(0);
    ExpectNear(*path.GetPoint(1), Vector3(5.0f, G, 2.0f));
    ExpectNear(*path.GetPoint(0), Vector3(0, G, 0));

    for (int i = 0; i < 5; ++i)
        Press(VirtualKey::Delete);
    EXPECT_EQ(path.GetPointCount(), 1) << "the last point stays";
    EXPECT_EQ(proxy.GetCurrentPoint(), 0);
}

} // namespace

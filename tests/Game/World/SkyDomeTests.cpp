/*
 * Checks, on a null graphics device, how a sky dome places its outer and its inner model. The
 * tests build boxes of known width, set a place, a transform or a wanted radius and then call
 * Update; after that the two models' own transforms are compared with matrices worked out by hand.
 * The domes are locals of the test bodies, so they are gone before TearDown shuts the graphics
 * down.
 */
#include "Game/World/SkyDome.h"
#include "Library/Core/Math/Color.h"
#include "Library/Core/Math/MathHelpers.h"
#include "Library/Core/Math/Matrix4.h"
#include "Library/Graphics/Meshes/MeshGenerator.h"
#include "Library/Graphics/Models/Model.h"
#include "Support/NullGraphics.h"

#include <gtest/gtest.h>

namespace {

class SkyDomeTest : public testing::Test
{
protected:
    void SetUp() override { StartNullGraphics(); }
    void TearDown() override { GraphicsManager::Instance()->Exit(); }

    // A model of one box 2 x half wide in x.
    static Model* BoxModel(float half)
    {
        auto* model = new Model();
        model->AddMesh(MeshGenerator::CreateBox(half, 1.0f, 1.0f, Color::White));
        return model;
    }

    static void ExpectMatrix(const Matrix4& actual, const Matrix4& expected)
    {
        for (int i = 0; i < 16; ++i)
            EXPECT_NEAR(actual.m[i], expected.m[i], 1e-4f) << i;
    }
};

TEST_F(SkyDomeTest, TheSkyTurnsHalfADegreeASecondAndTheLandStandsAtTheElementsPlace)
{
    SkyDome dome(BoxModel(50.0f), BoxModel(40.0f));
    EXPECT_FLOAT_EQ(dome.GetMeasuredSize(), 100.0f);
    dome.SetPosition(Vector3(3.0f, 4.0f, 5.0f));
    dome.Update(10.0f);
    dome.Update(8.0f);

    // 10 s and 8 s add up to 18 s, which at half a degree a second is 9 degrees. Only the outer
    // model turns; the inner one gets the bare translation.
    Matrix4 sky = Matrix4::RotationY(18.0f * 0.5f * Pi / 180.0f);
    sky.SetTranslation(3.0f, 4.0f, 5.0f);
    ExpectMatrix(*dome.GetOuterModel()->GetTransform(), sky);
    ExpectMatrix(*dome.GetInnerModel()->GetTransform(), Matrix4::Translation(3.0f, 4.0f, 5.0f));
    // A full turn takes 720 seconds.
    dome.Update(702.0f);
    ExpectMatrix(*dome.GetOuterModel()->GetTransform(), Matrix4::Translation(3.0f, 4.0f, 5.0f));
}

TEST_F(SkyDomeTest, TheWantedRadiusScalesBothModelsAndTheElementsTurnIsNotUsed)
{
    SkyDome dome(BoxModel(50.0f), BoxModel(10.0f));
    // The outer box measures 100, so the factor is 200 / 100 = 2. The inner box is only 20 wide
    // and still takes the same 2, not a factor of its own.
    dome.SetWantedRadius(200.0f);
    Matrix4 turned = Matrix4::RotationY(1.0f);
    turned.SetTranslation(1.0f, 2.0f, 3.0f);
    dome.SetTransform(turned);
    dome.Update(0.0f);

    Matrix4 doubled = Matrix4::Scaling(2.0f, 2.0f, 2.0f);
    doubled.SetTranslation(1.0f, 2.0f, 3.0f);
    ExpectMatrix(*dome.GetOuterModel()->GetTransform(), doubled);
    ExpectMatrix(*dome.GetInnerModel()->GetTransform(), doubled);
}

TEST_F(SkyDomeTest, WithoutAMeasuredSizeTheModelsKeepTheirSizeAndAMissingModelIsSkipped)
{
    // A model without meshes measures 0, so the wanted radius gives no factor and the transform
    // stays the identity.
    SkyDome empty(new Model(), nullptr);
    EXPECT_FLOAT_EQ(empty.GetMeasuredSize(), 0.0f);
    empty.SetWantedRadius(500.0f);
    empty.Update(0.0f);
    ExpectMatrix(*empty.GetOuterModel()->GetTransform(), Matrix4::Identity);
    empty.Render();

    SkyDome skyOnly(BoxModel(1.0f), nullptr);
    skyOnly.Update(1.0f);
    skyOnly.Render();
    SkyDome none(nullptr, nullptr);
    none.Update(1.0f);
    none.Render();
}

} // namespace

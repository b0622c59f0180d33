/*
 * Checks how models pass their transform to attached models, how they hold and draw meshes, and
 * how LodModelSimple picks and fades between them. The helper meshes have one group of one
 * triangle, so the number of recorded draws equals the number of meshes drawn. Tests clear the
 * device's call log, render, and then count draws or search for a blend factor. Level selection
 * and fading take place in separate calls: SelectLevel starts a switch, Update advances it and
 * Render shows the current state.
 */
#include "Library/Graphics/Device/AttributeStream.h"
#include "Library/Graphics/Device/VertexBuffer.h"
#include "Library/Graphics/Meshes/Mesh.h"
#include "Library/Graphics/Models/LodModelSimple.h"
#include "Library/Graphics/Models/Model.h"
#include "tests/Library/Graphics/GraphicsFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class ModelTest : public GraphicsTest
{
protected:
    // A mesh of one triangle, drawn as one group.
    Mesh* Triangle() const
    {
        // The caller gets a raw pointer and normally hands it to a model. The vertex and index
        // counts here must agree with the group's ranges below.
        VertexFormat format;
        format.AddElement(VertexUsage::Position, ElementType::Float32, 3);
        auto* mesh
            = new Mesh(graphics->CreateVertexBuffer(format, 3), graphics->CreateIndexStream(ElementType::UInt16, 3));
        const float points[9] = { 0, 0, 0, 1, 0, 0, 0, 1, 0 };
        mesh->GetVertexBuffer()->WriteElements(points, format, 0, 3, 0);
        const uint16_t indices[3] = { 0, 1, 2 };
        mesh->GetIndexStream()->WriteElements(
            indices, VertexElement(VertexUsage::Index, ElementType::UInt16, 1), 0, 3, 0);
        mesh->AddPrimitiveGroup(0, 0, 3, 0, 1, nullptr, 0);
        return mesh;
    }

    // Whether a blend factor of f reached the device since the last clear.
    bool BlendFactorSent(float f) const
    {
        // Truncates instead of rounding: 0.5 gives 127, or 0x7F in all four bytes, 0x7F7F7F7F. The
        // render state's id is not compared, so any state set to that value counts as a match.
        const uint32_t c = uint32_t(f * 255.0f);
        const uint32_t argb = c << 24 | c << 16 | c << 8 | c;
        const auto& calls = Null().Calls();
        return std::any_of(calls.begin(), calls.end(), [argb](const Gfx::DeviceCall& call) {
            return call.kind == Gfx::CallKind::SetRenderState && call.args[1] == argb;
        });
    }
};

TEST_F(ModelTest, AttachedModelsFollowTheParentOnlyWhileBothAreVisible)
{
    Model parent;
    Model child;
    parent.SetTransform(Matrix4::Translation(1, 2, 3));
    Model::AttachedModel* record = parent.AttachModel(&child, 4, Matrix4::Translation(0, 1, 0));
    EXPECT_EQ(record->attachIndex, 4);
    // The matrix given to AttachModel is kept apart from adjust, which starts as identity.
    EXPECT_TRUE(record->adjust.IsIdentity());
    parent.Update(0.1f);
    // Element 13 is the y translation: the parent's 2 plus the attachment's 1.
    EXPECT_FLOAT_EQ(child.GetTransform()->m[13], 3.0f);
    parent.SetTransform(Matrix4::Identity);
    parent.SetVisible(false);
    parent.Update(0.1f);
    // The parent is now at the origin, so an update that got through would have given 1 instead of
    // the old 3.
    EXPECT_FLOAT_EQ(child.GetTransform()->m[13], 3.0f);
    parent.SetVisible(true);
    child.SetVisible(false);
    parent.Update(0.1f);
    EXPECT_FLOAT_EQ(child.GetTransform()->m[13], 3.0f);
    parent.DetachModel(record);
    EXPECT_EQ(parent.GetAttachedCount(), 0);
}

TEST_F(ModelTest, MeshesAreDrawnWhileVisibleAndSharedOnesSurvive)
{
    Mesh* shared = Triangle();
    shared->SetShared(true);
    {
        Model model;
        model.AddMesh(Triangle());
        model.AddMesh(shared);
        EXPECT_EQ(model.FindMesh(shared), 1);
        // Never added to the model, so removing it must leave both meshes in place.
        Mesh stranger(nullptr, nullptr);
        model.RemoveMesh(&stranger);
        EXPECT_EQ(model.GetMeshCount(), 2);
        Null().ClearCalls();
        model.Render();
        EXPECT_EQ(Draws().size(), 2u);
        model.SetVisible(false);
        model.Render();
        // The call log was not cleared, so an unchanged count of 2 means the hidden model drew
        // nothing.
        EXPECT_EQ(Draws().size(), 2u);
        // Takes the shared mesh out of the model in each way: replaced by SetMesh, removed by
        // index, and finally still held when the model is destroyed. It has to survive all three,
        // as the test goes on to use it and deletes it itself.
        model.SetMesh(1, Triangle());
        model.SetMesh(1, shared);
        model.RemoveMeshAt(1);
        model.AddMesh(shared);
    }
    EXPECT_EQ(shared->GetGroupCount(), 1);
    delete shared;
}

TEST_F(ModelTest, LevelsAreChosenByDistance)
{
    LodModelSimple lod;
    lod.AddMesh(Triangle());
    lod.AddMesh(Triangle());
    lod.AddLevel(10.0f, 0);
    lod.AddLevel(50.0f, 1);
    // With two levels, index 2 means past the last one: no mesh is current and nothing is drawn.
    EXPECT_EQ(lod.GetCurrentLevel(), 2);
    lod.SelectLevel(30.0f, true);
    // 30 lies beyond level 0's limit of 10 and within level 1's limit of 50.
    EXPECT_EQ(lod.GetCurrentLevel(), 1);
    EXPECT_EQ(lod.GetCurrentMesh(), lod.GetMesh(1));
    lod.SelectLevel(60.0f, true);
    EXPECT_EQ(lod.GetCurrentLevel(), 2);
    EXPECT_EQ(lod.GetCurrentMesh(), nullptr);
    Null().ClearCalls();
    lod.Render();
    EXPECT_TRUE(Draws().empty());
    lod.SetLevelDistance(1, 70.0f);
    EXPECT_FLOAT_EQ(lod.GetLevelDistance(1), 70.0f);
    // The same distance of 60 selected nothing before; with the limit raised to 70 it falls in
    // level 1.
    lod.SelectLevel(60.0f, true);
    lod.Render();
    EXPECT_EQ(Draws().size(), 1u);
}

TEST_F(ModelTest, ASwitchCrossFadesFromTheOldMeshToTheNew)
{
    LodModelSimple lod;
    lod.AddMesh(Triangle());
    lod.AddMesh(Triangle());
    lod.AddLevel(10.0f, 0);
    lod.AddLevel(50.0f, 1);
    lod.SetFadeEnabled(true);
    lod.SelectLevel(5.0f, true);
    // Passing false lets the switch fade, so mesh 0 stays on as the previous mesh. The call before
    // passed true to settle on level 0 first.
    lod.SelectLevel(30.0f, false);
    EXPECT_EQ(lod.GetPreviousMesh(), lod.GetMesh(0));
    EXPECT_EQ(lod.GetCurrentMesh(), lod.GetMesh(1));
    lod.Update(0.125f);
    Null().ClearCalls();
    lod.Render();
    // Both meshes are drawn during the fade, and 0.125 of time brings the blend to one half.
    EXPECT_EQ(Draws().size(), 2u);
    EXPECT_TRUE(BlendFactorSent(0.5f));
    lod.Update(0.5f);
    // The fade time now totals 0.625, past its end, so the old mesh is let go and only one draw
    // remains.
    EXPECT_EQ(lod.GetPreviousMesh(), nullptr);
    Null().ClearCalls();
    lod.Render();
    EXPECT_EQ(Draws().size(), 1u);
}

} // namespace

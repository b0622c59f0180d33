/*
 * Simulates a rope between two given points as a chain of joints and draws it as a tube. Update
 * moves the joints and lets ApplyConstraints pull them back to their link length, with the ends
 * pinned to startPoint and endPoint. It only marks the geometry as out of date; the next Render or
 * RenderPlain rebuilds the vertices through BuildTube. All arrays and buffers are sized from the
 * joint count and the segments, so a change of either needs FreeBuffers and then BuildBuffers, as
 * Serialize does after reading.
 */
#include "Game/Horses/Leash.h"

#include "Library/Core/Base/Debug.h"
#include "Library/Core/Data/Serializer.h"
#include "Library/Core/Math/MathHelpers.h"
#include "Library/Graphics/Device/AttributeStream.h"
#include "Library/Graphics/Device/DrawRange.h"
#include "Library/Graphics/Device/GraphicsManager.h"
#include "Library/Graphics/Device/RenderDevice.h"
#include "Library/Graphics/Device/VertexBuffer.h"
#include "Library/Graphics/Device/VertexFormat.h"
#include "Library/Graphics/Meshes/Mesh.h"
#include "Library/Graphics/Techniques/ColorTechnique.h"

#include <algorithm>
#include <cmath>

namespace {

GameElementFactory::Registrar<Leash> registerLeash("Leash");

// A link shorter than this has no direction to pull along.
constexpr float MinLinkLength = 1.0f / 8388608.0f; // 2^-23

} // namespace

Leash::Leash()
{
    BuildBuffers();
}

Leash::~Leash() = default;

bool Leash::IsUsable(int joints, int segments)
{
    // Multiplied in 64 bits, since two large counts from a file, such as 100000 each, would
    // overflow an int. The indices are 16 bits wide, so MaxVertices must not go above 65536.
    return joints >= MinJointCount && segments >= MinSegments && int64_t(joints) * segments <= MaxVertices;
}

void Leash::Serialize(Serializer& serializer, const char* name)
{
    // Kept because reading overwrites the fields directly. If the new pair is unusable, both go
    // back together, since they are only valid as a pair.
    const int oldJointCount = jointCount;
    const int oldSegments = segments;
    serializer.BeginGroup("Leash", name);
    serializer.BeginGroup("Physics", "");
    serializer.SerializeInt("Joint count", jointCount);
    serializer.SerializeFloat("Gravity", gravity);
    serializer.SerializeInt("Iteration count", iterationCount);
    serializer.SerializeFloat("Damping factor", dampingFactor);
    serializer.SerializeFloat("Length", length);
    serializer.EndGroup();
    serializer.BeginGroup("Appearance", "");
    serializer.SerializeColor("Color", color);
    serializer.SerializeInt("Segments", segments);
    serializer.SerializeFloat("Thickness", thickness);
    serializer.EndGroup();
    serializer.EndGroup();
    // Writing changes nothing, so the rope and its buffers stay as they are.
    if (!serializer.IsReading())
        return;
    if (!IsUsable(jointCount, segments)) {
        Debug::Warning("Leash: \"Joint count\" %d with \"Segments\" %d makes no rope (at least %d joints, %d "
                       "segments, %d vertices at most), keeping %d and %d\n",
            jointCount, segments, MinJointCount, MinSegments, MaxVertices, oldJointCount, oldSegments);
        jointCount = oldJointCount;
        segments = oldSegments;
    }
    // Needed even when both counts are unchanged, because the link length is derived from the
    // length that was read. The joints start afresh as well.
    FreeBuffers();
    BuildBuffers();
}

void Leash::FreeBuffers()
{
    // The two raw pointers below are only set to null, not deleted, because BuildBuffers handed
    // them to the mesh.
    mesh.reset();
    vertexBuffer = nullptr;
    indexStream = nullptr;
    vertexFormat.reset();
    joints.clear();
    vertices.clear();
    indices.clear();
}

void Leash::BuildBuffers()
{
    const int n = jointCount;
    const int s = segments;
    joints.assign(size_t(n), LeashJoint {});
    // There is one link fewer than joints: 4 joints over a length of 3 give links of 1. A single
    // joint would divide by 0.
    linkLength = length / float(n - 1);
    vertices.assign(size_t(n) * size_t(s), LeashVertex {});
    // Each of the n - 1 gaps between rings has s quads of two triangles. With 4 joints and 6
    // segments that makes 24 vertices, 36 triangles and 108 indices.
    indices.assign(size_t(n - 1) * size_t(s) * 6, 0);
    geometryDirty = true;

    vertexFormat = std::make_unique<VertexFormat>();
    // The elements must follow the layout of LeashVertex: position, normal, packed colour.
    vertexFormat->AddElement(VertexUsage::Position, ElementType::Float32, 3);
    vertexFormat->AddElement(VertexUsage::Normal, ElementType::Float32, 3);
    vertexFormat->AddElement(VertexUsage::Color, ElementType::UInt32, 1);
    BuildIndices();

    GraphicsManager* graphics = GraphicsManager::Instance();
    vertexBuffer = graphics->CreateVertexBuffer(*vertexFormat, n * s);
    indexStream = graphics->CreateIndexStream(ElementType::UInt16, int(indices.size()));
    // If either buffer is missing, the other is released too and no mesh is made. The rope still
    // simulates, and the draw methods skip it.
    if (vertexBuffer == nullptr || indexStream == nullptr) {
        delete vertexBuffer;
        if (indexStream != nullptr)
            indexStream->Release();
        vertexBuffer = nullptr;
        indexStream = nullptr;
        return;
    }
    const VertexElement index(VertexUsage::Index, ElementType::UInt16, 1);
    indexStream->WriteElements(indices.data(), index, 0, int(indices.size()), LockMode::Write);
    mesh = std::make_unique<Mesh>(vertexBuffer, indexStream);
    mesh->AddPrimitiveGroup(0, 0, n * s, 0, (n - 1) * s * 2, nullptr, PrimitiveKind::TriangleList);
}

void Leash::BuildIndices()
{
    const int s = segments;
    size_t at = 0;
    auto triangle = [&](int a, int b, int c) {
        indices[at++] = uint16_t(a);
        indices[at++] = uint16_t(b);
        indices[at++] = uint16_t(c);
    };
    // Joins each ring of vertices to the next one. With 6 segments the first quad is the triangles
    // 0, 6, 1 and 6, 7, 1.
    for (int f = 0; f + 1 < jointCount; ++f) {
        const int ringA = s * f;
        const int ringB = s * (f + 1);
        for (int j = 0; j + 1 < s; ++j) {
            triangle(ringA + j, ringB + j, ringA + j + 1);
            triangle(ringB + j, ringB + j + 1, ringA + j + 1);
        }
        // The quad between the last segment and the first closes the tube.
        triangle(s * (f + 1) - 1, s * (f + 2) - 1, s * (f + 1));
        // With 6 segments the first ring closes with 5, 11, 6 and 5, 6, 0. Both keep the winding
        // of the quads before them.
        triangle(s * (f + 1) - 1, s * (f + 1), s * f);
    }
}

void Leash::Update(float)
{
    // The frame time is ignored: each call moves the rope on by one fixed step.
    const float dt = StepTime;
    const Vector3 pull(0.0f, -gravity, 0.0f);
    for (LeashJoint& joint : joints) {
        joint.acceleration = pull;
        // No velocity is stored; it is the distance moved since the last step. A joint that moved
        // 0.1 with a damping factor of 0.9 moves on by 0.09, plus the pull of gravity.
        const Vector3 next
            = joint.position + (joint.position - joint.previousPosition) * dampingFactor + joint.acceleration * (dt * dt);
        joint.previousPosition = joint.position;
        joint.position = next;
    }
    // Correcting one link disturbs its neighbours, so the pass is repeated; more rounds make a
    // stiffer rope.
    for (int i = 0; i < iterationCount; ++i)
        ApplyConstraints();
    geometryDirty = true;
}

void Leash::ApplyConstraints()
{
    for (size_t j = 0; j + 1 < joints.size(); ++j) {
        const Vector3 d = joints[j + 1].position - joints[j].position;
        const float l = d.Length();
        if (l <= MinLinkLength)
            continue;
        // Each end takes half the error: a link of 1.5 that should be 1 gives 0.25, and both
        // joints move 0.25 towards each other. For a link that is too short the value is negative
        // and pushes them apart.
        const Vector3 half = d * (0.5f * (l - linkLength) / l);
        joints[j].position += half;
        joints[j + 1].position -= half;
    }
    // Height 0 is the floor for the rope. The ends are set after this, so they stay at their given
    // points even below it.
    for (LeashJoint& joint : joints)
        joint.position.y = std::max(joint.position.y, 0.0f);
    joints.front().position = startPoint;
    joints.back().position = endPoint;
}

uint32_t Leash::PackColor(const Color& c)
{
    // Channels are expected in 0 to 1 and are cut, not rounded: 0.5 becomes 127. The mask keeps a
    // larger value out of the neighbouring channel but wraps it, so 1.5 gives 126.
    auto byte = [](float channel) { return uint32_t(channel * 255.0f) & 0xFFu; };
    return byte(c.a) << 24 | byte(c.r) << 16 | byte(c.g) << 8 | byte(c.b);
}

void Leash::BuildTube()
{
    geometryDirty = false;
    const uint32_t packed = PackColor(color);
    const size_t n = joints.size();
    const size_t s = size_t(segments);
    Vector3 side;
    Vector3 up;
    for (size_t i = 0; i < n; ++i) {
        // The last joint has no link ahead: it keeps the frame before it.
        if (i + 1 < n) {
            Vector3 tangent = joints[i + 1].position - joints[i].position;
            tangent.Normalize();
            // side and up span the plane across the link, in which the ring of vertices is laid.
            side = tangent.UnitCross(Vector3(0.0f, 1.0f, 0.0f));
            up = tangent.UnitCross(side);
        }
        for (size_t k = 0; k < s; ++k) {
            const float a = float(k) * 2.0f * Pi / float(s);
            const Vector3 dir = side * std::cos(a) + up * std::sin(a);
            // dir has unit length, so it serves as the normal as it is, and thickness is the
            // radius of the tube.
            const Vector3 at = joints[i].position + dir * thickness;
            LeashVertex& vertex = vertices[s * i + k];
            vertex = { { at.x, at.y, at.z }, { dir.x, dir.y, dir.z }, packed };
        }
    }
    if (vertexBuffer != nullptr)
        vertexBuffer->WriteElements(vertices.data(), *vertexFormat, 0, int(vertices.size()), LockMode::Write);
}

void Leash::Render()
{
    // Rebuilt at most once per Update, however many passes draw the rope.
    if (geometryDirty)
        BuildTube();
    if (mesh == nullptr)
        return;
    if (technique == nullptr)
        technique = std::make_unique<ColorTechnique>(color, false, false);
    // Set on every draw, so a colour changed after the technique was made still takes effect.
    technique->SetColor(color);
    technique->Apply(true);
    mesh->Render();
    technique->End();
}

// Draws the tube without a technique of its own, for a caller that has already set one up.
void Leash::RenderPlain()
{
    if (geometryDirty)
        BuildTube();
    if (mesh != nullptr)
        mesh->Render();
}

// Leash: the lead rope between the avatar's hand and the horse's mouth while
// the avatar leads a horse on foot. A chain of point masses, moved by Verlet
// steps, held together by distance constraints and kept above the ground,
// drawn as a coloured tube.
//
// Contract:
// - Every Update is one step of 0.02 s whatever the frame time, so the rope
//   moves at half speed at 25 frames a second and double at 100: a rope
//   that swings the same on every machine mattered less than one that never
//   explodes on a long frame.
// - After every step joint 0 lies exactly on the start point and the last
//   joint on the end point; no joint lies below y = 0.
// - Reading the settings frees the buffers and builds them again. A "Joint
//   count" below 2, "Segments" below 3 or a product past what a 16-bit index
//   reaches is refused with a warning and the values before the reading are
//   kept, so the tube always has a ring at each end and closes round.
// - Without a graphics device the rope still moves; there is just nothing
//   to draw.
// - Main thread only.
#pragma once

#include "Library/Core/Math/Color.h"
#include "Library/Core/Math/Vector3.h"
#include "Library/Core/Objects/GameElement.h"

#include <cstdint>
#include <memory>
#include <vector>

class AttributeStream;
class ColorTechnique;
class Mesh;
class VertexBuffer;
class VertexFormat;

struct LeashJoint
{
    Vector3 position;
    Vector3 previousPosition;
    Vector3 acceleration;
};

// The vertex buffer's layout: position, normal, packed ARGB colour.
struct LeashVertex
{
    float position[3];
    float normal[3];
    uint32_t color;
};
static_assert(sizeof(LeashVertex) == 28);

class Leash : public GameElement
{
public:
    static constexpr float StepTime = 0.02f; // seconds
    static constexpr int MinJointCount = 2;
    static constexpr int MinSegments = 3;
    static constexpr int MaxVertices = 65535; // what a 16-bit index reaches

    Leash();
    ~Leash() override;
    Leash(const Leash&) = delete;
    Leash& operator=(const Leash&) = delete;

    void Serialize(Serializer& serializer, const char* name) override;
    const char* GetClassName() const override { return "Leash"; }
    void Render() override;
    void Update(float dt) override;
    // Draws without a technique, for the yard's second pass.
    void RenderPlain();

    void SetStartPoint(const Vector3& point) { startPoint = point; }
    void SetEndPoint(const Vector3& point) { endPoint = point; }

    const std::vector<LeashJoint>& GetJoints() const { return joints; }
    const std::vector<LeashVertex>& GetVertices() const { return vertices; }
    const std::vector<uint16_t>& GetIndices() const { return indices; }
    float GetLinkLength() const { return linkLength; }
    Mesh* GetMesh() const { return mesh.get(); }

    // Packs a colour as the vertex buffer keeps it: alpha in the top byte,
    // each channel times 255, truncated.
    static uint32_t PackColor(const Color& color);

private:
    static bool IsUsable(int joints, int segments);
    void BuildBuffers();
    void FreeBuffers();
    void BuildIndices();
    void ApplyConstraints();
    void BuildTube();

    std::unique_ptr<VertexFormat> vertexFormat;
    bool geometryDirty = true;
    float linkLength = 0.0f;
    std::vector<LeashJoint> joints;
    Vector3 startPoint;
    Vector3 endPoint;
    std::vector<LeashVertex> vertices;
    std::vector<uint16_t> indices;
    VertexBuffer* vertexBuffer = nullptr; // owned by the mesh
    AttributeStream* indexStream = nullptr; // the mesh holds its reference
    std::unique_ptr<Mesh> mesh;
    // The rope's colour pass, made on the first draw and kept.
    std::unique_ptr<ColorTechnique> technique;

    int jointCount = 16;
    float gravity = 5.0f; // m/s², downwards
    int iterationCount = 16;
    float dampingFactor = 0.9f;
    float length = 1.6f; // m
    Color color = Color(1.0f, 0.0f, 0.0f, 1.0f);
    int segments = 8; // vertices around the tube
    float thickness = 0.02f; // radius of the tube, m
};

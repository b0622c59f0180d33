/*
 * Simulates a flock in which each bird's velocity gathers pulls from the flock and the group
 * position. ResetStatus builds the birds and sizes the tables; Update measures all distances once,
 * then steers the birds in index order, advances their models, starts missing wing beats and
 * refits the bounding sphere. The distances stay as measured for the whole pass, while positions
 * and forward axes are rewritten as each bird moves. The tables fit only the flock they were sized
 * for, so birds are added nowhere but in ResetStatus.
 */
#include "Game/Characters/Population/BoidGroup.h"

#include "Game/Characters/ModelManager.h"
#include "Game/Characters/Population/Boid.h"
#include "Library/Core/Base/Debug.h"
#include "Library/Core/Data/Serializer.h"
#include "Library/Core/Math/MathHelpers.h"
#include "Library/Core/Math/Matrix3.h"
#include "Library/Core/Objects/Cast.h"
#include "Library/Graphics/Device/GraphicsManager.h"
#include "Library/Graphics/Device/RenderState.h"
#include "Library/Graphics/Techniques/ColorTechnique.h"

#include <algorithm>
#include <cmath>

static GameElementFactory::Registrar<BoidGroup> registerBoidGroup("BoidGroup");

namespace {

Vector3 Forward(const Boid& boid)
{
    return boid.GetTransform()->GetRotation().GetRow2();
}

Vector3 PositionOf(const Boid& boid)
{
    return boid.GetTransform()->GetTranslation();
}

// A bird turned to fly along d, up staying up.
Matrix3 FacingRotation(const Vector3& d)
{
    const Vector3 up(0.0f, 1.0f, 0.0f);
    // For d = (0, 0, 1) side is (-1, 0, 0) and top is (0, 1, 0), so level flight keeps the bird
    // upright.
    const Vector3 side = d.Cross(up);
    const Vector3 top = side.Cross(d);
    return Matrix3(side.x, top.x, d.x, side.y, top.y, d.y, side.z, top.z, d.z);
}

} // namespace

BoidGroup::BoidGroup()
{
    selfManaged = true;
    ResetStatus();
}

BoidGroup::~BoidGroup() = default;

void BoidGroup::Serialize(Serializer& serializer, const char* name)
{
    Vector3 position = GetPosition();
    serializer.BeginGroup("BoidGroup", name);
    serializer.SerializeInt("Count", count);
    serializer.SerializeVector3("Position", position);
    serializer.SerializeColor("FromColor", fromColor);
    serializer.SerializeColor("ToColor", toColor);
    serializer.SerializeInt("Radius", radius);
    serializer.SerializeFloat("MAX_SPEED", maxSpeed);
    serializer.SerializeFloat("SWARM_RADIUS", swarmRadius);
    serializer.SerializeFloat("GROUP_TARGET_FACTOR", groupTargetFactor);
    serializer.SerializeFloat("SWARM_TARGET_FACTOR", swarmTargetFactor);
    serializer.SerializeFloat("SWARM_DIRECTION_FACTOR", swarmDirectionFactor);
    serializer.SerializeFloat("COLLISION_RADIUS", collisionRadius);
    serializer.SerializeFloat("AVOIDANCE_FACTOR", avoidanceFactor);
    serializer.SerializeFloat("MAX_Y_VELOCITY", maxYVelocity);
    serializer.SerializeInt("MAX_ANIMS", maxAnims);
    serializer.SerializeFloat("PERIOD_FACTOR", periodFactor);
    serializer.SerializeFloat("AMPLITUDE_FACTOR", amplitudeFactor);
    serializer.EndGroup();
    if (serializer.IsWriting())
        return;
    // The move comes before ResetStatus, which scatters the birds around GetPosition.
    transform.SetTranslation(position.x, position.y, position.z);
    transformChanged = true;
    ResetStatus();
}

void BoidGroup::KeepParametersInRange()
{
    if (count < 0 || count > MaxCount) {
        const int kept = std::clamp(count, 0, MaxCount);
        Debug::Print("BoidGroup %s: Count %d is outside 0..%d, using %d\n", NameOf(*this), count, MaxCount, kept);
        count = kept;
    }
    // Written as a negated comparison so that NaN, which fails every comparison, is replaced too.
    if (!(swarmRadius >= MinimumSwarmRadius)) {
        Debug::Print("BoidGroup %s: SWARM_RADIUS %g is too small, using %g\n", NameOf(*this), double(swarmRadius),
            double(MinimumSwarmRadius));
        swarmRadius = MinimumSwarmRadius;
    }
}

void BoidGroup::ResetStatus()
{
    GameElement::ResetStatus();
    KeepParametersInRange();
    boids.clear();
    flockTime = 0.0f;
    for (int i = 0; i < count; ++i) {
        Anim::SinewModel* model = ModelManager::Instance()->CreateBirdModel();
        if (model == nullptr)
            break;
        boids.push_back(std::make_unique<Boid>(model));
        PlaceBoid(*boids.back());
    }
    // Sized by the birds that were made, which can be fewer than count: 10 birds give 100
    // distances, with pair (i, j) at i * 10 + j.
    distances.assign(boids.size() * boids.size(), 0.0f);
    positions.assign(boids.size(), Vector3());
    forwards.assign(boids.size(), Vector3());
    UpdateBoundingSphere();
}

void BoidGroup::PlaceBoid(Boid& boid)
{
    const float r = float(radius);
    // With r = 20 a draw of 0.25 gives x = 2 * 20 * 0.25 - 20 = -10; the same draw gives y = -2.5,
    // since the start box is a quarter as high as it is wide.
    const float x = 2.0f * r * RandomFloat() - r;
    const float y = (2.0f * r * RandomFloat() - r) * 0.25f;
    const float z = 2.0f * r * RandomFloat() - r;
    const float r1 = RandomFloat();
    const float r2 = RandomFloat();
    const float r3 = RandomFloat();
    Matrix3 rotation;
    rotation.SetEuler(Pi * r3, r2 - 0.5f, Pi * r1);
    Matrix4 placed = Matrix4::Identity;
    placed.SetRotation(rotation);
    const Vector3 at = GetPosition() + Vector3(x, y, z);
    placed.SetTranslation(at.x, at.y, at.z);
    boid.SetTransform(placed);
    // The forward axis has length 1, so a new bird sets off at one unit per second whatever
    // maxSpeed says.
    boid.velocity = rotation.GetRow2();
    // One draw mixes all three channels, so tints lie on the straight line between the two
    // colours: 0.25 from black to white gives a grey of 0.25.
    const float a = RandomFloat();
    boid.tint = Color((1.0f - a) * fromColor.r + a * toColor.r, (1.0f - a) * fromColor.g + a * toColor.g,
        (1.0f - a) * fromColor.b + a * toColor.b, 1.0f);
}

void BoidGroup::Update(float dt)
{
    flockTime += dt;
    MeasureDistances();
    int flapping = 0;
    // Steer reports the state before the models advance, so a beat that ends this frame still
    // counts and is replaced on the next frame at the earliest.
    for (int i = 0; i < int(boids.size()); ++i)
        flapping += Steer(i, dt) ? 1 : 0;
    for (auto& boid : boids)
        boid->Update(dt);
    StartFlaps(flapping);
    UpdateBoundingSphere();
}

void BoidGroup::MeasureDistances()
{
    const size_t n = boids.size();
    for (size_t i = 0; i < n; ++i) {
        positions[i] = PositionOf(*boids[i]);
        forwards[i] = Forward(*boids[i]);
    }
    for (size_t i = 0; i < n; ++i) {
        distances[i * n + i] = 0.0f;
        // Distance is symmetric, so each pair is measured once and stored twice: 45 lengths for 10
        // birds.
        for (size_t j = i + 1; j < n; ++j) {
            const float d = (positions[i] - positions[j]).Length();
            distances[i * n + j] = d;
            distances[j * n + i] = d;
        }
    }
}

bool BoidGroup::Steer(int i, float dt)
{
    Boid& boid = *boids[size_t(i)];
    const bool wasFlapping = boid.IsFlapping();
    const Vector3 p = positions[size_t(i)];
    int neighbours = 0;
    Vector3 centre;
    Vector3 heading;
    Vector3 avoid;
    for (int j = 0; j < int(boids.size()); ++j) {
        const float d = Distance(j, i);
        if (d >= swarmRadius)
            continue;
        ++neighbours;
        centre += positions[size_t(j)];
        heading += forwards[size_t(j)];
        if (d > 0.1f && d < collisionRadius) {
            const Vector3 v = positions[size_t(j)] - p;
            const float k = v.Dot(heading);
            if (k > 0.1f)
                avoid = v - heading * (k / heading.Dot(heading));
        }
    }
    // Every bird is its own neighbour (the swarm radius is positive).
    centre = centre / float(neighbours);
    heading = heading / float(neighbours);
    // With the default factors the wave swings between 0.75 and 1.25, and the bird's index shifts
    // its phase so that the flock does not pulse in step.
    const float wave = std::sin((float(i) + flockTime) * periodFactor) * amplitudeFactor + 1.0f;
    const Vector3 acceleration = (centre - p) * swarmTargetFactor + (GetPosition() - p) * wave * groupTargetFactor
        + heading * swarmDirectionFactor - avoid * avoidanceFactor;
    boid.velocity += acceleration * dt;
    boid.velocity.y = std::clamp(boid.velocity.y, -maxYVelocity, maxYVelocity);
    const float speed = boid.velocity.Length();
    Matrix4 moved = *boid.GetTransform();
    // A velocity of zero has no direction: the bird keeps its old rotation and the division is
    // skipped. Otherwise (6, 0, 8) at a maxSpeed of 5 becomes (3, 0, 4).
    if (speed > 0.0f) {
        const Vector3 d = boid.velocity / speed;
        boid.velocity = d * std::min(speed, maxSpeed);
        const Matrix3 facing = FacingRotation(d);
        moved.SetRotation(facing);
        forwards[size_t(i)] = facing.GetRow2();
    }
    const Vector3 at = p + boid.velocity * dt;
    moved.SetTranslation(at.x, at.y, at.z);
    boid.SetTransform(moved);
    positions[size_t(i)] = at;
    return wasFlapping;
}

void BoidGroup::StartFlaps(int flapping)
{
    // A draw that hits a bird already flapping is spent, so fewer beats than maxAnims may run. The
    // test for an empty flock keeps RandomInt from being called with 0.
    for (int n = flapping; n < maxAnims && !boids.empty(); ++n) {
        Boid& picked = *boids[size_t(RandomInt(int(boids.size())))];
        if (!picked.IsFlapping())
            picked.StartFlap();
    }
}

void BoidGroup::UpdateBoundingSphere()
{
    float farthest = 0.0f;
    for (const auto& boid : boids)
        farthest = std::max(farthest, (PositionOf(*boid) - GetPosition()).Length());
    boundingSphere = Sphere(GetPosition(), farthest + BirdRadius);
}

void BoidGroup::Render()
{
    ColorTechnique technique(Color::White, true, false);
    technique.Begin(true);
    technique.ApplyPass(0);
    GraphicsManager* graphics = GraphicsManager::Instance();
    for (const auto& boid : boids) {
        // The tint goes to the device per bird and must be set before its model draws.
        graphics->SetRenderState(RenderState(RenderStateId::StageConstant, boid->tint, 0));
        boid->Render();
    }
    technique.End();
}

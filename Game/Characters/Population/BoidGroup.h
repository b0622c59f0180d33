// BoidGroup: a level element that keeps a flock of birds flying around its
// position: each bird is drawn to its neighbours' centre, to the group
// position (with a slow wave), along its neighbours' heading and away from
// its nearest neighbour; its climb and speed are limited, it faces where it
// flies, and a few birds beat their wings at a time. Each bird has its own
// tint between the group's two colours.
//
// Contract:
// - The flock is managed by its owner (riding updates and draws the
//   visible flocks); the cast only keeps it to be found by name.
// - Reading settings moves the group and rebuilds the whole flock.
// - "Count" is kept within 0..MaxCount (a flock of none flies nothing and
//   never flaps), "SWARM_RADIUS" at least MinimumSwarmRadius, so that every
//   bird counts itself among its neighbours; both with a log line.
// - The bounding sphere is centred on the group position and reaches the
//   farthest bird, plus a bird's size; it follows every update.
// - Birds without a model (the bird file missing) are left out.
// - Main thread only.
#pragma once

#include "Library/Core/Math/Color.h"
#include "Library/Core/Math/Sphere.h"
#include "Library/Core/Objects/GameElement.h"

#include <memory>
#include <vector>

class Boid;

class BoidGroup : public GameElement
{
public:
    static constexpr int MaxCount = 256;
    static constexpr float MinimumSwarmRadius = 0.01f;
    // How far a bird's own model reaches around its position.
    static constexpr float BirdRadius = 1.0f;

    BoidGroup();
    ~BoidGroup() override;
    BoidGroup(const BoidGroup&) = delete;
    BoidGroup& operator=(const BoidGroup&) = delete;

    void Serialize(Serializer& serializer, const char* name) override;
    const char* GetClassName() const override { return "BoidGroup"; }
    void Render() override;
    void Update(float dt) override;
    void ResetStatus() override;

    const Sphere& GetBoundingSphere() const { return boundingSphere; }
    bool IsVisible() const { return visible; }
    void SetVisible(bool on) { visible = on; }
    int GetBoidCount() const { return int(boids.size()); }
    Boid* GetBoid(int index) const { return boids[size_t(index)].get(); }
    Vector3 GetPosition() const { return transform.GetTranslation(); }

    int count = 10;
    Color fromColor { 0.0f, 0.0f, 0.0f, 1.0f };
    Color toColor { 1.0f, 1.0f, 1.0f, 1.0f };
    int radius = 20; // half size of the start box
    float maxSpeed = 5.0f;
    float swarmRadius = 7.0f;
    float groupTargetFactor = 0.07f;
    float swarmTargetFactor = 0.2f;
    float swarmDirectionFactor = 0.3f;
    float collisionRadius = 3.0f;
    float avoidanceFactor = 1.0f;
    float maxYVelocity = 1.0f;
    int maxAnims = 2;
    float periodFactor = 0.5f;
    float amplitudeFactor = 0.25f;

private:
    void KeepParametersInRange();
    void PlaceBoid(Boid& boid);
    void MeasureDistances();
    // Moves bird i; answers whether it was flapping.
    bool Steer(int i, float dt);
    void StartFlaps(int flapping);
    void UpdateBoundingSphere();
    float Distance(int i, int j) const { return distances[size_t(i) * boids.size() + size_t(j)]; }

    float flockTime = 0.0f;
    std::vector<std::unique_ptr<Boid>> boids;
    std::vector<float> distances; // boids x boids
    // Each bird's place and forward axis, moved as it is steered, so the
    // birds after it see it moved.
    std::vector<Vector3> positions;
    std::vector<Vector3> forwards;
    Sphere boundingSphere;
    bool visible = false;
};

// A fixed pool of camera-facing textured quads: smoke, dust, splashes, the
// puffs under a horse's hooves. Particles are emitted at a rate (or one at
// a time by the owner through Spawn), take their first values from the
// emitters, move under a constant acceleration, spin, grow or shrink, take
// their colour from a table by the share of life left, and die.
//
// Contract:
// - Nothing is allocated until Init; after it, particles come from the pool
//   through singly linked live and free lists, and all quads go out in one
//   draw from one vertex buffer and an index buffer made once.
// - Reading settings releases everything (live particles included) and
//   initialises again; a system with fewer than one particle is
//   initialised but never updates or draws.
// - With "absolutePosition" set particles live in world space and stay
//   behind when the system moves; without it they move with the system.
// - The pool holds at most MaxParticleCap particles: beyond that the quads'
//   16-bit indices would wrap. An update emits at most what the pool has
//   free, so no rate can make it loop without end.
// - Main thread only.
#pragma once

#include "Library/Core/Base/String.h"
#include "Library/Core/Math/Color.h"
#include "Library/Core/Math/Matrix3.h"
#include "Library/Core/Math/Matrix4.h"
#include "Library/Core/Objects/IPositionable.h"
#include "Library/Graphics/Device/RenderStateBlock.h"
#include "Library/World/Effects/BillboardVertex.h"
#include "Library/World/Effects/GenericFloatEmitter.h"
#include "Library/World/Effects/GenericVectorEmitter.h"
#include "Library/World/Effects/Particle.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class BlendTechnique;
class Mesh;
class Texture;

class ParticleSystem : public Object, public IPositionable
{
public:
    static constexpr int MaxParticleCap = 16383;
    static constexpr int ColorTableSize = 256;

    ParticleSystem(int maxParticles, const char* particleTexture);
    ~ParticleSystem() override;
    ParticleSystem(const ParticleSystem&) = delete;
    ParticleSystem& operator=(const ParticleSystem&) = delete;

    void Serialize(Serializer& serializer, const char* name) override;
    const char* GetClassName() const override { return "ParticleSystem"; }
    const Matrix4* GetTransform() const override { return &transform; }
    void SetTransform(const Matrix4& m) override { transform = m; }

    void Init();
    void Update(float dt);
    void Render();
    // A new particle, or null when the pool is full or its life is none.
    Particle* Spawn();
    void ReleaseBuffers();

    bool IsInitialised() const { return initialised; }
    int GetMaxParticles() const { return maxParticles; }
    int GetLiveCount() const { return liveCount; }
    // Live particles, newest first.
    Particle* GetFirstLive() const { return liveHead; }
    const Color& GetTableColor(int entry) const { return colorTable[size_t(entry)]; }
    // The table entry a particle is drawn with.
    static int ColorEntry(const Particle& particle);
    const RenderStateBlock& GetRenderStates() const { return renderStates; }
    Mesh* GetMesh() const { return mesh.get(); }

    // The pool's size and the texture take effect at the next Init, as
    // though read from settings.
    void SetMaxParticles(int count)
    {
        maxParticles = count;
        CapMaxParticles();
    }
    void SetParticleTexture(const char* name) { particleTextureName = name; }
    void SetGenerateParticles(bool on) { generateParticles = on; }
    void SetEmissionRate(float perSecond) { emissionRate = perSecond; }
    float GetEmissionRate() const { return emissionRate; }
    void SetGravity(const Vector3& value) { gravity = value; }
    void SetAbsolutePosition(bool on) { absolutePosition = on; }
    void SetRenderInverse(bool on) { renderInverse = on; }
    void SetFadeTimeFactors(float fadeIn, float fadeOut);
    // Begin and end of the fade in, begin and end of the fade out.
    void SetFadeColors(const Color& inBegin, const Color& inEnd, const Color& outBegin, const Color& outEnd);
    GenericVectorEmitter& PositionEmitter() { return positionEmitter; }
    GenericVectorEmitter& VelocityEmitter() { return velocityEmitter; }
    GenericFloatEmitter& AngleEmitter() { return angleEmitter; }
    GenericFloatEmitter& DeltaAngleEmitter() { return deltaAngleEmitter; }
    GenericFloatEmitter& SizeEmitter() { return sizeEmitter; }
    GenericFloatEmitter& DeltaSizeEmitter() { return deltaSizeEmitter; }
    GenericFloatEmitter& LifeTimeEmitter() { return lifeTimeEmitter; }

private:
    void CapMaxParticles();
    void SerializeSettings(Serializer& serializer);
    void SerializeLook(Serializer& serializer);
    void Emit(float dt);
    // Ages the particle; false when it died.
    bool UpdateParticle(Particle& particle, float dt) const;
    void BuildColorTable();
    void BuildRenderStates();
    bool CreateMesh();
    void RebuildRenderOrder();
    // The quads of the live particles, in drawing order; answers how many.
    int WriteQuads(const Vector3& right, const Vector3& up);
    void WriteQuad(BillboardVertex* corners, const Particle& particle, const Vector3& right, const Vector3& up) const;
    void DrawQuads(int quads);

    Matrix4 transform = Matrix4::Identity;
    bool initialised = false;
    std::array<BillboardVertex, 4> quadTemplate {};
    std::unique_ptr<Mesh> mesh;
    // Modulates the texture by the vertex colour, in colour and alpha.
    std::unique_ptr<BlendTechnique> technique;
    String particleTextureName;
    Texture* particleTexture = nullptr;
    std::vector<Particle> pool;
    Particle* liveHead = nullptr;
    Particle* freeHead = nullptr;
    int liveCount = 0;
    int maxParticles;
    bool generateParticles = false;
    std::array<Color, ColorTableSize> colorTable;
    Color fadeInColorBegin = Color::White;
    Color fadeInColorEnd = Color::White;
    Color fadeOutColorBegin = Color::White;
    Color fadeOutColorEnd = Color::White;
    float fadeInTimeFactor = 0.0f;
    float fadeOutTimeFactor = 0.0f;
    RenderStateBlock renderStates;
    // What drawing changed, to be put back; kept so a frame allocates nothing.
    RenderStateBlock savedStates;
    int sourceBlend = 6; // source alpha
    int destinationBlend = 7; // inverse source alpha
    bool zWrite = false;
    bool zTest = true;
    bool absolutePosition = true;
    float emissionAccumulator = 0.0f;
    float emissionRate = 5.0f; // particles per second
    GenericVectorEmitter positionEmitter;
    GenericVectorEmitter velocityEmitter;
    GenericFloatEmitter angleEmitter;
    GenericFloatEmitter deltaAngleEmitter;
    GenericFloatEmitter sizeEmitter;
    GenericFloatEmitter deltaSizeEmitter;
    GenericFloatEmitter lifeTimeEmitter;
    Vector3 gravity { 0.0f, -0.1f, 0.0f };
    bool useOwnRotation = false;
    Matrix3 particleRotation;
    bool showDebugPosition = false; // kept for the editor; draws nothing
    bool renderInverse = false;
    std::vector<Particle*> renderOrder;
};

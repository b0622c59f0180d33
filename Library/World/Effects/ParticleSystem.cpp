/*
 * Simulates a fixed pool of particles and draws them as quads in one mesh group. Init builds the
 * pool, mesh, colour table and render states from the settings; ReleaseBuffers undoes it, and a
 * settings read runs both. The pool's records are threaded on two lists, free and live: Spawn
 * moves a record to the live list, and Update ages it and hands it back when its life is over.
 * Render writes the live records into the vertex buffer in world space, taking their colours from
 * the table. The lists point into the pool, so it must not be resized while they are in use.
 */
#include "Library/World/Effects/ParticleSystem.h"

#include "Library/Core/Base/Debug.h"
#include "Library/Core/Data/Serializer.h"
#include "Library/Graphics/Device/AttributeStream.h"
#include "Library/Graphics/Device/GraphicsManager.h"
#include "Library/Graphics/Device/RenderDevice.h"
#include "Library/Graphics/Device/Texture.h"
#include "Library/Graphics/Device/TextureManager.h"
#include "Library/Graphics/Device/VertexBuffer.h"
#include "Library/Graphics/Meshes/Mesh.h"
#include "Library/Graphics/Techniques/BlendTechnique.h"
#include "Library/World/Effects/ConstantEmitter.h"
#include "Library/World/Effects/LinearEmitter.h"
#include "Library/World/Effects/ModulatedTextureStages.h"
#include "Library/World/Effects/PointEmitter.h"
#include "Library/World/Effects/VectorEmitterFactory.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr const char* BlendChoices = "combobox [Zero][One][Source Color][Inv Source Color][Dest Color][Inv Dest "
                                     "Color][Source Alpha][Inv Source Alpha][Dest Alpha][Inv Dest Alpha]";

std::unique_ptr<VectorEmitter> PointAtOrigin()
{
    return VectorEmitterFactory::Create(VectorEmitterFactory::Point);
}

// From begin to end by t, each channel a byte as the table stores it.
Color TableColor(const Color& begin, const Color& end, float t)
{
    // The fraction is cut off, so halfway from 0 to 1 gives 127, not 128.
    const auto channel = [t](float from, float to) { return int((from + (to - from) * t) * 255.0f); };
    Color color;
    color.SetBytes(channel(begin.r, end.r), channel(begin.g, end.g), channel(begin.b, end.b),
        channel(begin.a, end.a));
    return color;
}

// A fade of zero length counts as being at its start, which avoids dividing by zero in
// BuildColorTable.
float Share(float part, float whole)
{
    return whole != 0.0f ? part / whole : 0.0f;
}

} // namespace

// Sets defaults and allocates no pool or mesh; that waits for Init. The angle emitter's pi plus or
// minus pi covers a full turn, and particles live 3.9 to 4.1 seconds.
ParticleSystem::ParticleSystem(int maxParticles, const char* particleTexture)
    : particleTextureName(particleTexture)
    , maxParticles(maxParticles)
    , positionEmitter(PointAtOrigin())
    , velocityEmitter(PointAtOrigin())
    , angleEmitter(std::make_unique<LinearEmitter>(std::numbers::pi_v<float>, std::numbers::pi_v<float>))
    , deltaAngleEmitter(std::make_unique<ConstantEmitter>(0.0f))
    , sizeEmitter(std::make_unique<ConstantEmitter>(0.15f))
    , deltaSizeEmitter(std::make_unique<ConstantEmitter>(-0.001f))
    , lifeTimeEmitter(std::make_unique<LinearEmitter>(4.0f, 0.1f))
{
    colorTable.fill(Color::Black);
    CapMaxParticles();
}

ParticleSystem::~ParticleSystem()
{
    ReleaseBuffers();
}

// Four vertices per particle and 16-bit indices leave room for 16384 quads at the very most, so
// the count needs a ceiling. Counts below 1 pass through here and are handled by Init, Update and
// Render.
void ParticleSystem::CapMaxParticles()
{
    if (maxParticles <= MaxParticleCap)
        return;
    Debug::Print("ParticleSystem: maxParticles %d is more than %d, using %d\n", maxParticles, MaxParticleCap,
        MaxParticleCap);
    maxParticles = MaxParticleCap;
}

void ParticleSystem::SetFadeTimeFactors(float fadeIn, float fadeOut)
{
    fadeInTimeFactor = fadeIn;
    fadeOutTimeFactor = fadeOut;
    // Particles keep no colour of their own, so those already alive take on the new table at the
    // next draw.
    BuildColorTable();
}

void ParticleSystem::SetFadeColors(const Color& inBegin, const Color& inEnd, const Color& outBegin, const Color& outEnd)
{
    fadeInColorBegin = inBegin;
    fadeInColorEnd = inEnd;
    fadeOutColorBegin = outBegin;
    fadeOutColorEnd = outEnd;
    BuildColorTable();
}

void ParticleSystem::Serialize(Serializer& serializer, const char* name)
{
    serializer.BeginGroup("ParticleSystem", name);
    SerializeSettings(serializer);
    SerializeLook(serializer);
    serializer.EndGroup();
    if (serializer.IsWriting())
        return;
    // A read starts the system over: the live particles are dropped. The release must come before
    // Init, which would otherwise overwrite the texture pointer and lose its reference.
    CapMaxParticles();
    ReleaseBuffers();
    Init();
}

void ParticleSystem::SerializeSettings(Serializer& serializer)
{
    serializer.SerializeBool("Generate Particles", generateParticles);
    serializer.SerializeInt("maxParticles", maxParticles);
    serializer.SerializeFloat("emitter", emissionRate);
    serializer.SerializeObject("position", positionEmitter);
    serializer.SerializeObject("velocity", velocityEmitter);
    serializer.SetOptions("children angle", "");
    serializer.SerializeObject("angle", angleEmitter);
    serializer.SetOptions("children angle", "");
    serializer.SerializeObject("deltaAngle", deltaAngleEmitter);
    serializer.SerializeObject("size", sizeEmitter);
    serializer.SerializeObject("deltaSize", deltaSizeEmitter);
    serializer.SerializeObject("lifeTime", lifeTimeEmitter);
    serializer.SerializeVector3("gravity", gravity);
    serializer.SerializeFloat("fadeInTimeFactor", fadeInTimeFactor);
    serializer.SerializeFloat("fadeOutTimeFactor", fadeOutTimeFactor);
    serializer.SerializeColor("FadeIn Color Begin", fadeInColorBegin);
    serializer.SerializeColor("FadeIn Color End", fadeInColorEnd);
    serializer.SerializeColor("FadeOut Color Begin", fadeOutColorBegin);
    serializer.SerializeColor("FadeOut Color End", fadeOutColorEnd);
}

void ParticleSystem::SerializeLook(Serializer& serializer)
{
    serializer.BeginGroup("Billboard", "");
    serializer.SetOptions("filename", "");
    serializer.SerializeString("Particle Texture", particleTextureName);
    serializer.EndGroup();
    serializer.BeginGroup("Blending", "");
    serializer.SetOptions(BlendChoices, "");
    serializer.SerializeInt("Source", sourceBlend);
    serializer.SetOptions(BlendChoices, "");
    serializer.SerializeInt("Dest", destinationBlend);
    serializer.EndGroup();
    serializer.BeginGroup("Misc", "");
    serializer.SerializeBool("Z Write", zWrite);
    serializer.SerializeBool("Z Test", zTest);
    serializer.SerializeBool("absolutePosition", absolutePosition);
    serializer.SerializeBool("Use Own Rotation", useOwnRotation);
    serializer.SerializeBool("Render Inverse", renderInverse);
    // The flag has to be serialized before this test, so that a read decides by the value just
    // read whether a matrix follows.
    if (useOwnRotation)
        serializer.SerializeMatrix3("Particle Rotation", particleRotation);
    serializer.SerializeBool("Show debug position", showDebugPosition);
    serializer.EndGroup();
}

void ParticleSystem::Init()
{
    // Set even when there is no room for particles, which is why Update and Render test
    // maxParticles as well.
    initialised = true;
    if (maxParticles < 1)
        return;
    pool.assign(size_t(maxParticles), Particle());
    // Chains the whole pool into the free list: with three records, 0 leads to 1, 1 to 2, and 2
    // ends the list.
    for (size_t i = 0; i + 1 < pool.size(); ++i)
        pool[i].next = &pool[i + 1];
    freeHead = pool.data();
    liveHead = nullptr;
    if (particleTextureName.Length() > 0)
        particleTexture = TextureManager::Instance()->LoadTexture(particleTextureName.CStr(), 1);
    BuildColorTable();
    CreateMesh();
    technique = std::make_unique<BlendTechnique>(true, true, false);
    // Must follow the texture load, since the block takes in the texture pointer.
    BuildRenderStates();
    constexpr Vector2 corners[4] = { { 0.0f, 0.0f }, { 1.0f, 0.0f }, { 1.0f, 1.0f }, { 0.0f, 1.0f } };
    for (int i = 0; i < 4; ++i)
        quadTemplate[size_t(i)].texCoord = corners[i];
    liveCount = 0;
    // Reserved for the full pool, so RebuildRenderOrder does not have to allocate during updates.
    renderOrder.reserve(size_t(maxParticles));
}

void ParticleSystem::ReleaseBuffers()
{
    // Lets the destructor and Serialize call this whether or not Init has run.
    if (!initialised)
        return;
    initialised = false;
    pool.clear();
    pool.shrink_to_fit();
    // Both heads and the render order point into the pool just freed, so they are emptied with it.
    liveHead = nullptr;
    freeHead = nullptr;
    liveCount = 0;
    renderOrder.clear();
    mesh.reset();
    technique.reset();
    if (particleTexture != nullptr)
        particleTexture->Release();
    particleTexture = nullptr;
}

bool ParticleSystem::CreateMesh()
{
    GraphicsManager* graphics = GraphicsManager::Instance();
    const int quads = maxParticles;
    mesh = std::make_unique<Mesh>(graphics->CreateVertexBuffer(BillboardVertex::Format(), 4 * quads),
        graphics->CreateIndexStream(ElementType::UInt16, 6 * quads));
    AttributeStream* indices = mesh->GetIndexStream();
    if (indices == nullptr || !indices->Lock(0, -1, LockMode::Write)) {
        if (indices != nullptr)
            indices->Unlock();
        return false;
    }
    auto* index = reinterpret_cast<uint16_t*>(indices->GetData());
    // The indices are the same for any set of particles, so they are written once. Quad 2 gets 8,
    // 9, 11 and 9, 10, 11, two triangles that share the diagonal between its second and fourth
    // corners.
    for (int k = 0; k < quads; ++k) {
        const auto base = uint16_t(4 * k);
        const uint16_t quad[6] = { base, uint16_t(base + 1), uint16_t(base + 3), uint16_t(base + 1),
            uint16_t(base + 2), uint16_t(base + 3) };
        std::copy(std::begin(quad), std::end(quad), index + 6 * k);
    }
    indices->Unlock();
    // An empty group for now; DrawQuads sets its ranges before each draw.
    mesh->AddPrimitiveGroup(0, 0, 0, 0, 0, nullptr, int(Gfx::PrimitiveType::TriangleList));
    return true;
}

void ParticleSystem::BuildRenderStates()
{
    using namespace RenderStateId;
    using namespace RenderValue;
    // The block copies the blend and depth settings as they are now, so a later change to them
    // shows only after this has run again.
    renderStates.Clear();
    renderStates.Set(DepthFunction, CompareLessEqual);
    renderStates.Set(Lighting, Off);
    renderStates.Set(AlphaBlend, On);
    renderStates.Set(AlphaTest, Off);
    SetModulatedTextureStages(renderStates);
    renderStates.Set(RenderState::FromTexture(0, particleTexture));
    renderStates.Set(SourceBlend, uint32_t(sourceBlend));
    renderStates.Set(DestinationBlend, uint32_t(destinationBlend));
    renderStates.Set(DepthWrite, zWrite ? On : Off);
    renderStates.Set(RenderStateId::Culling, CullNone);
    renderStates.Set(DepthTest, zTest ? On : Off);
}

void ParticleSystem::BuildColorTable()
{
    constexpr float Step = 0.003921569f; // 1 / 255
    const float fadeIn = fadeInTimeFactor;
    const float fadeOutStart = 1.0f - fadeOutTimeFactor;
    for (int i = 0; i < ColorTableSize; ++i) {
        // f is the part of the life already lived, while the index counts the life left: entry 0
        // gives 1, the end, and entry 51 gives 0.8.
        const float f = 1.0f - float(i) * Step;
        Color& entry = colorTable[size_t(i)];
        // With both factors at 0.25, the fade-in covers f up to 0.25, the middle blends from the
        // fade-in's end colour to the fade-out's first up to 0.75, and the fade-out takes the
        // rest. Factors that add up to more than 1 leave no middle: with 0.7 and 0.6 the fade-out
        // is joined halfway through.
        if (f < fadeIn)
            entry = TableColor(fadeInColorBegin, fadeInColorEnd, Share(f, fadeIn));
        else if (f < fadeOutStart)
            entry = TableColor(fadeInColorEnd, fadeOutColorBegin, Share(f - fadeIn, fadeOutStart - fadeIn));
        else
            entry = TableColor(fadeOutColorBegin, fadeOutColorEnd, Share(f - fadeOutStart, fadeOutTimeFactor));
    }
}

int ParticleSystem::ColorEntry(const Particle& particle)
{
    // With 3 of 4 seconds left the share is 0.75, which gives entry 191. A lifetime of 0 gives
    // entry 0 instead of a division by zero.
    const float share = particle.lifeTime != 0.0f ? particle.remaining / particle.lifeTime : 0.0f;
    return std::clamp(int(share * 255.0f), 0, ColorTableSize - 1);
}

// Takes the first free record and puts it at the front of the live list, so that list runs from
// newest to oldest. A null result can mean a full pool or a particle born without life; in the
// second case a record has still been used up.
Particle* ParticleSystem::Spawn()
{
    if (liveCount >= maxParticles || freeHead == nullptr)
        return nullptr;
    Particle* particle = freeHead;
    freeHead = particle->next;
    particle->next = liveHead;
    liveHead = particle;
    ++liveCount;
    // A record without life stays on the live list until the next update
    // takes it back; it is never drawn.
    const float life = lifeTimeEmitter.Emit();
    particle->remaining = 0.0f;
    // Written as a negation so that a life that is not a number is turned away too.
    if (!(life > 0.0f))
        return nullptr;
    positionEmitter.Emit(particle->position);
    velocityEmitter.Emit(particle->velocity);
    // With absolutePosition the particle is placed in the world at birth and stays behind when the
    // system moves. Otherwise it keeps local coordinates, which WriteQuad transforms at each draw.
    // The velocity takes the rotation alone, being a direction.
    if (absolutePosition) {
        transform.TransformPoint(particle->position, particle->position);
        particle->velocity = transform.GetRotation().Transform(particle->velocity);
    }
    particle->angle = angleEmitter.Emit();
    particle->deltaAngle = deltaAngleEmitter.Emit();
    particle->size = sizeEmitter.Emit();
    particle->deltaSize = deltaSizeEmitter.Emit();
    particle->lifeTime = life;
    particle->remaining = life;
    return particle;
}

void ParticleSystem::Update(float dt)
{
    if (!initialised || maxParticles < 1)
        return;
    // Emission comes before ageing, so a new particle already ages and moves by dt in the update
    // that made it.
    if (generateParticles)
        Emit(dt);
    // link points at the pointer that leads to the current record, so the head needs no special
    // case. With A, B, C live and B finished, A's next is set to C, B goes to the front of the
    // free list, and C is looked at next.
    Particle** link = &liveHead;
    while (*link != nullptr) {
        Particle* particle = *link;
        if (UpdateParticle(*particle, dt)) {
            link = &particle->next;
            continue;
        }
        *link = particle->next;
        // Must come after the live list has taken over the old next, which is overwritten here.
        particle->next = freeHead;
        freeHead = particle;
        --liveCount;
    }
    // Done after the finished records are unlinked, so the order holds live ones alone.
    if (renderInverse)
        RebuildRenderOrder();
}

// A particle is emitted as soon as the credit is positive; the remainder
// carries over. Emissions that find the pool full are lost, so an update
// never makes more than the pool has free, whatever the rate.
void ParticleSystem::Emit(float dt)
{
    // From a credit of 0, a rate of 25 and a dt of 0.1 give 2.5: three particles are made and -0.5
    // stays. The next update reaches 2 and makes two.
    emissionAccumulator += dt * emissionRate;
    int free = maxParticles - liveCount;
    while (emissionAccumulator > 0.0f && free > 0) {
        Spawn();
        emissionAccumulator -= 1.0f;
        --free;
    }
    // Drops the whole emissions the pool had no room for and keeps the fraction: 2.5 becomes -0.5,
    // as if three had been made.
    if (emissionAccumulator > 0.0f)
        emissionAccumulator -= std::ceil(emissionAccumulator);
    // An infinite credit minus its own ceiling is not a number; without this reset emission would
    // stop for good.
    if (!std::isfinite(emissionAccumulator))
        emissionAccumulator = 0.0f;
}

bool ParticleSystem::UpdateParticle(Particle& particle, float dt) const
{
    if (particle.remaining <= 0.0f)
        return false;
    particle.remaining -= dt;
    if (particle.remaining <= 0.0f)
        return false;
    // The position moves by the velocity from before this step's gravity. From rest, with gravity
    // -10 and a dt of 0.1, the first step moves nothing and the second moves -0.1. Without
    // absolutePosition these are local coordinates, so gravity turns with the system.
    particle.position += particle.velocity * dt;
    particle.velocity += gravity * dt;
    particle.angle += dt * particle.deltaAngle;
    particle.size += dt * particle.deltaSize;
    return true;
}

// Copies the live list into an array because its single links cannot be walked backwards.
// WriteQuads reads the array from the end, which draws the oldest particles first.
void ParticleSystem::RebuildRenderOrder()
{
    renderOrder.clear();
    for (Particle* particle = liveHead; particle != nullptr; particle = particle->next)
        renderOrder.push_back(particle);
}

void ParticleSystem::Render()
{
    if (!initialised || maxParticles < 1 || liveHead == nullptr || mesh == nullptr || technique == nullptr)
        return;
    GraphicsManager* graphics = GraphicsManager::Instance();
    // The inverse view's rotation holds the camera's axes in world space, so the quads face the
    // viewer. The system's own rotation gives them a fixed plane instead.
    const Matrix3 axes = useOwnRotation ? particleRotation : graphics->GetMatrix(MatrixStack::View).Inverse().GetRotation();
    const Vector3 right(axes.m[0], axes.m[1], axes.m[2]);
    const Vector3 up(axes.m[3], axes.m[4], axes.m[5]);
    const int quads = WriteQuads(right, up);
    savedStates.Clear();
    // The states are saved before they are changed and set back at the end, even when no quad was
    // written.
    graphics->SaveRenderStates(renderStates, savedStates);
    graphics->SetRenderStates(renderStates);
    if (quads > 0)
        DrawQuads(quads);
    graphics->SetRenderStates(savedStates);
}

// Returns how many quads were written, or 0 when the buffer cannot be locked. Records without life
// are skipped without leaving a gap, so the first 4 times that many vertices are what DrawQuads
// needs. The live list is never longer than maxParticles, the number of quads the buffer was made
// for.
int ParticleSystem::WriteQuads(const Vector3& right, const Vector3& up)
{
    VertexBuffer* vertices = mesh->GetVertexBuffer();
    if (vertices == nullptr || !vertices->LockStream(0, 0, -1, LockMode::Write)) {
        if (vertices != nullptr)
            vertices->UnlockStream();
        return 0;
    }
    auto* out = reinterpret_cast<BillboardVertex*>(vertices->GetLockedData());
    int quads = 0;
    const auto write = [&](const Particle& particle) {
        if (particle.remaining > 0.0f)
            WriteQuad(out + 4 * quads++, particle, right, up);
    };
    if (renderInverse) {
        for (auto it = renderOrder.rbegin(); it != renderOrder.rend(); ++it)
            write(**it);
    } else {
        for (const Particle* particle = liveHead; particle != nullptr; particle = particle->next)
            write(*particle);
    }
    vertices->UnlockStream();
    return quads;
}

void ParticleSystem::WriteQuad(BillboardVertex* corners, const Particle& particle, const Vector3& right, const Vector3& up) const
{
    Vector3 centre = particle.position;
    if (!absolutePosition)
        transform.TransformPoint(centre, centre);
    const float c = std::cos(particle.angle);
    const float s = std::sin(particle.angle);
    // a and b are at right angles and lead from the centre to the corners, so size is half the
    // quad's diagonal: a size of 0.15 gives sides of about 0.21. At angle 0 the quad stands on a
    // corner.
    const Vector3 a = (right * c + up * s) * particle.size;
    const Vector3 b = (up * c - right * s) * particle.size;
    const Vector3 places[4] = { centre + a, centre + b, centre - a, centre - b };
    const uint32_t color = PackArgb(colorTable[size_t(ColorEntry(particle))]);
    for (int i = 0; i < 4; ++i) {
        // The template brings the texture coordinates; it must be copied before position and
        // colour are filled in.
        corners[i] = quadTemplate[size_t(i)];
        corners[i].position = places[i];
        corners[i].color = color;
    }
}

void ParticleSystem::DrawQuads(int quads)
{
    GraphicsManager* graphics = GraphicsManager::Instance();
    // Three quads draw 12 vertices as 6 triangles, leaving the rest of the buffer unused.
    mesh->SetPrimitiveGroup(0, 0, 0, 4 * quads, 0, 2 * quads, nullptr);
    technique->Apply(false);
    graphics->PushMatrix(MatrixStack::World);
    // The corners are in world space already, so a world matrix would move them a second time.
    graphics->SetMatrix(Matrix4::Identity, MatrixStack::World);
    mesh->Render();
    graphics->PopMatrix(MatrixStack::World);
    technique->End();
}

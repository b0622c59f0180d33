// Sinew: the game's one point of contact with the model library.
//
// Contract:
// - A singleton that is at the same time the scene of every loaded model
//   file, template and animation (SinewScene).
// - Init installs the engine's allocator, log and file-reader callbacks in
//   the library (once; a second Init changes nothing); Shutdown empties the
//   scene. Each game state initialises it and shuts it down again.
// - Update keeps the library's control clocks small by moving them all back
//   by the clock period once that much frame time has run.
// - Blocks handed to the library are aligned blocks carved from plain heap
//   blocks, with the heap block's address in the pointer before them.
// - Main thread only.
#pragma once

#include "Library/Core/Base/Singleton.h"
#include "Library/Core/Base/String.h"
#include "Library/Graphics/Sinew/SinewScene.h"

#include "ModelFile/Api/Sinew.h"

#include <cstdint>

class VertexFormat;

namespace Anim {

class Sinew : public SinewScene, public Singleton<Sinew>
{
public:
    static constexpr float DefaultClockPeriod = 3600.0f;
    // The platform's memory category of the model library.
    static constexpr int MemoryCategory = 6;
    // The smallest alignment a library block gets, whatever it asks for.
    static constexpr intptr_t MinimumAlignment = 8;

    Sinew();
    ~Sinew() override;

    void Init();
    void Shutdown();
    void Update(float dt);
    bool IsInitialised() const { return initialised; }
    float GetClockPeriod() const { return clockPeriod; }
    float GetElapsed() const { return elapsed; }

    static SinewFileReader* OpenFileReaderCallback(const char* sourceFile, int32_t sourceLine, const char* path);
    static int32_t ReadAtMostCallback(const char* sourceFile, int32_t sourceLine, SinewFileReader* reader,
        int32_t position, int32_t count, void* buffer);
    static void CloseFileReaderCallback(const char* sourceFile, int32_t sourceLine, SinewFileReader* reader);
    static void LogCallback(SinewLogMessageType type, SinewLogMessageOrigin origin, const char* text, void* userData);
    static void* AllocateCallback(const char* sourceFile, int32_t sourceLine, intptr_t alignment, intptr_t size);
    static void DeallocateCallback(const char* sourceFile, int32_t sourceLine, void* block);

    // Texture file of a texture named in a model file: "F_textures\name.tga"
    // beside the model's folder F.
    String ResolveTexturePath(const char* modelPath, const char* textureName) const;
    // The pixel layout of the library that matches an engine pixel format.
    const SinewPixelLayout* GetPixelLayout(int pixelFormat) const;

    // Engine vertex formats and library vertex types.
    void BuildVertexFormat(const SinewDataTypeMember* vertexType, VertexFormat& format) const;
    // A new zero-ended member list; the caller frees it with FreeVertexType.
    SinewDataTypeMember* BuildVertexType(const VertexFormat& format) const;
    static void FreeVertexType(SinewDataTypeMember* vertexType);

    // Developer dumps on the console.
    void DumpFile(const char* path) const;
    static void DumpSections(SinewLoadedFile* file);
    static void DumpFileInfo(SinewLoadedFile* file);
    static void DumpDataType(const SinewDataTypeMember* type);
    void DumpModelTemplates() const;

private:
    static SinewFileReader* OpenThroughInstance(const char* sourceFile, int32_t sourceLine, const char* path);

    bool initialised = false;
    float clockPeriod = DefaultClockPeriod;
    float elapsed = 0.0f;
};

// Packs the diffuse colours of a format into 32-bit values and drops the
// elements the engine cannot draw (usage Other); keepColours leaves the
// colours as they are.
void StripVertexFormat(const VertexFormat& source, VertexFormat& destination, bool keepColours);

} // namespace Anim

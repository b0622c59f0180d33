/*
 * Connects the model library to the engine: Init installs the callbacks for opening files,
 * allocating and logging, and Update keeps the control clocks bounded. An open runs through
 * OpenThroughInstance to OpenFileReaderCallback, whose record carries the engine file through the
 * reads until the close callback releases both. A block from AllocateCallback has to come back
 * through DeallocateCallback, which finds the heap block's address in front of it. The remaining
 * methods work out texture paths and pixel layouts or print the contents of files and templates.
 */
#include "Library/Graphics/Sinew/Sinew.h"

#include "Library/Core/Base/Debug.h"
#include "Library/Core/Files/File.h"
#include "Library/Core/Files/FileSystem.h"
#include "Library/Graphics/Images/PixelFormat.h"
#include "Library/Graphics/Sinew/FileSystemReader.h"
#include "Library/Graphics/Sinew/SinewModelTemplate.h"
#include "Library/Platform/System/PlatformHooks.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace Anim {

Sinew::Sinew() = default;

Sinew::~Sinew() = default;

void Sinew::Init()
{
    if (initialised)
        return;
    clockPeriod = DefaultClockPeriod;
    elapsed = 0.0f;
    SinewSetDefaultFileReaderOpenCallback(&Sinew::OpenThroughInstance);
    const SinewLogCallback log = { &Sinew::LogCallback, nullptr };
    SinewSetLogCallback(&log);
    SinewSetAllocator(&Sinew::AllocateCallback, &Sinew::DeallocateCallback);
    initialised = true;
}

void Sinew::Shutdown()
{
    // Clearing the flag lets a later Init run in full again, which also sets the elapsed time back
    // to 0. The callbacks are not taken out here.
    if (!initialised)
        return;
    initialised = false;
    Clear();
    ReleaseStorage();
}

void Sinew::Update(float dt)
{
    elapsed += dt;
    // The elapsed time and the control clocks go back by the same amount. With a period of 3600,
    // 3599.5 plus a frame of 1 gives 3600.5, which wraps to 0.5. One call takes off one period at
    // most.
    if (elapsed > clockPeriod) {
        elapsed -= clockPeriod;
        SinewRecenterAllControlClocks(-clockPeriod);
    }
}

SinewFileReader* Sinew::OpenThroughInstance(const char* sourceFile, int32_t sourceLine, const char* path)
{
    Sinew::Instance();
    return OpenFileReaderCallback(sourceFile, sourceLine, path);
}

SinewFileReader* Sinew::OpenFileReaderCallback(const char* sourceFile, int32_t sourceLine, const char* path)
{
    File* file = FileSystem::Instance()->Open(path, "rb", 1);
    if (file == nullptr)
        return nullptr;
    auto* record = new (std::nothrow) FileSystemReader();
    // Nothing owns the file until the record holds it, so it has to be closed here when the record
    // cannot be allocated.
    if (record == nullptr) {
        FileSystem::Close(file);
        return nullptr;
    }
    // The clearing has to come before the reader is initialised, or it would wipe what the library
    // writes into it.
    std::memset(record, 0, sizeof(FileSystemReader));
    SinewInitializeFileReader(
        sourceFile, sourceLine, &Sinew::CloseFileReaderCallback, &Sinew::ReadAtMostCallback, &record->reader);
    record->file = file;
    // The reader is the record's first member, so both share one address. The read and close
    // callbacks rely on this when they cast the reader back to the record; a member placed before
    // it would break them.
    return &record->reader;
}

int32_t Sinew::ReadAtMostCallback(
    const char*, int32_t, SinewFileReader* reader, int32_t position, int32_t count, void* buffer)
{
    File* file = reinterpret_cast<FileSystemReader*>(reader)->file;
    // Reads that follow on from each other skip the seek; only a jump to another position needs
    // one.
    if (file->tell() != position)
        file->seek(position, 0);
    const int read = file->read(buffer, count);
    // A failed read is reported as 0 bytes, so the library never gets a negative count.
    return read < 0 ? 0 : read;
}

void Sinew::CloseFileReaderCallback(const char*, int32_t, SinewFileReader* reader)
{
    auto* record = reinterpret_cast<FileSystemReader*>(reader);
    // The file pointer lives in the record, so the file is closed before the record is deleted.
    FileSystem::Close(record->file);
    delete record;
}

void Sinew::LogCallback(SinewLogMessageType type, SinewLogMessageOrigin origin, const char* text, void*)
{
    Debug::Print("Sinew: %s (%s)\n  %s\n", SinewGetLogMessageTypeString(type), SinewGetLogMessageOriginString(origin),
        text != nullptr ? text : "");
}

void* Sinew::AllocateCallback(const char*, int32_t, intptr_t alignment, intptr_t size)
{
    // The heap block's address sits in a whole pointer before the block, and
    // no alignment below a pointer's is honoured, so the header always fits.
    if (alignment < MinimumAlignment)
        alignment = MinimumAlignment;
    // A negative size would turn into a huge unsigned one, and the second test keeps the sum
    // passed to malloc from overflowing.
    if (size < 0 || size > INTPTR_MAX - alignment - intptr_t(sizeof(void*)))
        return nullptr;
    // The category covers just this one allocation. It is popped before the null test so that push
    // and pop stay paired when malloc fails.
    Platform::PushMemoryCategory(MemoryCategory);
    void* heapBlock = std::malloc(size_t(alignment + size + intptr_t(sizeof(void*))));
    Platform::PopMemoryCategory();
    if (heapBlock == nullptr)
        return nullptr;
    // With 8-byte pointers, alignment 16 and size 100, malloc gets 124 bytes. For a heap block at
    // 0x1000, p starts at 0x1008 and moves up to 0x1010; the header lies at 0x1008 and the data
    // ends at 0x1074, inside the block's end at 0x107C.
    uintptr_t p = reinterpret_cast<uintptr_t>(heapBlock) + sizeof(void*);
    if (p % uintptr_t(alignment) != 0)
        p += uintptr_t(alignment) - p % uintptr_t(alignment);
    std::memcpy(reinterpret_cast<void*>(p - sizeof(void*)), &heapBlock, sizeof(void*));
    return reinterpret_cast<void*>(p);
}

void Sinew::DeallocateCallback(const char*, int32_t, void* block)
{
    // A null block has no header in front of it to read.
    if (block == nullptr)
        return;
    void* heapBlock = nullptr;
    std::memcpy(&heapBlock, static_cast<char*>(block) - sizeof(void*), sizeof(void*));
    if (heapBlock != nullptr)
        std::free(heapBlock);
}

String Sinew::ResolveTexturePath(const char* modelPath, const char* textureName) const
{
    String model(modelPath);
    model.MakeLower();
    model = FileSystem::Instance()->ResolvePath(model.CStr());
    FileSystem::NormalizeSlashes(model);
    String folder;
    String prefix;
    const int c = model.ReverseFind('\\');
    // A path without a folder only gets a warning: folder and prefix stay empty, and the result
    // starts with _textures.
    if (c < 1) {
        Debug::Print("!!!Warning!!! Malformed texture reference path '%s'!\n", model.CStr());
    } else {
        // For b\m.sn2 no second slash is found and f is -1, which still gives folder b and an
        // empty prefix.
        const int f = model.ReverseFind('\\', c - 1);
        folder = model.SubString(f + 1, c - f - 1);
        prefix = model.Left(f + 1);
    }
    String name(textureName);
    name.MakeLower();
    FileSystem::NormalizeSlashes(name);
    const int last = name.ReverseFind('\\');
    if (last >= 0)
        name = name.SubString(last + 1, int(name.Length()) - last - 1);
    String result = String::FromFormat("%s%s_textures%s%s", prefix.CStr(), folder.CStr(), "\\", name.CStr());
    const int dot = result.ReverseFind('.');
    if (dot < 0) {
        Debug::Print("!!!Warning!!! Malformed texture path '%s'!\n", result.CStr());
        return result;
    }
    return result.Left(dot) + String(".tga");
}

const SinewPixelLayout* Sinew::GetPixelLayout(int pixelFormat) const
{
    // Only this one format has a match; callers have to expect null for the others.
    return pixelFormat == PixelFormat::A8R8G8B8 ? SinewBGRA8888PixelFormat : nullptr;
}

void Sinew::DumpFile(const char* path) const
{
    SinewLoadedFile* file = SinewReadEntireFile(path);
    if (file == nullptr) {
        Debug::Print("Error: unable to load sinew file!");
        return;
    }
    DumpSections(file);
    DumpFileInfo(file);
    // Freed last, because both dumps read from the loaded file's memory.
    SinewFreeFile(file);
}

void Sinew::DumpSections(SinewLoadedFile* file)
{
    Debug::Print("sinew_file\n-----------\n");
    Debug::Print("File contains: %d sections.\n", file->SectionCount);
    const SinewSectionEntry* sections = SinewGetSNWSectionArray(file->Header);
    for (int i = 0; i < file->SectionCount; ++i) {
        if (file->SectionMemory[i] == nullptr) {
            Debug::Print("  Section %d: already freed (or empty)\n", i);
            continue;
        }
        // Equal stored and expanded sizes are taken to mean that the section is not compressed.
        const bool plain = sections[i].DataSize == sections[i].ExpandedSize;
        Debug::Print("  Section %d: present%s", i, plain ? " (uncompressed)\n" : " (compressed)\n");
    }
    Debug::Print("\n");
}

void Sinew::DumpFileInfo(SinewLoadedFile* file)
{
    const SinewFileInfo* info = SinewGetFileInfo(file);
    if (info == nullptr) {
        Debug::Print("Could not extract a sinew_file_info from the file.\n");
        return;
    }
    Debug::Print("sinew_file_info\n----------------\n");
    if (const SinewArtToolInfo* tool = info->ArtToolInfo) {
        Debug::Print("File created by %s (%d.%d)\n", tool->FromArtToolName != nullptr ? tool->FromArtToolName : "",
            tool->ArtToolMajorRevision, tool->ArtToolMinorRevision);
        Debug::Print("  Coordinate system\n    units per meter: %f\n", tool->UnitsPerMeter);
        Debug::Print("    right: (%f, %f, %f)\n", tool->RightVector[0], tool->RightVector[1], tool->RightVector[2]);
        Debug::Print("    up:    (%f, %f, %f)\n", tool->UpVector[0], tool->UpVector[1], tool->UpVector[2]);
        Debug::Print("    back:  (%f, %f, %f)\n", tool->BackVector[0], tool->BackVector[1], tool->BackVector[2]);
    } else {
        Debug::Print("No Art tool information, SinewComputeBasisConversion won't work on this file.\n");
    }
    if (const SinewExporterInfo* exporter = info->ExporterInfo)
        Debug::Print("File created with version %d.%d.%d.%d of Sinew.\n", exporter->ExporterMajorRevision,
            exporter->ExporterMinorRevision, exporter->ExporterCustomization, exporter->ExporterBuildNumber);
    if (info->FromFileName != nullptr)
        Debug::Print("Source file: %s\n\n", info->FromFileName);
    Debug::Print("Textures: %d\n", info->Textures.Count);
    Debug::Print("Materials: %d\n", info->Materials.Count);
    Debug::Print("Meshes: %d\n", info->Meshes.Count);
    Debug::Print("Models: %d\n", info->Models.Count);
    Debug::Print("Animations: %d\n", info->Animations.Count);
    Debug::Print("\n");
}

void Sinew::DumpDataType(const SinewDataTypeMember* type)
{
    // The array carries no count: the walk ends at the SinewEndMember entry, and a null type
    // prints nothing.
    for (const SinewDataTypeMember* member = type; member != nullptr && member->Type != SinewEndMember; ++member)
        Debug::Print(
            "%s -> %d (%d)\n", member->Name != nullptr ? member->Name : "", int(member->Type), member->ArrayWidth);
}

void Sinew::DumpModelTemplates() const
{
    Debug::Print("--- Model Template Informations ---\n");
    for (int i = 0; i < GetModelTemplateCount(); ++i)
        Debug::Print("Model %i: name:%s\n", i, GetModelTemplate(i)->GetName());
}

} // namespace Anim

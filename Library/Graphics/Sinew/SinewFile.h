// SinewFile: one model or animation file read whole through the model
// library, with the engine's file system under it.
//
// Contract:
// - Load resolves the path (a project copy of a common file wins), reads the
//   file through Sinew's reader callbacks and closes the reader at once.
// - Free (and the destructor) frees the library's file; everything read from
//   it is invalid afterwards.
// - The scene counts the models and samplers that still use the file, so
//   that unloading a file in use waits for the last of them.
#pragma once

#include "Library/Core/Base/String.h"
#include "Library/Core/Base/Uncopyable.h"

#include "ModelFile/Api/SinewFiles.h"

namespace Anim {

struct FileSystemReader;

class SinewFile : public Uncopyable
{
public:
    SinewFile() = default;
    ~SinewFile() override;

    bool Load(const char* path);
    void Free();
    bool IsLoaded() const { return loaded; }
    SinewLoadedFile* GetFile() const { return file; }
    SinewFileInfo* GetFileInfo() const;
    const String& GetPath() const { return path; }
    int GetSectionCount() const;
    void DumpSectionNames() const;

    void AddUser() { ++users; }
    // The users left.
    int ReleaseUser() { return --users; }
    int GetUserCount() const { return users; }

private:
    void CloseReader();

    bool loaded = false;
    SinewLoadedFile* file = nullptr;
    FileSystemReader* reader = nullptr;
    String path;
    int users = 0;
};

} // namespace Anim

/*
 * Opens a model or animation file by its resolved path, has the model library read it into memory
 * in one go, and closes the reader straight after, so a loaded file holds memory but no open
 * reader. Until a load succeeds the accessors give null or zero.
 */
#include "Library/Graphics/Sinew/SinewFile.h"

#include "Library/Core/Base/Debug.h"
#include "Library/Graphics/Sinew/FileSystemReader.h"
#include "Library/Graphics/Sinew/Sinew.h"

namespace Anim {

SinewFile::~SinewFile()
{
    if (loaded || reader != nullptr)
        Free();
}

bool SinewFile::Load(const char* newPath)
{
    path = newPath;
    const String resolved = Sinew::Instance()->ResolveProjectPath(newPath);
    SinewFileReader* opened = Sinew::OpenFileReaderCallback(__FILE__, __LINE__, resolved.CStr());
    if (opened == nullptr)
        return false;
    // The cast needs the callback to return the reader inside a FileSystemReader, at its start;
    // CloseReader hands that same member back.
    reader = reinterpret_cast<FileSystemReader*>(opened);
    file = SinewReadEntireFileFromReader(opened);
    // The reader is closed whether or not the read gave a file.
    CloseReader();
    loaded = file != nullptr;
    return loaded;
}

void SinewFile::CloseReader()
{
    if (reader == nullptr)
        return;
    SinewFileReader* open = &reader->reader;
    // Cleared before the close call, so a second CloseReader finds nothing to do.
    reader = nullptr;
    open->CloseFileReader(__FILE__, __LINE__, open);
}

void SinewFile::Free()
{
    CloseReader();
    if (file != nullptr)
        SinewFreeFile(file);
    file = nullptr;
    loaded = false;
}

SinewFileInfo* SinewFile::GetFileInfo() const
{
    return file != nullptr ? SinewGetFileInfo(file) : nullptr;
}

int SinewFile::GetSectionCount() const
{
    return file != nullptr ? file->SectionCount : 0;
}

void SinewFile::DumpSectionNames() const
{
    for (int i = 0; i < GetSectionCount(); ++i)
        Debug::Print("%d -> %s\n", i, SinewGetStandardSectionName(i));
}

} // namespace Anim

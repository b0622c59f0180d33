/*
 * Settles the save folder once, at construction, and passes the file work on to the FileSystem
 * singleton. The constructor leaves a prefix in folder; Exists, Open, Save and
 * RemoveUnfinishedSave put it before each name through PathOf. Read, Write and Close work on a
 * File that Open returned, so they need no name.
 */
#include "Game/Saves/SaveGameStorage.h"

#include "Library/Core/Base/Debug.h"
#include "Library/Core/Files/FileSystem.h"
#include "Library/Platform/System/Platform.h"

SaveGameStorage::SaveGameStorage()
{
    const std::string found = Platform::GetUserDataFolder("Wexo", "Larkmoorstead");
    FileSystem* files = FileSystem::Instance();
    // The alias is dropped before the folder is checked, so that after a failed lookup it does not
    // still lead to a folder set earlier.
    files->RemoveAlias(FolderAlias);
    if (found.empty()) {
        Debug::Print("!!Error!! SaveGameStorage: no save folder, the working folder is used\n");
        return;
    }
    files->SetAlias(FolderAlias, found.c_str());
    folder = FolderAlias;
    folder += "\\";
    Debug::Print("SaveGameStorage: saving in %s\n", found.c_str());
}

String SaveGameStorage::PathOf(const char* name) const
{
    return folder + name;
}

bool SaveGameStorage::Exists(const char* name) const
{
    return FileSystem::Instance()->Exists(PathOf(name).CStr());
}

File* SaveGameStorage::Open(const char* name, const char* mode) const
{
    return FileSystem::Instance()->Open(PathOf(name).CStr(), mode, FileSystem::Normal);
}

void SaveGameStorage::Close(File* file)
{
    if (file != nullptr)
        FileSystem::Close(file);
}

// The file must not be null here, unlike in Close, so callers have to test what Open returned.
int SaveGameStorage::Read(File* file, void* buffer, int count)
{
    return file->read(buffer, count);
}

int SaveGameStorage::Write(File* file, const void* buffer, int count)
{
    return file->write(buffer, count);
}

bool SaveGameStorage::Save(const char* name, const void* data, int size) const
{
    return FileSystem::Instance()->SaveFile(PathOf(name).CStr(), data, size);
}

void SaveGameStorage::RemoveUnfinishedSave(const char* name) const
{
    if (FileSystem::Instance()->RemoveUnfinishedSave(PathOf(name).CStr()))
        Debug::Print("SaveGameStorage: removed what an interrupted save of %s left behind\n", name);
}

bool SaveGameStorage::Delete(const char* name)
{
    return true;
}

bool SaveGameStorage::CheckFreeSpace(int fileCount, int fileSize, int& missing)
{
    missing = 0;
    return true;
}

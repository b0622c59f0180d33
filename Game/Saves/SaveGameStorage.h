// SaveGameStorage: the folder of the player's files and the file operations
// the save manager uses in it. The folder is the player's own data folder
// "Wexo/Larkmoorstead" (created when missing), reached through the path
// alias "<SP>"; without one, files are read and written in the working
// folder under the same names.
//
// Every name is prefixed with the folder and goes through the FileSystem.
// Save replaces a file whole and crash-safe (a temporary file in the same
// folder, flushed, renamed over the old one, the folder flushed), so an
// interrupted save leaves the last good file, and its temporary file until
// RemoveUnfinishedSave. Deleting and the free-space
// check have nothing to do on this platform and always succeed.
#pragma once

#include "Library/Core/Base/String.h"

class File;

class SaveGameStorage
{
public:
    static constexpr const char* FolderAlias = "<SP>";

    // Finds or creates the folder and sets the alias.
    SaveGameStorage();

    bool Exists(const char* name) const;
    // Null when the file cannot be opened.
    File* Open(const char* name, const char* mode) const;
    // A null file is ignored.
    static void Close(File* file);
    static int Read(File* file, void* buffer, int count);
    static int Write(File* file, const void* buffer, int count);
    // The whole new contents of the file, crash-safe; false when it failed
    // and the old file is as it was.
    bool Save(const char* name, const void* data, int size) const;
    // Removes, with a console line, what a Save of the name that was killed
    // before it finished left in the folder.
    void RemoveUnfinishedSave(const char* name) const;
    bool Delete(const char* name);
    bool CheckFreeSpace(int fileCount, int fileSize, int& missing);
    int GetError() const { return error; }
    // The folder prefix: "<SP>\" or empty.
    const String& GetFolder() const { return folder; }

private:
    String PathOf(const char* name) const;

    String folder;
    int error = 0;
};

// The one place where files are opened.
//
// Paths keep the engine's Windows form: "\" separators (a "/" is turned
// into one), and letter case does not matter. They may carry the aliases
// "<PP>", "<CP>", "<TP>" and "<LP>", which are replaced (the first
// occurrence of each, letter case aside) by the folders the program set;
// those folders are the content roots, and a path given here must not
// leave them: a ".." component, an absolute path or a drive letter is
// refused with a warning. Code that needs another folder sets an alias.
//
// A read looks in the preloader first, then in the registered data packs
// (starting with the pack read last, so one loading phase finds its pack at
// once), then on disk. Disk files of at most 262,144 bytes, and all files
// opened with type 2, arrive whole in memory; larger ones behind a
// 65,536-byte buffer; type 3 hands over the disk file itself. The caller
// owns every file it receives and ends it with Close. Only the platform
// layer touches the operating system: on disk "\" becomes "/" and a path
// that does not exist as spelled is matched letter case aside.
#pragma once

#include "Library/Core/Base/HashMap.h"
#include "Library/Core/Base/Singleton.h"
#include "Library/Core/Base/String.h"
#include "Library/Core/Files/DataPack.h"
#include "Library/Core/Files/File.h"
#include "Library/Core/Files/MemFile.h"

#include <memory>
#include <utility>
#include <vector>

class FileSystem : public Singleton<FileSystem>
{
public:
    static constexpr int WholeFileLimit = 262144;
    static constexpr int ReadBufferBytes = 65536;

    // The third argument of Open.
    enum OpenType
    {
        SkipPacks = 0, // as Normal, but the packs are not consulted
        Normal = 1,
        Whole = 2, // as Normal, but a disk file always arrives whole in memory
        Raw = 3, // no preloader, and a disk file arrives as itself
        PreloadOnly = 4, // only queue the path in the preloader
    };

    // The place of a file in a registered pack.
    struct PackEntry
    {
        DataPack* pack = nullptr;
        int index = -1;

        explicit operator bool() const { return pack != nullptr; }
        const DataPackEntry& Entry() const { return pack->GetEntry(index); }
    };

    FileSystem();

    void SetAlias(const char* name, const char* value);
    // Removes every alias of exactly this name.
    void RemoveAlias(const char* name);
    String ResolvePath(const char* path) const;
    // The reverse of ResolvePath: alias folders become alias names again.
    String ToAliasPath(const char* path) const;
    // Every "/" becomes "\" and doubled "\" collapse into one.
    static void NormalizeSlashes(String& text);

    // Registers a pack: mode 0 keeps it open and reads entries on demand,
    // modes 1 and 2 read it whole into memory. A missing, already registered
    // or damaged pack is not registered.
    bool AddDataFile(const char* path, int mode);
    // Unregisters the first pack of this resolved path, closing its file.
    bool RemoveDataFile(const char* path);

    // Null when the file is found nowhere or cannot be read.
    File* Open(const char* path, const char* mode, int type);
    File* OpenRead(const char* path, int type) { return Open(path, "rb", type); }
    File* OpenWrite(const char* path, int type) { return Open(path, "wb", type); }
    File* OpenReadText(const char* path, int type) { return Open(path, "r", type); }
    File* OpenWriteText(const char* path, int type) { return Open(path, "w", type); }
    // Closes and deletes the file; answers what close answered.
    static bool Close(File* file);

    // Writes size bytes as the whole new contents of the disk file, through a
    // temporary file in the same folder that is flushed and renamed over the
    // old one, so a crash never leaves a half-written file. False, with a
    // warning that names the path and the system's error, when it fails.
    bool SaveFile(const char* path, const void* data, int size);
    // Removes what a SaveFile of the path that never finished (the process
    // was killed before the rename) left beside it; true when there was such
    // a file.
    bool RemoveUnfinishedSave(const char* path);

    bool Exists(const char* path);
    // Queues the path in the preloader, to be opened on disk in mode.
    bool Preload(const char* path, const char* mode);
    // The preloader's hand-over of the path (the caller owns it), or null.
    MemFile* GetPreloaded(const char* path);

    // Reads a file's bytes into the caller's buffer of capacity bytes. A
    // pack entry arrives as stored (compressed or not) in a memory file over
    // the buffer, which then owns it (the buffer must come from new
    // unsigned char[]); a disk file is read into the buffer and the answer
    // is null. Bytes beyond capacity are refused with an error line.
    MemFile* OpenToMemory(const char* path, unsigned char* buffer, int capacity);
    // The stored and unpacked sizes of a compressed pack entry; false for a
    // plain entry or a path in no pack.
    bool GetPackedSizes(const String& resolvedPath, int& stored, int& unpacked) const;
    // Lists the registered packs and their start offsets on the console.
    void OutputAllOpenDataFiles() const;

    // The pack entry of a resolved path, searching from the pack read last.
    PackEntry FindPackEntry(const String& resolvedPath) const;
    // The contents of a pack entry; a pack kept open becomes the one read last.
    MemFile* ReadPackEntry(const PackEntry& found);
    // Marks the entry's pack as the one read last.
    void NoteRead(const PackEntry& found);

    // Drops every alias and every pack.
    void Shutdown();

private:
    static bool FitsBuffer(const String& resolved, int bytes, int capacity);
    bool IsInsideRoots(const char* path) const;
    bool IsRegistered(const String& resolvedPath) const;
    bool ExistsResolved(const String& resolved) const;
    File* OpenResolved(const String& resolved, const char* mode, int type);
    MemFile* ReadWhole(std::unique_ptr<File> file, const String& resolved) const;
    int StartPackIndex() const;
    void RecomputeStartOffsets();

    static constexpr int MemoryPackCapacity = 64;
    using MemoryPackTable = HashMap<String, DataPack*>;

    std::vector<std::unique_ptr<DataPack>> packs;
    // The packs held in memory, by resolved path.
    std::unique_ptr<MemoryPackTable> memoryPacks;
    std::vector<std::pair<String, String>> aliases;
    int64_t lastReadPosition = 0;
};

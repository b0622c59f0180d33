// Reads files ahead of their use.
//
// Callers queue paths (FileSystem::Preload, or FileSystem::Open with type 4);
// the preloader reads them from their pack or from the disk into memory
// while at most 1 MiB of preloaded data is held, and hands each over whole
// when the file system opens it. A path queued n times is read once and
// handed over n times: copies first, the loaded file itself last, after
// which the path is forgotten. Paths are compared letter case aside. Compressed pack entries are inflated only
// when they are taken, after further reads have been started.
//
// Reads go through the files' asynchronous interface. Our files complete a
// read when it is started, so the hand-over never waits; a file class that
// really reads in the background only has to answer poll honestly. A read
// that comes back short, or an entry that does not inflate, is logged and
// dropped, and the file system then looks for the file as if it had never
// been queued. The queue holds 1024 paths; a path queued beyond that is
// refused with a warning and simply read when it is opened. Main thread only.
#pragma once

#include "Library/Core/Base/HashMap.h"
#include "Library/Core/Base/Singleton.h"
#include "Library/Core/Base/String.h"
#include "Library/Core/Files/IAsyncFile.h"
#include "Library/Core/Files/MemFile.h"

#include <array>
#include <memory>

struct DataPackEntry;

class FilePreloader : public Singleton<FilePreloader>
{
public:
    static constexpr int QueueCapacity = 1024;
    static constexpr int TableCapacity = 1024;
    static constexpr int BudgetBytes = 1048576;

    FilePreloader();
    ~FilePreloader() override;

    // Queues the path (resolved here) with the mode its disk file is opened
    // in, and starts what the budget allows.
    void Enqueue(const char* path, const char* mode);
    void Pump();
    bool IsQueuedOrLoaded(const String& resolvedPath) const;
    // Hands the file over (the caller owns it), starting its read first when
    // it is still queued; null when it turned out to be packed in memory,
    // missing or unreadable.
    MemFile* GetFile(const String& resolvedPath);
    // Whether the read of a loaded path has completed (it is collected at
    // once) or was collected before; false while it runs, and for a path
    // that is not in the loaded table.
    bool IsReady(const String& resolvedPath);
    // Discards everything loaded and queued.
    void Clear();

    int GetBytesInFlight() const { return bytesInFlight; }
    int GetQueuedCount() const { return count; }

private:
    struct Record
    {
        String path;
        IAsyncFile* source = nullptr; // until the read is collected
        std::unique_ptr<File> diskFile; // a disk file opened for this read
        std::unique_ptr<MemFile> target;
        int references = 1;
        int readSize = 0;
        int unpackedSize = -1; // of a compressed entry not yet inflated
        String packPath;
        String entryName;
    };
    using Table = HashMap<String, Record*>;

    struct Queued
    {
        String path;
        String mode;
    };

    bool StartPreload(const Queued& entry);
    void BeginRead(File& sourceFile, std::unique_ptr<Record> record, int offset);
    bool Collect(Record& record);
    bool Inflate(Record& record);
    void Discard(Record* record);
    int FindInQueue(const String& path) const;
    void RemoveFromQueue(int index);

    std::unique_ptr<Table> loaded;
    std::array<Queued, QueueCapacity> queue;
    int head = 0;
    int count = 0;
    int bytesInFlight = 0;
};

/*
 * Reads files ahead of their use and hands them over when asked. Enqueue puts a path in a ring
 * buffer; Pump starts queued reads while the byte budget and the table have room; GetFile waits
 * for a read, inflates the contents if needed and gives them to the caller. A started read is a
 * Record in the loaded table, which holds raw pointers, so a record is freed by Discard or Clear.
 * Paths are lower-cased by Key before they are stored or looked up.
 */
#include "Library/Core/Files/FilePreloader.h"

#include "Library/Core/Base/Debug.h"
#include "Library/Core/Files/DataPack.h"
#include "Library/Core/Files/FileSystem.h"
#include "Library/Core/Files/StdFile.h"
#include "Library/Platform/System/DiskPathResolver.h"

namespace {

// Letter case does not matter in paths, so the preloader keeps them in lower
// case; the disk lookup finds them whatever their case there.
String Key(const String& path)
{
    String key(path);
    key.MakeLower();
    return key;
}

} // namespace

FilePreloader::FilePreloader()
    : loaded(std::make_unique<Table>(TableCapacity))
{
}

FilePreloader::~FilePreloader()
{
    Clear();
}

void FilePreloader::Enqueue(const char* path, const char* mode)
{
    const String resolved = Key(FileSystem::Instance()->ResolvePath(path));
    if (count == QueueCapacity) {
        Debug::Warning("FilePreloader::Enqueue: the queue of %d files is full, %s is not preloaded\n", QueueCapacity,
            resolved.CStr());
        return;
    }
    // The first free slot lies count places after head, wrapping at the end: with a capacity of 8,
    // head 6 and count 3 it would be slot 1.
    queue[static_cast<size_t>((head + count) % QueueCapacity)] = Queued { resolved, String(mode) };
    ++count;
    Pump();
}

void FilePreloader::Pump()
{
    // The budget is tested before a read starts, not against its size, so the last read started
    // may exceed it.
    while (count > 0 && bytesInFlight < BudgetBytes && loaded->Count() < loaded->Capacity()) {
        // A pack still busy with another read is tried again on the next pump.
        if (!StartPreload(queue[static_cast<size_t>(head)]))
            return;
        RemoveFromQueue(head);
    }
}

// False means only that the pack's file has a read pending and the entry must be tried again. True
// means the entry is finished with, even when nothing was loaded.
bool FilePreloader::StartPreload(const Queued& queued)
{
    const String& path = queued.path;
    FileSystem* fileSystem = FileSystem::Instance();
    const FileSystem::PackEntry found = fileSystem->FindPackEntry(path);
    // The contents are in memory already, so there is nothing to read ahead.
    if (found && found.pack->IsInMemory())
        return true;
    auto record = std::make_unique<Record>();
    record->path = path;
    if (found) {
        File& packFile = found.pack->GetFile();
        if (dynamic_cast<IAsyncFile&>(packFile).isPending())
            return false;
        fileSystem->NoteRead(found);
        const DataPackEntry& entry = found.Entry();
        record->readSize = static_cast<int>(entry.storedSize);
        if (entry.IsCompressed()) {
            // An unpackedSize of 0 or more marks the target as still compressed; Inflate sets it
            // to -1 when done.
            record->unpackedSize = entry.ContentSize();
            record->packPath = found.pack->GetPath();
            record->entryName = entry.name;
        }
        BeginRead(packFile, std::move(record), static_cast<int>(entry.offset));
        return true;
    }
    auto file = std::make_unique<StdFile>();
    if (!file->open(path.CStr(), queued.mode.CStr())) {
        Debug::Print("!!!WARNING!!! Couldn't preload file: %s\n", DiskPathResolver::ToSystemPath(path.CStr()).c_str());
        return true;
    }
    record->readSize = file->size();
    record->diskFile = std::move(file);
    // Taken before the call because record is moved from in the argument list; the file itself
    // stays where it is.
    File& diskFile = *record->diskFile;
    BeginRead(diskFile, std::move(record), 0);
    return true;
}

void FilePreloader::BeginRead(File& sourceFile, std::unique_ptr<Record> record, int offset)
{
    // The path is loaded already, so that record gains a reference and the new one is dropped,
    // along with any disk file it opened.
    if (Table::Slot* known = loaded->Get(record->path)) {
        ++known->value->references;
        return;
    }
    IAsyncFile& source = dynamic_cast<IAsyncFile&>(sourceFile);
    record->target.reset(CreateAlignedMemFile(sourceFile, record->readSize));
    const int block = sourceFile.blockSize();
    if (!source.startRead(record->target->Data(), offset, (record->readSize + block - 1) / block * block)) {
        Debug::Error("FilePreloader: the read of %s cannot be started, not preloaded\n", record->path.CStr());
        return;
    }
    record->source = &source;
    if (!loaded->Insert(record->path, record.get()))
        return;
    bytesInFlight += record->readSize;
    // From here the table's pointer is the one that keeps the record, until Discard or Clear
    // deletes it.
    Record* started = record.release();
    // Our files complete their reads at once; collect them now, so that no
    // record outlives the pack file it was read from.
    if (source.poll() && !Collect(*started))
        Discard(started);
}

bool FilePreloader::Collect(Record& record)
{
    const int got = record.source->finishRead();
    // A null source marks the read as collected. For a disk file it pointed into diskFile, so it
    // is cleared before that file is destroyed.
    record.source = nullptr;
    if (record.diskFile) {
        record.diskFile->close();
        record.diskFile.reset();
    }
    // The read was rounded up to whole blocks, so more than readSize bytes may arrive.
    if (got >= record.readSize)
        return true;
    Debug::Error(
        "FilePreloader: %s came back short (%d of %d bytes), dropped\n", record.path.CStr(), got, record.readSize);
    return false;
}

bool FilePreloader::Inflate(Record& record)
{
    MemFile* contents = InflatePackEntry(
        *record.target, 0, record.readSize, record.unpackedSize, record.packPath.CStr(), record.entryName.CStr());
    if (contents == nullptr)
        return false;
    // The compressed bytes are freed only here, after they have been inflated into the new file.
    record.target.reset(contents);
    record.unpackedSize = -1;
    return true;
}

// The record is deleted last because its path and readSize are still needed. readSize must stay as
// it was when BeginRead added it, or the budget would drift.
void FilePreloader::Discard(Record* record)
{
    loaded->Remove(record->path);
    bytesInFlight -= record->readSize;
    delete record;
}

bool FilePreloader::IsQueuedOrLoaded(const String& resolvedPath) const
{
    const String key = Key(resolvedPath);
    return loaded->Contains(key) || FindInQueue(key) >= 0;
}

MemFile* FilePreloader::GetFile(const String& resolvedPath)
{
    const String key = Key(resolvedPath);
    if (!loaded->Contains(key)) {
        const int queued = FindInQueue(key);
        if (queued < 0)
            return nullptr;
        // A copy, because RemoveFromQueue overwrites or clears the slot.
        const Queued entry = queue[static_cast<size_t>(queued)];
        RemoveFromQueue(queued);
        // Repeats while the pack's file is busy. Whether anything was loaded shows in the lookup
        // that follows.
        while (!StartPreload(entry)) { }
    }
    Table::Slot* slot = loaded->Get(key);
    if (slot == nullptr)
        return nullptr;
    Record* record = slot->value;
    if (record->source != nullptr) {
        while (!record->source->poll()) { }
        if (!Collect(*record)) {
            Discard(record);
            return nullptr;
        }
    }
    // For compressed contents the next reads are started before the inflating; otherwise Pump runs
    // at the end, once Discard has given the bytes back to the budget.
    const bool pumped = record->unpackedSize >= 0;
    if (pumped) {
        Pump();
        if (!Inflate(*record)) {
            Discard(record);
            return nullptr;
        }
    }
    // Each taker but the last gets a clone. With two references, the first call brings the count
    // to 1 and clones, and the second brings it to 0 and takes the target itself.
    if (--record->references > 0)
        return record->target->clone();
    MemFile* file = record->target.release();
    Discard(record);
    if (!pumped)
        Pump();
    return file;
}

bool FilePreloader::IsReady(const String& resolvedPath)
{
    Table::Slot* slot = loaded->Get(Key(resolvedPath));
    if (slot == nullptr)
        return false;
    Record* record = slot->value;
    if (record->source == nullptr)
        return true;
    // Asks once without waiting, unlike GetFile. True below means that the read is over, even if
    // it came back short.
    if (!record->source->poll())
        return false;
    // A read that came back short is dropped, as GetFile would drop it.
    if (!Collect(*record))
        Discard(record);
    return true;
}

int FilePreloader::FindInQueue(const String& path) const
{
    for (int i = 0; i < count; ++i) {
        // The result is a slot in the array, as RemoveFromQueue expects, not a distance from head.
        const int index = (head + i) % QueueCapacity;
        if (queue[static_cast<size_t>(index)].path == path)
            return index;
    }
    return -1;
}

void FilePreloader::RemoveFromQueue(int index)
{
    if (index != head) {
        Debug::Print("Performance Warning: RemoveFromQueue: %d %d\n", head, index);
        // The head entry fills the gap so that nothing else has to move, at the cost of order:
        // removing C from A, B, C leaves B, A.
        queue[static_cast<size_t>(index)] = queue[static_cast<size_t>(head)];
    }
    queue[static_cast<size_t>(head)] = {};
    head = (head + 1) % QueueCapacity;
    --count;
}

void FilePreloader::Clear()
{
    // The table does not delete its values, so they are freed here before it is replaced.
    for (int i = loaded->Begin(); i != loaded->End(); i = loaded->Next(i)) {
        Debug::Print("Not removed: %s\n", loaded->At(i).key.CStr());
        delete loaded->At(i).value;
    }
    if (count > 0)
        Debug::Print("Queue is still filled!\n");
    loaded = std::make_unique<Table>(TableCapacity);
    queue.fill({});
    head = 0;
    count = 0;
    bytesInFlight = 0;
}

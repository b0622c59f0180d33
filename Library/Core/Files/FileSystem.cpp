/*
 * Turns a caller's path into an open file: the path is checked against the content roots, its
 * aliases and slashes are resolved, and the result is tried in the preloader, the packs and the
 * disk. Methods that take a resolved path leave both the check and the resolving to their caller.
 * The packs are thought of as lying end to end on one line of bytes, and the place of the last
 * noted read on that line picks the pack where the next search begins. AddDataFile and
 * RemoveDataFile therefore recompute the start offsets whenever the pack list changes.
 */
#include "Library/Core/Files/FileSystem.h"

#include "Library/Core/Base/Debug.h"
#include "Library/Core/Base/NameHash.h"
#include "Library/Core/Files/BufferedFile.h"
#include "Library/Core/Files/FilePreloader.h"
#include "Library/Core/Files/StdFile.h"
#include "Library/Platform/System/DiskPathResolver.h"
#include "Library/Platform/System/FileReplacer.h"
#include "Library/Platform/System/PlatformHooks.h"

#include <algorithm>
#include <cstring>

namespace {

bool IsWrite(const char* mode)
{
    return std::strchr(mode, 'w') != nullptr || std::strchr(mode, 'a') != nullptr;
}

// Packs and saves are looked for on disk without a note about the packs.
bool IsPackOrSave(const String& path)
{
    const String extension = path.Right(4);
    return extension.EqualsNoCase(".dat") || extension.EqualsNoCase(".sav");
}

void CollapseBackslashes(String& text)
{
    // One pass can turn four backslashes into two, so the replacing goes on until no pair is
    // found.
    while (text.Find("\\\\") >= 0)
        text.Replace("\\\\", "\\", 0, true);
}

} // namespace

FileSystem::FileSystem()
    : memoryPacks(std::make_unique<MemoryPackTable>(MemoryPackCapacity))
{
    packs.reserve(32);
    aliases.reserve(10);
}

void FileSystem::SetAlias(const char* name, const char* value)
{
    String folder(value);
    // The folder is stored with backslashes so that ToAliasPath, which searches for it as text,
    // finds it in a resolved path.
    folder.Replace("/", "\\", 0, true);
    // A name set twice is kept twice, the earlier entry being applied first; RemoveAlias drops
    // both.
    aliases.emplace_back(String(name), folder);
}

void FileSystem::RemoveAlias(const char* name)
{
    std::erase_if(aliases, [name](const std::pair<String, String>& alias) { return alias.first == name; });
}

String FileSystem::ResolvePath(const char* path) const
{
    String resolved(path);
    // Each alias works on the result of those before it, so a folder may itself contain an alias
    // that was set later.
    for (const auto& [name, value] : aliases)
        resolved.ReplaceNoCase(name, value, 0, false);
    // Normalising comes last because replacing an alias can create a doubled separator: the folder
    // "data\" and the path "<PP>\a.txt" give "data\\a.txt", which becomes "data\a.txt".
    NormalizeSlashes(resolved);
    return resolved;
}

String FileSystem::ToAliasPath(const char* path) const
{
    String aliased(path);
    for (const auto& [name, value] : aliases)
        aliased.ReplaceNoCase(value, name, 0, false);
    CollapseBackslashes(aliased);
    return aliased;
}

void FileSystem::NormalizeSlashes(String& text)
{
    text.Replace("/", "\\", 0, true);
    CollapseBackslashes(text);
}

bool FileSystem::IsInsideRoots(const char* path) const
{
    // The path is judged as the caller wrote it, aliases still in place, since the folders that
    // replace them may be absolute.
    if (DiskPathResolver::StaysInsideRoots(path))
        return true;
    Debug::Warning("FileSystem: '%s' leaves the content folders, refused\n", path);
    return false;
}

bool FileSystem::IsRegistered(const String& resolvedPath) const
{
    for (const auto& pack : packs) {
        if (pack->GetPath() == resolvedPath)
            return true;
    }
    return false;
}

// The pack joins the list only after its directory has been read, so a failure on the way leaves
// the registered packs as they were.
bool FileSystem::AddDataFile(const char* path, int mode)
{
    Debug::Print("Calling FileSystem::AddDataFile: %s (memory cached %d)\n", path, mode);
    if (!IsInsideRoots(path))
        return false;
    const String resolved = ResolvePath(path);
    if (IsRegistered(resolved)) {
        Debug::Warning("FileSystem::AddDataFile: %s is registered already\n", resolved.CStr());
        return false;
    }
    if (!ExistsResolved(resolved)) {
        Debug::Print("Warning: Datafile %s not found!!\n", DiskPathResolver::ToSystemPath(resolved.CStr()).c_str());
        return false;
    }
    const bool inMemory = mode != 0;
    if (inMemory)
        BeginLoading(mode == 2);
    // Raw skips the preloader but not the packs, so a pack stored inside a registered pack is
    // opened from there.
    std::unique_ptr<File> file(OpenResolved(resolved, "rb", inMemory ? Whole : Raw));
    // Comes before the null check so that BeginLoading is matched when the open fails too.
    if (inMemory)
        EndLoading();
    if (file == nullptr)
        return false;
    auto pack = std::make_unique<DataPack>(resolved, std::move(file));
    if (!pack->ReadDirectory())
        return false;
    // The table holds a bare pointer while the list owns the pack, so the pointer is taken before
    // the move below empties the local one.
    if (inMemory)
        memoryPacks->Insert(resolved, pack.get());
    packs.push_back(std::move(pack));
    RecomputeStartOffsets();
    return true;
}

bool FileSystem::RemoveDataFile(const char* path)
{
    Debug::Print("FileSystem::RemoveDataFile: %s\n", path);
    const String resolved = ResolvePath(path);
    const auto found = std::find_if(packs.begin(), packs.end(),
        [&resolved](const std::unique_ptr<DataPack>& pack) { return pack->GetPath() == resolved; });
    if (found == packs.end()) {
        Debug::Warning("FileSystem::RemoveDataFile <%s> not found\n", path);
        return false;
    }
    // Must come before the erase, which destroys the pack and makes the iterator invalid.
    if ((*found)->IsInMemory())
        memoryPacks->Remove(resolved);
    packs.erase(found);
    RecomputeStartOffsets();
    return true;
}

// Packs of 100, 50 and 30 bytes start at 0, 100 and 150. The last read position is not moved
// along, which affects only where the next search begins.
void FileSystem::RecomputeStartOffsets()
{
    int64_t start = 0;
    for (const auto& pack : packs) {
        pack->startOffset = start;
        start += pack->GetSize();
    }
}

File* FileSystem::Open(const char* path, const char* mode, int type)
{
    if (!IsInsideRoots(path))
        return nullptr;
    if (type == PreloadOnly) {
        // The null that follows is no sign of failure: the file itself is handed over by a later
        // Open or GetPreloaded.
        FilePreloader::Instance()->Enqueue(path, "rb");
        return nullptr;
    }
    return OpenResolved(ResolvePath(path), mode, type);
}

File* FileSystem::OpenResolved(const String& resolved, const char* mode, int type)
{
    // A write goes straight to the disk file, past the preloader and the packs.
    const bool writing = IsWrite(mode);
    if (!writing && type != Raw) {
        FilePreloader* preloader = FilePreloader::Instance();
        // A queued file that turns out to be packed in memory, or missing,
        // comes back empty-handed and is looked for below.
        if (preloader->IsQueuedOrLoaded(resolved)) {
            if (MemFile* preloaded = preloader->GetFile(resolved))
                return preloaded;
        }
    }
    if (!writing && type != SkipPacks && mode[0] == 'r' && !packs.empty()) {
        // Once an entry is found, the answer of ReadPackEntry is final; the disk is not tried
        // after it.
        if (const PackEntry found = FindPackEntry(resolved))
            return ReadPackEntry(found);
        if (!IsPackOrSave(resolved))
            Debug::Print("Couldn't open '%s' from datafile...\n", resolved.CStr());
    }
    auto file = std::make_unique<StdFile>();
    if (!file->open(resolved.CStr(), mode))
        return nullptr;
    if (writing || type == Raw)
        return file.release();
    // A file of 262,144 bytes still arrives whole, one of 262,145 is buffered unless Whole was
    // asked for.
    if (type == Whole || file->size() <= WholeFileLimit)
        return ReadWhole(std::move(file), resolved);
    // Taken before the call because the order in which arguments are evaluated is not fixed:
    // release could run first and leave the pointer null.
    const int block = file->blockSize();
    return new BufferedFile(file.release(), ReadBufferBytes, block);
}

MemFile* FileSystem::ReadWhole(std::unique_ptr<File> file, const String& resolved) const
{
    std::unique_ptr<MemFile> whole(CreateAlignedMemFile(*file));
    const int block = file->blockSize();
    const int wanted = whole->size();
    // The request is rounded up to full blocks, for which CreateAlignedMemFile has made room: 5000
    // bytes in blocks of 4096 ask for 8192. The file may then end early, so the answer is compared
    // with the true size, not the rounded one.
    if (file->read(whole->Data(), (wanted + block - 1) / block * block) < wanted) {
        Debug::Error(
            "FileSystem::Open: %s cannot be read whole\n", DiskPathResolver::ToSystemPath(resolved.CStr()).c_str());
        return nullptr;
    }
    file->close();
    return whole.release();
}

// The file must not be null, and the pointer is dead afterwards whatever the answer is.
bool FileSystem::Close(File* file)
{
    const bool closed = file->close();
    delete file;
    return closed;
}

bool FileSystem::SaveFile(const char* path, const void* data, int size)
{
    if (!IsInsideRoots(path))
        return false;
    const String resolved = ResolvePath(path);
    // A negative size is taken as 0 and so writes an empty file.
    const int error = FileReplacer::WriteWholeFile(resolved.CStr(), data, static_cast<size_t>(std::max(size, 0)));
    if (error == 0)
        return true;
    Debug::Warning("FileSystem::SaveFile: %s cannot be written (%s)\n",
        DiskPathResolver::ToSystemPath(resolved.CStr()).c_str(), std::strerror(error));
    return false;
}

bool FileSystem::RemoveUnfinishedSave(const char* path)
{
    return IsInsideRoots(path) && FileReplacer::RemoveLeftover(ResolvePath(path).CStr());
}

bool FileSystem::Exists(const char* path)
{
    if (!IsInsideRoots(path))
        return false;
    return ExistsResolved(ResolvePath(path));
}

bool FileSystem::ExistsResolved(const String& resolved) const
{
    return FindPackEntry(resolved) || FileExistsOnDisk(resolved.CStr());
}

// The answer is true even for a refused path, so it does not tell whether anything was queued.
bool FileSystem::Preload(const char* path, const char* mode)
{
    if (IsInsideRoots(path))
        FilePreloader::Instance()->Enqueue(path, mode);
    return true;
}

MemFile* FileSystem::GetPreloaded(const char* path)
{
    return FilePreloader::Instance()->GetFile(ResolvePath(path));
}

// The buffer changes owner only when a memory file is returned; after a null it still belongs to
// the caller.
MemFile* FileSystem::OpenToMemory(const char* path, unsigned char* buffer, int capacity)
{
    if (!IsInsideRoots(path))
        return nullptr;
    const String resolved = ResolvePath(path);
    if (const PackEntry found = FindPackEntry(resolved)) {
        Debug::Print("+++ FileSystem::OpenToMemory found %s in datafile\n", resolved.CStr());
        const int stored = static_cast<int>(found.Entry().storedSize);
        if (!FitsBuffer(resolved, stored, capacity))
            return nullptr;
        File& packFile = found.pack->GetFile();
        // The pack's entries share one file and one position, so each read has to seek first.
        packFile.seek(static_cast<int>(found.Entry().offset), File::FromStart);
        if (packFile.read(buffer, stored) < stored) {
            Debug::Error("FileSystem::OpenToMemory: %s cannot be read whole\n", resolved.CStr());
            return nullptr;
        }
        if (!found.pack->IsInMemory())
            NoteRead(found);
        auto* memory = new MemFile;
        // Passing the buffer as the owned block too makes the memory file delete it on close.
        memory->setBuffer(buffer, stored, buffer);
        return memory;
    }
    StdFile file;
    if (!file.open(resolved.CStr(), "rb")) {
        Debug::Error("FileSystem::OpenToMemory couldn't find file %s", path);
        return nullptr;
    }
    if (FitsBuffer(resolved, file.size(), capacity))
        file.read(buffer, file.size());
    file.close();
    return nullptr;
}

bool FileSystem::FitsBuffer(const String& resolved, int bytes, int capacity)
{
    if (bytes <= capacity)
        return true;
    Debug::Error("FileSystem::OpenToMemory: %s has %d bytes, the buffer only %d\n", resolved.CStr(), bytes, capacity);
    return false;
}

// On false both output values are left untouched.
bool FileSystem::GetPackedSizes(const String& resolvedPath, int& stored, int& unpacked) const
{
    const PackEntry found = FindPackEntry(resolvedPath);
    if (!found || !found.Entry().IsCompressed())
        return false;
    stored = static_cast<int>(found.Entry().storedSize);
    unpacked = static_cast<int>(found.Entry().unpackedSize);
    return true;
}

void FileSystem::OutputAllOpenDataFiles() const
{
    Debug::Print("###################################################\n");
    Debug::Print("##      FileSystem::OutputAllOpenDataFiles       ##\n\n");
    for (const auto& pack : packs)
        Debug::Print("Datafile: %s %d\n", pack->GetPath().CStr(), static_cast<int>(pack->startOffset));
    Debug::Print("\n##      FileSystem::OutputAllOpenDataFiles       ##\n");
    Debug::Print("###################################################\n");
}

// Each range excludes its end: with packs of 100 and 50 bytes, position 99 belongs to the first
// and position 100 to the second. A position in no pack, as can remain after a removal, falls back
// to the first.
int FileSystem::StartPackIndex() const
{
    for (size_t i = 0; i < packs.size(); ++i) {
        const DataPack& pack = *packs[i];
        if (lastReadPosition >= pack.startOffset && lastReadPosition < pack.startOffset + pack.GetSize())
            return static_cast<int>(i);
    }
    return 0;
}

FileSystem::PackEntry FileSystem::FindPackEntry(const String& resolvedPath) const
{
    if (packs.empty())
        return {};
    String name(resolvedPath);
    // Lowered and hashed once here, then used for the search in each pack.
    name.MakeLower();
    const uint32_t hash = NameHash(name.CStr());
    const int count = static_cast<int>(packs.size());
    const int start = StartPackIndex();
    // An index outside the list gives an empty result, so the loop below can run past one end
    // while the other side still has packs to search.
    const auto search = [&](int i) -> PackEntry {
        if (i < 0 || i >= count)
            return {};
        DataPack* pack = packs[static_cast<size_t>(i)].get();
        const int index = pack->Find(name.CStr(), hash);
        return index >= 0 ? PackEntry { pack, index } : PackEntry {};
    };
    // When several packs hold the same name, the one nearest to the starting pack wins, and at
    // equal distance the one registered earlier.
    if (const PackEntry found = search(start))
        return found;
    // Then start - 1, start + 1, start - 2, ... until both ways run out.
    for (int distance = 1; distance < count; ++distance) {
        if (const PackEntry found = search(start - distance))
            return found;
        if (const PackEntry found = search(start + distance))
            return found;
    }
    return {};
}

void FileSystem::NoteRead(const PackEntry& found)
{
    // An entry at offset 20 of a pack starting at 100 gives 120, which StartPackIndex maps back to
    // that pack.
    lastReadPosition = found.pack->startOffset + found.Entry().offset;
}

MemFile* FileSystem::ReadPackEntry(const PackEntry& found)
{
    if (!found.pack->IsInMemory())
        NoteRead(found);
    return found.pack->ReadPackEntry(found.index);
}

void FileSystem::Shutdown()
{
    aliases.clear();
    packs.clear();
    // The old table still holds pointers to the packs just destroyed, so a new empty one takes its
    // place.
    memoryPacks = std::make_unique<MemoryPackTable>(MemoryPackCapacity);
}

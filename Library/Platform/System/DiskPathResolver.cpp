/*
 * Turns engine paths into disk paths and judges whether a name may leave its root. ToSystemPath
 * first tries the path as spelled; failing that, it walks the components from left to right,
 * building up the resolved folder and asking the shared ListingCache for each name that does not
 * exist exactly. Listings are keyed by folded names, so wanted names must be folded the same way
 * before a lookup. StaysInsideRoots is separate and works on the text alone, without touching the
 * disk.
 */
#include "Library/Platform/System/DiskPathResolver.h"

#include <dirent.h>
#include <mutex>
#include <sys/stat.h>
#include <unordered_map>
#include <vector>

namespace {

// Lower case of a code-page-1252 byte: A-Z, the accented capitals
// (without the multiplication sign) and the four capitals above 0x80.
unsigned char FoldCase(unsigned char c)
{
    // Capitals lie 0x20 below their small letters here: 'A' (0x41) becomes 0x61 and 0xC0 becomes
    // 0xE0.
    if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7))
        return static_cast<unsigned char>(c + 0x20);
    switch (c) {
    case 0x8A:
    case 0x8C:
    case 0x8E:
        return static_cast<unsigned char>(c + 0x10);
    case 0x9F:
        return 0xFF;
    default:
        return c;
    }
}

std::string Folded(const std::string& name)
{
    std::string folded(name);
    for (char& c : folded)
        c = static_cast<char>(FoldCase(static_cast<unsigned char>(c)));
    return folded;
}

std::string Join(const std::string& folder, const std::string& name)
{
    if (folder.empty())
        return name;
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

bool ExistsOnDisk(const std::string& path)
{
    struct stat info
    {
    };
    return ::stat(path.c_str(), &info) == 0;
}

// A folder's names by their folded spelling.
using Listing = std::unordered_map<std::string, std::string>;

Listing ReadListing(const std::string& folder)
{
    Listing names;
    DIR* listing = ::opendir(folder.empty() ? "." : folder.c_str());
    if (listing == nullptr)
        return names;
    // emplace keeps the first entry, so when two names differ only in case, the one the system
    // lists first wins.
    while (const dirent* entry = ::readdir(listing))
        names.emplace(Folded(entry->d_name), entry->d_name);
    ::closedir(listing);
    return names;
}

class ListingCache
{
public:
    // The name in folder equal to wanted letter case aside, or "".
    std::string Match(const std::string& folder, const std::string& wanted)
    {
        const std::string key = Folded(wanted);
        const std::lock_guard<std::mutex> hold(lock);
        auto cached = listings.find(folder);
        // A cached hit is enough; an unknown or vanished name falls through to a fresh reading
        // below.
        if (cached != listings.end()) {
            std::string found = FindIn(cached->second, folder, key);
            if (!found.empty())
                return found;
        }
        // The new listing replaces the old one before the second look. The lock is held during the
        // disk read too, so other threads' lookups wait.
        return FindIn(listings[folder] = ReadListing(folder), folder, key);
    }

private:
    static std::string FindIn(const Listing& names, const std::string& folder, const std::string& key)
    {
        const auto found = names.find(key);
        // A cached name may have been deleted or renamed since, so the disk is asked before it is
        // returned.
        if (found == names.end() || !ExistsOnDisk(Join(folder, found->second)))
            return {};
        return found->second;
    }

    std::mutex lock;
    std::unordered_map<std::string, Listing> listings;
};

ListingCache& Listings()
{
    static ListingCache cache;
    return cache;
}

std::vector<std::string> Components(const std::string& path)
{
    std::vector<std::string> parts;
    size_t start = 0;
    // Empty pieces are skipped, so "a//b/" yields "a" and "b". Without a further slash, start
    // moves past the size and the loop ends.
    while (start <= path.size()) {
        const size_t end = path.find('/', start);
        const size_t stop = end == std::string::npos ? path.size() : end;
        if (stop > start)
            parts.push_back(path.substr(start, stop - start));
        start = stop + 1;
    }
    return parts;
}

} // namespace

std::string DiskPathResolver::ToSystemPath(const char* enginePath)
{
    std::string path(enginePath);
    for (char& c : path) {
        if (c == '\\')
            c = '/';
    }
    // An exact path needs no listing at all, and an empty one has nothing to resolve.
    if (path.empty() || ExistsOnDisk(path))
        return path;
    // Components drops the leading slash, so an absolute path gets it back here.
    std::string resolved = path[0] == '/' ? "/" : "";
    const std::vector<std::string> parts = Components(path);
    for (size_t i = 0; i < parts.size(); ++i) {
        const std::string exact = Join(resolved, parts[i]);
        // Exact spelling goes before a match by case. "." and ".." are steps, not names to look
        // up, and are taken over as they are.
        if (parts[i] == "." || parts[i] == ".." || ExistsOnDisk(exact)) {
            resolved = exact;
            continue;
        }
        // With "data/maps" on disk, "DATA\Maps" first matches "data" in the working folder, then
        // "maps" inside "data".
        const std::string found = Listings().Match(resolved, parts[i]);
        if (found.empty()) {
            // Nothing below a missing folder can match; the rest stays as given.
            for (; i < parts.size(); ++i)
                resolved = Join(resolved, parts[i]);
            break;
        }
        resolved = Join(resolved, found);
    }
    return resolved;
}

bool DiskPathResolver::StaysInsideRoots(const char* name)
{
    if (name[0] == '/' || name[0] == '\\')
        return false;
    const char* component = name;
    for (const char* at = name;; ++at) {
        // The terminator closes a component just as a separator does, so the last one is judged
        // too: "a/.." is refused, "a/..b" is not.
        if (*at == '/' || *at == '\\' || *at == '\0') {
            const long length = at - component;
            if (length == 2 && component[0] == '.' && component[1] == '.')
                return false;
            // Applies to every component, not just the first, and to names that go on after the
            // colon, such as "c:x".
            if (length >= 2 && component[1] == ':'
                && ((component[0] >= 'a' && component[0] <= 'z') || (component[0] >= 'A' && component[0] <= 'Z')))
                return false;
            if (*at == '\0')
                return true;
            component = at + 1;
        }
    }
}

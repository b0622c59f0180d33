/*
 * Gathers the level's NPC paths from their cast and lends them out by the names of their two ends.
 * Init must run before a search, since FindFreePath looks only through the gathered list. It tests
 * both names with MatchesPattern and marks its choice as held until the borrower frees it.
 */
#include "Game/Characters/Population/NPCPathManager.h"

#include "Game/Characters/Population/NPCPath.h"
#include "Library/Core/Base/String.h"
#include "Library/Core/Data/Serializer.h"
#include "Library/Core/Math/MathHelpers.h"
#include "Library/Core/Objects/CastManager.h"

#include <algorithm>
#include <string_view>

namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
        return String::ToLower(a) == String::ToLower(b);
    });
}

} // namespace

void NPCPathManager::Serialize(Serializer& serializer, const char* name)
{
    serializer.BeginGroup("NPCPathManager", name);
    serializer.EndGroup();
}

void NPCPathManager::Init()
{
    paths.clear();
    const Cast* cast = CastManager::Instance()->GetCast("NPCPaths");
    if (cast == nullptr)
        return;
    for (int i = 0; i < cast->GetMemberCount(); ++i) {
        if (auto* path = dynamic_cast<NPCPath*>(cast->GetMemberAt(i).object))
            paths.push_back(path);
    }
}

bool NPCPathManager::MatchesPattern(const char* name, const char* pattern)
{
    const std::string_view whole(pattern);
    if (whole.empty())
        return true;
    // For "Chair*3" the prefix is "Chair" and the suffix "3", so "chair13" matches: the rest,
    // "13", contains the suffix. Without a star, find answers npos and substr takes the whole
    // pattern as the prefix.
    const size_t star = whole.find('*');
    const std::string_view prefix = whole.substr(0, star);
    const std::string_view suffix = star == std::string_view::npos ? std::string_view() : whole.substr(star + 1);
    const std::string_view text(name);
    if (!StartsWithNoCase(text, prefix))
        return false;
    return suffix.empty() || text.substr(prefix.size()).find(suffix) != std::string_view::npos;
}

NPCPath* NPCPathManager::FindFreePath(const char* start, const char* end)
{
    std::vector<NPCPath*> found;
    for (NPCPath* path : paths) {
        if (path->IsFree() && MatchesPattern(path->GetStartName().CStr(), start)
            && MatchesPattern(path->GetEndName().CStr(), end))
            found.push_back(path);
    }
    if (found.empty())
        return nullptr;
    NPCPath* chosen = found[size_t(RandomInt(int(found.size())))];
    // Marked before it is handed out, so the next search can't choose the same path.
    chosen->SetFree(false);
    return chosen;
}

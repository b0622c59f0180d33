/*
 * Owns the casts, loads their settings files and keeps the scene elements in groups for updating
 * and rendering. LoadSettings looks for object blocks, and LoadBlock finds or creates the member
 * each one describes and lets an AsciiSerializer fill it. A created element sits in both a cast
 * and a group, so owned objects are destroyed through DestroyOwned, which takes the element out of
 * its group before deleting it.
 */
#include "Library/Core/Objects/CastManager.h"

#include "Library/Core/Base/Debug.h"
#include "Library/Core/Base/LoadingProgress.h"
#include "Library/Core/Base/PerformanceTimer.h"
#include "Library/Core/Data/AsciiSerializer.h"
#include "Library/Core/Files/FileSystem.h"
#include "Library/Core/Math/Ray.h"

#include <algorithm>
#include <cstring>

namespace {

// Line buffers are declared one character longer than this, to leave room for the terminator.
constexpr int SettingsLineCapacity = 255;
// How far an element's position may lie from the ray's line and still be picked.
constexpr float PickDistance = 2.0f;
const char* const ClassPrefix = "class ";

// The text between the line's first two double quotes; empty when it has
// fewer than two.
String QuotedText(const char* line)
{
    const char* open = std::strchr(line, '"');
    const char* close = open != nullptr ? std::strchr(open + 1, '"') : nullptr;
    String text;
    if (close != nullptr)
        text.Assign(open + 1, close);
    return text;
}

// Makes unique_ptr give the file back through FileSystem::Close on every return from LoadSettings;
// unique_ptr does not call it for a null file.
struct FileCloser
{
    void operator()(File* file) const { FileSystem::Close(file); }
};

} // namespace

Cast* CastManager::CreateCast(const char* name, const char* settingsPath, int lifetimeKey)
{
    // Each cast has its own allocation, so the returned pointer stays valid while the list grows.
    // Names are not checked for clashes, and GetCast returns the earliest match.
    casts.push_back(std::make_unique<Cast>(name, settingsPath, lifetimeKey));
    return casts.back().get();
}

Cast* CastManager::GetCast(const char* name) const
{
    for (const auto& cast : casts) {
        if (cast->GetName() == name)
            return cast.get();
    }
    return nullptr;
}

Cast* CastManager::FindCastOf(const Object* object) const
{
    for (const auto& cast : casts) {
        if (cast->Find(object) != nullptr)
            return cast.get();
    }
    return nullptr;
}

Cast* CastManager::SetCurrentCast(const char* name)
{
    // The previous cast is returned so that the caller can restore it by name. An unknown name
    // leaves no current cast.
    Cast* previous = currentCast;
    currentCast = GetCast(name);
    return previous;
}

void CastManager::RemoveCasts(int lifetimeKey)
{
    // Collected first because RemoveCast erases from casts, which would break a loop running over
    // it.
    std::vector<Cast*> doomed;
    for (const auto& cast : casts) {
        if (cast->GetLifetimeKey() == lifetimeKey)
            doomed.push_back(cast.get());
    }
    for (Cast* cast : doomed)
        RemoveCast(cast);
}

void CastManager::RemoveCast(Cast* cast)
{
    // Members are destroyed here and not left to the Cast destructor, which would delete elements
    // without taking them out of their group. The member is copied because Remove erases the entry
    // it came from.
    while (cast->GetMemberCount() > 0) {
        const Cast::Member member = cast->GetMemberAt(0);
        cast->Remove(member.object);
        if (member.owned)
            DestroyOwned(member.object);
    }
    if (currentCast == cast)
        currentCast = nullptr;
    std::erase_if(casts, [cast](const std::unique_ptr<Cast>& c) { return c.get() == cast; });
}

void CastManager::DeleteAllCasts()
{
    while (!casts.empty())
        RemoveCast(casts.back().get());
}

void CastManager::DeleteObject(Object* object)
{
    Cast* cast = FindCastOf(object);
    // Objects in no cast, and members that belong to someone else, are left untouched.
    if (cast == nullptr || !cast->Find(object)->owned)
        return;
    cast->Remove(object);
    DestroyOwned(object);
}

void CastManager::DestroyOwned(Object* object)
{
    // Only scene elements are in the groups; other objects are just deleted.
    if (auto* element = dynamic_cast<GameElementBase*>(object))
        RemoveElement(element);
    delete object;
}

void CastManager::MoveAfter(Object* object, const Object* other)
{
    Cast* from = FindCastOf(object);
    Cast* to = FindCastOf(other);
    if (from == nullptr || to == nullptr)
        return;
    from->Remove(object);
    to->InsertAfter(object, NameOf(*object), other, true);
}

void CastManager::Rename(Object* object, const char* newName)
{
    Cast* from = FindCastOf(object);
    if (from == nullptr || !from->Find(object)->owned)
        return;
    // A name of the form "cast|object" also moves the object. "Menu|Title" names it Title and puts
    // it at the end of the cast Menu; if there is no such cast, the whole text, bar included,
    // becomes the name.
    const char* bar = std::strchr(newName, '|');
    Cast* to = nullptr;
    if (bar != nullptr) {
        String castName;
        castName.Assign(newName, bar);
        to = GetCast(castName.CStr());
    }
    if (to == nullptr) {
        object->SetName(newName);
        return;
    }
    object->SetName(bar + 1);
    if (to != from) {
        from->Remove(object);
        to->Add(object, bar + 1, true);
    }
}

GameElementBase* CastManager::CreateDynamicObject(Cast* cast, const char* className, const char* name)
{
    GameElementBase* element = GameElementFactory::Instance()->Create(className, true);
    if (element == nullptr)
        return nullptr;
    AddElement(element);
    // Named objects are counted too, so the number in a made-up name is not a count per class:
    // with the counter at 2, an unnamed Crate becomes Crate_3.
    ++dynamicObjectCount;
    const String elementName = name != nullptr && name[0] != '\0'
        ? String(name)
        : String::FromFormat("%s_%d", className, dynamicObjectCount);
    element->SetName(elementName.CStr());
    // Without a cast the element is still updated or found through its group, but no cast owns it
    // and DeleteObject will not delete it.
    if (cast != nullptr)
        cast->Add(element, elementName.CStr(), true);
    return element;
}

void CastManager::LoadSettings(Cast* cast, const char* path)
{
    std::unique_ptr<File, FileCloser> file(FileSystem::Instance()->OpenReadText(path, FileSystem::Whole));
    // The block reading below needs a MemFile; a file of another kind is reported like one that
    // failed to open.
    auto* memory = dynamic_cast<MemFile*>(file.get());
    if (memory == nullptr) {
        Debug::Print("!!Warning!! Failed to load settings from '%s'!\n", path);
        return;
    }
    char line[SettingsLineCapacity + 1];
    while (!memory->eof()) {
        ReadLine(*memory, line, SettingsLineCapacity);
        // Only the start of the line is compared, so text after the marker does no harm. The
        // lengths 20 and 12 are those of the two markers.
        const bool dynamic = std::strncmp(line, "DYNAMIC OBJECT START", 20) == 0;
        if (dynamic || std::strncmp(line, "OBJECT START", 12) == 0)
            LoadBlock(*cast, *memory, path, dynamic);
    }
    LoadingProgress::Advance(1, false);
}

void CastManager::LoadBlock(Cast& cast, MemFile& file, const char* path, bool dynamic)
{
    // The position just after the marker line. The class and name lines are read ahead to find the
    // member, and the file is then set back here so that the serializer sees the whole block.
    const int blockStart = file.tell();
    char line[SettingsLineCapacity + 1];
    const String className = QuotedText(ReadLine(file, line, SettingsLineCapacity));
    const String name = QuotedText(ReadLine(file, line, SettingsLineCapacity));

    Object* member = cast.FindNamed(name.CStr());
    // A dynamic block creates its object only when the cast has no member of that name, so loading
    // the same file again sets the existing object instead of making a second one.
    if (member == nullptr && dynamic) {
        // The file writes the class as "class Crate"; the factory is given only "Crate".
        if (className.StartsWith(ClassPrefix))
            member = CreateDynamicObject(&cast, className.CStr() + std::strlen(ClassPrefix), name.CStr());
        if (member == nullptr)
            Debug::ShowMessageBox(
                "Could not create Dynamic Object\nclass=<%s> name=<%s>\n", className.CStr(), name.CStr());
    }
    // This also comes before the early return, so the search for the next marker goes on from
    // inside the skipped block.
    file.seek(blockStart, File::FromStart);
    if (member == nullptr) {
        Debug::Print("LoadSettings: Object %s in cast: %s not found\n", name.CStr(), cast.GetName().CStr());
        return;
    }
    // The reader takes the file up to the end of the object's group, where
    // the search for the next block goes on.
    AsciiSerializer reader(file, path);
    if (reader.IsDamaged()) {
        // Half a block would leave the object half set; it keeps its values.
        Debug::Warning("LoadSettings: the settings of %s in %s are cut off, not read\n", name.CStr(), path);
        return;
    }
    reader.SerializeObject(NameOf(*member), *member);
}

void CastManager::LoadAllSettings()
{
    for (const auto& cast : casts)
        FileSystem::Instance()->Preload(cast->GetSettingsPath().CStr(), "r");
    // By index, with the size read each time, so a cast created while settings load would neither
    // break the loop nor be passed over.
    for (size_t i = 0; i < casts.size(); ++i) {
        Cast* cast = casts[i].get();
        PerformanceTimer timer;
        LoadSettings(cast, cast->GetSettingsPath().CStr());
        Debug::Print("LoadSetting: %s %f\n", cast->GetSettingsPath().CStr(), timer.GetElapsedSeconds());
    }
}

CastManager::Group CastManager::GroupOf(const GameElementBase& element)
{
    // Tested first, so a self-managed element stays out of the render groups whatever IsLateRender
    // says.
    if (element.IsSelfManaged())
        return SelfManagedGroup;
    return element.IsLateRender() ? SecondGroup : FirstGroup;
}

void CastManager::AddElement(GameElementBase* element)
{
    groups[GroupOf(*element)].push_back(element);
}

void CastManager::RemoveElement(GameElementBase* element)
{
    // The group is worked out again from the element's flags, so they must still be what they were
    // in AddElement, or the element is not found here.
    std::vector<GameElementBase*>& group = groups[GroupOf(*element)];
    const auto found = std::find(group.begin(), group.end(), element);
    if (found != group.end())
        group.erase(found);
}

void CastManager::UpdateElements(float dt)
{
    // By index: an element's update may add elements.
    for (const Group group : { FirstGroup, SecondGroup }) {
        // The size is read again each time round, so an element added to this group during the
        // loop gets its first update in the same call. Self-managed elements are not updated here,
        // nor drawn by the two render methods.
        for (size_t i = 0; i < groups[group].size(); ++i)
            groups[group][i]->Update(dt);
    }
}

void CastManager::RenderFirstGroup()
{
    for (GameElementBase* element : groups[FirstGroup])
        element->Render();
}

void CastManager::RenderSecondGroup()
{
    for (GameElementBase* element : groups[SecondGroup])
        element->Render();
}

GameElementBase* CastManager::FindElement(const char* name) const
{
    // Covers all groups, self-managed elements included, and compares names exactly, letter case
    // included.
    for (const auto& group : groups) {
        for (GameElementBase* element : group) {
            if (element->GetName() != nullptr && std::strcmp(element->GetName(), name) == 0)
                return element;
        }
    }
    return nullptr;
}

GameElementBase* CastManager::PickElement(const Ray& ray, int n) const
{
    std::vector<std::pair<float, GameElementBase*>> hits;
    const float directionLength = ray.direction.Length();
    for (const auto& group : groups) {
        for (GameElementBase* element : group) {
            // An element counts as a single point, its translation; its size plays no part.
            const Vector3 toElement = element->GetTransform()->GetTranslation() - ray.origin;
            // A ray moved by a scaling matrix has a direction of any length;
            // the distances are measured along its line all the same.
            const float along = directionLength > 0.0f ? toElement.Dot(ray.direction) / directionLength : 0.0f;
            // The point on the ray's line nearest the element. With direction (0, 0, 2) and an
            // element at (1, 0, 6) from the origin, along is 12 / 2 = 6, foot is (0, 0, 6) and the
            // element is 1 off the line, a hit. A zero direction leaves a plain distance test
            // around the origin.
            const Vector3 foot = directionLength > 0.0f ? ray.direction * (along / directionLength) : Vector3();
            if (along >= 0.0f && (toElement - foot).Length() < PickDistance)
                hits.emplace_back(along, element);
        }
    }
    if (n < 0 || n >= static_cast<int>(hits.size()))
        return nullptr;
    // n counts from the nearest hit, 0 being the first. The stable sort keeps equal distances in
    // group order, so repeated picks with a rising n step through them reliably.
    std::stable_sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return hits[n].second;
}

// Lists the names of the casts only; Cast::Dump lists the members of one.
void CastManager::Dump() const
{
    Debug::Print("Casts:\n");
    for (const auto& cast : casts)
        Debug::Print("  %s\n", cast->GetName().CStr());
}

/*
 * Describes one model as choices into a ModelDescription row: a mesh option per group, texture
 * variants for that option's slots, and a variant per skin. Randomize makes the choices, or
 * Serialize and SerializeSave restore them; the getters then turn the numbers into mesh, shader
 * and texture names through ChosenOption and Join. Functions that take a row work on the whole row
 * instead, whatever has been chosen. Restored indices are not checked on loading, so the getters
 * that look up a mesh option or a texture file test the range and give an empty result.
 */
#include "Game/Data/Records/ModelData.h"

#include "Game/Services/SaveGameArchive.h"
#include "Library/Core/Base/Debug.h"
#include "Library/Core/Data/Serializer.h"
#include "Library/Core/Math/MathHelpers.h"
#include "Library/Graphics/Device/TextureManager.h"
#include "Library/Graphics/Sinew/Sinew.h"

#include <algorithm>

namespace {

// No row has more; a settings file that claims more is cut to this.
constexpr int MaxListLength = 64;

// A row holds the shared start and end of its names once and the list entries only the middle
// part: "a/", "b" and ".c" give "a/b.c".
String Join(const char* prefix, const char* name, const char* suffix)
{
    return String::FromFormat("%s%s%s", prefix, name, suffix);
}

} // namespace

ModelData::ModelData(int type)
    : Type(type)
{
}

// An unknown row counts as 0 animations, so the two getters below reject any index for it before
// they use the description pointer.
int ModelData::GetAnimationCount(int row)
{
    const ModelDescription* description = ModelDescription::Get(row);
    return description != nullptr ? static_cast<int>(description->animations.size()) : 0;
}

String ModelData::GetAnimationRole(int row, int i)
{
    if (i < 0 || i >= GetAnimationCount(row))
        return String();
    const ModelDescription* description = ModelDescription::Get(row);
    return Join(description->animationNamePrefix, description->animations[i].role, description->animationNameSuffix);
}

String ModelData::GetAnimationFile(int row, int i, bool registeredName)
{
    if (i < 0 || i >= GetAnimationCount(row))
        return String();
    const ModelDescription* description = ModelDescription::Get(row);
    String file
        = Join(description->animationFilePrefix, description->animations[i].filePart, description->animationFileSuffix);
    // The same animation has two names: the full path for loading it, and the bare one under which
    // the scene is asked for it.
    return registeredName ? GetRegisteredName(file) : file;
}

// Strips folders and the extension, with either kind of slash: in "a/b/walk.sn2" the last slash is
// at 3, the right 12 - 3 - 1 = 8 characters are "walk.sn2", and the cut at 4 leaves "walk".
String ModelData::GetRegisteredName(const String& path)
{
    const int slash = std::max(path.ReverseFind('/'), path.ReverseFind('\\'));
    const String file = path.Right(static_cast<int>(path.Length()) - slash - 1);
    const int extension = file.Find(String(".sn2"));
    return extension >= 0 ? file.Left(extension) : file;
}

// Returns 1 only when the file was loaded by this call. An unknown row, a model whose root bone
// already has a template and a failed load all give 0.
int ModelData::LoadModel(int row)
{
    const ModelDescription* description = ModelDescription::Get(row);
    if (description == nullptr || Anim::Sinew::Instance()->HasModelTemplate(description->rootBone))
        return 0;
    // A skin without a name is drawn with the model's own textures left out.
    const bool unnamedSkin = std::any_of(description->skins.begin(), description->skins.end(),
        [](const ModelDescription::Skin& skin) { return skin.name[0] == '\0'; });
    return Anim::Sinew::Instance()->LoadFile(description->modelFile, unnamedSkin ? 1 : 0, false) != nullptr ? 1 : 0;
}

// Loads the meshes of all options, not just a chosen one, so a later choice within the row needs
// no further mesh file. The result counts files newly loaded; meshes already present and failed
// loads are left out.
int ModelData::LoadMeshes(int row)
{
    const ModelDescription* description = ModelDescription::Get(row);
    if (description == nullptr)
        return 0;
    Anim::Sinew* scene = Anim::Sinew::Instance();
    int loaded = 0;
    for (const auto& group : description->groups) {
        for (const auto& option : group.options) {
            const String mesh = Join(description->meshNamePrefix, option.name, description->meshNameSuffix);
            if (scene->HasMeshTemplate(mesh.CStr()))
                continue;
            // True as soon as one slot has no name or offers a choice of several textures; a
            // single fixed texture on a named slot does not count.
            const bool ownTextures
                = std::any_of(option.slots.begin(), option.slots.end(), [](const ModelDescription::TextureSlot& slot) {
                      return slot.name[0] == '\0' || slot.variants.size() > 1;
                  });
            const String file = Join(description->meshFilePrefix, option.filePart, description->meshFileSuffix);
            if (scene->LoadFile(file.CStr(), ownTextures ? 1 : 0, false) != nullptr)
                ++loaded;
        }
    }
    return loaded;
}

// The result is the number of animations the row lists, whether they were loaded now, were there
// before or failed to load.
int ModelData::LoadAnimations(int row)
{
    const int count = GetAnimationCount(row);
    Anim::Sinew* scene = Anim::Sinew::Instance();
    for (int i = 0; i < count; ++i) {
        if (!scene->HasAnimation(GetAnimationFile(row, i, true).CStr()))
            scene->LoadFile(GetAnimationFile(row, i, false).CStr(), 0, true);
    }
    return count;
}

// Calls visit with the file name of each texture variant in the row and returns the number of
// calls. A name that occurs in two slots is visited and counted twice.
template <class Visit> int ModelData::ForEachTexture(int row, bool skinsFirst, Visit visit)
{
    const ModelDescription* description = ModelDescription::Get(row);
    if (description == nullptr)
        return 0;
    int count = 0;
    // The algorithms below take this lambda by value; the capture by reference makes their copies
    // add to the one count.
    const auto file = [&](const char* variant) {
        visit(Join(description->texturePrefix, variant, description->textureSuffix));
        ++count;
    };
    const auto visitSkins = [&] {
        for (const auto& skin : description->skins)
            std::for_each(skin.variants.begin(), skin.variants.end(), file);
    };
    if (skinsFirst)
        visitSkins();
    for (const auto& group : description->groups)
        for (const auto& option : group.options)
            for (const auto& slot : option.slots)
                std::for_each(slot.variants.begin(), slot.variants.end(), file);
    if (!skinsFirst)
        visitSkins();
    return count;
}

int ModelData::LoadTextures(int row)
{
    // Skins come last here and first in ReleaseTextures; otherwise both walk the same names,
    // repeats included. The count covers files that are not present too.
    return ForEachTexture(
        row, false, [](const String& file) { TextureManager::Instance()->LoadTextureIfPresent(file.CStr(), 1); });
}

int ModelData::ReleaseTextures(int row)
{
    return ForEachTexture(row, true, [](const String& file) { TextureManager::Instance()->Release(file.CStr()); });
}

// Type -1 picks a row at random; another value is taken as it is. The old choices are dropped
// first, so an unknown row ends with both lists empty.
void ModelData::Randomize(int type)
{
    Type = type == -1 ? RandomInt(ModelDescription::RowCount) : type;
    selections.clear();
    skins.clear();
    const ModelDescription* description = Row();
    if (description == nullptr)
        return;
    for (const auto& group : description->groups) {
        // A group without options gets no selection, so selections are numbered over the remaining
        // groups only. ChosenOption counts by the same rule, and the two must stay in step.
        if (group.options.empty())
            continue;
        Selection selection;
        selection.meshIndex = RandomInt(static_cast<int>(group.options.size()));
        for (const auto& slot : group.options[selection.meshIndex].slots) {
            if (!slot.variants.empty())
                selection.textureIndices.push_back(RandomInt(static_cast<int>(slot.variants.size())));
        }
        selections.push_back(selection);
    }
    for (const auto& skin : description->skins) {
        if (!skin.variants.empty())
            skins.push_back(RandomInt(static_cast<int>(skin.variants.size())));
    }
}

const char* ModelData::GetRootBoneName() const
{
    return Row() != nullptr ? Row()->rootBone : "";
}

const char* ModelData::GetModelFileName() const
{
    return Row() != nullptr ? Row()->modelFile : "";
}

int ModelData::GetMeshGroupCount() const
{
    return Row() != nullptr ? static_cast<int>(Row()->groups.size()) : 0;
}

// The group must lie below GetMeshGroupCount(), which is 0 for an unknown row.
int ModelData::GetOptionCount(int group) const
{
    return static_cast<int>(Row()->groups[group].options.size());
}

int ModelData::GetSkinCount() const
{
    return Row() != nullptr ? static_cast<int>(Row()->skins.size()) : 0;
}

int ModelData::GetSkinVariantCount(int skin) const
{
    return static_cast<int>(Row()->skins[skin].variants.size());
}

// The selection must lie below GetSelectionCount(). The result is null for an unknown row, for a
// selection beyond the row's groups and for a mesh index outside the group's options; restored
// data can bring about each of these.
const ModelDescription::MeshOption* ModelData::ChosenOption(int selection) const
{
    const ModelDescription* description = Row();
    if (description == nullptr)
        return nullptr;
    // The n-th selection belongs to the n-th group that has options.
    int n = selection;
    for (const auto& group : description->groups) {
        if (group.options.empty())
            continue;
        // With groups of 3, 0 and 2 options, selection 1 passes the first group as n drops to 0,
        // skips the empty one and stops at the third.
        if (n-- > 0)
            continue;
        const int index = selections[selection].meshIndex;
        const int count = static_cast<int>(group.options.size());
        return index >= 0 && index < count ? &group.options[index] : nullptr;
    }
    return nullptr;
}

String ModelData::GetMeshName(int selection) const
{
    const auto* option = ChosenOption(selection);
    return option != nullptr ? Join(Row()->meshNamePrefix, option->name, Row()->meshNameSuffix) : String();
}

String ModelData::GetMeshFile(int selection) const
{
    const auto* option = ChosenOption(selection);
    return option != nullptr ? Join(Row()->meshFilePrefix, option->filePart, Row()->meshFileSuffix) : String();
}

int ModelData::GetSlotCount(int selection) const
{
    const auto* option = ChosenOption(selection);
    return option != nullptr ? static_cast<int>(option->slots.size()) : 0;
}

// Needs a slot below GetSlotCount(), as does GetSlotKind. That count is 0 when there is no chosen
// option, so a loop over the slots never gets here without one.
String ModelData::GetSlotShaderName(int selection, int slot) const
{
    return Join(Row()->shaderPrefix, ChosenOption(selection)->slots[slot].name, Row()->shaderSuffix);
}

int ModelData::GetSlotKind(int selection, int slot) const
{
    return ChosenOption(selection)->slots[slot].kind;
}

// A slot beyond the stored indices gives -1, which GetTextureFile answers with an empty name.
int ModelData::GetTextureIndex(int selection, int slot) const
{
    const std::vector<int>& indices = selections[selection].textureIndices;
    return slot < static_cast<int>(indices.size()) ? indices[slot] : -1;
}

String ModelData::GetTextureFile(int selection, int slot) const
{
    const auto* option = ChosenOption(selection);
    const int index = GetTextureIndex(selection, slot);
    // The order matters: the option and the index are tested before the slot's variants are looked
    // at.
    if (option == nullptr || index < 0 || index >= static_cast<int>(option->slots[slot].variants.size()))
        return String();
    return Join(Row()->texturePrefix, option->slots[slot].variants[index], Row()->textureSuffix);
}

String ModelData::GetSkinShaderName(int skin) const
{
    return Join(Row()->shaderPrefix, Row()->skins[skin].name, Row()->shaderSuffix);
}

String ModelData::GetSkinTextureFile(int skin) const
{
    const auto& variants = Row()->skins[skin].variants;
    const int index = skins[skin];
    // An entry that ResizeOnChange added and no value replaced is still -1 and ends here.
    if (index < 0 || index >= static_cast<int>(variants.size()))
        return String();
    return Join(Row()->texturePrefix, variants[index], Row()->textureSuffix);
}

// Fits a list to the count just read, before its entries are read. Held 2 and read 4 adds two
// entries of -1, meaning no texture; read 100 is cut to 64 and a negative count to 0. When
// writing, the count comes back unchanged and nothing happens.
void ModelData::ResizeOnChange(Serializer& serializer, int held, int read, std::vector<int>& list)
{
    if (read == held)
        return;
    serializer.SetOptions("changed", "");
    list.resize(Clamp(read, 0, MaxListLength), -1);
}

// One path serves reading and writing. Each count passes through a local copy and sizes its list
// before the loop over it, so the loop meets as many entries as the count allows. Type -1 stands
// alone, with no lists after it.
void ModelData::Serialize(Serializer& serializer, const char* name)
{
    serializer.BeginGroup("ModelData", name);
    serializer.SerializeInt("Type", Type);
    if (Type != -1) {
        const int heldMeshes = GetSelectionCount();
        int meshes = heldMeshes;
        serializer.SerializeInt("Number of meshes", meshes);
        if (meshes != heldMeshes) {
            serializer.SetOptions("changed", "");
            selections.resize(Clamp(meshes, 0, MaxListLength));
        }
        serializer.BeginGroup("Variant Meshes", name);
        for (Selection& selection : selections) {
            serializer.SerializeInt("Mesh index", selection.meshIndex);
            const int held = static_cast<int>(selection.textureIndices.size());
            int shaders = held;
            serializer.SerializeInt("Number of shaders", shaders);
            ResizeOnChange(serializer, held, shaders, selection.textureIndices);
            serializer.BeginGroup("Shaders", name);
            for (int& index : selection.textureIndices)
                serializer.SerializeInt("Texture index", index);
            serializer.EndGroup();
        }
        serializer.EndGroup();
        const int heldSkins = static_cast<int>(skins.size());
        int skinCount = heldSkins;
        serializer.SerializeInt("Number of shaders", skinCount);
        ResizeOnChange(serializer, heldSkins, skinCount, skins);
        serializer.BeginGroup("Shaders", name);
        for (int& index : skins)
            serializer.SerializeInt("Texture index", index);
        serializer.EndGroup();
    }
    serializer.EndGroup();
}

// Keeps the same sequence as Serialize: type, mesh count, then per selection its mesh index,
// texture count and textures, and the skins last. The resizes run in both directions; when saving,
// a list of up to 64 entries keeps its size.
void ModelData::SerializeSave(SaveGameArchive& archive)
{
    archive.BeginChunk("ModelData");
    archive.SerializeInt(Type);
    if (Type != -1) {
        int meshes = GetSelectionCount();
        archive.SerializeInt(meshes);
        selections.resize(Clamp(meshes, 0, MaxListLength));
        archive.BeginChunk("Variant Meshes");
        for (Selection& selection : selections) {
            archive.SerializeInt(selection.meshIndex);
            int shaders = static_cast<int>(selection.textureIndices.size());
            archive.SerializeInt(shaders);
            selection.textureIndices.resize(Clamp(shaders, 0, MaxListLength), -1);
            archive.BeginChunk("Shaders");
            for (int& index : selection.textureIndices)
                archive.SerializeInt(index);
            archive.EndChunk();
        }
        archive.EndChunk();
        int skinCount = static_cast<int>(skins.size());
        archive.SerializeInt(skinCount);
        skins.resize(Clamp(skinCount, 0, MaxListLength), -1);
        archive.BeginChunk("Shaders");
        for (int& index : skins)
            archive.SerializeInt(index);
        archive.EndChunk();
    }
    archive.EndChunk();
}

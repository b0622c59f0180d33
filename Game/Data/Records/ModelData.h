// ModelData: one person's look within a row of the model descriptions:
// which mesh of each group, which variant of each texture slot of that mesh,
// and which variant of each skin. Drawn at random when a person is created;
// the row is "Type" (-1 none).
//
// Selections follow the row's mesh groups that have options, in order. A
// type outside the table has no groups, skins or animations, and every name
// of it is empty.
#pragma once

#include "Game/Data/Records/ModelDescription.h"
#include "Library/Core/Base/Object.h"
#include "Library/Core/Base/String.h"

#include <vector>

class SaveGameArchive;

class ModelData : public Object
{
public:
    explicit ModelData(int type = -1);
    const char* GetClassName() const override { return "ModelData"; }
    void Serialize(Serializer& serializer, const char* name) override;
    // The same values as chunks, without names.
    void SerializeSave(SaveGameArchive& archive);

    // By row.
    static int GetAnimationCount(int row);
    static String GetAnimationRole(int row, int i);
    // With registeredName, only the part after the last slash and before
    // ".sn2": the name under which the animation is registered.
    static String GetAnimationFile(int row, int i, bool registeredName);
    // The part of a path after the last slash and before ".sn2".
    static String GetRegisteredName(const String& path);
    // Each loads into the Sinew scene only what it does not hold yet.
    // 1 when the row's model file was loaded, else 0.
    static int LoadModel(int row);
    // The number of mesh files loaded.
    static int LoadMeshes(int row);
    // The row's animation count.
    static int LoadAnimations(int row);
    static int LoadTextures(int row);
    static int ReleaseTextures(int row);
    // Model, meshes and animations stay loaded.
    static int ReleaseModel(int row) { return 0; }
    static int ReleaseMeshes(int row) { return 0; }
    static int ReleaseAnimations(int row) { return 0; }

    void Randomize(int type);
    int GetType() const { return Type; }
    const char* GetRootBoneName() const;
    const char* GetModelFileName() const;
    int GetMeshGroupCount() const;
    int GetOptionCount(int group) const;
    int GetSkinCount() const;
    int GetSkinVariantCount(int skin) const;
    int GetSelectionCount() const { return static_cast<int>(selections.size()); }
    int GetMeshIndex(int selection) const { return selections[selection].meshIndex; }
    void SetMeshIndex(int selection, int index) { selections[selection].meshIndex = index; }
    String GetMeshName(int selection) const;
    String GetMeshFile(int selection) const;
    int GetSlotCount(int selection) const;
    String GetSlotShaderName(int selection, int slot) const;
    int GetSlotKind(int selection, int slot) const;
    int GetTextureIndex(int selection, int slot) const;
    String GetTextureFile(int selection, int slot) const;
    String GetSkinShaderName(int skin) const;
    int GetSkinIndex(int skin) const { return skins[skin]; }
    String GetSkinTextureFile(int skin) const;
    int GetAnimationCount() const { return GetAnimationCount(Type); }
    String GetAnimationRole(int i) const { return GetAnimationRole(Type, i); }
    String GetAnimationFile(int i, bool registeredName) const { return GetAnimationFile(Type, i, registeredName); }

private:
    struct Selection
    {
        int meshIndex = -1;
        std::vector<int> textureIndices;
    };

    const ModelDescription* Row() const { return ModelDescription::Get(Type); }
    // The chosen option of a selection, or null when it names none.
    const ModelDescription::MeshOption* ChosenOption(int selection) const;
    // Calls visit on every texture file of the row, skins last when
    // skinsFirst is false.
    template <class Visit> static int ForEachTexture(int row, bool skinsFirst, Visit visit);
    static void ResizeOnChange(Serializer& serializer, int held, int read, std::vector<int>& list);

    int Type;
    std::vector<Selection> selections;
    std::vector<int> skins;
};

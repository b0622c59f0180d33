// AvatarData: the twelve numbers that choose the player's avatar: one of
// four base characters (0 "louise", 1 "thelma", 2 "james", 3 "john"), hair
// length and colour, head type, the top, trousers and shoes each by type
// and colour variant (A, B, C), and a hat (type 0 none). It turns them into
// the model files, mesh names and textures that the model manager puts
// together. A clothing type outside 0..4 gives an empty name.
#pragma once

#include "Library/Core/Base/Object.h"
#include "Library/Core/Base/String.h"

class SaveGameArchive;

class AvatarData : public Object
{
public:
    static constexpr int BaseCount = 4;
    static constexpr int MalePartOffset = 26;

    AvatarData() = default;
    const char* GetClassName() const override { return "AvatarData"; }
    // An empty group: the avatar has no settings of its own.
    void Serialize(Serializer& serializer, const char* name) override;

    void Clear();
    // The avatar's block of the profile: the twelve numbers in order.
    void SerializeSave(SaveGameArchive& archive);
    // After a load: a number outside its range is logged and set to 0.
    void RepairLoaded();
    void Randomize();
    bool IsMale() const { return IsMale(base); }
    static bool IsMale(int base) { return base > 1; }

    int GetBodyItem() const { return topType * 3 + topVariant + 65; }
    int GetLegsItem() const { return trousersType * 3 + trousersVariant + 80; }
    int GetShoesItem() const { return shoesType * 3 + shoesVariant + 95; }
    // Meaningful only while a hat is worn.
    int GetHatItem() const { return hatType * 3 + hatVariant + 107; }

    static const char* GetModelFileName() { return "<CP>/models/Avatar_Generic_Model.sn2"; }
    static const char* GetRootBoneName() { return "Avatar_SinewRootBone"; }

    // The part builders, by base and part index.
    static String BuildModelFile(int base, int meshPart);
    static String BuildMeshName(int base, int meshPart);
    static String BuildTextureFile(int base, int texturePart);
    static bool IsHatMesh(int meshPart) { return meshPart >= 16 && meshPart <= 23; }
    static bool IsHairMesh(int meshPart) { return meshPart == 24 || meshPart == 25; }
    static bool IsHeadMesh(int meshPart) { return meshPart == 0; }
    static bool IsHeadTexture(int texturePart) { return texturePart >= 0 && texturePart <= 2; }
    static bool IsSkinTexture(int texturePart) { return texturePart >= 3 && texturePart <= 5; }

    // The base character's name as the player sees it.
    String GetNameText() const;
    String GetHeadModelFile() const { return BuildModelFile(base, 0); }
    String GetHeadMeshName() const { return BuildMeshName(base, 0); }
    String GetHeadTextureFile() const { return BuildTextureFile(base, headType); }
    String GetSkinTextureFile() const { return BuildTextureFile(base, headType + 3); }
    String GetHairModelFile() const { return BuildModelFile(base, GetHairMeshPart()); }
    String GetHairMeshName() const { return BuildMeshName(base, GetHairMeshPart()); }
    String GetHairTextureFile() const { return BuildTextureFile(base, hairColour + 6); }
    String GetHatTextureFile() const;
    String GetBodyModelFile() const;
    String GetBodyMeshName() const;
    String GetBodyTextureFile() const { return BuildTextureFile(base, topType * 3 + topVariant + 10); }
    String GetLegsModelFile() const;
    String GetLegsMeshName() const;
    String GetLegsTextureFile() const { return BuildTextureFile(base, trousersType * 3 + trousersVariant + 25); }
    String GetShoesModelFile() const;
    String GetShoesMeshName() const;
    String GetShoesTextureFile() const { return BuildTextureFile(base, shoesType * 3 + shoesVariant + 40); }

    int base = 0;
    int hairLength = 0;
    int hairColour = 0;
    int headType = 0;
    int topType = 0;
    int topVariant = 0;
    int trousersType = 0;
    int trousersVariant = 0;
    int shoesType = 0;
    int shoesVariant = 0;
    int hatType = 0;
    int hatVariant = 0;

private:
    int GetHairMeshPart() const;
    // The mesh part first + type, or -1 when the type is no clothing type.
    static int ClothingPart(int first, int type);
};

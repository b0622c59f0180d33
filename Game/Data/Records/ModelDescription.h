// ModelDescription: the fixed table of the people who are not the player:
// row 0 the female and row 1 the male customers and passers-by, rows 2..8
// the seven shopkeepers. A row names the model file and root bone, its
// groups of interchangeable meshes with their texture slots and variants,
// its skins and its animations, and the prefixes and suffixes that turn the
// short names into mesh, file and shader names. Read-only; built on first
// use.
#pragma once

#include <vector>

struct ModelDescription
{
    enum SlotKind
    {
        Hair = 1,
        HeadTop = 2,
        Body = 3,
        Legs = 4,
        Shoes = 5,
    };
    struct TextureSlot
    {
        const char* name;
        int kind;
        std::vector<const char*> variants;
    };
    struct MeshOption
    {
        const char* name;
        const char* filePart;
        std::vector<TextureSlot> slots;
    };
    struct MeshGroup
    {
        int number;
        std::vector<MeshOption> options;
    };
    struct Skin
    {
        const char* name;
        std::vector<const char*> variants;
    };
    struct Animation
    {
        const char* role;
        const char* filePart;
    };

    static constexpr int RowCount = 9;
    // The row, or null outside 0..RowCount - 1.
    static const ModelDescription* Get(int row);

    int type;
    const char* rootBone;
    const char* modelFile;
    const char* meshNamePrefix;
    const char* meshNameSuffix;
    const char* meshFilePrefix;
    const char* meshFileSuffix;
    const char* shaderPrefix;
    const char* shaderSuffix;
    const char* texturePrefix;
    const char* textureSuffix;
    const char* animationNamePrefix;
    const char* animationNameSuffix;
    const char* animationFilePrefix;
    const char* animationFileSuffix;
    std::vector<MeshGroup> groups;
    std::vector<Skin> skins;
    std::vector<Animation> animations;
};

/*
 * Collects placed terrain elements and writes them as settings text. Add creates an element
 * through the game's factory and ties it to an archetype that Named finds or makes; Text then
 * writes the elements in the order they were added.
 */
#include "tools/Kit/LevelText.h"

#include "Library/Core/Math/Matrix4.h"
#include "Library/World/TerrainArchetype.h"
#include "Library/World/TerrainElement.h"
#include "tools/Kit/SettingsText.h"

namespace Kit {

LevelText::LevelText() = default;

// The elements go before the archetypes they name.
LevelText::~LevelText()
{
    elements.clear();
}

// One archetype is kept per name, numbered by its place in the list. The pointer stays good as the
// list grows, because the list holds only owning pointers.
TerrainArchetype* LevelText::Named(const char* archetype)
{
    for (const std::unique_ptr<TerrainArchetype>& named : archetypes) {
        if (named->GetName() == archetype)
            return named.get();
    }
    archetypes.push_back(std::make_unique<TerrainArchetype>(archetype, int(archetypes.size())));
    return archetypes.back().get();
}

TerrainElement& LevelText::Add(const char* kind, const std::string& name, const char* archetype,
    const Vector3& position, float turnY, const Vector3& scale)
{
    // The cast is unchecked, so kind must name a class derived from TerrainElement.
    auto element = std::unique_ptr<TerrainElement>(
        static_cast<TerrainElement*>(GameElementFactory::Instance()->Create(kind, true)));
    element->SetArchetype(Named(archetype));
    Matrix4 placed = Matrix4::RotationY(turnY);
    placed.SetTranslation(position.x, position.y, position.z);
    element->SetTransform(placed);
    element->SetScale(scale);
    elements.emplace_back(name, std::move(element));
    return *elements.back().second;
}

std::string LevelText::Text() const
{
    SettingsText text;
    for (const auto& [name, element] : elements)
        text.Add(name.c_str(), *element, true);
    return text.Text();
}

} // namespace Kit

// How the town's and the yard's people are drawn, the walking ones (NPCs)
// and the standing ones (shopkeepers) alike: lit by the place's light in a
// colour of each person's own, and tinted into the projected shadow.
//
// Contract:
// - Only people that are in view (IsVisible) are drawn.
// - DrawLit moves the light's diffuse colour to each person's before it is
//   drawn and gives the light back its own colour afterwards; without a
//   light the people are drawn as the render states stand.
// - DrawFaded draws through the texture-fade technique at the fade given.
// - DrawTinted sets the stage constant to the shadow colour lightened by
//   how far each person is faded out, so a fading person casts a fading
//   shadow.
// - Main thread only.
#pragma once

#include "Library/Core/Math/Color.h"
#include "Library/Graphics/Device/GraphicsManager.h"
#include "Library/Graphics/Device/Light.h"
#include "Library/Graphics/Device/RenderState.h"
#include "Library/Graphics/Techniques/TextureFadeTechnique.h"

#include <algorithm>
#include <vector>

namespace PeopleDrawing {

// The shadow colour c for a person faded to fade: c + (white - c) x (1 -
// fade), clamped, opaque.
inline Color FadedShadowTint(const Color& c, float fade)
{
    const float clear = 1.0f - fade;
    return Color(std::clamp(c.r + (1.0f - c.r) * clear, 0.0f, 1.0f),
        std::clamp(c.g + (1.0f - c.g) * clear, 0.0f, 1.0f), std::clamp(c.b + (1.0f - c.b) * clear, 0.0f, 1.0f),
        1.0f);
}

// draw() runs with the person's colour faded to fade.
template <class Draw> void DrawFaded(float fade, Draw draw)
{
    TextureFadeTechnique fading(false);
    fading.SetFade(fade);
    fading.Begin(true);
    fading.ApplyPass(0);
    draw();
    fading.End();
}

// lightOf(person) gives the colour the light takes for that person.
template <class Person, class LightOf> void DrawLit(const std::vector<Person*>& people, Light* light, LightOf lightOf)
{
    GraphicsManager* graphics = GraphicsManager::Instance();
    const Color saved = light != nullptr ? light->GetDiffuse() : Color::White;
    for (Person* person : people) {
        if (!person->IsVisible())
            continue;
        if (light != nullptr) {
            light->SetDiffuse(lightOf(*person));
            graphics->SetLight(0, light);
        }
        person->Render();
    }
    if (light != nullptr) {
        light->SetDiffuse(saved);
        graphics->SetLight(0, light);
    }
}

template <class Person> void DrawTinted(const std::vector<Person*>& people, const Color& shadow)
{
    GraphicsManager* graphics = GraphicsManager::Instance();
    for (Person* person : people) {
        if (!person->IsVisible())
            continue;
        graphics->SetRenderState(
            RenderState(RenderStateId::StageConstant, FadedShadowTint(shadow, person->GetFade()), 0));
        person->RenderPlain();
    }
}

} // namespace PeopleDrawing

// Loads a model file and an animation file into the Sinew scene the way the
// game does and runs whatever they gave: each model template instantiated,
// every tracker playing, the model updated, skinned and drawn, a sampler and
// a static model made of it; then both files unloaded again. Used by the
// damaged-file tests and the engine's model-loading fuzz target: whatever
// the files hold, this must end without a crash or a hang.
//
// Needs the graphics manager on a device, the "<CP>" alias and the scene
// initialised; the paths are engine paths.
#pragma once

#include "Library/Graphics/Models/Model.h"
#include "Library/Graphics/Sinew/AnimationTracker.h"
#include "Library/Graphics/Sinew/Sinew.h"
#include "Library/Graphics/Sinew/SinewAnimationSampler.h"
#include "Library/Graphics/Sinew/SinewModel.h"
#include "Library/Graphics/Sinew/SinewModelTemplate.h"

#include <memory>

namespace scene_workout {

inline void Play(Anim::SinewModelTemplate& modelTemplate)
{
    if (std::unique_ptr<Anim::SinewModel> model { modelTemplate.Instantiate() }) {
        for (int t = 0; t < model->GetTrackerCount(); ++t) {
            model->GetTracker(t)->SetWeight(1.0f);
            model->GetTracker(t)->Start(0.0f);
        }
        for (const float dt : { 0.0f, 0.25f, 10.0f }) {
            model->Update(dt);
            model->Render();
        }
    }
    if (std::unique_ptr<Anim::SinewAnimationSampler> sampler { modelTemplate.CreateSampler() }) {
        for (int t = 0; t < sampler->GetTrackerCount(); ++t)
            sampler->GetTracker(t)->Start(0.0f);
        sampler->Update(0.5f);
    }
    std::unique_ptr<Model> still { modelTemplate.CreateStaticModel(true, true, true) };
    still->Render();
}

struct Loaded
{
    bool model = false;
    bool animation = false;
};

// The animation file is loaded after the model file, so its animations
// reach the model's templates.
inline Loaded Run(const char* modelPath, const char* animationPath)
{
    Anim::Sinew* scene = Anim::Sinew::Instance();
    Anim::SinewFile* model = scene->LoadFile(modelPath, 0, false);
    Anim::SinewFile* animation = scene->LoadFile(animationPath, 0, false);
    for (int i = 0; i < scene->GetModelTemplateCount(); ++i)
        Play(*scene->GetModelTemplate(i));
    if (animation != nullptr)
        scene->UnloadFile(animation);
    if (model != nullptr)
        scene->UnloadFile(model);
    return Loaded { model != nullptr, animation != nullptr };
}

} // namespace scene_workout

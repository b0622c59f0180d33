// NamesToCome: the names of models, bones and animations the sample must
// hold that no landed table of the game holds yet: the yard's animations,
// the props, archetypes and the intro's camera path. Each list here moves to its owner's table when that part of the
// game lands, and the program then walks the game's table instead.
#pragma once

#include <string>
#include <vector>

namespace NamesToCome {

// The avatar's own animations: the yard's walks and idles, carrying,
// brooming, seeding, watering, the ball game.
extern const std::vector<const char*> AvatarAnimations;
// The horse's and the tack's yard animations beside the riding slots.
extern const std::vector<const char*> HorseYardAnimations;
extern const std::vector<const char*> TackYardAnimations;

// A carried or thrown prop: its file, its model (root bone), a bone the
// game reads on it (or none), its meshes and its animations.
struct Prop
{
    const char* file;
    const char* root;
    const char* bone;
    std::vector<const char*> meshes;
    std::vector<const char*> animations;
};
extern const std::vector<Prop> Props;
// The intro's camera path: the model, its two cameras and its files.
extern const char* const CameraPathModel;
extern const char* const CameraPathModelFile;
extern const char* const CameraPathAnimationFile;
extern const std::vector<const char*> IntroCameras;

// The stable's troughs and the trough textures of the three foods.
extern const std::vector<const char*> TroughTextures;

} // namespace NamesToCome

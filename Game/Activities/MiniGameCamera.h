// The close camera of the yard's animal mini-games (stroking, feeding): a
// perspective view and one animal controller per species, each looking at
// the animal from the front and a little above, 0.5 to 2 units away. The
// level's settings may tune each species' controller; the objects are
// registered in the game's cast before those settings are read.
//
// Create makes the objects, Release deletes them; Follow aims the camera
// at an animal. Main thread only.
#pragma once

#include "Game/Data/AnimalData.h"

#include <array>
#include <memory>

class Animal;
class AnimalController;
class Camera;
class Cast;
class PerspectiveController;

class MiniGameCamera
{
public:
    static constexpr int SpeciesCount = AnimalData::SpeciesCount;
    static constexpr float NearClip = 1.0f;
    static constexpr float FarClip = 250.0f;

    MiniGameCamera();
    ~MiniGameCamera();

    // The camera, its perspective and the nine controllers at their
    // defaults; with a cast, the camera and the controllers
    // ("AnimalController_<species>") are added to it.
    void Create(Cast* cast, const char* cameraName);
    // Takes the objects out of the cast, if any, and deletes them.
    void Release(Cast* cast);
    // The controller of the animal's species, aimed at where it stands.
    void Follow(const Animal& animal);

    Camera* GetCamera() const { return camera.get(); }
    // Null before Create and for species outside the table.
    AnimalController* GetController(int species) const;

private:
    std::unique_ptr<Camera> camera;
    std::unique_ptr<PerspectiveController> perspective;
    std::array<std::unique_ptr<AnimalController>, SpeciesCount> controllers;
};

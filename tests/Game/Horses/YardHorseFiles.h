// What the horse tests and the horse benchmark both make: the profile's
// record of a horse, the model and clip files of the kit's skeletons, and
// a stand-in of the practice yard as the current state (the horses blend
// their yard loops only there). The yard's own state replaces the stand-in
// once it exists: the stand-in is registered only under a free name.
#pragma once

#include "Game/Data/HorseData.h"
#include "Library/Application/GameState.h"
#include "Library/Application/MainProgram.h"
#include "Library/Menu/Cursor.h"
#include "tools/Kit/Models/Clip.h"
#include "tools/Kit/Models/ModelFile.h"
#include "tools/Kit/Models/Rig.h"

#include <string>
#include <vector>

namespace YardHorseFiles {

inline HorseData Record(int slot)
{
    HorseData record(String("Star"), 0);
    record.SetUniqueId(100 + slot);
    return record;
}

// "<CP>/x" as the working folder names it.
inline std::string Common(const std::string& path)
{
    return "common" + path.substr(path.find('/'));
}

// The skeleton's model, with a body mesh (a box 2 long, 1 high, its top at
// 1.7) when one is named.
inline std::string ModelBytes(const Kit::Rig& rig, const std::string& body)
{
    Kit::ModelFile file(rig.RootName() + ".scene");
    const Kit::Rig& added = file.AddRig(rig);
    std::vector<SinewMesh*> meshes;
    if (!body.empty()) {
        Kit::Geometry box;
        box.AddBox(Vector3(0.0f, 1.2f, 0.0f), Vector3(0.4f, 0.5f, 1.0f), 0, Kit::Skin::Rigid(0));
        meshes.push_back(file.AddMesh(body, box, { file.Material("Coat") }, added));
    }
    file.AddModel(added, meshes);
    return file.Bytes();
}

inline std::string ClipBytes(const Kit::Clip& clip, const Kit::Rig& rig)
{
    Kit::ModelFile file(clip.Name() + ".anim");
    file.AddAnimation(clip, rig, rig.RootName());
    return file.Bytes();
}

class YardStandIn : public GameState
{
public:
    bool Init() override { return true; }
    bool Exit() override { return true; }
    bool Update(float) override { return true; }
    bool Render() override { return true; }
    bool Render2D() override { return true; }
    const char* GetName() const override { return "CourtyardState"; }
    intptr_t OnMessage(int, void*) override { return 0; }

    static GameState* Make() { return new YardStandIn; }
};

// Makes a yard the current state of the main program (with the cursor it
// draws every frame); LeaveYard ends both. The stand-in is made under a name
// of its own and only calls itself "CourtyardState": the real yard would
// load its level and take over the horse manager the test fills.
inline void EnterYard()
{
    if (!GameStateFactory::Instance()->Contains("YardStandIn"))
        GameStateFactory::Instance()->Register("YardStandIn", YardStandIn::Make);
    Cursor::Instance()->Init();
    MainProgram::Instance()->SetGame("YardStandIn", StateParameters());
    for (int i = 0; i < 100 && MainProgram::Instance()->IsSwitchPending(); ++i)
        MainProgram::Instance()->Update(0.1f);
}

inline void LeaveYard()
{
    MainProgram::Instance()->Exit();
    Cursor::Instance()->Exit();
}

} // namespace YardHorseFiles

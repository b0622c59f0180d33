// Writes the sample's models, animations and the textures the game names by
// file below the data folder given, with the model kit, from the game's own
// name tables where the game has them:
//   common/models/*.sn2              animals, people and their parts, the
//                                    horse, its pieces and tack, props,
//                                    skies and the terrain archetypes
//   common/animations/*.sn2          every animation those tables name
//   common/models_textures/*.tga     coats, clothes, skins, tack, skies
//   common/camerapath/*.SN2          the intro's two camera flights
//
//     Models <data folder>
#include "Animals.h"
#include "Horses.h"
#include "People.h"
#include "SampleWriter.h"
#include "Stables.h"
#include "World.h"

int main(int argc, char** argv)
{
    const auto data = Kit::DataFolderArgument(argc, argv, "Models");
    if (data.empty())
        return 2;
    SampleWriter sample(data / "common");
    WriteAnimals(sample);
    WritePeople(sample);
    WriteHorses(sample);
    WriteWorld(sample);
    WriteStables(sample);
    sample.PrintSummary();
    return sample.ExitCode();
}

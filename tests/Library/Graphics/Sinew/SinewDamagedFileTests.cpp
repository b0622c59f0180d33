// One-byte changes of the sample's big dog and its running loop, each loaded
// through the scene on the null device next to the undamaged other file and
// played: every change gives a model or a refusal with a log line, never a
// crash or a hang. The changes come from a seeded sequence, so a run is
// repeatable; FENHAVEN_MODEL_SWEEP sets how many are tried (a few hundred by
// default; scripts/model-sweep.sh runs all 32,000).
#include "tests/Library/Graphics/Sinew/SceneWorkout.h"
#include "tests/Library/Graphics/Sinew/SinewFixture.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr int DefaultChanges = 300;

std::vector<uint8_t> SampleFile(const char* relative)
{
    std::ifstream in(std::string(FENHAVEN_SAMPLE_DIR) + "/data/common/" + relative, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

int ChangeCount()
{
    const char* asked = std::getenv("FENHAVEN_MODEL_SWEEP");
    return asked != nullptr ? std::atoi(asked) : DefaultChanges;
}

// The sequence that picks the changes: fixed, whatever the run.
class ChangeSequence
{
public:
    uint32_t Next()
    {
        state = state * 214013u + 2531011u;
        return (state >> 16) & 0x7FFF;
    }

private:
    uint32_t state = 71;
};

} // namespace

TEST_F(SinewTest, OneByteChangesOfTheSampleLoadOrAreRefusedWithALogLine)
{
    const std::vector<uint8_t> dog = SampleFile("models/Animal_DogBig.sn2");
    const std::vector<uint8_t> trot = SampleFile("animations/Animal_DogBig_Animation_Run_Loop.sn2");
    ASSERT_FALSE(dog.empty());
    ASSERT_FALSE(trot.empty());
    ChangeSequence sequence;
    int loaded = 0;
    const int changes = ChangeCount();
    for (int n = 0; n < changes; ++n) {
        const bool damageModel = n % 2 == 0;
        std::vector<uint8_t> damaged = damageModel ? dog : trot;
        const size_t at = ((size_t(sequence.Next()) << 15) | sequence.Next()) % damaged.size();
        damaged[at] ^= uint8_t(1 + sequence.Next() % 255);
        Save("common/models/Animal_DogBig.sn2", damageModel ? damaged : dog);
        Save("common/animations/Animal_DogBig_Animation_Run_Loop.sn2", damageModel ? trot : damaged);
        scene_workout::Loaded result;
        const std::string printed = Quiet([&] {
            result = scene_workout::Run(
                "<CP>/models/Animal_DogBig.sn2", "<CP>/animations/Animal_DogBig_Animation_Run_Loop.sn2");
        });
        EXPECT_EQ(scene->GetFileCount(), 0);
        const bool damagedLoaded = damageModel ? result.model : result.animation;
        EXPECT_TRUE(damagedLoaded || !printed.empty()) << "change " << n << " at byte " << at << " refused silently";
        EXPECT_TRUE(damageModel ? result.animation : result.model) << "change " << n << ": the sound file was refused";
        loaded += damagedLoaded;
    }
    // Most changes land in data that any byte may hold.
    EXPECT_GT(loaded, 0);
}

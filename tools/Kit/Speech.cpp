#include "tools/Kit/Speech.h"

#include "Library/Audio/SampleData.h"
#include "Library/Audio/WavLoader.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace Kit {

namespace {

std::filesystem::path TempFile(const char* extension)
{
    return std::filesystem::temp_directory_path() / ("fenhaven-speech-" + std::to_string(getpid()) + extension);
}

std::string ReadAll(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

// Runs the program with the arguments; its output goes to outputFile
// when one is given. True when it ran and exited with 0.
bool Run(std::vector<std::string> arguments, const std::filesystem::path& outputFile = {})
{
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!outputFile.empty())
        posix_spawn_file_actions_addopen(&actions, 1, outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t child = 0;
    const bool started = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    return started && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The words of espeak-ng's voice list (languages, names and files, with
// the files' last parts too).
std::set<std::string> VoiceWords(const char* listOption)
{
    const std::filesystem::path list = TempFile(".txt");
    std::set<std::string> words;
    if (Run({ "espeak-ng", listOption }, list)) {
        std::istringstream text(ReadAll(list));
        for (std::string word; text >> word;) {
            words.insert(word);
            words.insert(word.substr(word.find_last_of('/') + 1));
        }
    }
    std::error_code error;
    std::filesystem::remove(list, error);
    return words;
}

// espeak-ng speaks an unknown voice in its default one without a word, so
// a speaker would lose its voice unnoticed: the voice and its variant
// ("en-gb+f3") are looked up in espeak-ng's lists first.
bool VoiceExists(const std::string& name)
{
    const size_t plus = name.find('+');
    if (VoiceWords("--voices").count(name.substr(0, plus)) == 0)
        return false;
    return plus == std::string::npos || VoiceWords("--voices=variant").count(name.substr(plus + 1)) != 0;
}

// The first channel of 16-bit PCM as a Sound.
Sound FromPcm(const SampleData& pcm)
{
    Sound sound { pcm.rate, {} };
    const auto* values = reinterpret_cast<const int16_t*>(pcm.data);
    for (int frame = 0; frame < pcm.frames; ++frame)
        sound.samples.push_back(float(values[size_t(frame) * size_t(pcm.channels)]) / 32768.0f);
    return sound;
}

} // namespace

std::optional<Sound> Speak(const Voice& voice, const std::string& line)
{
    if (!VoiceExists(voice.name)) {
        std::fprintf(stderr, "kit: espeak-ng has no voice %s\n", voice.name.c_str());
        return std::nullopt;
    }
    const std::filesystem::path wav = TempFile(".wav");
    const bool spoken = Run({ "espeak-ng", "-v", voice.name, "-p", std::to_string(voice.pitch), "-s",
        std::to_string(voice.wordsPerMinute), "-w", wav.string(), "--", line });
    const std::string bytes = spoken ? ReadAll(wav) : std::string();
    std::error_code error;
    std::filesystem::remove(wav, error);
    SampleData pcm;
    if (bytes.empty()
        || !WavLoader::Decode(reinterpret_cast<const uint8_t*>(bytes.data()), int(bytes.size()), "speech", pcm)) {
        std::fprintf(
            stderr, "kit: espeak-ng could not speak \"%s\" in the voice %s\n", line.c_str(), voice.name.c_str());
        return std::nullopt;
    }
    std::optional<Sound> sound;
    if (pcm.bits == 16)
        sound = FromPcm(pcm);
    std::free(pcm.data);
    return sound;
}

} // namespace Kit

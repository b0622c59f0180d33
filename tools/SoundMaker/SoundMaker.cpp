// Makes the game's sample sounds and the WAV loader's seed corpus with the
// project's own sound-file builders and settings writer:
//
//     SoundMaker [root]
//
// run from the repository root (or given it) writes
//   sample/data/common/Sfx/Shared.txt        the shared audio group
//   sample/data/common/Sfx/buttonClick.wav   16-bit mono, fmt chunk of 16 bytes
//   sample/data/common/Sfx/buttonSwitch.wav  8-bit stereo, fmt chunk of 18 bytes
//   sample/data/common/Sfx/coins.ogg         Ogg Vorbis stereo
//   sample/data/common/settings/shared.txt   the events' settings (cast "SharedSFX")
//   sample/data/common/Sfx/music.txt         the music list: three cues
//   sample/data/common/Music/*.ogg           their tunes, 3 s each: 44.1 kHz stereo
//                                            and 22.05 kHz mono
//   fuzz/WavLoader/corpus/*.wav              every format, and damaged files
//   fuzz/OggStream/corpus/*                  a short tune, one cut short, and a
//                                            file that is no Ogg stream
// Files of the same name are overwritten; others are left alone.
#include "Library/Audio/AudioEventList.h"
#include "Library/Core/Data/AsciiSerializer.h"
#include "Library/Core/Files/TextBufferFile.h"
#include "tests/Library/Audio/SoundFiles.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Makes the parent folders first, so the tool also runs on a root that lacks them, and replaces
// the old content of the file.
bool Save(const fs::path& path, const std::string& bytes)
{
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so a write that fails only at that point still shows in the
    // stream state tested below.
    out.close();
    if (!out)
        std::fprintf(stderr, "SoundMaker: cannot write %s\n", path.c_str());
    return static_cast<bool>(out);
}

// A tone that dies away: the partials' frequencies in Hz, each at its
// share of the amplitude, under an exponential decay.
std::vector<int16_t> Struck(
    int channels, int rate, float seconds, const std::vector<std::pair<float, float>>& partials, float decayPerSecond)
{
    // The cast drops a part frame: 0.05 s at 22050 Hz is 1102.5, which gives 1102 frames.
    const int frames = static_cast<int>(seconds * static_cast<float>(rate));
    std::vector<int16_t> values;
    values.reserve(static_cast<size_t>(frames) * channels);
    for (int i = 0; i < frames; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(rate);
        float value = 0.0f;
        for (const auto& [hertz, share] : partials)
            value += share * std::sin(6.2831853f * hertz * t);
        // Shares that add up to 1 keep the peak within 0.6 of full scale, about 19660, so the cast
        // to int16_t below cannot overflow. Larger shares would need a smaller factor.
        value *= 0.6f * std::exp(-decayPerSecond * t);
        // Each channel gets the same value, interleaved frame by frame, so stereo output sounds
        // the same on both sides.
        for (int c = 0; c < channels; ++c)
            values.push_back(static_cast<int16_t>(std::lrint(value * 32767.0f)));
    }
    return values;
}

// Two partials an octave apart. A decay of 90 per second over 0.05 s leaves about 1% of the level
// (e to the power -4.5), so the sound ends without an audible cut.
std::string ButtonClick()
{
    SoundFiles::Wav wav;
    wav.rate = 22050;
    wav.data = SoundFiles::PcmBytes(Struck(1, wav.rate, 0.05f, { { 1800.0f, 0.7f }, { 3600.0f, 0.3f } }, 90.0f), 16);
    return SoundFiles::WavBytes(wav);
}

// Two notes, 900 Hz and then 1350 Hz, each struck afresh because Struck() starts its decay at time
// 0 on every call. Both must have the channel count and rate set in the header, or the joined
// samples would play wrongly.
std::string ButtonSwitch()
{
    SoundFiles::Wav wav;
    wav.rate = 11025;
    wav.channels = 2;
    wav.bits = 8;
    wav.fmtBytes = 18;
    std::vector<int16_t> values = Struck(2, wav.rate, 0.06f, { { 900.0f, 1.0f } }, 40.0f);
    const std::vector<int16_t> second = Struck(2, wav.rate, 0.08f, { { 1350.0f, 1.0f } }, 40.0f);
    values.insert(values.end(), second.begin(), second.end());
    wav.data = SoundFiles::PcmBytes(values, 8);
    return SoundFiles::WavBytes(wav);
}

// Three rising notes of 0.12 s back to back. The weaker partial at 2.7 times the pitch is no whole
// multiple, which gives a metallic ring; the highest, about 8467 Hz, stays well below half the
// rate.
std::string Coins()
{
    constexpr int Rate = 44100;
    std::vector<int16_t> values;
    for (const float hertz : { 2093.0f, 2637.0f, 3136.0f }) {
        const std::vector<int16_t> ding = Struck(2, Rate, 0.12f, { { hertz, 0.8f }, { hertz * 2.7f, 0.2f } }, 18.0f);
        values.insert(values.end(), ding.begin(), ding.end());
    }
    return SoundFiles::OggBytes(values, 2, Rate);
}

// The shared group's events with their settings, as the cast reads them.
std::string SharedSettings()
{
    // The event names must be those of SharedGroup, as the name is all that ties an event's
    // settings to its sound file.
    AudioEventList list;
    AudioEvent* click = list.AddEvent("buttonClick");
    click->volume = 0.8f;
    click->pitchVariation = 0.04f;
    AudioEvent* toggle = list.AddEvent("buttonSwitch");
    toggle->volume = 0.7f;
    AudioEvent* coins = list.AddEvent("coins");
    coins->volumeVariation = 0.1f;
    TextBufferFile text;
    AsciiSerializer writer(text);
    writer.SerializeObject("SFX", list);
    // The opening line is put in front by hand; the serializer's text follows it.
    return "OBJECT START\n" + text.Text();
}

// "coins" has no extension, so by the rule in the list's second line the .OGG is tried first, and
// that is the format Coins() makes.
const char* const SharedGroup = "# The sounds every screen may play: the event name, then its sound file.\n"
                                "# A file without an extension is looked for as .OGG, then as .WAV.\n"
                                "\"buttonClick\" \"<CP>\\Sfx\\buttonClick.wav\"\n"
                                "\"buttonSwitch\" \"<CP>\\Sfx\\buttonSwitch.wav\"\n"
                                "\"coins\" \"<CP>\\Sfx\\coins\"\n";

// The music cues of the intro and the menus on generated tunes.
const char* const MusicList = "# The music cues: the cue name, then its Ogg Vorbis file.\n"
                              "\"fenhavenEchosMusic\" \"<CP>\\Music\\echos.ogg\"\n"
                              "\"fenhavenKulisseMusic\" \"<CP>\\Music\\kulisse.ogg\"\n"
                              "\"fenhavenDiscoMusic\" \"<CP>\\Music\\disco\"\n";

// A three-second tune of the notes (Hz), noteSeconds each.
std::string Tune(int channels, int rate, const std::vector<float>& notes, float noteSeconds)
{
    // Channels and rate go to both the generator and the encoder and must agree, or the tune would
    // play at another pitch and length.
    return SoundFiles::OggBytes(SoundFiles::Tune(3.0f, channels, rate, notes, noteSeconds), channels, rate);
}

// Pairs of file name and content, which main() saves into the corpus folder. The cut-short seed is
// the first half of the whole tune's bytes.
std::vector<std::pair<std::string, std::string>> OggStreamSeeds()
{
    const std::string tune = SoundFiles::OggBytes(SoundFiles::Tune(0.2f, 1, 8000, { 440.0f, 660.0f }, 0.05f), 1, 8000);
    return { { "tune.ogg", tune }, { "cut_short.ogg", tune.substr(0, tune.size() / 2) },
        { "no_ogg_stream.ogg", "This is no Ogg stream, only text that ends in .ogg\n" } };
}

// Takes its bytes by value, so the caller's string stays intact for the next seed. The position is
// not checked and must lie inside the string.
std::string WithByte(std::string bytes, size_t at, char value)
{
    bytes[at] = value;
    return bytes;
}

// Gives 12 well-formed files (two sample sizes, two channel counts, three fmt sizes) and then 14
// variations on one small base file. Names must differ, since a later seed would overwrite an
// earlier one of the same name.
std::vector<std::pair<std::string, std::string>> WavSeeds()
{
    std::vector<std::pair<std::string, std::string>> seeds;
    for (const int bits : { 8, 16 }) {
        for (const int channels : { 1, 2 }) {
            for (const int fmtBytes : { 16, 18, 40 }) {
                SoundFiles::Wav wav;
                wav.bits = bits;
                wav.channels = channels;
                wav.fmtBytes = fmtBytes;
                wav.rate = 8000;
                wav.data = SoundFiles::PcmBytes(SoundFiles::Tone(64, channels, wav.rate, 500.0f, 0.5f), bits);
                // The name spells out the combination, such as tone_8bit_1ch_fmt16.wav.
                seeds.emplace_back("tone_" + std::to_string(bits) + "bit_" + std::to_string(channels) + "ch_fmt"
                        + std::to_string(fmtBytes) + ".wav",
                    SoundFiles::WavBytes(wav));
            }
        }
    }
    SoundFiles::Wav base;
    base.data = SoundFiles::PcmBytes(SoundFiles::Tone(32, 1, base.rate, 500.0f, 0.5f), 16);
    // The offsets below count on a 16-byte fmt chunk: RIFF at 0, WAVE at 8, the fmt tag at 12, its
    // size at 16, its body at 20, the data tag at 36, the data size at 40 and the samples from 44.
    const std::string good = SoundFiles::WavBytes(base);
    // Changes a copy of the fields and builds the file anew, whereas WithByte() and substr()
    // damage the finished bytes.
    const auto variant = [&base](auto change) {
        SoundFiles::Wav wav = base;
        change(wav);
        return SoundFiles::WavBytes(wav);
    };
    seeds.emplace_back("no_wave_tag.wav", WithByte(good, 8, 'X'));
    seeds.emplace_back("no_fmt_tag.wav", WithByte(good, 12, 'X'));
    seeds.emplace_back("no_data_tag.wav", WithByte(good, 36, 'X'));
    seeds.emplace_back("fmt_12_bytes.wav", variant([](SoundFiles::Wav& w) { w.fmtBytes = 12; }));
    // Byte 19 is the highest of the little-endian fmt size, so 16 turns into 0x7F000010, far
    // beyond the end of the file.
    seeds.emplace_back("fmt_size_past_end.wav", WithByte(good, 19, '\x7F'));
    // Ends 10 bytes into the 16-byte fmt body.
    seeds.emplace_back("fmt_cut_off.wav", good.substr(0, 30));
    seeds.emplace_back("three_channels.wav", variant([](SoundFiles::Wav& w) { w.channels = 3; }));
    seeds.emplace_back("bits_24.wav", variant([](SoundFiles::Wav& w) { w.bits = 24; }));
    seeds.emplace_back("rate_0.wav", variant([](SoundFiles::Wav& w) { w.rate = 0; }));
    seeds.emplace_back("zero_data.wav", variant([](SoundFiles::Wav& w) { w.data.clear(); }));
    // The claimed size is 16 short of 2 to the power 32: added to the data offset 44 in 32 bits it
    // wraps round to 28.
    seeds.emplace_back("data_past_end.wav", variant([](SoundFiles::Wav& w) { w.claimedDataBytes = 0xFFFFFFF0; }));
    // Keeps two of the four bytes of the data size.
    seeds.emplace_back("data_size_cut_off.wav", good.substr(0, 42));
    // One byte less leaves the last 16-bit sample with only half its bytes.
    seeds.emplace_back("odd_frame.wav", variant([](SoundFiles::Wav& w) { w.data.resize(w.data.size() - 1); }));
    // Stops right after the WAVE tag, before the first chunk.
    seeds.emplace_back("header_only.wav", good.substr(0, 12));
    return seeds;
}

} // namespace

int main(int argc, char** argv)
{
    const fs::path root = argc > 1 ? fs::path(argv[1]) : fs::current_path();
    const fs::path common = root / "sample" / "data" / "common";
    bool ok = Save(common / "Sfx" / "Shared.txt", SharedGroup);
    // Save() stands left of the && so that it runs even after an earlier failure; the other way
    // round, one failed file would skip all that follow.
    ok = Save(common / "Sfx" / "buttonClick.wav", ButtonClick()) && ok;
    ok = Save(common / "Sfx" / "buttonSwitch.wav", ButtonSwitch()) && ok;
    ok = Save(common / "Sfx" / "coins.ogg", Coins()) && ok;
    ok = Save(common / "settings" / "shared.txt", SharedSettings()) && ok;
    ok = Save(common / "Sfx" / "music.txt", MusicList) && ok;
    ok = Save(common / "Music" / "echos.ogg", Tune(2, 44100, { 330.0f, 392.0f, 494.0f, 392.0f }, 0.375f)) && ok;
    ok = Save(common / "Music" / "kulisse.ogg", Tune(1, 22050, { 262.0f, 330.0f, 392.0f, 523.0f }, 0.25f)) && ok;
    ok = Save(common / "Music" / "disco.ogg", Tune(2, 44100, { 220.0f, 440.0f, 277.0f, 554.0f }, 0.125f)) && ok;
    for (const auto& [name, bytes] : WavSeeds())
        ok = Save(root / "fuzz" / "WavLoader" / "corpus" / name, bytes) && ok;
    for (const auto& [name, bytes] : OggStreamSeeds())
        ok = Save(root / "fuzz" / "OggStream" / "corpus" / name, bytes) && ok;
    // One failed file is enough for exit code 1, though the others have still been tried.
    return ok ? 0 : 1;
}

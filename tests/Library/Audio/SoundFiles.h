// Sound files built byte by byte for the audio tests, the WAV fuzz corpus
// and the sample data: tones and tunes as PCM, RIFF WAVE files with fmt chunks of 16,
// 18 or 40 bytes, and Ogg Vorbis files through libvorbisenc. Whoever
// includes this links vorbisenc.
#pragma once

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace SoundFiles {

// A sine tone as interleaved 16-bit values, the same on every channel.
inline std::vector<int16_t> Tone(int frames, int channels, int rate, float hertz, float amplitude)
{
    std::vector<int16_t> values;
    values.reserve(static_cast<size_t>(frames) * channels);
    for (int i = 0; i < frames; ++i) {
        const float phase = 6.2831853f * hertz * static_cast<float>(i) / static_cast<float>(rate);
        const auto value = static_cast<int16_t>(std::lrint(std::sin(phase) * amplitude * 32767.0f));
        for (int c = 0; c < channels; ++c)
            values.push_back(value);
    }
    return values;
}

// A tune: the notes (Hz) one after another, noteSeconds each, over and
// over for seconds, each note dying away; the same on every channel.
inline std::vector<int16_t> Tune(
    float seconds, int channels, int rate, const std::vector<float>& notes, float noteSeconds)
{
    const int frames = static_cast<int>(seconds * static_cast<float>(rate));
    const int noteFrames = std::max(1, static_cast<int>(noteSeconds * static_cast<float>(rate)));
    std::vector<int16_t> values;
    values.reserve(static_cast<size_t>(frames) * channels);
    for (int i = 0; i < frames; ++i) {
        const float hertz = notes[static_cast<size_t>(i / noteFrames) % notes.size()];
        const float t = static_cast<float>(i % noteFrames) / static_cast<float>(rate);
        const float value = std::sin(6.2831853f * hertz * t) * 0.4f * std::exp(-3.0f * t);
        for (int c = 0; c < channels; ++c)
            values.push_back(static_cast<int16_t>(std::lrint(value * 32767.0f)));
    }
    return values;
}

inline void Put16(std::string& out, int value)
{
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
}

inline void Put32(std::string& out, uint32_t value)
{
    Put16(out, static_cast<int>(value & 0xFFFF));
    Put16(out, static_cast<int>(value >> 16));
}

// 16-bit values as PCM bytes of the given width (8-bit is unsigned).
inline std::string PcmBytes(const std::vector<int16_t>& values, int bits)
{
    std::string bytes;
    for (const int16_t value : values) {
        if (bits == 8)
            bytes += static_cast<char>((value >> 8) + 128);
        else
            Put16(bytes, value);
    }
    return bytes;
}

struct Wav
{
    int channels = 1;
    int rate = 22050;
    int bits = 16;
    int fmtBytes = 16; // 16, 18 or 40; extra bytes are zero
    std::string data; // the PCM bytes
    int64_t claimedDataBytes = -1; // the data chunk's size field; -1: the real size
};

inline std::string WavBytes(const Wav& wav)
{
    std::string fmt;
    Put16(fmt, 1);
    Put16(fmt, wav.channels);
    Put32(fmt, static_cast<uint32_t>(wav.rate));
    Put32(fmt, static_cast<uint32_t>(wav.rate * wav.channels * wav.bits / 8));
    Put16(fmt, wav.channels * wav.bits / 8);
    Put16(fmt, wav.bits);
    fmt.resize(static_cast<size_t>(wav.fmtBytes), '\0');
    std::string body = "WAVEfmt ";
    Put32(body, static_cast<uint32_t>(fmt.size()));
    body += fmt;
    body += "data";
    Put32(body, static_cast<uint32_t>(wav.claimedDataBytes >= 0 ? wav.claimedDataBytes : wav.data.size()));
    body += wav.data;
    std::string file = "RIFF";
    Put32(file, static_cast<uint32_t>(body.size()));
    return file + body;
}

// A tone as an Ogg Vorbis file (quality 0.4).
inline std::string OggBytes(const std::vector<int16_t>& values, int channels, int rate)
{
    std::string file;
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, channels, rate, 0.4f) != 0) {
        vorbis_info_clear(&info);
        return file;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);
    ogg_page page;
    const auto putPage = [&file, &page] {
        file.append(reinterpret_cast<const char*>(page.header), static_cast<size_t>(page.header_len));
        file.append(reinterpret_cast<const char*>(page.body), static_cast<size_t>(page.body_len));
    };
    ogg_packet header, commentHeader, codeHeader;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    while (ogg_stream_flush(&stream, &page) != 0)
        putPage();
    const auto drain = [&] {
        ogg_packet packet;
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0)
                    putPage();
            }
        }
    };
    const int frames = static_cast<int>(values.size()) / channels;
    constexpr int Chunk = 1024;
    for (int start = 0; start < frames; start += Chunk) {
        const int count = std::min(Chunk, frames - start);
        float** buffer = vorbis_analysis_buffer(&dsp, count);
        for (int i = 0; i < count; ++i) {
            for (int c = 0; c < channels; ++c)
                buffer[c][i] = static_cast<float>(values[static_cast<size_t>(start + i) * channels + c]) / 32768.0f;
        }
        vorbis_analysis_wrote(&dsp, count);
        drain();
    }
    vorbis_analysis_wrote(&dsp, 0);
    drain();
    while (ogg_stream_flush(&stream, &page) != 0)
        putPage();
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return file;
}

} // namespace SoundFiles

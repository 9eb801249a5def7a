/*
 * Converts between float samples and 16-bit PCM WAV bytes. Writing emits a fixed 44-byte header
 * and then the samples; reading walks the chunk list until it meets the sample data, so extra
 * chunks before it are tolerated. Both directions go through the byte helpers, which fix
 * little-endian order whatever the host's.
 */
#include "tools/synth/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <stdexcept>

namespace synth {

namespace {
void Put32(std::ofstream& out, uint32_t v) {
    const char b[4] = {char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
    out.write(b, 4);
}
void Put16(std::ofstream& out, uint16_t v) {
    const char b[2] = {char(v), char(v >> 8)};
    out.write(b, 2);
}
uint32_t Get32(const unsigned char* p) {
    // The top byte is widened to unsigned first: shifted as an int, a value of 128 or more would
    // reach the sign bit.
    return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24;
}
uint16_t Get16(const unsigned char* p) {
    return uint16_t(p[0] | p[1] << 8);
}
}  // namespace

void WavFile::Write(const std::filesystem::path& file, const std::vector<float>& samples, int sampleRate) {
    // The inner block closes the stream, flushing it, before the rename.
    const std::filesystem::path temp = file.string() + ".part";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) throw std::runtime_error("cannot write " + temp.string());
        const auto bytes = static_cast<uint32_t>(samples.size() * 2);
        out.write("RIFF", 4);
        // Counts all that follows this field: 4 for WAVE, 24 for the format chunk, 8 for the data
        // header. 100 samples give 200 bytes and 236 here.
        Put32(out, 36 + bytes);
        out.write("WAVEfmt ", 8);
        Put32(out, 16);
        Put16(out, 1);  // PCM
        Put16(out, 1);  // mono
        Put32(out, static_cast<uint32_t>(sampleRate));
        Put32(out, static_cast<uint32_t>(sampleRate) * 2);
        Put16(out, 2);
        Put16(out, 16);
        out.write("data", 4);
        Put32(out, bytes);
        for (float s : samples) {
            // Clamping first keeps the result in int16_t range: 2.0 becomes 32767, -1.0 becomes
            // -32767, and -32768 is never written.
            const long v = std::lround(std::clamp(static_cast<double>(s), -1.0, 1.0) * 32767.0);
            Put16(out, static_cast<uint16_t>(static_cast<int16_t>(v)));
        }
        if (!out) throw std::runtime_error("cannot write " + temp.string());
    }
    std::error_code ec;
    std::filesystem::rename(temp, file, ec);
    if (ec) throw std::runtime_error("cannot write " + file.string() + ": " + ec.message());
}

WavFile WavFile::Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open " + file.string());
    std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (data.size() < 12 || std::memcmp(data.data(), "RIFF", 4) || std::memcmp(data.data() + 8, "WAVE", 4))
        throw std::runtime_error(file.string() + ": not a WAV file");
    WavFile wav;
    bool haveFormat = false;
    for (size_t pos = 12; pos + 8 <= data.size();) {
        const uint32_t size = Get32(&data[pos + 4]);
        const size_t body = pos + 8;
        if (body + size > data.size()) throw std::runtime_error(file.string() + ": truncated chunk");
        // The size test keeps the reads below, up to body + 15, inside the chunk.
        if (!std::memcmp(&data[pos], "fmt ", 4) && size >= 16) {
            if (Get16(&data[body]) != 1) throw std::runtime_error(file.string() + ": not PCM");
            wav.channels = Get16(&data[body + 2]);
            wav.sampleRate = static_cast<int>(Get32(&data[body + 4]));
            wav.bitsPerSample = Get16(&data[body + 14]);
            haveFormat = true;
        } else if (!std::memcmp(&data[pos], "data", 4)) {
            // The format chunk must come before the data.
            if (!haveFormat || wav.bitsPerSample != 16)
                throw std::runtime_error(file.string() + ": expected 16-bit PCM");
            // An odd last byte is dropped.
            wav.samples.resize(size / 2);
            for (size_t i = 0; i < wav.samples.size(); ++i)
                wav.samples[i] = static_cast<int16_t>(Get16(&data[body + 2 * i]));
            return wav;
        }
        // Chunks are padded to even length: a size of 5 advances 6 bytes.
        pos = body + size + (size & 1);
    }
    throw std::runtime_error(file.string() + ": no data chunk");
}

}  // namespace synth

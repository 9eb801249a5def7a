/*
 * Encodes 16-bit mono samples into an Ogg Vorbis file and decodes such files back to PCM. Write
 * sends three header packets, then feeds the samples in chunks; after each chunk Drain moves what
 * the encoder has finished from blocks to packets to pages, and WritePage puts the pages into the
 * file. A zero-length chunk ends the stream, after which the temporary file takes the target's
 * name. Encoder holds the library state throughout.
 */
#include "tools/synth/OggVorbisFile.h"

#include <vorbis/codec.h>
#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>

namespace synth {

namespace {

// Owns the libvorbis encoder state; every piece is cleared whatever way the encode ends.
struct Encoder {
    vorbis_info info{};
    vorbis_comment comment{};
    vorbis_dsp_state dsp{};
    vorbis_block block{};
    ogg_stream_state stream{};
    // Each flag is set once its init call has run, because the destructor may only clear what was
    // initialised. If the encoder setup throws, all three are still false.
    bool dspReady = false, blockReady = false, streamReady = false;

    Encoder() {
        vorbis_info_init(&info);
        vorbis_comment_init(&comment);
    }
    ~Encoder() {
        // Teardown runs against the order of setup: the block refers to the dsp state and that
        // refers to info, so info goes last.
        if (streamReady) ogg_stream_clear(&stream);
        if (blockReady) vorbis_block_clear(&block);
        if (dspReady) vorbis_dsp_clear(&dsp);
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }
    // A copy would clear the same library buffers a second time.
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;
};

void WritePage(std::ofstream& out, const ogg_page& page) {
    out.write(reinterpret_cast<const char*>(page.header), page.header_len);
    out.write(reinterpret_cast<const char*>(page.body), page.body_len);
}

// FNV-1a: a stable stream serial per clip name.
int Serial(const std::string& seed) {
    uint32_t h = 2166136261u;
    for (unsigned char c : seed) h = (h ^ c) * 16777619u;
    // Masking the top bit keeps the serial from being negative.
    return static_cast<int>(h & 0x7FFFFFFF);
}

// Hands every finished block to the packer and every full page to the file.
void Drain(Encoder& e, std::ofstream& out) {
    ogg_packet packet;
    ogg_page page;
    while (vorbis_analysis_blockout(&e.dsp, &e.block) == 1) {
        // The null packet leaves the output to the bitrate manager, from which the inner loop
        // collects it.
        vorbis_analysis(&e.block, nullptr);
        vorbis_bitrate_addblock(&e.block);
        while (vorbis_bitrate_flushpacket(&e.dsp, &packet)) {
            ogg_stream_packetin(&e.stream, &packet);
            while (ogg_stream_pageout(&e.stream, &page)) WritePage(out, page);
        }
    }
}

}  // namespace

void OggVorbisFile::Write(const std::filesystem::path& file, const std::vector<int16_t>& samples,
                          int sampleRate, float quality, double gainDb, const std::string& serialSeed) {
    // Written as a negated range so that NaN, which fails both comparisons, is rejected too.
    if (!(quality >= -0.1f && quality <= 1.0f))
        throw std::invalid_argument("quality " + std::to_string(quality) + " is outside -0.1 to 1");
    if (sampleRate <= 0) throw std::invalid_argument("sample rate " + std::to_string(sampleRate));
    const std::filesystem::path temp = file.string() + ".part";
    Encoder e;
    if (vorbis_encode_init_vbr(&e.info, 1, sampleRate, quality) != 0)
        throw std::runtime_error("cannot encode " + file.string() + ": the Vorbis encoder refused " +
                                 std::to_string(sampleRate) + " Hz at quality " + std::to_string(quality));
    vorbis_comment_add_tag(&e.comment, "ENCODER", "xe-synth");
    vorbis_analysis_init(&e.dsp, &e.info);
    e.dspReady = true;
    vorbis_block_init(&e.dsp, &e.block);
    e.blockReady = true;
    ogg_stream_init(&e.stream, Serial(serialSeed));
    e.streamReady = true;
    {
        // The stream lives in this inner block so that the file is closed before the rename; some
        // platforms refuse to rename an open file.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) throw std::runtime_error("cannot write " + temp.string());
        ogg_packet id, comments, books;
        vorbis_analysis_headerout(&e.dsp, &e.comment, &id, &comments, &books);
        ogg_stream_packetin(&e.stream, &id);
        ogg_stream_packetin(&e.stream, &comments);
        ogg_stream_packetin(&e.stream, &books);
        ogg_page page;
        // The headers on pages of their own, as decoders expect, before the first audio page.
        while (ogg_stream_flush(&e.stream, &page)) WritePage(out, page);

        // One factor converts to the encoder's float range and applies the gain: 16384 becomes 0.5
        // at 0 dB and about 0.25 at -6 dB.
        const float scale = static_cast<float>(std::pow(10.0, gainDb / 20.0) / 32768.0);
        constexpr size_t kChunk = 4096;
        // The last chunk may be shorter: 10000 samples go in as 4096, 4096 and 1808. Empty input
        // skips the loop but still gets its headers and end of stream.
        for (size_t at = 0; at < samples.size(); at += kChunk) {
            const size_t n = std::min(kChunk, samples.size() - at);
            float** buffer = vorbis_analysis_buffer(&e.dsp, static_cast<int>(n));
            for (size_t i = 0; i < n; ++i) buffer[0][i] = samples[at + i] * scale;
            vorbis_analysis_wrote(&e.dsp, static_cast<int>(n));
            Drain(e, out);
        }
        vorbis_analysis_wrote(&e.dsp, 0);  // the end: the last packet carries the exact sample count
        Drain(e, out);
        while (ogg_stream_flush(&e.stream, &page)) WritePage(out, page);
        if (!out) throw std::runtime_error("cannot write " + temp.string());
    }
    std::error_code ec;
    std::filesystem::rename(temp, file, ec);
    if (ec) throw std::runtime_error("cannot write " + file.string() + ": " + ec.message());
}

WavFile OggVorbisFile::Read(const std::filesystem::path& file) {
    OggVorbis_File vf;
    if (ov_fopen(file.string().c_str(), &vf) != 0)
        throw std::runtime_error(file.string() + ": not an Ogg Vorbis file");
    WavFile pcm;
    const vorbis_info* info = ov_info(&vf, -1);
    pcm.sampleRate = static_cast<int>(info->rate);
    pcm.channels = info->channels;
    const ogg_int64_t total = ov_pcm_total(&vf, -1);
    // The total counts samples per channel, hence the product. It is negative when the length is
    // unknown, and then the vector simply grows.
    if (total > 0) pcm.samples.reserve(static_cast<size_t>(total) * static_cast<size_t>(pcm.channels));
    char buffer[8192];
    int section = 0;
    for (;;) {
        // Asks for little-endian, two-byte, signed samples, the byte order on which the assembly
        // below relies.
        const long got = ov_read(&vf, buffer, sizeof buffer, 0, 2, 1, &section);
        if (got == 0) break;
        if (got < 0) {
            // The handle is a plain C struct without a destructor, so it is cleared by hand before
            // the throw.
            ov_clear(&vf);
            throw std::runtime_error(file.string() + ": damaged Vorbis data");
        }
        // Bytes 0x34 0x12 give 0x1234. The unsigned casts stop a low byte of 0x80 or more from
        // spreading its sign into the high byte.
        for (long i = 0; i + 1 < got; i += 2)
            pcm.samples.push_back(static_cast<int16_t>(static_cast<uint8_t>(buffer[i]) |
                                                       static_cast<uint8_t>(buffer[i + 1]) << 8));
    }
    ov_clear(&vf);
    return pcm;
}

}  // namespace synth

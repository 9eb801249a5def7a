/*
 * Turns content paths written without an extension into sprites, sound clips, fonts and JSON
 * templates. Each Load method first looks in its own cache, then has Resolve find a file under the
 * root, reads what it needs and caches the shared result as the last step. A failed load therefore
 * leaves nothing behind and is tried afresh on the next call, while a file changed after a
 * successful load goes unnoticed. Images and sounds are only measured from their headers and page
 * data; no pixels or samples are decoded. The caches are changed without a lock.
 */
#include "engine/content/Assets.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <regex>
#include <sstream>
#include <vector>

namespace eng {

namespace {
// TemplateRef returns names by reference, so an empty reference needs a string that outlives the
// call.
const std::string kEmpty;

// Binary mode keeps byte offsets exact for the image parser. The limit, 67,108,864 bytes by
// default, is compared after reading, so out is already filled when an oversized file gives false:
// go by the return value.
bool ReadFile(const std::filesystem::path& file, std::string& out, size_t maxBytes = 64u << 20) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return out.size() <= maxBytes;
}

std::string BaseName(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A content path must stay inside the content root: no absolute paths, no "..".
bool SafeContentPath(const std::string& path) {
    // The split below knows only '/', so a backslash, which is a separator on some platforms, is
    // refused outright.
    if (path.empty() || path[0] == '/' || path.find('\\') != std::string::npos) return false;
    std::stringstream ss(path);
    std::string part;
    // Whole segments are compared: "a..b" passes, while "a/../b" and "a//b" are refused.
    while (std::getline(ss, part, '/'))
        if (part == ".." || part == "." || part.empty()) return false;
    return true;
}
}  // namespace

const std::string& TemplateRef::name() const {
    return data_ ? data_->name : kEmpty;
}
const std::string& TemplateRef::path() const {
    return data_ ? data_->path : kEmpty;
}

Assets::Assets(std::filesystem::path root) : root_(std::move(root)) {}

// The order of exts is the priority: with both tree.svg and tree.png present, LoadSprite gets the
// SVG. An empty result means either a refused path or no such file.
std::filesystem::path Assets::Resolve(const std::string& path,
                                      std::initializer_list<const char*> exts) const {
    if (!SafeContentPath(path)) return {};
    for (const char* ext : exts) {
        // The extension is appended to the text rather than replaced, so "tree.v2" looks for
        // "tree.v2.svg".
        auto f = root_ / (path + ext);
        // With an error code the check does not throw; a file that cannot be examined counts as
        // absent and the next extension is tried.
        std::error_code ec;
        if (std::filesystem::is_regular_file(f, ec)) return f;
    }
    return {};
}

bool ReadImageSize(const std::filesystem::path& file, float& w, float& h, std::string* error) {
    std::string data;
    if (!ReadFile(file, data)) {
        if (error) *error = "cannot read " + file.string();
        return false;
    }
    // 24 bytes reach just past the PNG header's width (offset 16) and height (offset 20).
    if (data.size() >= 24 && std::memcmp(data.data(), "\x89PNG", 4) == 0) {
        // Each byte goes through uint8_t first, because a signed char of 0x80 or more would spread
        // its sign into the higher bits. Bytes 00 00 02 80 give 640.
        auto be32 = [&](size_t o) {
            return (uint32_t(uint8_t(data[o])) << 24) | (uint32_t(uint8_t(data[o + 1])) << 16) |
                   (uint32_t(uint8_t(data[o + 2])) << 8) | uint32_t(uint8_t(data[o + 3]));
        };
        w = static_cast<float>(be32(16));
        h = static_cast<float>(be32(20));
        return w > 0 && h > 0;
    }
    auto svgPos = data.find("<svg");
    if (svgPos == std::string::npos) {
        if (error) *error = "not an SVG or PNG image: " + file.string();
        return false;
    }
    // Only the opening tag is searched, so the width of a shape inside the drawing cannot be taken
    // for the image's.
    auto end = data.find('>', svgPos);
    std::string tag = data.substr(svgPos, end == std::string::npos ? std::string::npos : end - svgPos);
    std::smatch m;
    // Groups 3 and 4 are the size: "0 0 64 32" gives 64 by 32. The origin may be negative, the
    // size may not. Being static, the patterns are compiled once.
    static const std::regex viewBox(
        R"re(viewBox\s*=\s*["']\s*([-\d.eE+]+)[\s,]+([-\d.eE+]+)[\s,]+([\d.eE+]+)[\s,]+([\d.eE+]+)\s*["'])re");
    // The leading whitespace keeps "stroke-width" from matching. A unit after the number is
    // ignored, so "64px" gives 64.
    static const std::regex width(R"re(\swidth\s*=\s*["']\s*([\d.eE+]+))re");
    static const std::regex height(R"re(\sheight\s*=\s*["']\s*([\d.eE+]+))re");
    // The patterns also let through text that stof rejects by throwing, such as "." or "1e99"; the
    // zeros set in the handler lead to the failure below.
    try {
        if (std::regex_search(tag, m, viewBox)) {
            w = std::stof(m[3].str());
            h = std::stof(m[4].str());
        } else {
            std::smatch mw, mh;
            if (std::regex_search(tag, mw, width) && std::regex_search(tag, mh, height)) {
                w = std::stof(mw[1].str());
                h = std::stof(mh[1].str());
            }
        }
    } catch (const std::exception&) {
        w = h = 0;
    }
    if (!(w > 0 && h > 0)) {
        if (error) *error = "SVG without a usable viewBox or width/height: " + file.string();
        return false;
    }
    return true;
}

// Walks the RIFF chunks until "data", whose size divided by the byte rate is the length: 176400
// bytes at 88200 per second give 2 seconds. The "fmt " chunk must come first, since it supplies
// the rate.
bool ReadWavLength(const std::filesystem::path& file, double& seconds) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    char hdr[12];
    if (!in.read(hdr, 12) || std::memcmp(hdr, "RIFF", 4) != 0 || std::memcmp(hdr + 8, "WAVE", 4) != 0)
        return false;
    uint32_t rate = 0, byteRate = 0;
    // Bounds the walk, so a file made of endless small chunks ends in failure.
    for (int guard = 0; guard < 64; ++guard) {
        char ck[8];
        if (!in.read(ck, 8)) return false;
        uint32_t size = uint32_t(uint8_t(ck[4])) | (uint32_t(uint8_t(ck[5])) << 8) |
                        (uint32_t(uint8_t(ck[6])) << 16) | (uint32_t(uint8_t(ck[7])) << 24);
        if (std::memcmp(ck, "fmt ", 4) == 0) {
            char fmt[16];
            if (size < 16 || !in.read(fmt, 16)) return false;
            rate = uint32_t(uint8_t(fmt[4])) | (uint32_t(uint8_t(fmt[5])) << 8) |
                   (uint32_t(uint8_t(fmt[6])) << 16) | (uint32_t(uint8_t(fmt[7])) << 24);
            byteRate = uint32_t(uint8_t(fmt[8])) | (uint32_t(uint8_t(fmt[9])) << 8) |
                       (uint32_t(uint8_t(fmt[10])) << 16) | (uint32_t(uint8_t(fmt[11])) << 24);
            // 16 bytes of the chunk are already consumed; a size of 18 leaves 2 to skip. Chunks
            // are padded to even length, hence the extra byte for odd sizes.
            in.seekg(size - 16 + (size & 1), std::ios::cur);
        } else if (std::memcmp(ck, "data", 4) == 0) {
            if (byteRate == 0 || rate == 0) return false;
            seconds = static_cast<double>(size) / byteRate;
            return true;
        } else {
            // A 5-byte chunk takes up 6 bytes; without the pad the next header would be read one
            // byte off.
            in.seekg(size + (size & 1), std::ios::cur);
        }
    }
    return false;
}

bool ReadOggLength(const std::filesystem::path& file, double& seconds) {
    // Ogg pages: "OggS", version 0, flags, granule position (int64), serial (uint32), sequence,
    // CRC, segment count, segment table, body. The first page's body is the Vorbis identification
    // header (sample rate at byte 12); the last page's granule position is the sample count.
    constexpr size_t kHeader = 27;
    // Assembles little-endian integers from the highest byte down, whatever the machine's own byte
    // order.
    auto le = [](const unsigned char* p, int bytes) {
        uint64_t v = 0;
        for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
        return v;
    };
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    // Room for the header, the largest segment table (255 entries) and the first 16 body bytes,
    // which end with the sample rate.
    unsigned char first[kHeader + 255 + 16];
    if (!in.read(reinterpret_cast<char*>(first), kHeader) || std::memcmp(first, "OggS", 4) != 0 ||
        first[4] != 0)
        return false;
    const size_t segments = first[26];
    if (!in.read(reinterpret_cast<char*>(first + kHeader), static_cast<std::streamsize>(segments + 16)))
        return false;
    const unsigned char* id = first + kHeader + segments;
    if (id[0] != 1 || std::memcmp(id + 1, "vorbis", 6) != 0) return false;
    const uint64_t serial = le(first + 14, 4), rate = le(id + 12, 4);
    if (rate == 0) return false;

    // The last page lies within the file's last 64 KiB plus one page header.
    in.seekg(0, std::ios::end);
    const auto size = static_cast<size_t>(in.tellg());
    const size_t tailSize = std::min<size_t>(size, 65536 + kHeader + 255);
    std::vector<unsigned char> tail(tailSize);
    in.seekg(static_cast<std::streamoff>(size - tailSize));
    if (!in.read(reinterpret_cast<char*>(tail.data()), static_cast<std::streamsize>(tailSize))) return false;
    // Searches backwards so that the first acceptable page is the last in the file. The decrement
    // in the condition makes a 100-byte tail start at 73, the last offset where a 27-byte header
    // fits.
    for (size_t at = tailSize >= kHeader ? tailSize - kHeader + 1 : 0; at-- > 0;) {
        const unsigned char* p = tail.data() + at;
        // The serial check passes over pages of other streams, and most chance "OggS" bytes inside
        // audio data.
        if (std::memcmp(p, "OggS", 4) != 0 || p[4] != 0 || le(p + 14, 4) != serial) continue;
        const size_t n = p[26];
        // The segment table must lie inside the buffer before its entries are summed.
        if (at + kHeader + n > tailSize) continue;
        size_t body = 0;
        for (size_t i = 0; i < n; ++i) body += p[kHeader + i];
        const uint64_t granule = le(p + 6, 8);
        if (at + kHeader + n + body > tailSize || granule == ~uint64_t{0})
            continue;  // cut off, or no packet ends here
        // A granule position of 96000 at 48000 Hz gives 2 seconds.
        seconds = static_cast<double>(granule) / static_cast<double>(rate);
        return true;
    }
    return false;
}

SpriteRef Assets::LoadSprite(const std::string& path, std::string* error) {
    if (auto it = sprites_.find(path); it != sprites_.end()) return it->second;
    auto file = Resolve(path, {".svg", ".png"});
    if (file.empty()) {
        if (error)
            *error = "no sprite '" + path + "' (looked for " + path + ".svg and .png under " +
                     root_.string() + ")";
        return nullptr;
    }
    auto s = std::make_shared<Sprite>();
    s->path = path;
    s->file = file;
    s->svg = file.extension() == ".svg";
    if (!ReadImageSize(file, s->width, s->height, error)) return nullptr;
    sprites_[path] = s;
    return s;
}

AudioClipRef Assets::LoadClip(const std::string& path, std::string* error) {
    if (auto it = clips_.find(path); it != clips_.end()) return it->second;
    auto file = Resolve(path, {".wav", ".ogg"});
    if (file.empty()) {
        if (error)
            *error = "no sound clip '" + path + "' (looked for .wav and .ogg under " + root_.string() + ")";
        return nullptr;
    }
    auto c = std::make_shared<AudioClip>();
    c->path = path;
    c->name = BaseName(path);
    c->file = file;
    if (file.extension() == ".wav" && !ReadWavLength(file, c->length)) {
        if (error) *error = "not a readable PCM WAV file: " + file.string();
        return nullptr;
    }
    // Resolve returns only .wav or .ogg here, so one of the two checks always fills in the length
    // before the clip is cached.
    if (file.extension() == ".ogg" && !ReadOggLength(file, c->length)) {
        if (error) *error = "not a readable Ogg Vorbis file: " + file.string();
        return nullptr;
    }
    clips_[path] = c;
    return c;
}

// Only the file's existence is checked; its contents are not opened here, so a broken font still
// loads.
FontRef Assets::LoadFont(const std::string& path, std::string* error) {
    if (auto it = fonts_.find(path); it != fonts_.end()) return it->second;
    auto file = Resolve(path, {".ttf", ".otf"});
    if (file.empty()) {
        if (error) *error = "no font '" + path + "'";
        return nullptr;
    }
    auto f = std::make_shared<Font>(Font{path, file});
    fonts_[path] = f;
    return f;
}

FontRef Assets::DefaultFont(bool bold) {
    return LoadFont(DefaultFontPath(bold));
}

const char* Assets::DefaultFontPath(bool bold) {
    return bold ? "Fonts/DejaVuSans-Bold" : "Fonts/DejaVuSans";
}

// Takes a real file path, not a content path: nothing is resolved or cached.
bool Assets::ReadJson(const std::filesystem::path& file, Json& out, std::string* error) const {
    std::string text;
    if (!ReadFile(file, text)) {
        if (error) *error = "cannot read " + file.string();
        return false;
    }
    try {
        // A throwing parse leaves before the assignment, so out keeps its former value.
        out = Json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        // Not only parse errors: a number too large for a double ("1e999") is out_of_range.
        if (error) *error = "malformed JSON in " + file.string() + ": " + e.what();
        return false;
    }
    return true;
}

TemplateRef Assets::LoadTemplate(const std::string& path, std::string* error) {
    // Every reference to one path shares the same TemplateData.
    if (auto it = templates_.find(path); it != templates_.end()) return TemplateRef(it->second);
    auto file = Resolve(path, {".json"});
    if (file.empty()) {
        if (error) *error = "no template '" + path + "' (" + path + ".json under " + root_.string() + ")";
        return {};
    }
    auto d = std::make_shared<TemplateData>();
    d->path = path;
    d->name = BaseName(path);
    d->file = file;
    if (!ReadJson(file, d->root, error)) return {};
    // A valid JSON array or number parses but is still refused, before it can reach the cache.
    if (!d->root.is_object()) {
        if (error) *error = file.string() + ": a template is one object description (a JSON object)";
        return {};
    }
    templates_[path] = d;
    return TemplateRef(d);
}

}  // namespace eng

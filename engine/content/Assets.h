#pragma once
// Content assets addressed by content path without extension ("Sprites/c1/door",
// "Audio/SE/se_zoom", "Templates/Rooms/c1/c1_Wall", "Fonts/DejaVuSans"). Sprites, clips and fonts
// are small descriptors (file, natural size, length); pixels and samples belong to the backends.
// Templates are parsed once and cached.
#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Math.h"

namespace eng {

using Json = nlohmann::ordered_json;

struct Sprite {
    std::string path;             // content path
    std::filesystem::path file;   // file on disk
    float width = 0, height = 0;  // natural size in reference pixels (the SVG viewBox, PNG pixels)
    Vec2 pivot{0.5f, 0.5f};
    bool svg = false;
};
using SpriteRef = std::shared_ptr<const Sprite>;

struct AudioClip {
    std::string path;
    std::string name;  // file name without extension
    std::filesystem::path file;
    double length = 0;  // seconds (0 when unknown)
};
using AudioClipRef = std::shared_ptr<const AudioClip>;

struct Font {
    std::string path;
    std::filesystem::path file;
};
using FontRef = std::shared_ptr<const Font>;

struct TemplateData {
    std::string path;
    std::string name;  // file name without extension: the template's name
    std::filesystem::path file;
    Json root;  // the root object's description
};

// A reference to a template; empty when not set.
class TemplateRef {
public:
    TemplateRef() = default;
    explicit TemplateRef(std::shared_ptr<const TemplateData> d) : data_(std::move(d)) {}
    bool empty() const { return !data_; }
    explicit operator bool() const { return !empty(); }
    const std::string& name() const;
    const std::string& path() const;
    const TemplateData* data() const { return data_.get(); }

private:
    std::shared_ptr<const TemplateData> data_;
};

class Assets {
public:
    explicit Assets(std::filesystem::path root);
    const std::filesystem::path& root() const { return root_; }

    // Each returns nullptr / an empty ref and sets `error` when the asset is missing or unreadable.
    SpriteRef LoadSprite(const std::string& path, std::string* error = nullptr);
    AudioClipRef LoadClip(const std::string& path, std::string* error = nullptr);
    FontRef LoadFont(const std::string& path, std::string* error = nullptr);
    TemplateRef LoadTemplate(const std::string& path, std::string* error = nullptr);
    // Parses a JSON file under the root ("Scenes/Title.json"); error on failure.
    bool ReadJson(const std::filesystem::path& file, Json& out, std::string* error) const;

    // The default font (content/Fonts/DejaVuSans.ttf, installed by the build): every text that
    // names no font of its own is drawn with it, so the content check requires both.
    FontRef DefaultFont(bool bold = false);
    static const char* DefaultFontPath(bool bold);

    // The file for a content path with one of the extensions, or empty.
    std::filesystem::path Resolve(const std::string& path, std::initializer_list<const char*> exts) const;

    size_t CachedSpriteCount() const { return sprites_.size(); }

private:
    std::filesystem::path root_;
    std::map<std::string, SpriteRef> sprites_;
    std::map<std::string, AudioClipRef> clips_;
    std::map<std::string, FontRef> fonts_;
    std::map<std::string, std::shared_ptr<const TemplateData>> templates_;
};

// Reads the natural size of an SVG (viewBox, else width/height) or PNG file.
bool ReadImageSize(const std::filesystem::path& file, float& w, float& h, std::string* error);
// Reads the length of a WAV file (PCM); false when it is not one.
bool ReadWavLength(const std::filesystem::path& file, double& seconds);
// Reads the length of an Ogg Vorbis file from its headers and last page (it decodes nothing);
// false when it is not one.
bool ReadOggLength(const std::filesystem::path& file, double& seconds);

}  // namespace eng

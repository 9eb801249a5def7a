/*
 * Decodes JSON values into the fields of C++ objects and words the errors for content that does
 * not fit. DecodeObjectFields matches keys to FieldInfo entries and calls their decoders, which
 * report through the LoadContext and return false. The context carries the place being decoded
 * (file, object, component, field path), so a decoder supplies only the message. Object references
 * are looked up through the same context, relative to the current object or from the file's roots.
 */
#include "engine/content/Fields.h"

#include <set>

#include "engine/core/GameObject.h"

namespace eng {

// The names carry their article because they are put straight after "got " in error messages.
std::string JsonTypeName(const Json& v) {
    switch (v.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return "a boolean";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
            return "an integer";
        case Json::value_t::number_float:
            return "a number";
        case Json::value_t::string:
            return "a string";
        case Json::value_t::array:
            return "a list";
        case Json::value_t::object:
            return "an object";
        default:
            return "an unsupported value";
    }
}

// Expects value to be a JSON object, as it.key() throws for other types. A bad field does not stop
// the loop, so one pass reports every error at this level; the fields that did decode stay written
// even when the result is false.
bool DecodeObjectFields(void* object, const std::vector<FieldInfo>& fields, const Json& value,
                        LoadContext& ctx, const char* skipKeys[]) {
    bool ok = true;
    for (auto it = value.begin(); it != value.end(); ++it) {
        const std::string& key = it.key();
        bool skip = false;
        // skipKeys may be null; otherwise a null pointer must end it.
        for (const char** s = skipKeys; s && *s; ++s)
            if (key == *s) skip = true;
        if (skip) continue;
        const FieldInfo* info = nullptr;
        // There is no break, so of two fields with one name the later entry wins. With base class
        // fields listed first, that is the derived class's field.
        for (auto& f : fields)
            if (f.name == key) info = &f;
        // Pushed before either error or decode, so that messages from nested decoders name this
        // field too; the pop below runs on both outcomes.
        ctx.fieldPath.push_back(key);
        if (!info) {
            std::string known;
            for (auto& f : fields) known += (known.empty() ? "" : ", ") + f.name;
            ctx.Error(known.empty() ? "unknown field (this type has no fields)"
                                    : "unknown field (fields: " + known + ")");
            ok = false;
        } else if (!info->decode(object, it.value(), ctx)) {
            ok = false;
        }
        ctx.fieldPath.pop_back();
    }
    return ok;
}

// Writes only as many floats as the list holds. Entries beyond that keep the caller's defaults,
// and on failure the numbers before the bad one have already been written.
bool DecodeFloats(const Json& v, float* out, size_t minCount, size_t maxCount, LoadContext& ctx) {
    if (!v.is_array() || v.size() < minCount || v.size() > maxCount) {
        ctx.Error("expected a list of " + std::to_string(minCount) +
                  (maxCount != minCount ? " to " + std::to_string(maxCount) : std::string()) +
                  " numbers, got " + JsonTypeName(v));
        return false;
    }
    for (size_t i = 0; i < v.size(); ++i) {
        if (!v[i].is_number())
            return ctx.Error("expected numbers in the list, got " + JsonTypeName(v[i])), false;
        double d = v[i].get<double>();
        // Tested as a double, just below the float maximum of about 3.4e38, because converting a
        // value outside float range is undefined.
        if (!std::isfinite(d) || std::fabs(d) > 3.0e38)
            return ctx.Error("number out of range: " + v[i].dump()), false;
        out[i] = static_cast<float>(d);
    }
    return true;
}

// Takes a hex string or a list of 3 or 4 numbers; out changes only when the whole colour is valid.
bool FieldCodec<Color>::Decode(const Json& v, Color& out, LoadContext& ctx) {
    if (v.is_string()) {
        std::string s = v.get<std::string>();
        auto hex = [](char c) -> int {
            if (c >= '0' && c <= '9') return c - '0';
            if (c >= 'a' && c <= 'f') return c - 'a' + 10;
            if (c >= 'A' && c <= 'F') return c - 'A' + 10;
            return -1;
        };
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
            float ch[4] = {1, 1, 1, 1};
            // Each pass takes two digits: "#FF8000" gives 1, 128 / 255 (about 0.502) and 0 in
            // three passes, and alpha keeps its default 1. Nine characters give a fourth pass for
            // alpha.
            for (size_t i = 0; i < (s.size() - 1) / 2; ++i) {
                int hi = hex(s[1 + 2 * i]), lo = hex(s[2 + 2 * i]);
                if (hi < 0 || lo < 0) return ctx.Error("bad colour '" + s + "'"), false;
                ch[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
            }
            out = {ch[0], ch[1], ch[2], ch[3]};
            return true;
        }
        return ctx.Error("bad colour '" + s + "' (use #RRGGBB or #RRGGBBAA)"), false;
    }
    // The last 1 makes a list of three numbers opaque.
    float f[4] = {1, 1, 1, 1};
    if (!DecodeFloats(v, f, 3, 4, ctx)) return false;
    for (float ch : f)
        if (ch < 0 || ch > 1) return ctx.Error("colour channels are 0 to 1, got " + v.dump()), false;
    out = {f[0], f[1], f[2], f[3]};
    return true;
}

namespace {
bool DecodePath(const Json& v, std::string& path, LoadContext& ctx, const char* what) {
    // Leaves path untouched. The callers pass an empty string, so null and "" both clear the
    // reference.
    if (v.is_null()) return true;
    if (!v.is_string())
        return ctx.Error(std::string("expected a ") + what + " path, got " + JsonTypeName(v)), false;
    path = v.get<std::string>();
    return true;
}
}  // namespace

bool FieldCodec<TemplateRef>::Decode(const Json& v, TemplateRef& out, LoadContext& ctx) {
    std::string path;
    if (!DecodePath(v, path, ctx, "template")) return false;
    if (path.empty()) {
        out = {};
        return true;
    }
    std::string err;
    // Loading goes through the Assets cache, so fields naming the same path share one template. On
    // failure out ends up empty, and the loader's text becomes the error, with the place added by
    // ctx.Error.
    out = ctx.assets->LoadTemplate(path, &err);
    if (out.empty()) return ctx.Error(err), false;
    return true;
}

bool FieldCodec<SpriteRef>::Decode(const Json& v, SpriteRef& out, LoadContext& ctx) {
    std::string path;
    if (!DecodePath(v, path, ctx, "sprite")) return false;
    if (path.empty()) {
        out = nullptr;
        return true;
    }
    std::string err;
    out = ctx.assets->LoadSprite(path, &err);
    if (!out) return ctx.Error(err), false;
    return true;
}

bool FieldCodec<AudioClipRef>::Decode(const Json& v, AudioClipRef& out, LoadContext& ctx) {
    std::string path;
    if (!DecodePath(v, path, ctx, "sound clip")) return false;
    if (path.empty()) {
        out = nullptr;
        return true;
    }
    std::string err;
    out = ctx.assets->LoadClip(path, &err);
    if (!out) return ctx.Error(err), false;
    return true;
}

bool FieldCodec<FontRef>::Decode(const Json& v, FontRef& out, LoadContext& ctx) {
    std::string path;
    if (!DecodePath(v, path, ctx, "font")) return false;
    if (path.empty()) {
        out = nullptr;
        return true;
    }
    std::string err;
    out = ctx.assets->LoadFont(path, &err);
    if (!out) return ctx.Error(err), false;
    return true;
}

bool DecodeObjectRef(const Json& v, GameObject*& out, LoadContext& ctx) {
    // Cleared first, so that null, an empty path and every failure leave nullptr and not an older
    // target.
    out = nullptr;
    if (v.is_null()) return true;
    if (!v.is_string()) return ctx.Error("expected an object path, got " + JsonTypeName(v)), false;
    std::string path = v.get<std::string>();
    if (path.empty()) return true;
    // Finds only objects that exist at this moment, so the hierarchy has to be built before
    // references into it are decoded.
    out = ctx.ResolveObject(path);
    if (!out) return ctx.Error("no object '" + path + "' in this file"), false;
    return true;
}

std::string LoadContext::Where() const {
    std::string w = file;
    if (current) w += ": object '" + current->Path() + "'";
    if (!component.empty()) w += ": component '" + component + "'";
    if (!fieldPath.empty()) {
        std::string f;  // "list[2].name", "dict[MemberName]"
        for (auto& p : fieldPath) {
            // List and dictionary steps bring their own brackets and take no dot: "list", "[2]",
            // "name" join to "list[2].name".
            bool index = !p.empty() && p[0] == '[';
            if (!f.empty() && !index) f += '.';
            f += p;
        }
        w += ": field '" + f + "'";
    }
    return w;
}

void LoadContext::Error(const std::string& message) {
    // Without an error list the message is dropped, and the decoder's false result is the only
    // sign. Escaping comes last so that it also covers keys and values quoted from the content,
    // which could otherwise break a message over several lines.
    if (errors) errors->push_back(EscapeControlChars(Where() + ": " + message));
}

std::string EscapeControlChars(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        // Compared as unsigned, since with a signed char the bytes of UTF-8 text would be negative
        // and be escaped as control characters. A line feed becomes \x0a, while "é" passes
        // unchanged.
        const auto c = static_cast<unsigned char>(ch);
        if (c >= 0x20 && c != 0x7f) {
            out += ch;
        } else {
            static const char kHex[] = "0123456789abcdef";
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 0xf];
        }
    }
    return out;
}

GameObject* LoadContext::ResolveObject(const std::string& path) const {
    // A relative path is walked from the current object one part at a time: "../Door" goes to the
    // parent, then to its "Door". The walk ends with nullptr as soon as a step finds nothing, or
    // at once when there is no current object.
    if (path.rfind("./", 0) == 0 || path.rfind("../", 0) == 0 || path == "." || path == "..") {
        GameObject* at = current;
        size_t start = 0;
        while (at && start < path.size()) {
            size_t slash = path.find('/', start);
            std::string part =
                path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
            if (part == "..")
                at = at->parent();
            else if (part != "." && !part.empty())
                at = at->Find(part);
            if (slash == std::string::npos) break;
            start = slash + 1;
        }
        return at;
    }
    auto slash = path.find('/');
    // Without a slash, substr takes the whole path, and the root itself is the target.
    std::string first = path.substr(0, slash);
    for (GameObject* r : roots) {
        if (r->name() != first) continue;
        if (slash == std::string::npos) return r;
        // Roots may share a name, so a miss below one of them moves on to the next instead of
        // ending the search.
        if (GameObject* g = r->Find(path.substr(slash + 1))) return g;
    }
    return nullptr;
}

}  // namespace eng

#pragma once
// What a field decoder needs while a scene or template file is being built: where it is (file,
// object path, component, field) for error messages, the assets, and the objects of the same file
// for references by path.
#include <string>
#include <vector>

#include "engine/content/Assets.h"

namespace eng {

class GameObject;

struct LoadContext {
    std::string file;                      // content file being loaded, for messages
    Assets* assets = nullptr;
    std::vector<GameObject*> roots;        // root objects of the file
    GameObject* current = nullptr;         // object whose component is being decoded
    std::string component;                 // type name of the component being decoded
    std::vector<std::string> fieldPath;    // field, then nested record fields / list indices
    std::vector<std::string>* errors = nullptr;

    // "file: object 'A/B': component 'T': field 'f.g[2]': message"
    void Error(const std::string& message);
    std::string Where() const;
    // Resolves "Root/Child" (from a root of this file), "./Child" or "../Sibling" (from `current`).
    GameObject* ResolveObject(const std::string& path) const;
};

// The text with its control characters (a newline in a key, say) written as \xNN, so that every
// content error stays one line of the report whatever the file holds.
std::string EscapeControlChars(const std::string& text);

}  // namespace eng

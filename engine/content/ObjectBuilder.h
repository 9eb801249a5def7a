#pragma once
// Builds scene objects from their JSON descriptions (scene files and templates):
//
//   { "name": "c1_Wall", "tag": "Untagged", "active": true,
//     "transform": { "position": [x, y, z], "rotation": [x, y, z], "scale": [x, y, z] },
//     "rect": { "anchorMin": [x, y], "anchorMax": [x, y], "pivot": [x, y], "position": [x, y],
//               "size": [w, h], "z": 0, "rotation": [..], "scale": [..] },   (a UI rectangle instead)
//     "components": [ { "type": "SpriteRenderer", "enabled": true, "<field>": value, ... } ],
//     "children": [ ... ] }
//
// Objects and components are all created first, then fields are decoded (so references by path
// reach any object of the file), then the caller wakes them. Every error names the file, the object
// path, the component and the field; a file with errors builds nothing.
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/content/Assets.h"

namespace eng {

class GameObject;

// A content error found while the game runs: the program stops with its message.
class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ObjectBuilder {
public:
    // Builds the objects of `descriptions` (one per root). Returns them unawoken, or nothing when
    // there were errors (appended to `errors`).
    static std::vector<std::unique_ptr<GameObject>> Build(const std::vector<const Json*>& descriptions,
                                                          const std::string& file, Assets& assets,
                                                          std::vector<std::string>& errors);
};

}  // namespace eng

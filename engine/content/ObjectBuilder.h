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
// A scene file is { "objects": [ <object>, ... ] }; a template file is one <object>. A scene's
// top-level entry may instead be { "template": "Templates/..." }: that template's object, built
// as part of the scene. Every key is
// optional: "name" defaults to "GameObject", "tag" to "Untagged", "active" to true; "enabled" of a
// component to true. An object has a plain transform unless it has "rect". Unknown keys, unknown
// component types and unknown fields are errors. Component types are named in full or by their
// last segment when that is unique ("SpriteRenderer", "Trevalo.Scripts.UI.Base.ButtonBase").
//
// Objects and components are all created first, then fields are decoded (so references by path
// reach any object of the file), then the caller wakes them. Every error names the file, the object
// path, the component and the field:
//   Scenes/Title.json: object 'Canvas/Start': component 'Image': field 'color': expected ...
// A file with errors builds nothing.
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
    // The root descriptions of a scene file; false (with errors appended) when the file is not
    // { "objects": [...] } or has other keys. `out` holds the roots whenever "objects" is a list.
    static bool SceneObjects(const Json& doc, const std::string& file, std::vector<const Json*>& out,
                             std::vector<std::string>& errors);
};

}  // namespace eng

// Driver commands on what a room object shows and whether it can be hit:
//   expect-sprite PATH SPRITE|none   the sprite drawn by the object's SpriteRenderer (or UI Image),
//                                    by content path ("Sprites/c1/door_open"); none: nothing drawn
//   expect-collider PATH on|off      the object's 2D collider is enabled / disabled
#include <string>

#include "engine/automation/Driver.h"
#include "engine/core/GameObject.h"
#include "engine/input/Collider2D.h"
#include "engine/render/Image.h"
#include "engine/render/SpriteRenderer.h"

namespace Trevalo::Scripts::RoomObject {

namespace {

std::string SpriteName(const eng::SpriteRef& s) {
    return s ? s->path : "none";
}

const bool kRegistered = [] {
    eng::Driver::Register("expect-sprite", [](eng::Driver& d, const eng::Driver::Args& a) -> std::string {
        if (a.words.size() != 2) return "usage: expect-sprite PATH SPRITE|none";
        std::string err;
        eng::GameObject* go = d.Resolve(a.words[0], err);
        if (!go) return err;
        std::string have;
        if (auto* sr = go->GetComponent<eng::SpriteRenderer>())
            have = SpriteName(sr->sprite);
        else if (auto* image = go->GetComponent<eng::Image>())
            have = SpriteName(image->sprite);
        else
            return "object '" + go->Path() + "' has no SpriteRenderer or Image";
        if (have == a.words[1]) return "";
        return "object '" + go->Path() + "' shows " + have + ", expected " + a.words[1];
    });
    eng::Driver::Register("expect-collider", [](eng::Driver& d, const eng::Driver::Args& a) -> std::string {
        if (a.words.size() != 2 || (a.words[1] != "on" && a.words[1] != "off"))
            return "usage: expect-collider PATH on|off";
        std::string err;
        eng::GameObject* go = d.Resolve(a.words[0], err);
        if (!go) return err;
        auto* collider = go->GetComponent<eng::Collider2D>();
        if (!collider) return "object '" + go->Path() + "' has no 2D collider";
        std::string have = collider->enabled() ? "on" : "off";
        if (have == a.words[1]) return "";
        return "the collider of '" + go->Path() + "' is " + have + ", expected " + a.words[1];
    });
    return true;
}();

}  // namespace

}  // namespace Trevalo::Scripts::RoomObject

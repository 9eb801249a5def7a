/*
 * Builds GameObject trees from JSON descriptions in two passes that share one LoadContext and one
 * list of pending components. The first pass walks the descriptions recursively, creating objects,
 * setting their transforms and attaching components whose declared fields are still undecoded. The
 * second runs when the whole forest stands and decodes those fields, so a path may point forward
 * to an object described later. Problems are added to an error list and the walk goes on, so one
 * load can report several. If any were added, no objects are returned.
 */
#include "engine/content/ObjectBuilder.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/content/LoadContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"

namespace eng {
namespace {

// A component attached in the first pass whose fields wait for the second. The pointers own
// nothing: the tree owns object and component, and desc points into the JSON, which must stay in
// place until the fields are decoded.
struct Pending {
    GameObject* object;
    Component* component;
    const Json* desc;
};

// IsOneOf and KeyList walk up to the closing nullptr, so a new key goes before it. BuildOne
// reports a key missing from this list as an error, even if code there reads it.
const char* kObjectKeys[] = {"name", "tag", "active", "transform", "rect", "components", "children", nullptr};
// AddComponents handles these two itself. The list goes to DecodeObjectFields as keys to skip,
// because they are not declared fields of the component.
const char* kComponentKeys[] = {"type", "enabled", nullptr};

bool IsOneOf(const std::string& key, const char* const* keys) {
    for (const char* const* k = keys; *k; ++k)
        if (key == *k) return true;
    return false;
}

std::string KeyList(const char* const* keys) {
    std::string s;
    // The separator is added from the second key on: kComponentKeys gives "type, enabled".
    for (const char* const* k = keys; *k; ++k) s += (s.empty() ? "" : ", ") + std::string(*k);
    return s;
}

void DecodeTransform(const Json& t, Transform* tr, LoadContext& ctx) {
    if (!t.is_object()) {
        ctx.Error("expected an object with position, rotation and scale, got " + JsonTypeName(t));
        return;
    }
    for (auto it = t.begin(); it != t.end(); ++it) {
        // Pushed before decoding so that a message names the field, and popped at the end of the
        // loop body. An early continue or return between the two would leave a stale name in later
        // messages.
        ctx.fieldPath.push_back(it.key());
        Vec3 v;
        if (it.key() == "position") {
            // The Vec3 codec accepts two or three numbers, so [4, 5] sets (4, 5, 0): an omitted z
            // becomes 0 and does not keep its old value. On a decoding error the setter is not
            // called.
            if (FieldCodec<Vec3>::Decode(it.value(), v, ctx)) tr->SetLocalPosition(v);
        } else if (it.key() == "rotation") {
            if (FieldCodec<Vec3>::Decode(it.value(), v, ctx)) tr->SetLocalEulerAngles(v);
        } else if (it.key() == "scale") {
            if (FieldCodec<Vec3>::Decode(it.value(), v, ctx)) tr->SetLocalScale(v);
        } else {
            ctx.Error("unknown transform field (fields: position, rotation, scale)");
        }
        ctx.fieldPath.pop_back();
    }
}

// A rectangle's values are all relative to its own anchors, so they are stored as given whatever
// the parent's rectangle is at this point.
void DecodeRect(const Json& t, RectTransform* rt, LoadContext& ctx) {
    if (!t.is_object()) {
        ctx.Error("expected an object with the rectangle's anchors, pivot, position and size, got " +
                  JsonTypeName(t));
        return;
    }
    for (auto it = t.begin(); it != t.end(); ++it) {
        const std::string& k = it.key();
        ctx.fieldPath.push_back(k);
        Vec3 v3;
        Vec2 v2;
        if (k == "anchorMin") {
            // Decoding straight into the field is fine here, as the Vec2 codec assigns its output
            // after both numbers have decoded; a bad value leaves the old one.
            FieldCodec<Vec2>::Decode(it.value(), rt->anchorMin, ctx);
        } else if (k == "anchorMax") {
            FieldCodec<Vec2>::Decode(it.value(), rt->anchorMax, ctx);
        } else if (k == "anchor") {
            // Shorthand for a point anchor: [0.5, 0.5] sets both corners to that point. If
            // anchorMin or anchorMax is given too, the key visited later wins.
            if (FieldCodec<Vec2>::Decode(it.value(), v2, ctx)) rt->anchorMin = rt->anchorMax = v2;
        } else if (k == "pivot") {
            FieldCodec<Vec2>::Decode(it.value(), rt->pivot, ctx);
        } else if (k == "position") {
            FieldCodec<Vec2>::Decode(it.value(), rt->anchoredPosition, ctx);
        } else if (k == "size") {
            FieldCodec<Vec2>::Decode(it.value(), rt->sizeDelta, ctx);
        } else if (k == "z") {
            float z = 0;
            if (FieldCodec<float>::Decode(it.value(), z, ctx)) rt->SetZ(z);
        } else if (k == "rotation") {
            if (FieldCodec<Vec3>::Decode(it.value(), v3, ctx)) rt->SetLocalEulerAngles(v3);
        } else if (k == "scale") {
            if (FieldCodec<Vec3>::Decode(it.value(), v3, ctx)) rt->SetLocalScale(v3);
        } else {
            ctx.Error(
                "unknown rect field (fields: anchorMin, anchorMax, anchor, pivot, position, size, z, "
                "rotation, scale)");
        }
        ctx.fieldPath.pop_back();
    }
}

void AddComponents(const Json& list, GameObject* go, LoadContext& ctx, std::vector<Pending>& pending) {
    if (!list.is_array()) {
        ctx.Error("'components' must be a list, got " + JsonTypeName(list));
        return;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        const Json& cd = list[i];
        // Until the type name is known, messages identify the component by its position, such as
        // components[2].
        ctx.component = "components[" + std::to_string(i) + "]";
        // The order of these tests matters: cd is const, so indexing it with a missing key is not
        // allowed and contains must come first.
        if (!cd.is_object() || !cd.contains("type") || !cd["type"].is_string()) {
            ctx.Error("a component is an object with a \"type\" name");
            continue;
        }
        std::string type = cd["type"].get<std::string>();
        ctx.component = type;
        auto comp = ComponentRegistry::Create(type);
        if (!comp) {
            ctx.Error(ComponentRegistry::IsAmbiguous(type)
                          ? "ambiguous component type: several types end with this "
                            "name; give the full name"
                          : "unknown component type");
            continue;
        }
        // Applied before AddComponent, so the object receives the component with its enabled state
        // already set.
        if (auto en = cd.find("enabled"); en != cd.end()) {
            ctx.fieldPath.push_back("enabled");
            if (en->is_boolean())
                comp->SetEnabled(en->get<bool>());
            else
                ctx.Error("expected true or false, got " + JsonTypeName(*en));
            ctx.fieldPath.pop_back();
        }
        // Ownership moves to the object; the raw pointer is kept for the field pass.
        Component* raw = go->AddComponent(std::move(comp));
        pending.push_back({go, raw, &cd});
    }
}

// Builds one object and its subtree. The object is linked to `parent` before anything of it is
// decoded, so every message names its full path in the file.
std::unique_ptr<GameObject> BuildOne(const Json& d, GameObject* parent, const std::string& where,
                                     LoadContext& ctx, std::vector<Pending>& pending) {
    GameObject* saved = ctx.current;
    // Until the object exists, errors are placed at the parent, and `where` (such as children[2])
    // tells which entry is meant.
    ctx.current = parent;
    ctx.component.clear();
    if (!d.is_object()) {
        ctx.Error(where + ": an object description must be a JSON object, got " + JsonTypeName(d));
        ctx.current = saved;
        return nullptr;
    }
    // Used when the name is absent or not a string. The second case is reported further down, once
    // the object is linked and its path can be given.
    std::string name = "GameObject";
    bool nameOk = true;
    if (auto it = d.find("name"); it != d.end()) {
        if (it->is_string())
            name = it->get<std::string>();
        else
            nameOk = false;
    }
    // The presence of the key fixes the kind of transform at construction; the cast to
    // RectTransform below relies on it.
    bool rect = d.contains("rect");
    auto owned = std::make_unique<GameObject>(name, rect);
    GameObject* go = owned.get();
    go->LoaderSetConstructing(true);
    // This empties `owned`, so the code below works through `go`.
    if (parent) parent->LoaderAdoptChild(std::move(owned));
    ctx.current = go;

    if (!nameOk) ctx.Error("'name' must be a string, got " + JsonTypeName(d["name"]));
    if (rect && d.contains("transform")) ctx.Error("an object has either 'transform' or 'rect', not both");
    for (auto it = d.begin(); it != d.end(); ++it)
        if (!IsOneOf(it.key(), kObjectKeys))
            ctx.Error("unknown key '" + it.key() +
                      "' in an object description (keys: " + KeyList(kObjectKeys) + ")");
    if (auto it = d.find("tag"); it != d.end()) {
        if (it->is_string())
            go->SetTag(it->get<std::string>());
        else
            ctx.Error("'tag' must be a string, got " + JsonTypeName(*it));
    }
    if (auto it = d.find("active"); it != d.end()) {
        if (it->is_boolean())
            go->LoaderSetActiveSelf(it->get<bool>());
        else
            ctx.Error("'active' must be true or false, got " + JsonTypeName(*it));
    }
    // With both keys present the error is already recorded and just the rectangle is applied.
    if (auto it = d.find("transform"); it != d.end() && !rect) {
        ctx.component = "transform";
        DecodeTransform(*it, go->transform(), ctx);
        ctx.component.clear();
    }
    if (auto it = d.find("rect"); it != d.end()) {
        ctx.component = "rect";
        DecodeRect(*it, static_cast<RectTransform*>(go->transform()), ctx);
        ctx.component.clear();
    }
    if (auto it = d.find("components"); it != d.end()) {
        AddComponents(*it, go, ctx, pending);
        ctx.component.clear();
    }
    if (auto it = d.find("children"); it != d.end()) {
        if (!it->is_array()) {
            ctx.Error("'children' must be a list, got " + JsonTypeName(*it));
        } else {
            // The result is ignored because a child's call returns null on success as well;
            // failures show up in the error list.
            for (size_t i = 0; i < it->size(); ++i)
                BuildOne((*it)[i], go, "children[" + std::to_string(i) + "]", ctx, pending);
        }
    }
    ctx.current = saved;
    return parent ? nullptr : std::move(owned);
}

}  // namespace

bool ObjectBuilder::SceneObjects(const Json& doc, const std::string& file, std::vector<const Json*>& out,
                                 std::vector<std::string>& errors) {
    if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) {
        errors.push_back(file + ": a scene file is {\"objects\": [ ... ]}");
        return false;
    }
    bool ok = true;
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (it.key() != "objects") {
            errors.push_back(EscapeControlChars(file + ": unknown key '" + it.key() +
                                     "' in a scene file (a scene file has \"objects\" only)"));
            ok = false;
        }
    // The pointers refer into doc, which must outlive them. They are added even when an unknown
    // key makes the result false.
    for (auto& o : doc["objects"]) out.push_back(&o);
    return ok;
}

std::vector<std::unique_ptr<GameObject>> ObjectBuilder::Build(const std::vector<const Json*>& descriptions,
                                                              const std::string& file, Assets& assets,
                                                              std::vector<std::string>& errors) {
    LoadContext ctx;
    ctx.file = file;
    ctx.assets = &assets;
    ctx.errors = &errors;
    // The caller's list may already hold messages, so success means that the count has not grown,
    // not that the list is empty.
    size_t errorsBefore = errors.size();
    std::vector<Pending> pending;
    std::vector<std::unique_ptr<GameObject>> roots;
    for (size_t i = 0; i < descriptions.size(); ++i) {
        const Json* d = descriptions[i];
        // A top-level { "template": "Templates/..." } places that template's object here, so a
        // scene holds its first room view by reference instead of a copy that could drift.
        if (d->is_object() && d->contains("template")) {
            const Json& t = (*d)["template"];
            std::string err;
            TemplateRef tmpl;
            if (d->size() != 1)
                err = "an object given by \"template\" has no other keys";
            else if (!t.is_string())
                err = "\"template\" must be a template path, got " + JsonTypeName(t);
            else
                tmpl = assets.LoadTemplate(t.get<std::string>(), &err);
            // Covers all three failures above: tmpl stays empty unless LoadTemplate ran and
            // succeeded.
            if (tmpl.empty()) {
                errors.push_back(EscapeControlChars(file + ": objects[" + std::to_string(i) + "]: " + err));
                continue;
            }
            // The template's root is built like an inline description. A "template" key inside it,
            // or on a child, is not expanded but reported as unknown.
            d = &tmpl.data()->root;
        }
        auto go = BuildOne(*d, nullptr, "objects[" + std::to_string(i) + "]", ctx, pending);
        if (go) {
            ctx.roots.push_back(go.get());
            roots.push_back(std::move(go));
        }
    }
    // Fields last: a reference by path may name any object of the file.
    for (auto& p : pending) {
        // References starting with "./" or "../" resolve from this object.
        ctx.current = p.object;
        ctx.component = p.component->TypeName();
        DecodeObjectFields(p.component, p.component->Type()->fields, *p.desc, ctx, kComponentKeys);
        ctx.component.clear();
    }
    // Returning here destroys the trees built so far, since `roots` owns them.
    if (errors.size() != errorsBefore) return {};
    for (auto& r : roots) r->LoaderSetConstructing(false);
    return roots;
}

}  // namespace eng

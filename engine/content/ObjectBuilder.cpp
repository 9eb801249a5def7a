#include "engine/content/ObjectBuilder.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/content/LoadContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"

namespace eng {
namespace {

struct Pending {
    GameObject* object;
    Component* component;
    const Json* desc;
};

const char* kObjectKeys[] = {"name", "tag", "active", "transform", "rect", "components", "children", nullptr};

bool DecodeTransform(const Json& t, Transform* tr, LoadContext& ctx) {
    if (!t.is_object()) return ctx.Error("'transform' must be an object"), false;
    bool ok = true;
    for (auto it = t.begin(); it != t.end(); ++it) {
        ctx.fieldPath.push_back(it.key());
        Vec3 v;
        if (it.key() == "position") {
            if ((ok = FieldCodec<Vec3>::Decode(it.value(), v, ctx) && ok)) tr->SetLocalPosition(v);
        } else if (it.key() == "rotation") {
            if ((ok = FieldCodec<Vec3>::Decode(it.value(), v, ctx) && ok)) tr->SetLocalEulerAngles(v);
        } else if (it.key() == "scale") {
            if ((ok = FieldCodec<Vec3>::Decode(it.value(), v, ctx) && ok)) tr->SetLocalScale(v);
        } else {
            ctx.Error("unknown transform field");
            ok = false;
        }
        ctx.fieldPath.pop_back();
    }
    return ok;
}

bool DecodeRect(const Json& t, RectTransform* rt, LoadContext& ctx) {
    if (!t.is_object()) return ctx.Error("'rect' must be an object"), false;
    bool ok = true;
    for (auto it = t.begin(); it != t.end(); ++it) {
        const std::string& k = it.key();
        ctx.fieldPath.push_back(k);
        Vec3 v3;
        bool good = true;
        if (k == "anchorMin") good = FieldCodec<Vec2>::Decode(it.value(), rt->anchorMin, ctx);
        else if (k == "anchorMax") good = FieldCodec<Vec2>::Decode(it.value(), rt->anchorMax, ctx);
        else if (k == "anchor") {
            good = FieldCodec<Vec2>::Decode(it.value(), rt->anchorMin, ctx);
            rt->anchorMax = rt->anchorMin;
        } else if (k == "pivot") good = FieldCodec<Vec2>::Decode(it.value(), rt->pivot, ctx);
        else if (k == "position") good = FieldCodec<Vec2>::Decode(it.value(), rt->anchoredPosition, ctx);
        else if (k == "size") good = FieldCodec<Vec2>::Decode(it.value(), rt->sizeDelta, ctx);
        else if (k == "z") {
            float z = 0;
            good = FieldCodec<float>::Decode(it.value(), z, ctx);
            Vec3 lp = rt->localPosition();
            lp.z = z;
            rt->SetLocalPosition(lp);
        } else if (k == "rotation") {
            if ((good = FieldCodec<Vec3>::Decode(it.value(), v3, ctx))) rt->SetLocalEulerAngles(v3);
        } else if (k == "scale") {
            if ((good = FieldCodec<Vec3>::Decode(it.value(), v3, ctx))) rt->SetLocalScale(v3);
        } else {
            ctx.Error("unknown rect field");
            good = false;
        }
        ok = ok && good;
        ctx.fieldPath.pop_back();
    }
    return ok;
}

std::unique_ptr<GameObject> BuildOne(const Json& d, LoadContext& ctx, std::vector<Pending>& pending) {
    if (!d.is_object()) {
        ctx.Error("an object description must be a JSON object, got " + JsonTypeName(d));
        return nullptr;
    }
    std::string name = "GameObject";
    if (auto it = d.find("name"); it != d.end()) {
        if (it->is_string())
            name = it->get<std::string>();
        else
            ctx.Error("'name' must be a string");
    }
    bool rect = d.contains("rect");
    if (rect && d.contains("transform")) ctx.Error("object '" + name + "' has both 'transform' and 'rect'");
    auto go = std::make_unique<GameObject>(name, rect);
    go->LoaderSetConstructing(true);
    GameObject* saved = ctx.current;
    ctx.current = go.get();
    ctx.component.clear();
    for (auto it = d.begin(); it != d.end(); ++it) {
        bool known = false;
        for (const char** k = kObjectKeys; *k; ++k)
            if (it.key() == *k) known = true;
        if (!known) ctx.Error("unknown key '" + it.key() + "' in an object description");
    }
    if (auto it = d.find("tag"); it != d.end()) {
        if (it->is_string())
            go->SetTag(it->get<std::string>());
        else
            ctx.Error("'tag' must be a string");
    }
    if (auto it = d.find("active"); it != d.end()) {
        if (it->is_boolean())
            go->LoaderSetActiveSelf(it->get<bool>());
        else
            ctx.Error("'active' must be true or false");
    }
    if (auto it = d.find("transform"); it != d.end()) {
        ctx.component = "transform";
        DecodeTransform(*it, go->transform(), ctx);
        ctx.component.clear();
    }
    if (auto it = d.find("components"); it != d.end()) {
        if (!it->is_array()) {
            ctx.Error("'components' must be a list");
        } else {
            for (auto& cd : *it) {
                if (!cd.is_object() || !cd.contains("type") || !cd["type"].is_string()) {
                    ctx.Error("a component needs a \"type\" name");
                    continue;
                }
                std::string type = cd["type"].get<std::string>();
                auto comp = ComponentRegistry::Create(type);
                if (!comp) {
                    ctx.component = type;
                    ctx.Error("unknown component type");
                    ctx.component.clear();
                    continue;
                }
                if (auto en = cd.find("enabled"); en != cd.end()) {
                    if (en->is_boolean())
                        comp->SetEnabled(en->get<bool>());
                    else
                        ctx.Error("'enabled' must be true or false");
                }
                Component* raw = go->AddComponent(std::move(comp));
                pending.push_back({go.get(), raw, &cd});
            }
        }
    }
    if (auto it = d.find("children"); it != d.end()) {
        if (!it->is_array()) {
            ctx.Error("'children' must be a list");
        } else {
            for (auto& cd : *it) {
                auto child = BuildOne(cd, ctx, pending);
                if (child) go->LoaderAdoptChild(std::move(child));
            }
        }
    }
    // The rectangle is decoded after the children exist and the parent is linked by the caller;
    // anchored values do not depend on the parent, so order does not matter here.
    if (auto it = d.find("rect"); it != d.end()) {
        ctx.component = "rect";
        DecodeRect(*it, static_cast<RectTransform*>(go->transform()), ctx);
        ctx.component.clear();
    }
    ctx.current = saved;
    return go;
}

}  // namespace

std::vector<std::unique_ptr<GameObject>> ObjectBuilder::Build(const std::vector<const Json*>& descriptions,
                                                              const std::string& file, Assets& assets,
                                                              std::vector<std::string>& errors) {
    LoadContext ctx;
    ctx.file = file;
    ctx.assets = &assets;
    ctx.errors = &errors;
    size_t errorsBefore = errors.size();
    std::vector<Pending> pending;
    std::vector<std::unique_ptr<GameObject>> roots;
    for (const Json* d : descriptions) {
        auto go = BuildOne(*d, ctx, pending);
        if (go) {
            ctx.roots.push_back(go.get());
            roots.push_back(std::move(go));
        }
    }
    static const char* kComponentKeys[] = {"type", "enabled", nullptr};
    for (auto& p : pending) {
        ctx.current = p.object;
        ctx.component = p.component->TypeName();
        const ComponentType* type = p.component->Type();
        DecodeObjectFields(p.component, type->fields, *p.desc, ctx, kComponentKeys);
        ctx.component.clear();
    }
    if (errors.size() != errorsBefore) return {};
    for (auto& r : roots) r->LoaderSetConstructing(false);
    return roots;
}

}  // namespace eng

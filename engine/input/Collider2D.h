#pragma once
// 2D colliders for tap hit testing, in the object's local space (world units). A disabled collider
// lets taps through to whatever is behind it.
#include <vector>

#include "engine/core/Component.h"
#include "engine/content/Fields.h"
#include "engine/core/Math.h"

namespace eng {

class Collider2D : public Component {
public:
    Vec2 offset{};
    // Is the world point inside the collider?
    bool OverlapPoint(Vec2 world) const;
    // Centre of the collider in world space (where the driver taps).
    Vec2 WorldCenter() const;

protected:
    virtual bool ContainsLocal(Vec2 local) const = 0;
    virtual Vec2 LocalCenter() const { return offset; }
};

class BoxCollider2D : public Collider2D {
public:
    Vec2 size{1, 1};
    template <class C>
    static void DeclareFields(Fields<C>& f) {
        f("offset", &C::offset)("size", &C::size);
    }

protected:
    bool ContainsLocal(Vec2 p) const override;
};

class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;
    template <class C>
    static void DeclareFields(Fields<C>& f) {
        f("offset", &C::offset)("radius", &C::radius);
    }

protected:
    bool ContainsLocal(Vec2 p) const override;
};

class PolygonCollider2D : public Collider2D {
public:
    std::vector<Vec2> points;
    template <class C>
    static void DeclareFields(Fields<C>& f) {
        f("offset", &C::offset)("points", &C::points);
    }

protected:
    bool ContainsLocal(Vec2 p) const override;
    Vec2 LocalCenter() const override;
};

}  // namespace eng

/*
 * Runs the callbacks of event triggers and tests points against collider shapes. OverlapPoint
 * takes a world point through the inverse of the object's matrix and leaves the answer to the
 * shape's ContainsLocal, so the shapes work purely in local units; WorldCenter goes the opposite
 * way.
 */
#include <cmath>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/input/Collider2D.h"
#include "engine/input/EventSystem.h"
#include "engine/input/EventTrigger.h"

namespace eng {

void EventTrigger::Fire(EventTriggerType type) {
    size_t n = triggers.size();
    Ref<EventTrigger> self(this);
    // Entries appended by a callback wait for the next Fire, because n is fixed at the start. self
    // is tested before triggers is read again, as a callback may destroy this component or shorten
    // the list.
    for (size_t i = 0; i < n && self && i < triggers.size(); ++i) {
        if (triggers[i].type != type) continue;
        auto cb = triggers[i].callback;  // the entry list may change while it runs
        if (cb) cb();
    }
}

bool EventTrigger::Has(EventTriggerType type) const {
    for (auto& t : triggers)
        if (t.type == type) return true;
    return false;
}

bool Collider2D::OverlapPoint(Vec2 world) const {
    Vec2 local = transform()->WorldMatrix().Inverse().Apply(world);
    return ContainsLocal(local);
}

Vec2 Collider2D::WorldCenter() const { return transform()->WorldMatrix().Apply(LocalCenter()); }

bool BoxCollider2D::ContainsLocal(Vec2 p) const {
    // Edges count as inside: size.x 2 with offset.x 1 accepts x from 0 to 2.
    return std::fabs(p.x - offset.x) <= size.x * 0.5f && std::fabs(p.y - offset.y) <= size.y * 0.5f;
}

bool CircleCollider2D::ContainsLocal(Vec2 p) const {
    float dx = p.x - offset.x, dy = p.y - offset.y;
    return dx * dx + dy * dy <= radius * radius;
}

bool PolygonCollider2D::ContainsLocal(Vec2 p) const {
    bool inside = false;
    size_t n = points.size();
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        Vec2 a = points[i] + offset, b = points[j] + offset;
        // Even-odd rule: each edge crossed to the right of p flips the result. The first test also
        // rules out horizontal edges, which would divide by zero.
        if (((a.y > p.y) != (b.y > p.y)) && (p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)) inside = !inside;
    }
    return inside;
}

Vec2 PolygonCollider2D::LocalCenter() const {
    if (points.empty()) return offset;
    Vec2 s{0, 0};
    for (auto& p : points) s = s + p;
    return s * (1.0f / static_cast<float>(points.size())) + offset;
}

}  // namespace eng

XE_COMPONENT(eng::EventSystem, "EventSystem")
XE_COMPONENT(eng::EventTrigger, "EventTrigger")
XE_COMPONENT(eng::BoxCollider2D, "BoxCollider2D")
XE_COMPONENT(eng::CircleCollider2D, "CircleCollider2D")
XE_COMPONENT(eng::PolygonCollider2D, "PolygonCollider2D")

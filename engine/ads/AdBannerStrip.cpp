/*
 * Builds a small tree, a canvas root with a coloured strip and a text line inside it, and returns
 * the root still inactive. Top and bottom banners differ only in the root's name and in the
 * vertical anchor and pivot.
 */
#include "engine/ads/AdBannerStrip.h"

#include "engine/core/Engine.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"

namespace eng {

GameObject* AdBannerStrip::Build(Engine& e, AdSize size, AdPosition position) {
    const bool top = position == AdPosition::Top;
    GameObject* root = e.CreateObject(top ? "AdBanner_Top" : "AdBanner_Bottom", nullptr, true);
    root->SetActive(false);
    root->AddComponent<Canvas>()->sortingOrder = kSortingOrder;  // no scaler: units are screen pixels

    GameObject* strip = e.CreateObject("Strip", root, true);
    auto* rt = static_cast<RectTransform*>(strip->transform());
    rt->anchorMin = rt->anchorMax = {0.5f, top ? 1.0f : 0.0f};
    // The pivot sits on the same edge as the anchor, so the zero offset below lays the strip flush
    // against the window's edge.
    rt->pivot = {0.5f, top ? 1.0f : 0.0f};
    rt->anchoredPosition = {0, 0};
    rt->sizeDelta = {static_cast<float>(size.width), static_cast<float>(size.height)};
    // A banner takes the taps that land on it (as a real one would, to open its advertiser).
    strip->AddComponent<Image>()->color = {0.180f, 0.490f, 0.310f, 1};

    GameObject* line = e.CreateObject("Sponsor", strip, true);
    auto* lt = static_cast<RectTransform*>(line->transform());
    lt->anchorMin = {0, 0};
    lt->anchorMax = {1, 1};
    lt->sizeDelta = {0, 0};
    auto* t = line->AddComponent<Text>();
    t->text = "Sponsored \xC2\xB7 Snowflake Cocoa";
    // Text scales with the banner: a strip 150 pixels high gets a font size of 45.
    t->fontSize = static_cast<float>(size.height) * 0.3f;
    t->bold = true;
    t->raycastTarget = false;

    e.DontDestroyOnLoad(root);
    return root;
}

}  // namespace eng

/*
 * Assembles the full-screen ad from a dimming backdrop, a sponsor card and a close button, and
 * wires up its two callbacks. The card's countdown component receives the end callback and the
 * close button's trigger receives the tap callback. The two are independent: a tap on the button
 * calls onCloseTapped even while seconds remain, so that callback has to decide what an early tap
 * means. Nothing here hides or destroys the overlay.
 */
#include "engine/ads/AdOverlay.h"

#include "engine/ads/AdOverlayCountdown.h"
#include "engine/core/Engine.h"
#include "engine/core/RectTransform.h"
#include "engine/input/EventSystem.h"
#include "engine/input/EventTrigger.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"

namespace eng {

namespace {

// Where both anchors are the same point, `size` is the element's own size and `position` the
// offset of its centre from that point. Where they span the parent, `size` is added to the
// parent's, so zero fills it exactly.
RectTransform* Place(GameObject* go, Vec2 anchorMin, Vec2 anchorMax, Vec2 position, Vec2 size) {
    auto* rt = static_cast<RectTransform*>(go->transform());
    rt->anchorMin = anchorMin;
    rt->anchorMax = anchorMax;
    rt->pivot = {0.5f, 0.5f};
    rt->anchoredPosition = position;
    rt->sizeDelta = size;
    return rt;
}

Text* AddText(Engine& e, GameObject* parent, const char* name, const std::string& text, Vec2 position, Vec2 size,
              float fontSize, Color color) {
    GameObject* go = e.CreateObject(name, parent, true);
    Place(go, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
    auto* t = go->AddComponent<Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->bold = true;
    t->color = color;
    // Lets a tap on the text reach the image behind it; the close button relies on this, since its
    // label covers the whole button.
    t->raycastTarget = false;
    return t;
}

}  // namespace

GameObject* AdOverlay::Build(Engine& e, bool rewarded, double seconds, std::function<void()> onCountdownEnd,
                             std::function<void()> onCloseTapped) {
    const Color ink{0.231f, 0.165f, 0.145f, 1};
    GameObject* root = e.CreateObject("AdOverlay", nullptr, true);
    auto* canvas = root->AddComponent<Canvas>();
    canvas->sortingOrder = kSortingOrder;
    auto* scaler = root->AddComponent<CanvasScaler>();
    scaler->referenceResolution = {1080, 1920};
    scaler->matchWidthOrHeight = 0;
    // The ad's own screen takes its taps whatever the game's input gate says.
    root->AddComponent<EventSystem>();

    GameObject* backdrop = e.CreateObject("Backdrop", root, true);
    Place(backdrop, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    backdrop->AddComponent<Image>()->color = {0.0f, 0.0f, 0.0f, 0.85f};  // raycast target: swallows every tap

    GameObject* card = e.CreateObject("Card", root, true);
    Place(card, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {880, 1100});
    auto* cardImage = card->AddComponent<Image>();
    cardImage->color = {1.0f, 0.973f, 0.933f, 1};
    // Taps on the card pass through to the backdrop, which takes them.
    cardImage->raycastTarget = false;
    AddText(e, card, "Sponsor", rewarded ? "Sponsored video\n\nSnowflake Cocoa\nwarms every winter night" : "Sponsored\n\nSnowflake Cocoa\nwarms every winter night",
            {0, 180}, {800, 500}, 64, ink);
    Text* label = AddText(e, card, "Countdown", "", {0, -330}, {800, 140}, 56, ink);
    auto* countdown = card->AddComponent<AdOverlayCountdown>();
    countdown->remaining = seconds;
    countdown->rewarded = rewarded;
    countdown->label = label;
    countdown->onEnd = std::move(onCountdownEnd);
    // Fills the label at once, so it is not blank before the countdown's Start writes the same
    // caption.
    label->text = AdOverlayCountdown::Caption(rewarded, seconds);

    GameObject* close = e.CreateObject("CloseButton", root, true);
    // The centre is 100 units in from the top right corner, which leaves the 120 unit square a
    // margin of 40 on both sides.
    Place(close, {1, 1}, {1, 1}, {-100, -100}, {120, 120});
    close->AddComponent<Image>()->color = {0.545f, 0.353f, 0.235f, 1};
    close->AddComponent<EventTrigger>()->Add(EventTriggerType::PointerClick, std::move(onCloseTapped));
    AddText(e, close, "Label", "\xC3\x97", {0, 0}, {120, 120}, 80, {1, 1, 1, 1});

    e.DontDestroyOnLoad(root);
    return root;
}

}  // namespace eng

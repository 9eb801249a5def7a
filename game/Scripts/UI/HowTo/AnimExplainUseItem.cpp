/*
 * Builds one tween sequence that alternates pointer moves, pauses and picture switches, then loops
 * it without end. Unset references are reported before the sequence is built. Each picture switch
 * tests its own reference when it runs, so a missing picture does not hold up the others or the
 * timing.
 */
#include "Scripts/UI/HowTo/AnimExplainUseItem.h"

#include <functional>
#include <string>

#include "engine/content/ComponentRegistry.h"
#include "engine/platform/Log.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"

namespace Trevalo::Scripts::UI::HowTo {

namespace {

// Shows or hides a picture of the demonstration; a picture destroyed meanwhile is skipped.
std::function<void()> SetShown(eng::Ref<eng::GameObject> target, bool shown) {
    // The reference is captured by value and tested when the step runs, on every pass, not when
    // the sequence is built.
    return [target, shown] {
        if (target) target->SetActive(shown);
    };
}

}  // namespace

void AnimExplainUseItem::Start() {
    ReportUnset();
    eng::RectTransform* pointer = _tapRectTransform.Get();
    // The steps below capture copies of these references and not the component, so running one
    // does not read any member.
    auto tap = _tapImage;
    auto init = _initItemImage;
    auto top = _topImage;
    auto item = _itemImage;
    // The steps name no ease: the facility's default applies.
    auto seq = eng::Sequence::Create();
    // Four waits of 1 s, three moves of 1 s and three taps of 0.5 s add up to 8.5 s. kPassSeconds
    // is not used to build the pass, so a changed interval here needs the same change there.
    seq->AppendInterval(1.0f)
        .Append(eng::Tweens::MoveLocal(pointer, kLowerSpot, 1.0f))
        .AppendCallback(SetShown(tap, true))
        .AppendInterval(0.5f)
        .AppendCallback([tap, init] {
            if (tap) tap->SetActive(false);
            if (init) init->SetActive(false);
        })
        .AppendInterval(1.0f)
        .Append(eng::Tweens::MoveLocal(pointer, kUpperSpot, 1.0f))
        .AppendCallback(SetShown(tap, true))
        .AppendInterval(0.5f)
        .AppendCallback([tap, top] {
            if (tap) tap->SetActive(false);
            if (top) top->SetActive(true);
        })
        .AppendInterval(1.0f)
        .Append(eng::Tweens::MoveLocal(pointer, kLowerSpot, 1.0f))
        .AppendCallback(SetShown(tap, true))
        .AppendInterval(0.5f)
        .AppendCallback([tap, item] {
            if (tap) tap->SetActive(false);
            if (item) item->SetActive(true);
        })
        .AppendInterval(1.0f)
        .AppendCallback([init, top, item] {
            // Puts the pictures back for the next pass: a restart rewinds the pointer's moves,
            // while the active states were set by callbacks and have to be undone by one. The tap
            // mark is already hidden here.
            if (init) init->SetActive(true);
            if (top) top->SetActive(false);
            if (item) item->SetActive(false);
        })
        .SetLoops(-1, eng::LoopType::Restart)
        .SetLink(gameObject());
}

void AnimExplainUseItem::ReportUnset() const {
    std::string missing;
    auto check = [&](bool set, const char* field) {
        // Joins the names with commas: with _tapImage and _itemImage unset, the list reads
        // "_tapImage, _itemImage".
        if (!set) missing += std::string(missing.empty() ? "" : ", ") + field;
    };
    check(static_cast<bool>(_tapRectTransform), "_tapRectTransform");
    check(static_cast<bool>(_tapImage), "_tapImage");
    check(static_cast<bool>(_initItemImage), "_initItemImage");
    check(static_cast<bool>(_topImage), "_topImage");
    check(static_cast<bool>(_itemImage), "_itemImage");
    if (!missing.empty())
        eng::Log::Error("AnimExplainUseItem on '" + gameObject()->Path() + "': not set: " + missing +
                        "; those steps are skipped");
}

}  // namespace Trevalo::Scripts::UI::HowTo

XE_COMPONENT(Trevalo::Scripts::UI::HowTo::AnimExplainUseItem, "Trevalo.Scripts.UI.HowTo.AnimExplainUseItem")

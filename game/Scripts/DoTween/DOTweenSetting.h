#pragma once
// The entrance and exit animation of a panel, dialog, how-to page or room sprite: a showing preset
// and a hiding preset, each animating any of position, rotation, scale and opacity of the object
// it sits on. Each selected property runs as its own sequence (start delay, tween, loops); a play
// is finished when the last sequence it started has finished its last loop.
//
// While a play runs, the object's instance id is held as a lock in the input lock registry, so no
// tap reaches the UI until the transition is over. The completion action of a play runs once,
// right after the lock is released, and never inside the call that supplied it: from a later
// tween update, or, for a play that StartHidingTweens cuts short, inside that call. A new play
// replaces the stored action; a property's sequence that a later play replaced keeps running but
// no longer counts, so overlapping plays complete once, when the last current sequence ends.
// The component never activates, deactivates or destroys anything; callers that want a hidden
// dialog gone destroy it in their completion action.
//
// Content limits, handled softly: a play that selects nothing, or whose selected properties all
// loop endlessly, completes at the next tween update (with a warning when a completion action
// waits for it, an info line otherwise); an endlessly looping property keeps running but is not
// waited for. A property whose target component is missing
// (no sprite renderer, image or canvas group to fade; anchored move on a plain transform) is
// logged as an error and skipped.
#include <functional>

#include "Scripts/DoTween/AnimType.h"
#include "Scripts/DoTween/TranType.h"
#include "Scripts/DoTween/TweenType.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/Sequence.h"

namespace Trevalo::Scripts::DoTween {

class DOTweenSetting : public eng::Component {
public:
    // ---- run-time state ----
    // The sequence last started for each property; empty until the first start.
    eng::SequenceRef sequenceForMove;
    eng::SequenceRef sequenceForRotate;
    eng::SequenceRef sequenceForScale;
    eng::SequenceRef sequenceForFade;
    // True when the current play waits for nothing more from that property.
    bool compMove = true;
    bool compRotate = true;
    bool compScale = true;
    bool compFade = true;
    // The completion action of the latest play (kept after it ran).
    std::function<void()> onCompedAction;

    // ---- hooks ----
    void Awake() override;      // places the object at the showing start values
    void Start() override;      // plays the showing preset when auto start is set
    void OnDestroy() override;  // releases the lock; running sequences end without completing

    // ---- operations ----
    // Plays the showing preset. Sequences still running from an earlier play are left running.
    void StartShowingTweens(std::function<void()> onCompedAction = nullptr);
    // Finishes what still runs (completion steps included, unless called from inside the tween
    // update), places the object at the hiding start values and plays the hiding preset.
    void StartHidingTweens(std::function<void()> onCompedAction = nullptr);
    // Argument-less forms for UI events and calls by name.
    void StartShowingTweensButton();
    void StartHidingTweensButton();
    // Turns auto start off; effective only before the start step.
    void ChangeToNotAutoStart();

    // ---- steps ----
    void InitObjectForShow();
    void InitObjectForHide();
    void StartDOMove(AnimType animType);
    void StartDORotate(AnimType animType);
    void StartDOScale(AnimType animType);
    void StartDOFade(AnimType animType);
    void RegisterLockID();
    void LogContentNote(const std::string& text) const;
    void RemoveLockID();
    // Releases the lock and runs the completion action once no property is running.
    void CheckCompAnim();

    // ---- authoring aids: copy the object's current value into the field of the same name ----
    void SetShowingMoveFromVector3();
    void SetShowingMoveToVector3();
    void SetShowingRotateFromVector3();
    void SetShowingRotateToVector3();
    void SetShowingScaleFromVector3();
    void SetShowingScaleToVector3();
    void SetShowingFadeFromAlphaValue();
    void SetShowingFadeToAlphaValue();
    void SetHidingMoveFromVector3();
    void SetHidingMoveToVector3();
    void SetHidingRotateFromVector3();
    void SetHidingRotateToVector3();
    void SetHidingScaleFromVector3();
    void SetHidingScaleToVector3();
    void SetHidingFadeFromAlphaValue();
    void SetHidingFadeToAlphaValue();

    template <class C>
    static void DeclareFields(eng::Fields<C>& f) {
        f("_useTranType", &C::_useTranType);
        f("_useCanvasGroupForFade", &C::_useCanvasGroupForFade);
        f("_doAutoStartShowing", &C::_doAutoStartShowing);
        f("_useShowingTweenType", &C::_useShowingTweenType);
        f("_showingStartDelayForMove", &C::_showingStartDelayForMove);
        f("_showingDurationForMove", &C::_showingDurationForMove);
        f("_showingLoopsForMove", &C::_showingLoopsForMove);
        f("_showingLoopTypeForMove", &C::_showingLoopTypeForMove);
        f("_showingMoveFromVector3", &C::_showingMoveFromVector3);
        f("_showingMoveToVector3", &C::_showingMoveToVector3);
        f("_showingEaseTypeForMove", &C::_showingEaseTypeForMove);
        f("_showingStartDelayForRotate", &C::_showingStartDelayForRotate);
        f("_showingDurationForRotate", &C::_showingDurationForRotate);
        f("_showingLoopsForRotate", &C::_showingLoopsForRotate);
        f("_showingLoopTypeForRotate", &C::_showingLoopTypeForRotate);
        f("_showingRotateFromVector3", &C::_showingRotateFromVector3);
        f("_showingRotateToVector3", &C::_showingRotateToVector3);
        f("_showingEaseTypeForRotate", &C::_showingEaseTypeForRotate);
        f("_showingStartDelayForScale", &C::_showingStartDelayForScale);
        f("_showingDurationForScale", &C::_showingDurationForScale);
        f("_showingLoopsForScale", &C::_showingLoopsForScale);
        f("_showingLoopTypeForScale", &C::_showingLoopTypeForScale);
        f("_showingScaleFromVector3", &C::_showingScaleFromVector3);
        f("_showingScaleToVector3", &C::_showingScaleToVector3);
        f("_showingEaseTypeForScale", &C::_showingEaseTypeForScale);
        f("_showingStartDelayForFade", &C::_showingStartDelayForFade);
        f("_showingDurationForFade", &C::_showingDurationForFade);
        f("_showingLoopsForFade", &C::_showingLoopsForFade);
        f("_showingLoopTypeForFade", &C::_showingLoopTypeForFade);
        f("_showingFadeFromAlphaValue", &C::_showingFadeFromAlphaValue);
        f("_showingFadeToAlphaValue", &C::_showingFadeToAlphaValue);
        f("_showingEaseTypeForFade", &C::_showingEaseTypeForFade);
        f("_useHidingTweenType", &C::_useHidingTweenType);
        f("_hidingStartDelayForMove", &C::_hidingStartDelayForMove);
        f("_hidingDurationForMove", &C::_hidingDurationForMove);
        f("_hidingLoopsForMove", &C::_hidingLoopsForMove);
        f("_hidingLoopTypeForMove", &C::_hidingLoopTypeForMove);
        f("_hidingMoveFromVector3", &C::_hidingMoveFromVector3);
        f("_hidingMoveToVector3", &C::_hidingMoveToVector3);
        f("_hidingEaseTypeForMove", &C::_hidingEaseTypeForMove);
        f("_hidingStartDelayForRotate", &C::_hidingStartDelayForRotate);
        f("_hidingDurationForRotate", &C::_hidingDurationForRotate);
        f("_hidingLoopsForRotate", &C::_hidingLoopsForRotate);
        f("_hidingLoopTypeForRotate", &C::_hidingLoopTypeForRotate);
        f("_hidingRotateFromVector3", &C::_hidingRotateFromVector3);
        f("_hidingRotateToVector3", &C::_hidingRotateToVector3);
        f("_hidingEaseTypeForRotate", &C::_hidingEaseTypeForRotate);
        f("_hidingStartDelayForScale", &C::_hidingStartDelayForScale);
        f("_hidingDurationForScale", &C::_hidingDurationForScale);
        f("_hidingLoopsForScale", &C::_hidingLoopsForScale);
        f("_hidingLoopTypeForScale", &C::_hidingLoopTypeForScale);
        f("_hidingScaleFromVector3", &C::_hidingScaleFromVector3);
        f("_hidingScaleToVector3", &C::_hidingScaleToVector3);
        f("_hidingEaseTypeForScale", &C::_hidingEaseTypeForScale);
        f("_hidingStartDelayForFade", &C::_hidingStartDelayForFade);
        f("_hidingDurationForFade", &C::_hidingDurationForFade);
        f("_hidingLoopsForFade", &C::_hidingLoopsForFade);
        f("_hidingLoopTypeForFade", &C::_hidingLoopTypeForFade);
        f("_hidingFadeFromAlphaValue", &C::_hidingFadeFromAlphaValue);
        f("_hidingFadeToAlphaValue", &C::_hidingFadeToAlphaValue);
        f("_hidingEaseTypeForFade", &C::_hidingEaseTypeForFade);
    }
    static void DeclareMethods(eng::Methods<DOTweenSetting>& m);

private:
    // Tests set and read the configuration through this (content sets it by field name).
    friend struct DOTweenSettingTestAccess;

    enum class Property { Move = 0, Rotate = 1, Scale = 2, Fade = 3 };
    // One block of a preset, copied out of the fields when a sequence is built (Fade uses x).
    struct Block {
        float startDelay;
        float duration;
        int loops;
        eng::LoopType loopType;
        eng::Vec3 from;
        eng::Vec3 to;
        eng::Ease ease;
    };

    Block ReadBlock(Property p, AnimType animType) const;
    void StartDO(Property p, AnimType animType);
    void StartPreset(AnimType animType);
    void InitObject(AnimType animType);
    void CheckTranType() const;
    // False (logged) when the object lacks what the property drives.
    bool HasTarget(Property p, bool forTween, const char* step) const;
    // Placement: at creation and hiding (Move on a rectangle sets its local position), or as a
    // sequence's start action (Move on a rectangle sets its anchored position).
    void Place(Property p, eng::Vec3 value, bool asStartAction);
    eng::TweenPtr MakeTween(Property p, eng::Vec3 to, float duration);
    eng::Vec3 ReadCurrent(Property p) const;
    void Capture(Property p, eng::Vec3& field, const char* operation);
    void Capture(Property p, float& field, const char* operation);
    void SetAlpha(float alpha);
    eng::SequenceRef& SequenceFor(Property p);
    bool& CompFor(Property p);
    std::string Describe() const;

    // ---- configuration (content) ----
    TranType _useTranType = TranType::TRAN;
    bool _useCanvasGroupForFade = false;
    bool _doAutoStartShowing = false;

    TweenType _useShowingTweenType = TweenType{};
    float _showingStartDelayForMove = 0;
    float _showingDurationForMove = 0;
    int _showingLoopsForMove = 1;
    eng::LoopType _showingLoopTypeForMove = eng::LoopType::Restart;
    eng::Vec3 _showingMoveFromVector3{};
    eng::Vec3 _showingMoveToVector3{};
    eng::Ease _showingEaseTypeForMove = eng::Ease::Unset;
    float _showingStartDelayForRotate = 0;
    float _showingDurationForRotate = 0;
    int _showingLoopsForRotate = 1;
    eng::LoopType _showingLoopTypeForRotate = eng::LoopType::Restart;
    eng::Vec3 _showingRotateFromVector3{};
    eng::Vec3 _showingRotateToVector3{};
    eng::Ease _showingEaseTypeForRotate = eng::Ease::Unset;
    float _showingStartDelayForScale = 0;
    float _showingDurationForScale = 0;
    int _showingLoopsForScale = 1;
    eng::LoopType _showingLoopTypeForScale = eng::LoopType::Restart;
    eng::Vec3 _showingScaleFromVector3{1, 1, 1};
    eng::Vec3 _showingScaleToVector3{1, 1, 1};
    eng::Ease _showingEaseTypeForScale = eng::Ease::Unset;
    float _showingStartDelayForFade = 0;
    float _showingDurationForFade = 0;
    int _showingLoopsForFade = 1;
    eng::LoopType _showingLoopTypeForFade = eng::LoopType::Restart;
    float _showingFadeFromAlphaValue = 1;
    float _showingFadeToAlphaValue = 1;
    eng::Ease _showingEaseTypeForFade = eng::Ease::Unset;

    TweenType _useHidingTweenType = TweenType{};
    float _hidingStartDelayForMove = 0;
    float _hidingDurationForMove = 0;
    int _hidingLoopsForMove = 1;
    eng::LoopType _hidingLoopTypeForMove = eng::LoopType::Restart;
    eng::Vec3 _hidingMoveFromVector3{};
    eng::Vec3 _hidingMoveToVector3{};
    eng::Ease _hidingEaseTypeForMove = eng::Ease::Unset;
    float _hidingStartDelayForRotate = 0;
    float _hidingDurationForRotate = 0;
    int _hidingLoopsForRotate = 1;
    eng::LoopType _hidingLoopTypeForRotate = eng::LoopType::Restart;
    eng::Vec3 _hidingRotateFromVector3{};
    eng::Vec3 _hidingRotateToVector3{};
    eng::Ease _hidingEaseTypeForRotate = eng::Ease::Unset;
    float _hidingStartDelayForScale = 0;
    float _hidingDurationForScale = 0;
    int _hidingLoopsForScale = 1;
    eng::LoopType _hidingLoopTypeForScale = eng::LoopType::Restart;
    eng::Vec3 _hidingScaleFromVector3{1, 1, 1};
    eng::Vec3 _hidingScaleToVector3{1, 1, 1};
    eng::Ease _hidingEaseTypeForScale = eng::Ease::Unset;
    float _hidingStartDelayForFade = 0;
    float _hidingDurationForFade = 0;
    int _hidingLoopsForFade = 1;
    eng::LoopType _hidingLoopTypeForFade = eng::LoopType::Restart;
    float _hidingFadeFromAlphaValue = 1;
    float _hidingFadeToAlphaValue = 1;
    eng::Ease _hidingEaseTypeForFade = eng::Ease::Unset;

    // ---- run-time bookkeeping ----
    // Whether the current sequence of each property loops endlessly (never finished by H1,
    // never waited for).
    bool endless_[4] = {false, false, false, false};
    // The stand-in completion of a play that waits for nothing.
    eng::SequenceRef emptyPlayCompletion_;
};

}  // namespace Trevalo::Scripts::DoTween

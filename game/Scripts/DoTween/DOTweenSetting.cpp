/*
 * Plays an object's move, rotate, scale and fade together as a show or hide play, and keeps an
 * input lock until the finite ones are done. A play takes the lock, stores the caller's action and
 * starts one sequence for each property in the preset's mask. The end of a property's current
 * sequence sets its flag and calls CheckCompAnim, which releases the lock and runs the action once
 * all four flags are true. A hiding play first finishes what still runs and places its own start
 * values; those for showing are placed in Awake. The capture methods copy the object's present
 * state into the preset fields.
 */
#include "Scripts/DoTween/DOTweenSetting.h"

#include <optional>
#include <stdexcept>
#include <string>

#include "Scripts/Extension/ImageExtension.h"
#include "Scripts/Extension/SpriteRendererExtension.h"
#include "Scripts/Managers/InputManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"
#include "engine/platform/Log.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/render/SpriteRenderer.h"

namespace Trevalo::Scripts::DoTween {

namespace {

// Both arrays are indexed by the numeric value of Property, and the loops below cast 0 to 3 back
// to it, so their order must stay that of the enum: Move, Rotate, Scale, Fade.
constexpr const char* kPropertyNames[] = {"Move", "Rotate", "Scale", "Fade"};
constexpr TweenType kPropertyFlags[] = {TweenType::MOVE, TweenType::ROTATE, TweenType::SCALE,
                                        TweenType::FADE};

const char* PresetName(AnimType a) {
    return a == AnimType::SHOW ? "showing" : "hiding";
}

}  // namespace

// ---------------------------------------------------------------- hooks

void DOTweenSetting::Awake() {
    // Puts the object at the "from" values of the showing preset at once, so it already stands
    // there if the play is started later or by hand.
    InitObjectForShow();
}

void DOTweenSetting::Start() {
    // ChangeToNotAutoStart has an effect only if it is called before this test runs. The automatic
    // play has no completion action.
    if (_doAutoStartShowing) StartShowingTweens(nullptr);
}

void DOTweenSetting::OnDestroy() {
    // The sequences are bound to the object and die with it; killing them here also covers the
    // component being removed on its own. Either way no completion action runs.
    for (eng::SequenceRef* s :
         {&sequenceForMove, &sequenceForRotate, &sequenceForScale, &sequenceForFade, &emptyPlayCompletion_})
        if (*s && (*s)->IsActive()) (*s)->Kill();
    // A killed sequence never reaches CheckCompAnim, so a play cut short by destruction would
    // otherwise leave its input lock behind.
    RemoveLockID();
}

// ---------------------------------------------------------------- operations

void DOTweenSetting::StartShowingTweens(std::function<void()> action) {
    // The action is stored before StartPreset because LogContentNote looks at it to choose the log
    // level. Unlike StartHidingTweens, this neither finishes running sequences nor places start
    // values up front; each sequence places its own when it starts.
    RegisterLockID();
    onCompedAction = std::move(action);
    StartPreset(AnimType::SHOW);
}

void DOTweenSetting::StartHidingTweens(std::function<void()> action) {
    // Finish what still runs, on the handles as they stand now: a completion action run from here
    // may start new plays, which must not be cut short in turn.
    const eng::SequenceRef running[4] = {sequenceForMove, sequenceForRotate, sequenceForScale,
                                         sequenceForFade};
    // Copied along with the handles, since a play started by a completion action overwrites
    // endless_ as well.
    const bool endless[4] = {endless_[0], endless_[1], endless_[2], endless_[3]};
    for (int i = 0; i < 4; ++i) {
        const eng::SequenceRef& seq = running[i];
        // An endless sequence has no end to jump to, and its flag was already set when it started,
        // so nothing waits for it.
        if (!seq || endless[i] || !seq->IsActive()) continue;
        seq->Complete();
        // From inside the tween update the sequence ends without its completion step; the property
        // is still done, or the play that follows could never complete.
        const auto p = static_cast<Property>(i);
        // The handle comparison protects a play begun by a completion action: if the property
        // already has a new sequence, its flag belongs to that one and must stay false.
        if (SequenceFor(p) == seq && !seq->IsActive()) CompFor(p) = true;
    }
    // A play with nothing finite may still be waiting for its completion step. It is finished here
    // so that its own action runs before onCompedAction is overwritten below. The local copy keeps
    // the sequence alive even if that action replaces the member.
    if (eng::SequenceRef pending = emptyPlayCompletion_; pending && pending->IsActive()) pending->Complete();

    // Comes after the completions above, which would otherwise move the object to the end values
    // of the earlier play again.
    InitObjectForHide();
    // Taken only now, because finishing the earlier play can go through CheckCompAnim, which
    // removes the lock under the same ID.
    RegisterLockID();
    onCompedAction = std::move(action);
    StartPreset(AnimType::HIDE);
}

void DOTweenSetting::StartShowingTweensButton() {
    StartShowingTweens(nullptr);
}

void DOTweenSetting::StartHidingTweensButton() {
    StartHidingTweens(nullptr);
}

void DOTweenSetting::ChangeToNotAutoStart() {
    _doAutoStartShowing = false;
}

// Starts the properties chosen by the preset's mask. A property outside the mask keeps its flag,
// so one still running from an earlier play continues to hold this play back.
void DOTweenSetting::StartPreset(AnimType animType) {
    const TweenType mask = animType == AnimType::SHOW ? _useShowingTweenType : _useHidingTweenType;
    for (int i = 0; i < 4; ++i) {
        if (!HasFlag(mask, kPropertyFlags[i])) continue;
        const auto p = static_cast<Property>(i);
        // Must come before the start call, which may set the flag straight back to true when the
        // target is missing or the property loops endlessly. With Move finite and Fade at -1
        // loops, compMove stays false and compFade is true again, so the play ends with the move.
        CompFor(p) = false;
        switch (p) {
            case Property::Move:
                StartDOMove(animType);
                break;
            case Property::Rotate:
                StartDORotate(animType);
                break;
            case Property::Scale:
                StartDOScale(animType);
                break;
            case Property::Fade:
                StartDOFade(animType);
                break;
        }
    }
    // True when the mask is empty or each chosen property was skipped or is endless, provided no
    // earlier sequence is still outstanding.
    if (compMove && compRotate && compScale && compFade) {
        // Nothing to wait for: complete at the next tween update rather than inside this call, so
        // the caller's action still runs after the call has returned.
        LogContentNote(Describe() + ": the " + PresetName(animType) +
                       " preset has no finite property to play; the play completes at the next tween update");
        eng::Ref<DOTweenSetting> self(this);
        emptyPlayCompletion_ = eng::Sequence::Create();
        eng::Sequence* raw = emptyPlayCompletion_.get();
        // The callback holds the sequence as a bare pointer, used for comparison only, so the
        // sequence does not own itself through its own callback. If a later empty play has
        // replaced the handle, the comparison fails and the old one completes nothing.
        emptyPlayCompletion_->SetLink(gameObject()).OnComplete([self, raw] {
            DOTweenSetting* s = self.Get();
            if (s && s->emptyPlayCompletion_.get() == raw) s->CheckCompAnim();
        });
    }
}

// ---------------------------------------------------------------- placement

void DOTweenSetting::InitObjectForShow() {
    InitObject(AnimType::SHOW);
}

void DOTweenSetting::InitObjectForHide() {
    InitObject(AnimType::HIDE);
}

// Places the "from" value of each property in the mask without starting a tween. A property whose
// target is missing is logged and passed over, and the others are still placed.
void DOTweenSetting::InitObject(AnimType animType) {
    CheckTranType();
    const TweenType mask = animType == AnimType::SHOW ? _useShowingTweenType : _useHidingTweenType;
    for (int i = 0; i < 4; ++i) {
        if (!HasFlag(mask, kPropertyFlags[i])) continue;
        const auto p = static_cast<Property>(i);
        // Passing false for forTween lets a move through without a rectangle transform, since this
        // placement writes the local position in either mode.
        if (HasTarget(p, false, animType == AnimType::SHOW ? "InitObjectForShow" : "InitObjectForHide"))
            Place(p, ReadBlock(p, animType).from, false);
    }
}

// Writes a start value to the object, for InitObject (asStartAction false) and for the start step
// of a sequence (true). The two differ only for a move under RECT_TRAN: the start step writes the
// anchored position and drops z, whereas InitObject writes all three parts as the local position.
// A fade carries its alpha in x.
void DOTweenSetting::Place(Property p, eng::Vec3 value, bool asStartAction) {
    eng::Transform* tr = transform();
    switch (p) {
        case Property::Move:
            if (asStartAction && _useTranType == TranType::RECT_TRAN)
                rectTransform()->anchoredPosition = value.xy();
            else
                tr->SetLocalPosition(value);
            break;
        case Property::Rotate:
            tr->SetLocalEulerAngles(value);
            break;
        case Property::Scale:
            tr->SetLocalScale(value);
            break;
        case Property::Fade:
            SetAlpha(value.x);
            break;
    }
}

void DOTweenSetting::SetAlpha(float alpha) {
    using Extension::ImageExtension;
    using Extension::SpriteRendererExtension;
    // The targets were checked when the play started; one removed since is passed over.
    if (_useTranType == TranType::TRAN) {
        // Only the alpha is supplied; red, green and blue are passed as nullopt. The same goes for
        // the image below.
        if (auto* sr = GetComponent<eng::SpriteRenderer>())
            SpriteRendererExtension::ChangeColor(sr, std::nullopt, std::nullopt, std::nullopt, alpha);
    } else if (_useCanvasGroupForFade) {
        if (auto* group = GetComponent<eng::CanvasGroup>()) group->alpha = alpha;
    } else if (auto* image = GetComponent<eng::Image>()) {
        ImageExtension::ChangeColor(image, std::nullopt, std::nullopt, std::nullopt, alpha);
    }
}

// Tells whether the object has what the property needs, and logs an error naming the step if not.
// MakeTween and ReadCurrent use the components without a null check of their own, so this has to
// succeed before either is called. Rotate and Scale need only the transform and pass without a
// test.
bool DOTweenSetting::HasTarget(Property p, bool forTween, const char* step) const {
    const char* missing = nullptr;
    if (p == Property::Fade) {
        if (_useTranType == TranType::TRAN) {
            if (!GetComponent<eng::SpriteRenderer>()) missing = "a SpriteRenderer";
        } else if (_useCanvasGroupForFade) {
            if (!GetComponent<eng::CanvasGroup>()) missing = "a CanvasGroup";
        } else if (!GetComponent<eng::Image>()) {
            missing = "an Image";
        }
    } else if (p == Property::Move && forTween && _useTranType == TranType::RECT_TRAN && !rectTransform()) {
        missing = "a rectangle transform";
    }
    if (!missing) return true;
    eng::Log::Error(Describe() + ": " + step + " skipped: " + kPropertyNames[static_cast<int>(p)] +
                    " needs " + missing + " on the object (" + eng::EnumName(_useTranType) + ")");
    return false;
}

// ---------------------------------------------------------------- sequences

void DOTweenSetting::StartDOMove(AnimType animType) {
    StartDO(Property::Move, animType);
}
void DOTweenSetting::StartDORotate(AnimType animType) {
    StartDO(Property::Rotate, animType);
}
void DOTweenSetting::StartDOScale(AnimType animType) {
    StartDO(Property::Scale, animType);
}
void DOTweenSetting::StartDOFade(AnimType animType) {
    StartDO(Property::Fade, animType);
}

// Builds and registers the sequence of one property: a start step that places the "from" value,
// the delay, then the tween to the "to" value, looped as the preset says. It relies on StartPreset
// having cleared the flag, and sets it again itself where the play should not wait.
void DOTweenSetting::StartDO(Property p, AnimType animType) {
    const Block b = ReadBlock(p, animType);  // a copy: later field changes leave the sequence alone
    CheckTranType();
    const int index = static_cast<int>(p);
    const std::string step = std::string("StartDO") + kPropertyNames[index];
    if (!HasTarget(p, true, step.c_str())) {
        // A skipped property counts as done, so the remaining ones can still complete the play and
        // release the lock.
        CompFor(p) = true;
        return;
    }

    eng::TweenPtr tween = MakeTween(p, b.to, b.duration);
    tween->SetEase(b.ease);
    // The callbacks can outlive the component, so they hold a Ref and test what Get returns
    // instead of capturing this.
    eng::Ref<DOTweenSetting> self(this);
    eng::SequenceRef seq = eng::Sequence::Create();
    eng::Sequence* raw = seq.get();
    // Copied out so that the start step captures one vector and not the whole block.
    const eng::Vec3 start = b.from;
    seq->OnStart([self, p, start] {
           if (DOTweenSetting* s = self.Get()) s->Place(p, start, true);
       })
        .PrependInterval(b.startDelay)
        .Append(tween)
        .SetLoops(b.loops, b.loopType)
        .SetLink(gameObject())
        .OnComplete([self, p, raw] {
            DOTweenSetting* s = self.Get();
            // A sequence that a later play replaced no longer speaks for the property: counting
            // it would end the later play early and run its action twice.
            if (!s || s->SequenceFor(p).get() != raw) return;
            s->CompFor(p) = true;
            s->CheckCompAnim();
        });
    // This assignment is what makes the sequence current: its completion step compares itself with
    // the stored handle, and an older sequence of the same property stops counting from here on.
    SequenceFor(p) = seq;
    // Any negative loop count means endless, for example -1; 0 and above are waited for.
    endless_[index] = b.loops < 0;
    if (endless_[index]) {
        // Content limit: an endless property would hold the input lock for good. It keeps playing
        // but the play does not wait for it.
        CompFor(p) = true;
        LogContentNote(Describe() + ": the " + PresetName(animType) + " " + kPropertyNames[index] +
                       " loops endlessly; the play does not wait for it");
    }
}

// Creates the tween towards the end value in the space the mode calls for. Under RECT_TRAN a move
// drives the anchored position and a rotation is local; under TRAN both work in world space. Scale
// is local in both modes. The component pointers are passed on unchecked, so HasTarget must have
// succeeded.
eng::TweenPtr DOTweenSetting::MakeTween(Property p, eng::Vec3 to, float duration) {
    eng::Transform* tr = transform();
    const bool rect = _useTranType == TranType::RECT_TRAN;
    switch (p) {
        case Property::Move:
            return rect ? eng::Tweens::AnchorPos(rectTransform(), to.xy(), duration)
                        : eng::Tweens::MoveWorld(tr, to, duration);
        case Property::Rotate:
            return rect ? eng::Tweens::RotateLocal(tr, to, duration)
                        : eng::Tweens::RotateWorld(tr, to, duration);
        case Property::Scale:
            return eng::Tweens::ScaleLocal(tr, to, duration);
        case Property::Fade:
            // As in Place, the alpha travels in x, so a target alpha of 0.5 arrives here as (0.5,
            // 0, 0).
            if (!rect) return eng::Tweens::FadeSprite(GetComponent<eng::SpriteRenderer>(), to.x, duration);
            if (_useCanvasGroupForFade)
                return eng::Tweens::FadeGroup(GetComponent<eng::CanvasGroup>(), to.x, duration);
            return eng::Tweens::FadeGraphic(GetComponent<eng::Image>(), to.x, duration);
    }
    // Reached only for a value outside the four properties; StartDO dereferences the result
    // without a test.
    return nullptr;
}

// Gathers the settings of one property and preset into a single Block, so the rest of the code
// need not tell showing from hiding. Values outside either enum throw std::out_of_range.
DOTweenSetting::Block DOTweenSetting::ReadBlock(Property p, AnimType animType) const {
    if (animType != AnimType::SHOW && animType != AnimType::HIDE)
        throw std::out_of_range("animType: " + std::to_string(static_cast<int32_t>(animType)));
    const bool show = animType == AnimType::SHOW;
    switch (p) {
        case Property::Move:
            // The blocks are filled by position: delay, duration, loops, loop type, from, to,
            // ease. From and to have the same type, so swapping them here or reordering the
            // members of Block would still compile and play the tween backwards.
            return show ? Block{_showingStartDelayForMove, _showingDurationForMove, _showingLoopsForMove,
                                _showingLoopTypeForMove,   _showingMoveFromVector3, _showingMoveToVector3,
                                _showingEaseTypeForMove}
                        : Block{_hidingStartDelayForMove, _hidingDurationForMove, _hidingLoopsForMove,
                                _hidingLoopTypeForMove,   _hidingMoveFromVector3, _hidingMoveToVector3,
                                _hidingEaseTypeForMove};
        case Property::Rotate:
            return show ? Block{_showingStartDelayForRotate, _showingDurationForRotate,
                                _showingLoopsForRotate,      _showingLoopTypeForRotate,
                                _showingRotateFromVector3,   _showingRotateToVector3,
                                _showingEaseTypeForRotate}
                        : Block{_hidingStartDelayForRotate, _hidingDurationForRotate, _hidingLoopsForRotate,
                                _hidingLoopTypeForRotate,   _hidingRotateFromVector3, _hidingRotateToVector3,
                                _hidingEaseTypeForRotate};
        case Property::Scale:
            return show ? Block{_showingStartDelayForScale, _showingDurationForScale, _showingLoopsForScale,
                                _showingLoopTypeForScale,   _showingScaleFromVector3, _showingScaleToVector3,
                                _showingEaseTypeForScale}
                        : Block{_hidingStartDelayForScale, _hidingDurationForScale, _hidingLoopsForScale,
                                _hidingLoopTypeForScale,   _hidingScaleFromVector3, _hidingScaleToVector3,
                                _hidingEaseTypeForScale};
        case Property::Fade:
            // The two alpha values are widened to vectors so that a fade fits the same Block: 0.25
            // becomes (0.25, 0, 0), and only x is read later.
            return show ? Block{_showingStartDelayForFade,
                                _showingDurationForFade,
                                _showingLoopsForFade,
                                _showingLoopTypeForFade,
                                eng::Vec3{_showingFadeFromAlphaValue, 0, 0},
                                eng::Vec3{_showingFadeToAlphaValue, 0, 0},
                                _showingEaseTypeForFade}
                        : Block{_hidingStartDelayForFade,
                                _hidingDurationForFade,
                                _hidingLoopsForFade,
                                _hidingLoopTypeForFade,
                                eng::Vec3{_hidingFadeFromAlphaValue, 0, 0},
                                eng::Vec3{_hidingFadeToAlphaValue, 0, 0},
                                _hidingEaseTypeForFade};
    }
    throw std::out_of_range("p");
}

// Rejects any mode other than the two known ones before it is used. This matters because the
// branches elsewhere disagree on an unknown value: SetAlpha would treat it as RECT_TRAN, MakeTween
// as TRAN.
void DOTweenSetting::CheckTranType() const {
    if (_useTranType != TranType::TRAN && _useTranType != TranType::RECT_TRAN) throw std::out_of_range("");
}

// ---------------------------------------------------------------- lock and completion

// A play nobody waits for (a decoration looping for good, such as the title's snow) is content
// working as meant: only worth an info line. With a completion action it is worth a warning.
void DOTweenSetting::LogContentNote(const std::string& text) const {
    // Reads the stored action, so a play has to set onCompedAction before anything in it logs a
    // note.
    if (onCompedAction)
        eng::Log::Warning(text);
    else
        eng::Log::Info(text);
}

// The lock is keyed by the instance ID of the game object, not of this component, and RemoveLockID
// must use the same key. Without an InputManager instance both do nothing, and the tweens play
// without a lock.
void DOTweenSetting::RegisterLockID() {
    if (auto* input = Managers::InputManager::Instance()) input->AddLockID(gameObject()->GetInstanceID());
}

void DOTweenSetting::RemoveLockID() {
    if (auto* input = Managers::InputManager::Instance()) input->RemoveLockID(gameObject()->GetInstanceID());
}

// Called whenever a current sequence or an empty play completes. It returns while any flag is
// false, so with three properties playing, the first two calls do nothing and the third ends the
// play.
void DOTweenSetting::CheckCompAnim() {
    if (!compMove || !compRotate || !compScale || !compFade) return;
    // Released before the action runs: if the action starts another play on this object, that play
    // takes the lock under the same ID, and a release afterwards would remove it.
    RemoveLockID();
    // A copy: the action may start another play, which replaces the stored one while it runs.
    if (std::function<void()> action = onCompedAction) action();
}

// ---------------------------------------------------------------- capture

eng::Vec3 DOTweenSetting::ReadCurrent(Property p) const {
    const eng::Transform* tr = transform();
    switch (p) {
        case Property::Move:
            if (_useTranType == TranType::RECT_TRAN) {
                const eng::Vec2 a = rectTransform()->anchoredPosition;
                return {a.x, a.y, 0};
            }
            return tr->localPosition();
        case Property::Rotate:
            return tr->localEulerAngles();
        case Property::Scale:
            return tr->localScale();
        case Property::Fade:
            if (_useTranType == TranType::TRAN) return {GetComponent<eng::SpriteRenderer>()->color.a, 0, 0};
            if (_useCanvasGroupForFade) return {GetComponent<eng::CanvasGroup>()->alpha, 0, 0};
            return {GetComponent<eng::Image>()->color.a, 0, 0};
    }
    return {};
}

// Overwrites a preset field with the object's present value. If the target is missing, the field
// keeps its old value and the error names the operation. It asks HasTarget with forTween true
// because a move under RECT_TRAN reads the rectangle transform.
void DOTweenSetting::Capture(Property p, eng::Vec3& field, const char* operation) {
    CheckTranType();
    if (HasTarget(p, true, operation)) field = ReadCurrent(p);
}

// The overload for the alpha fields, chosen by the field's type; it keeps only x.
void DOTweenSetting::Capture(Property p, float& field, const char* operation) {
    CheckTranType();
    if (HasTarget(p, true, operation)) field = ReadCurrent(p).x;
}

// The capture methods from here on differ only in property and field; the string serves the error
// message alone. With the object at anchored position (0, 300) under RECT_TRAN, this one stores
// (0, 300, 0). A sequence already built is unaffected, as StartDO works on a copy of the settings.
void DOTweenSetting::SetShowingMoveFromVector3() {
    Capture(Property::Move, _showingMoveFromVector3, "SetShowingMoveFromVector3");
}
void DOTweenSetting::SetShowingMoveToVector3() {
    Capture(Property::Move, _showingMoveToVector3, "SetShowingMoveToVector3");
}
void DOTweenSetting::SetShowingRotateFromVector3() {
    Capture(Property::Rotate, _showingRotateFromVector3, "SetShowingRotateFromVector3");
}
void DOTweenSetting::SetShowingRotateToVector3() {
    Capture(Property::Rotate, _showingRotateToVector3, "SetShowingRotateToVector3");
}
void DOTweenSetting::SetShowingScaleFromVector3() {
    Capture(Property::Scale, _showingScaleFromVector3, "SetShowingScaleFromVector3");
}
void DOTweenSetting::SetShowingScaleToVector3() {
    Capture(Property::Scale, _showingScaleToVector3, "SetShowingScaleToVector3");
}
void DOTweenSetting::SetShowingFadeFromAlphaValue() {
    Capture(Property::Fade, _showingFadeFromAlphaValue, "SetShowingFadeFromAlphaValue");
}
void DOTweenSetting::SetShowingFadeToAlphaValue() {
    Capture(Property::Fade, _showingFadeToAlphaValue, "SetShowingFadeToAlphaValue");
}
// The hiding counterparts write to separate fields, so capturing a pose for one preset leaves the
// other unchanged.
void DOTweenSetting::SetHidingMoveFromVector3() {
    Capture(Property::Move, _hidingMoveFromVector3, "SetHidingMoveFromVector3");
}
void DOTweenSetting::SetHidingMoveToVector3() {
    Capture(Property::Move, _hidingMoveToVector3, "SetHidingMoveToVector3");
}
void DOTweenSetting::SetHidingRotateFromVector3() {
    Capture(Property::Rotate, _hidingRotateFromVector3, "SetHidingRotateFromVector3");
}
void DOTweenSetting::SetHidingRotateToVector3() {
    Capture(Property::Rotate, _hidingRotateToVector3, "SetHidingRotateToVector3");
}
void DOTweenSetting::SetHidingScaleFromVector3() {
    Capture(Property::Scale, _hidingScaleFromVector3, "SetHidingScaleFromVector3");
}
void DOTweenSetting::SetHidingScaleToVector3() {
    Capture(Property::Scale, _hidingScaleToVector3, "SetHidingScaleToVector3");
}
void DOTweenSetting::SetHidingFadeFromAlphaValue() {
    Capture(Property::Fade, _hidingFadeFromAlphaValue, "SetHidingFadeFromAlphaValue");
}
void DOTweenSetting::SetHidingFadeToAlphaValue() {
    Capture(Property::Fade, _hidingFadeToAlphaValue, "SetHidingFadeToAlphaValue");
}

// ---------------------------------------------------------------- helpers

eng::SequenceRef& DOTweenSetting::SequenceFor(Property p) {
    switch (p) {
        case Property::Move:
            return sequenceForMove;
        case Property::Rotate:
            return sequenceForRotate;
        case Property::Scale:
            return sequenceForScale;
        case Property::Fade:
            break;
    }
    return sequenceForFade;
}

// Gives write access to the completion flag of a property, with the same layout as SequenceFor;
// the two must map each property to the matching pair.
bool& DOTweenSetting::CompFor(Property p) {
    switch (p) {
        case Property::Move:
            return compMove;
        case Property::Rotate:
            return compRotate;
        case Property::Scale:
            return compScale;
        case Property::Fade:
            break;
    }
    return compFade;
}

std::string DOTweenSetting::Describe() const {
    // Falls back to "?" when there is no game object, so that building a log text does not
    // dereference null.
    return std::string("DOTweenSetting on '") + (gameObject() ? gameObject()->Path() : std::string("?")) +
           "'";
}

// Makes the methods without arguments available by name. StartShowingTweens and StartHidingTweens
// take a function and are represented by their Button forms, which pass nullptr. The names are
// plain strings, so renaming a method in C++ does not change the name it is found under.
void DOTweenSetting::DeclareMethods(eng::Methods<DOTweenSetting>& m) {
    m("StartShowingTweensButton", &DOTweenSetting::StartShowingTweensButton)(
        "StartHidingTweensButton", &DOTweenSetting::StartHidingTweensButton)(
        "ChangeToNotAutoStart", &DOTweenSetting::ChangeToNotAutoStart);
    m("SetShowingMoveFromVector3", &DOTweenSetting::SetShowingMoveFromVector3)(
        "SetShowingMoveToVector3", &DOTweenSetting::SetShowingMoveToVector3)(
        "SetShowingRotateFromVector3", &DOTweenSetting::SetShowingRotateFromVector3)(
        "SetShowingRotateToVector3", &DOTweenSetting::SetShowingRotateToVector3)(
        "SetShowingScaleFromVector3", &DOTweenSetting::SetShowingScaleFromVector3)(
        "SetShowingScaleToVector3", &DOTweenSetting::SetShowingScaleToVector3)(
        "SetShowingFadeFromAlphaValue", &DOTweenSetting::SetShowingFadeFromAlphaValue)(
        "SetShowingFadeToAlphaValue", &DOTweenSetting::SetShowingFadeToAlphaValue);
    m("SetHidingMoveFromVector3", &DOTweenSetting::SetHidingMoveFromVector3)(
        "SetHidingMoveToVector3", &DOTweenSetting::SetHidingMoveToVector3)(
        "SetHidingRotateFromVector3", &DOTweenSetting::SetHidingRotateFromVector3)(
        "SetHidingRotateToVector3", &DOTweenSetting::SetHidingRotateToVector3)(
        "SetHidingScaleFromVector3", &DOTweenSetting::SetHidingScaleFromVector3)(
        "SetHidingScaleToVector3", &DOTweenSetting::SetHidingScaleToVector3)(
        "SetHidingFadeFromAlphaValue", &DOTweenSetting::SetHidingFadeFromAlphaValue)(
        "SetHidingFadeToAlphaValue", &DOTweenSetting::SetHidingFadeToAlphaValue);
}

}  // namespace Trevalo::Scripts::DoTween

// The string is independent of the C++ name, so renaming or moving the class does not alter it.
XE_COMPONENT(Trevalo::Scripts::DoTween::DOTweenSetting, "Trevalo.Scripts.DoTween.DOTweenSetting")

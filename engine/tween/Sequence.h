#pragma once
// Timed sequences of tweens, run by the TweenManager in the frame's tween phase, in game time.
//
//   auto seq = Sequence::Create();          // plays by itself from the next tween update
//   seq->OnStart([]{...})                   // once, at the first update, before any pause
//      .PrependInterval(0.2f)               // pauses are part of the sequence: they repeat per loop
//      .Append(Tweens::MoveWorld(tr, {1,2,0}, 0.3f))  // one after another
//      .Join(Tweens::FadeSprite(sr, 0, 0.3f))     // at the same time as the previous one
//      .AppendCallback([]{...})
//      .AppendInterval(1.0f)
//      .SetLoops(2, LoopType::Restart)      // 0 counts as 1; -1 or less: endless
//      .SetLink(gameObject)                 // killed (never completed) when the object is destroyed
//      .OnComplete([]{...});                // after the last loop
//
// Timeline: Append and AppendCallback place at the current end; Join places at the start of the
// previous Append, Join, AppendCallback or AppendInterval (0 when there is none); PrependInterval
// moves everything placed so far later. The sequence is built before it plays: once its first
// update has run (or it has ended), changing the timeline, the loops or the start action throws
// std::logic_error. OnComplete and SetLink may be changed while it runs.
//
// Playing: the first update runs the start action, then plays that update's time. A tween reads
// its start value when the sequence first reaches it. Every pass runs each callback once, in the
// pass's direction (a yoyo's backward pass runs them backwards). A restart pass begins by putting
// every tween back at its start value; an incremental pass continues from the end values. A
// sequence ends on the update where its time reaches its total length (within 1e-6 s); time left
// over within that update is dropped, while time left over at the end of an earlier pass goes on
// into the next one.
//
// A sequence's handle tests whether it is still running (IsActive). Complete() jumps to the end
// now: the start action runs if it has not, the tweens take their final values (the last pass's
// end, or its start for a backward yoyo pass), callbacks still ahead are skipped, and the
// completion action runs — except when Complete() is called from inside a start or completion
// action while the facility runs its update: then the sequence jumps to its end without its
// completion action. Complete() leaves an endless sequence running (it has no end). Kill() stops
// it where it is, without completing. Start, completion and callback actions may create,
// complete or kill sequences and destroy objects.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"

namespace eng {

class GameObject;
class TweenManager;

class Sequence;
using SequenceRef = std::shared_ptr<Sequence>;

class Sequence : public std::enable_shared_from_this<Sequence> {
public:
    // Registers with the current engine's TweenManager; throws std::logic_error without an engine.
    static SequenceRef Create();

    Sequence& OnStart(std::function<void()> fn);
    // Negative or non-finite seconds count as 0 (logged).
    Sequence& PrependInterval(float seconds);
    Sequence& AppendInterval(float seconds);
    // A null tween, or one already placed in a sequence, throws std::invalid_argument naming the
    // argument; an ease outside the enumeration throws std::out_of_range.
    Sequence& Append(TweenPtr tween);
    Sequence& Join(TweenPtr tween);
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Null: no link.
    Sequence& SetLink(GameObject* go);
    Sequence& OnComplete(std::function<void()> fn);

    // Not yet completed or killed, and its linked object (if any) is still alive.
    bool IsActive() const;
    // Has begun to play (its start action has run).
    bool IsPlaying() const;
    void Complete();
    void Kill();
    // Length of one loop in seconds.
    float Duration() const;
    // 1 or more, or -1 for endless.
    int Loops() const;
    LoopType loopType() const;
    // The linked object's id (0: none).
    int LinkId() const;

    Sequence();
    ~Sequence();
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;

private:
    friend class TweenManager;
    struct Impl;
    // The manager's side.
    void Step(double dt);
    bool Ended() const;
    void Detach();   // the manager lets go: no further use of it
    void Release();  // drops the timeline and actions after the sequence has ended
    void RequireBuilding(const char* what) const;
    Sequence& Place(TweenPtr tween, bool join, const char* what);

    std::unique_ptr<Impl> impl;
};

}  // namespace eng

#pragma once
// The open front door: the way out of the main game. A tap saves the state table before anything
// else, stops the music, plays the exit sound, blocks input for the scene change (IsLoadingScene)
// and shows the loading canvas; 2 s after the canvas fully covers the screen (a timer tied to the
// door) the "Clear" scene starts loading. The door tests no condition of its own: the views around
// it decide when it can be reached, and after its first tap input stays blocked until the next
// scene has loaded.
#include "engine/content/Assets.h"
#include "engine/content/Fields.h"
#include "engine/core/Component.h"

namespace Trevalo::Scripts::RoomObject::c1 {

class ClearDoor : public eng::Component {
public:
    eng::TemplateRef _loadingCanvasPrefab;
    eng::AudioClipRef _exitClip;

    template <class C>
    static void DeclareFields(eng::Fields<C>& f) {
        f("_loadingCanvasPrefab", &C::_loadingCanvasPrefab)("_exitClip", &C::_exitClip);
    }

    // Attaches ChangeScene to pointer click.
    void Start() override;
    void ChangeScene();
};

}  // namespace Trevalo::Scripts::RoomObject::c1

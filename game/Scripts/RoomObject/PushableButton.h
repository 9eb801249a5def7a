#pragma once
// A flavour button drawn into a view (the doorbell): its own sprite renderer shows the pressed
// picture exactly while a finger is down on it, with a sound on each press. It writes no state and
// takes no input lock. The renderer is switched off when the component starts, so the picture
// appears only under the finger; the release is delivered to the pressed object wherever the
// finger is lifted.
#include "engine/content/Assets.h"
#include "engine/content/Fields.h"
#include "engine/core/Component.h"

namespace Trevalo::Scripts::RoomObject {

class PushableButton : public eng::Component {
public:
    eng::AudioClipRef pushedAudioClip;

    template <class C>
    static void DeclareFields(eng::Fields<C>& f) {
        f("pushedAudioClip", &C::pushedAudioClip);
    }

    // Attaches SetPushedImage to pointer down and RemovePushedImage to pointer up, then switches
    // the own sprite renderer off. An object without a renderer is logged as a content error.
    void Start() override;

    void SetPushedImage();
    void RemovePushedImage();
};

}  // namespace Trevalo::Scripts::RoomObject

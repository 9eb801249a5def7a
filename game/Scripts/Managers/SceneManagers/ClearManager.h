#pragma once
// The clear scene's manager: when it starts, it sets the music volume, plays the clear music from
// its start and removes the loading canvas the exit door brought along; once it is hidden,
// IsLoadingScene is cleared and the canvas destroyed. Without a canvas nothing is cleared.
#include "engine/content/Assets.h"
#include "engine/content/Fields.h"
#include "engine/core/Component.h"

namespace Trevalo::Scripts::Managers::SceneManagers {

class ClearManager : public eng::Component {
public:
    eng::AudioClipRef _bgmAudioClip;
    float _bgmVolume = 1;

    template <class C>
    static void DeclareFields(eng::Fields<C>& f) {
        f("_bgmAudioClip", &C::_bgmAudioClip)("_bgmVolume", &C::_bgmVolume);
    }

    void Start() override;
};

}  // namespace Trevalo::Scripts::Managers::SceneManagers

#pragma once
// The title scene's manager: when it starts, it sets the music volume, plays the title music from
// its start and removes the loading canvas that came with the scene, if any. It leaves
// IsLoadingScene alone (no change into the title sets it).
#include "engine/content/Assets.h"
#include "engine/content/Fields.h"
#include "engine/core/Component.h"

namespace Trevalo::Scripts::Managers::SceneManagers {

class TitleManager : public eng::Component {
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

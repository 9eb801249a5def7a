#pragma once
// The main game scene's manager. When it starts: sets the music volume; plays the main music from
// its start if the music box has been played (state IsPlayOrgelBgm not 0), otherwise stops any
// music (the title's); then removes the loading canvas. Once the canvas is hidden it is
// destroyed, IsLoadingScene is cleared and, unless the saved flag doWatchHowto is true, the how-to
// canvas is created and shown. Without a loading canvas (the scene opened on its own) neither the
// flag is cleared nor the how-to check runs.
#include "engine/content/Assets.h"
#include "engine/content/Fields.h"
#include "engine/core/Component.h"

namespace Trevalo::Scripts::Managers::SceneManagers {

class MainGameManager : public eng::Component {
public:
    eng::TemplateRef _howToCanvasPrefab;
    eng::AudioClipRef _bgmAudioClip;
    float _bgmVolume = 1;

    template <class C>
    static void DeclareFields(eng::Fields<C>& f) {
        f("_howToCanvasPrefab", &C::_howToCanvasPrefab)("_bgmAudioClip", &C::_bgmAudioClip)("_bgmVolume",
                                                                                            &C::_bgmVolume);
    }

    void Start() override;

private:
    void CheckHowTo();
};

}  // namespace Trevalo::Scripts::Managers::SceneManagers

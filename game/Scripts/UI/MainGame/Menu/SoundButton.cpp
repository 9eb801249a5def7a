/*
 * Keeps the button's picture, its isOnSound flag and the audio manager's mutes in step. Start
 * takes the flag from the music source, and each click flips it and pushes the new state to music
 * and effects. Both paths draw through ShowSprite, which is where a missing image is logged.
 */
#include "Scripts/UI/MainGame/Menu/SoundButton.h"

#include "Scripts/Audio/AudioManager.h"
#include "Scripts/Extension/EventTriggerExtension.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/platform/Log.h"

namespace Trevalo::Scripts::UI::MainGame::Menu {

void SoundButton::Start() {
    ButtonBase::Start();
    // The picture tells the truth from the first look: a button made while the sound is off says so.
    if (auto* audio = Audio::AudioManager::ExistingInstance())
        if (eng::AudioSource* music = audio->BGMSource.Get(); music && music->mute) {
            // The flag defaults to true, so only the muted case needs setting; without it the
            // first click would mute sound that is already off.
            isOnSound = false;
            ShowSprite(offSprite);
        }
    eng::Ref<SoundButton> self(this);
    Extension::EventTriggerExtension::AddEventListener(gameObject(), eng::EventTriggerType::PointerClick,
                                                       [self] {
                                                           if (self) self->OnClick();
                                                       });
}

void SoundButton::OnClick() {
    // The old value picks the branch: from true, the flag becomes false and both channels are
    // muted.
    const bool wasOn = isOnSound;
    isOnSound = !isOnSound;
    auto* audio = Audio::AudioManager::Instance();
    if (wasOn) {
        ShowSprite(offSprite);
        // Without an audio manager the flag and picture still change; only the muting is skipped.
        if (audio) {
            audio->BGMMute();
            audio->SEMute();
        }
    } else {
        ShowSprite(onSprite);
        if (audio) {
            audio->BGMUnMute();
            audio->SEUnMute();
        }
    }
}

void SoundButton::ShowSprite(const eng::SpriteRef& sprite) {
    eng::Image* image = audioButtonImage.Get();
    if (!image) {
        eng::Log::Error("SoundButton on '" + gameObject()->Path() + "': audioButtonImage is not set");
        return;
    }
    image->sprite = sprite;
}

}  // namespace Trevalo::Scripts::UI::MainGame::Menu

XE_COMPONENT(Trevalo::Scripts::UI::MainGame::Menu::SoundButton,
             "Trevalo.Scripts.UI.MainGame.Menu.SoundButton")

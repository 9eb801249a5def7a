/*
 * Shows a pressed picture while a pointer is down on the object and plays a sound for each press.
 * The start step hooks one handler to pointer down and one to pointer up; they switch the sprite
 * renderer on and off, so its enabled flag is the only state. The renderer is looked up anew at
 * each use, and a missing one is logged without stopping the press sound.
 */
#include "Scripts/RoomObject/PushableButton.h"

#include "Scripts/Audio/AudioManager.h"
#include "Scripts/Extension/EventTriggerExtension.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/platform/Log.h"
#include "engine/render/SpriteRenderer.h"

namespace Trevalo::Scripts::RoomObject {

namespace {
eng::SpriteRenderer* Renderer(const eng::Component& c) {
    auto* r = c.GetComponent<eng::SpriteRenderer>();
    if (!r)
        eng::Log::Error(c.gameObject()->Path() +
                        ": PushableButton has no SpriteRenderer for its pressed picture");
    return r;
}
}  // namespace

void PushableButton::Start() {
    // The handlers hold a Ref and test it first, so an event that arrives after the component is
    // gone does nothing.
    eng::Ref<PushableButton> self(this);
    Extension::EventTriggerExtension::AddEventListener(gameObject(), eng::EventTriggerType::PointerDown,
                                                       [self] {
                                                           if (self) self->SetPushedImage();
                                                       });
    Extension::EventTriggerExtension::AddEventListener(gameObject(), eng::EventTriggerType::PointerUp,
                                                       [self] {
                                                           if (self) self->RemovePushedImage();
                                                       });
    if (auto* r = Renderer(*this)) r->SetEnabled(false);
}

void PushableButton::SetPushedImage() {
    if (auto* r = Renderer(*this)) r->SetEnabled(true);
    if (auto* audio = Audio::AudioManager::Instance()) audio->SEPlayOneShot(pushedAudioClip);
}

void PushableButton::RemovePushedImage() {
    if (auto* r = Renderer(*this)) r->SetEnabled(false);
}

}  // namespace Trevalo::Scripts::RoomObject

XE_COMPONENT(Trevalo::Scripts::RoomObject::PushableButton, "Trevalo.Scripts.RoomObject.PushableButton")

#pragma once
// The registration logic shared by the two singleton bases. Not for direct use: derive from
// SingletonMonoBehaviour<T> or SingletonSerializedMonoBehaviour<T>.
#include <string>
#include <typeindex>
#include <typeinfo>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/platform/Log.h"

namespace Trevalo::Scripts::Tools::detail {

// The registered dotted name of T ("Trevalo.Scripts.Managers.StateManager"); the compiler's name
// for a class that was never registered (a programming slip the log line then shows).
template <class T>
std::string SingletonTypeName() {
    if (const eng::ComponentType* t = eng::ComponentRegistry::Find(std::type_index(typeid(T))))
        return t->name;
    return typeid(T).name();
}

// `slot` is the one `instance` of the concrete class. A Ref tests false once its component is
// destroyed, so a copy left over from an unloaded scene counts as absent everywhere below.
template <class T>
T* FindInstance(eng::Ref<T>& slot) {
    if (!slot) {
        eng::Engine* e = eng::Engine::Current();
        slot = eng::Ref<T>(e ? e->FindObjectOfType<T>() : nullptr);
    }
    return slot.Get();
}

template <class T>
T* ReadInstance(eng::Ref<T>& slot, eng::LogLevel missingLevel) {
    T* found = FindInstance(slot);
    if (!found)
        eng::Log::Write(missingLevel, SingletonTypeName<T>() + " をアタッチしているGameObjectはありません");
    return found;
}

template <class T>
bool Register(eng::Ref<T>& slot, T* self, bool surviveSceneLoads) {
    if (slot) {
        if (slot.Get() == self) return true;
        // A second copy: its whole scene object goes, with every other component on it.
        eng::Engine::Get().Destroy(self->gameObject());
        return false;
    }
    if (surviveSceneLoads) {
        eng::Log::Info("DontDestroyOnLoad: " + self->gameObject()->name());
        eng::Engine::Get().DontDestroyOnLoad(self->gameObject());
    }
    slot = eng::Ref<T>(self);
    return true;
}

}  // namespace Trevalo::Scripts::Tools::detail

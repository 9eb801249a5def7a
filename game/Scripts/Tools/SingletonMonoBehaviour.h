#pragma once
// Base of a service component of which one live copy exists at a time, reached through
// T::Instance(). Use: `class AudioManager : public SingletonMonoBehaviour<AudioManager>`, and call
// SetSingleton() (lives with its scene) or CreateDontDestroyOnLoad() (survives scene loads) from
// the component's creation step.
//
// Instance() returns the registered copy, or looks one up among the active components of the
// loaded scenes; when there is none it logs "<dotted type name> をアタッチしているGameObjectはありません"
// as a warning (on every read) and returns nullptr. A registered copy that was destroyed counts as
// absent, so a scene-bound service is found afresh in the next scene.
//
// A copy that registers while another is registered destroys its own whole scene object and gets
// false; the first copy is untouched.
#include "Scripts/Tools/SingletonCore.h"

namespace Trevalo::Scripts::Tools {

template <class T>
class SingletonMonoBehaviour : public eng::Component {
public:
    // The registered copy (looked up when absent); nullptr, with a warning, when there is none.
    static T* Instance() { return detail::ReadInstance(instance, eng::LogLevel::Warning); }
    // The same lookup without the log line, for tools that report absence themselves.
    static T* ExistingInstance() { return detail::FindInstance(instance); }

    // Registers this copy for the current scene. True when this copy is (now) the registered one;
    // false when it was a duplicate and its scene object has been scheduled for destruction.
    bool SetSingleton() { return detail::Register<T>(instance, static_cast<T*>(this), false); }
    // As SetSingleton; on first registration also logs "DontDestroyOnLoad: <object name>" and moves
    // the object to the scene that survives scene loads.
    bool CreateDontDestroyOnLoad() { return detail::Register<T>(instance, static_cast<T*>(this), true); }

protected:
    SingletonMonoBehaviour() = default;

private:
    static inline eng::Ref<T> instance;
};

}  // namespace Trevalo::Scripts::Tools

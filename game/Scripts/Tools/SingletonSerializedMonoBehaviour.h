#pragma once
// The singleton base for services that carry editor-set dictionaries and nested records (the
// state store, the hint selection, the bonus game). It behaves exactly as SingletonMonoBehaviour
// (see there), except that a failed Instance() lookup is logged as an error, not a warning.
// Every component of this engine may declare dictionary and record fields, so the two bases share
// the same component base.
#include "Scripts/Tools/SingletonCore.h"

namespace Trevalo::Scripts::Tools {

template <class T>
class SingletonSerializedMonoBehaviour : public eng::Component {
public:
    // The registered copy (looked up when absent); nullptr, with an error line, when there is none.
    static T* Instance() { return detail::ReadInstance(instance, eng::LogLevel::Error); }
    // The same lookup without the log line, for tools that report absence themselves.
    static T* ExistingInstance() { return detail::FindInstance(instance); }

    bool SetSingleton() { return detail::Register<T>(instance, static_cast<T*>(this), false); }
    bool CreateDontDestroyOnLoad() { return detail::Register<T>(instance, static_cast<T*>(this), true); }

protected:
    SingletonSerializedMonoBehaviour() = default;

private:
    static inline eng::Ref<T> instance;
};

}  // namespace Trevalo::Scripts::Tools

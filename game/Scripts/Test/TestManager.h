#pragma once
// The developer switch for checking hint content: while `isTestMode` is set, the hint and answer
// buttons of the hint menu open their screen at once, without a rewarded video. It has no other
// effect and saves nothing. Placed in the first scene, it survives scene loads; a second copy in a
// later scene destroys its own object.
//
// Readers treat a missing switch as off (a scene set without it, the unit-test fixtures), so
// release content may simply leave it out.
#include "Scripts/Tools/SingletonMonoBehaviour.h"
#include "engine/content/Fields.h"

namespace Trevalo::Scripts::Test {

class TestManager : public Tools::SingletonMonoBehaviour<TestManager> {
public:
    bool isTestMode = false;

    template <class C>
    static void DeclareFields(eng::Fields<C>& f) {
        f("isTestMode", &C::isTestMode);
    }

    void Awake() override;

    // The switch as the hint buttons read it: off when there is no switch in the loaded scenes
    // (looked up without the missing-singleton log line, which would otherwise come on every tap).
    static bool IsTestModeOn();
};

}  // namespace Trevalo::Scripts::Test

/*
 * Leaves survival across scenes to the singleton base and reads the flag from the existing
 * instance, with none counting as off.
 */
#include "Scripts/Test/TestManager.h"

#include "engine/content/ComponentRegistry.h"

namespace Trevalo::Scripts::Test {

void TestManager::Awake() {
    CreateDontDestroyOnLoad();
}

bool TestManager::IsTestModeOn() {
    const TestManager* t = ExistingInstance();
    return t && t->isTestMode;
}

}  // namespace Trevalo::Scripts::Test

XE_COMPONENT(Trevalo::Scripts::Test::TestManager, "Trevalo.Scripts.Test.TestManager")

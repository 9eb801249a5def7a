#pragma once
// Kept for the developers: an empty class that nothing refers to.

namespace Trevalo::Scripts::Test {

class ObjC {};

}  // namespace Trevalo::Scripts::Test

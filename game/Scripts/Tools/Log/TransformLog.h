#pragma once
// A developer's position logger: every frame it writes its object's world and local position to
// the log, four lines a frame ("-- <name> : transform.position --", the position, then the same
// for transform.localPosition). Vectors are written as "(x.xx, y.yy, z.zz)".
#include "engine/core/Component.h"

namespace Trevalo::Scripts::Tools::Log {

class TransformLog : public eng::Component {
public:
    void Update() override;
};

}  // namespace Trevalo::Scripts::Tools::Log

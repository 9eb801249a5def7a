#pragma once
// Sets the text of the Text component on its own object to _text when it is created.
#include <string>

#include "engine/content/Fields.h"
#include "engine/core/Component.h"

namespace Trevalo::Scripts::UI::Common {

class TextSetter : public eng::Component {
public:
    std::string _text;

    template <class C>
    static void DeclareFields(eng::Fields<C>& f) {
        f("_text", &C::_text);
    }

    // An object without a Text component is logged; nothing else happens.
    void Awake() override;
};

}  // namespace Trevalo::Scripts::UI::Common

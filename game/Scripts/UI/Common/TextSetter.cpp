/*
 * Copies a content-set string into the Text component beside it, once, on creation.
 */
#include "Scripts/UI/Common/TextSetter.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/platform/Log.h"
#include "engine/render/Text.h"

namespace Trevalo::Scripts::UI::Common {

void TextSetter::Awake() {
    auto* text = GetComponent<eng::Text>();
    if (!text) {
        eng::Log::Error("TextSetter on '" + gameObject()->Path() + "': the object has no Text component");
        return;
    }
    // Replaces whatever text the component was authored with, even when _text is empty; later
    // changes to _text are not carried over.
    text->text = _text;
}

}  // namespace Trevalo::Scripts::UI::Common

XE_COMPONENT(Trevalo::Scripts::UI::Common::TextSetter, "Trevalo.Scripts.UI.Common.TextSetter")

#pragma once
// The root component of the loading canvas, the cover every scene change runs under. The part that
// starts a change creates the canvas and plays its showing animation (the first DOTweenSetting of
// the canvas, on the root's first child), loading the next scene once the screen is covered. The
// canvas survives that one load: its LoadingPanel registers to survive scene loads when it starts.
// The arriving scene's manager hides it and destroys it.
//
// The root of the template is tagged "LoadingPanel"; only one registered copy exists at a time (a
// second one destroys its own canvas).
#include <functional>

#include "Scripts/Tools/SingletonMonoBehaviour.h"
#include "engine/content/Assets.h"
#include "engine/core/GameObject.h"

namespace Trevalo::Scripts::UI::Loading {

class LoadingPanel : public Tools::SingletonMonoBehaviour<LoadingPanel> {
public:
    static constexpr const char* kTag = "LoadingPanel";

    void Start() override;

    // Creates the canvas from `canvasTemplate` at the top level of the scene and starts the
    // showing animation of its root's first child with `onCovered` as completion action. Bad
    // content (no template, no first child, no DOTweenSetting there) is logged and `onCovered`
    // runs on the next frame instead, so a scene change never leaves the game stuck behind a flag.
    // Returns the canvas (nullptr when none could be created).
    static eng::GameObject* ShowLoadingCanvas(const eng::TemplateRef& canvasTemplate, std::function<void()> onCovered);

    // Finds the object tagged "LoadingPanel"; none: returns false and nothing happens. Otherwise
    // starts the hiding animation of the first DOTweenSetting in it or its children, with a
    // completion action that calls `onHidden` with the tagged object (still alive), and returns
    // true. A canvas without a DOTweenSetting is logged and `onHidden` runs on the next frame.
    static bool HideLoadingCanvas(std::function<void(eng::GameObject* canvas)> onHidden);
};

}  // namespace Trevalo::Scripts::UI::Loading

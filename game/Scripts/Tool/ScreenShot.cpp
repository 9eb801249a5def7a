/*
 * Builds a small button in code and turns key presses and clicks on it into PNG files. Awake
 * builds the button once, for the registered instance. Update first brings the button's visibility
 * in line with _shotButtonActive and then tests for a shot, so a click is judged against the state
 * just set. Both triggers lead through Shoot to imageShooting, which checks the folder before it
 * asks the renderer for the picture.
 */
#include "Scripts/Tool/ScreenShot.h"

#include <ctime>
#include <filesystem>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/RectTransform.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Text.h"

namespace Trevalo::Scripts::Tool {

namespace {
// Above every screen of the game, the loading canvas included.
constexpr int kShotCanvasOrder = 1000;
}  // namespace

void ScreenShot::Awake() {
    if (!CreateDontDestroyOnLoad()) return;
    BuildShotButton();
}

void ScreenShot::BuildShotButton() {
    eng::Engine& engine = eng::Engine::Get();
    // A canvas without a scaler: its units are screen pixels.
    eng::GameObject* canvas = engine.CreateObject("ShotCanvas", gameObject(), true);
    canvas->AddComponent<eng::Canvas>()->sortingOrder = kShotCanvasOrder;
    eng::GameObject* button = engine.CreateObject("ShotButton", canvas, true);
    auto* rt = static_cast<eng::RectTransform*>(button->transform());
    // Anchors and pivot sit in the parent's top-left corner with y pointing up, so {10, -10} is 10
    // right and 10 down: the button spans x 10 to 50 and y 10 to 30 from the top.
    rt->anchorMin = rt->anchorMax = rt->pivot = {0, 1};
    rt->anchoredPosition = {10, -10};
    rt->sizeDelta = {40, 20};
    button->AddComponent<eng::Image>()->color = {0.85f, 0.85f, 0.85f, 1};
    eng::GameObject* label = engine.CreateObject("Label", button, true);
    auto* lrt = static_cast<eng::RectTransform*>(label->transform());
    lrt->anchorMin = {0, 0};
    lrt->anchorMax = {1, 1};
    lrt->sizeDelta = {0, 0};
    auto* text = label->AddComponent<eng::Text>();
    text->text = "Shot";
    text->fontSize = 12;
    text->color = {0, 0, 0, 1};
    // Leaves the tap to the button's image instead of the label stretched over it.
    text->raycastTarget = false;
    shotButton_ = eng::Ref<eng::GameObject>(button);
    button->SetActive(_shotButtonActive);
}

void ScreenShot::Update() {
    if (ExistingInstance() != this) return;  // a second copy, on its way out
    const eng::Input& input = eng::Engine::Get().input();
    if (input.GetKeyDown(eng::Key::Q)) _shotButtonActive = !_shotButtonActive;
    if (eng::GameObject* button = shotButton_.Get(); button && button->activeSelf() != _shotButtonActive)
        button->SetActive(_shotButtonActive);
    if (input.GetKeyDown(eng::Key::P) || ClickedThisFrame()) Shoot();
}

// pressFinger_ outlives the call, so press and release may fall in different frames or in the same
// one. While one finger is tracked, a press by a second is ignored.
bool ScreenShot::ClickedThisFrame() {
    eng::GameObject* button = shotButton_.Get();
    eng::Rect rect;
    const bool shown =
        button && button->activeInHierarchy() && eng::Engine::Get().render().ScreenRectOf(button, rect);
    bool clicked = false;
    for (const eng::PointerEvent& e : eng::Engine::Get().input().frameEvents()) {
        const bool on = shown && rect.Contains(e.position);
        if (e.phase == eng::PointerPhase::Down) {
            if (pressFinger_ < 0 && on) pressFinger_ = e.finger;
        } else if (e.finger == pressFinger_) {
            // Cleared even when the finger ends off the button, otherwise no later press could be
            // tracked.
            pressFinger_ = -1;
            clicked |= on;  // released on the button, as a click is
        }
    }
    return clicked;
}

void ScreenShot::Shoot() {
    // The parts are joined as plain text, so _screenShotFolder needs its leading "/" too: "/data"
    // and "/ScreenShots/" give "/data/ScreenShots/".
    imageShooting(eng::Engine::Get().platform().dataDir().string() + _screenShotFolder, _imageTitle);
}

void ScreenShot::imageShooting(const std::string& path, const std::string& title) {
    imagePathCheck(path);
    const std::string fileName = getTimeStamp(_timeStampStyle) + title + ".png";
    eng::Engine::Get().render().Screenshot(path + fileName);
    eng::Log::Info("Title: " + fileName);
    eng::Log::Info("Directory: " + path);
}

void ScreenShot::imagePathCheck(const std::string& path) {
    // With an error code these calls report failure without throwing; a failed check counts as "no
    // directory" and leads on to the creation attempt.
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        eng::Log::Info("The path exists");
        return;
    }
    std::filesystem::create_directories(path, ec);
    eng::Log::Info("CreateFolder: " + path);
    if (ec) eng::Log::Error("ScreenShot: the folder " + path + " could not be created: " + ec.message());
}

std::string ScreenShot::getTimeStamp(TIME_STAMP style) {
    const auto now = clock ? clock() : std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    // The longer form needs 14 digits and the terminator, 15 of the 32 bytes.
    char buf[32];
    // For 9 March 2031, 08:05:07 the forms give 0309080507 and 20310309080507; the short one
    // repeats every year.
    const char* form = style == TIME_STAMP::MMDDHHMMSS ? "%m%d%H%M%S" : "%Y%m%d%H%M%S";
    std::strftime(buf, sizeof buf, form, &local);
    return buf;
}

}  // namespace Trevalo::Scripts::Tool

XE_COMPONENT(Trevalo::Scripts::Tool::ScreenShot, "Trevalo.Scripts.Tool.ScreenShot")

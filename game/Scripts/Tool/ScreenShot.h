#pragma once
// The developers' screenshot tool. A singleton that survives scene loads. Every frame the Q key
// toggles the on-screen "Shot" button and the P key takes a picture; so does a click on the
// button (40×20 screen pixels at x 10, y 10 from the top-left corner). The component builds the
// button itself, as a small canvas of its own in screen pixels.
//
// Like the keys, the button works while the game's input is locked, so it can capture a
// transition: it reads the frame's pointer events itself (a press and a release on it make a
// click) instead of waiting for the game's gated dispatch. While input is free its picture still
// takes the tap, so nothing under it reacts.
//
// A picture goes to <data folder><_screenShotFolder><time stamp><_imageTitle>.png. The time stamp
// has a resolution of one second, so a second picture within the same second replaces the first.
// Errors of the folder or the file are not handled beyond the log: the engine reports them there.
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

#include "Scripts/Tools/SingletonMonoBehaviour.h"
#include "engine/content/Fields.h"
#include "engine/core/GameObject.h"

namespace Trevalo::Scripts::Tool {

class ScreenShot : public Tools::SingletonMonoBehaviour<ScreenShot> {
public:
    // The form of the time stamp: "MMddHHmmss", or "yyyyMMddHHmmss" for any other value.
    enum class TIME_STAMP : int32_t { MMDDHHMMSS = 0, YYYYMMDDHHMMSS = 1 };

    template <class C>
    static void DeclareFields(eng::Fields<C>& f) {
        f("_timeStampStyle", &C::_timeStampStyle)("_imageTitle", &C::_imageTitle)(
            "_screenShotFolder", &C::_screenShotFolder)("_shotButtonActive", &C::_shotButtonActive);
    }

    // The wall clock the time stamps read (local time); unset: the system clock. Tests set it.
    static inline std::function<std::chrono::system_clock::time_point()> clock;

    void Awake() override;   // registers (surviving scene loads) and builds the Shot button
    void Update() override;  // Q toggles the button, then P or a click on it takes a picture

    // Takes a picture into `path` (a folder ending in "/") named time stamp + `title` + ".png".
    void imageShooting(const std::string& path, const std::string& title);
    // Logs "The path exists", or creates the folder with its parents and logs "CreateFolder: " + path.
    void imagePathCheck(const std::string& path);
    // The current local date and time in the form `style` selects.
    static std::string getTimeStamp(TIME_STAMP style);

    // What a click on the button and the P key do: imageShooting(data folder + _screenShotFolder,
    // _imageTitle).
    void Shoot();
    bool shotButtonActive() const { return _shotButtonActive; }
    eng::GameObject* shotButton() const { return shotButton_.Get(); }

private:
    // Tooltip: "タイムスタンプの書式設定"
    TIME_STAMP _timeStampStyle = TIME_STAMP::MMDDHHMMSS;
    // Tooltip: "ファイル名の末尾に付く文字"
    std::string _imageTitle = "img";
    // Tooltip: "ファイルの保存先 末尾の/ を含めてください"
    std::string _screenShotFolder = "/ScreenShots/";
    // Tooltip: "trueならGUIの撮影ボタンを表示します"
    bool _shotButtonActive = false;

    eng::Ref<eng::GameObject> shotButton_;
    int pressFinger_ = -1;  // the finger that went down on the button, -1: none
    void BuildShotButton();
    // A click on the shown button among this frame's pointer events.
    bool ClickedThisFrame();
};

}  // namespace Trevalo::Scripts::Tool

XE_ENUM(Trevalo::Scripts::Tool::ScreenShot::TIME_STAMP,
        {"MMDDHHMMSS", Trevalo::Scripts::Tool::ScreenShot::TIME_STAMP::MMDDHHMMSS},
        {"YYYYMMDDHHMMSS", Trevalo::Scripts::Tool::ScreenShot::TIME_STAMP::YYYYMMDDHHMMSS})

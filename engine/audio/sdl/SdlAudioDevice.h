#pragma once
// The sound output device through SDL_mixer: opened once per window session (it outlives the
// relaunches, which only replace the backend), closed when the window closes.
#include <memory>
#include <string>

namespace eng {

class SdlAudioDevice {
public:
    static constexpr int kChannels = 32;

    // Opens the default output at 44.1 kHz stereo with kChannels mixing channels; nullptr with
    // `error` set when there is no usable device.
    static std::unique_ptr<SdlAudioDevice> Open(std::string& error);
    ~SdlAudioDevice();
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    const std::string& driver() const { return driver_; }

private:
    SdlAudioDevice() = default;
    std::string driver_;
    bool mixInit_ = false;
    bool opened_ = false;
};

}  // namespace eng

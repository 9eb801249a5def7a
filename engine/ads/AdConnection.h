#pragma once
// One handler's subscription to an ad event. Disconnecting (or dropping the connection) returns
// only once no call of the handler is running on any other thread, and no call starts afterwards,
// so whatever the handler reaches may be freed right after. Move-only.
#include <functional>
#include <utility>

namespace eng {

class AdConnection {
public:
    AdConnection() = default;
    explicit AdConnection(std::function<void()> disconnect) : disconnect_(std::move(disconnect)) {}
    AdConnection(AdConnection&& o) noexcept : disconnect_(std::exchange(o.disconnect_, nullptr)) {}
    AdConnection& operator=(AdConnection&& o) noexcept {
        if (this != &o) {
            Disconnect();
            disconnect_ = std::exchange(o.disconnect_, nullptr);
        }
        return *this;
    }
    AdConnection(const AdConnection&) = delete;
    AdConnection& operator=(const AdConnection&) = delete;
    ~AdConnection() { Disconnect(); }

    void Disconnect() {
        auto d = std::exchange(disconnect_, nullptr);
        if (d) d();
    }
    bool connected() const { return static_cast<bool>(disconnect_); }

private:
    std::function<void()> disconnect_;
};

}  // namespace eng

#pragma once
// What initialisation reports: each mediation adapter of the network and whether it is ready, in
// name order. ToString is the printed form the game logs.
#include <map>
#include <string>

namespace eng {

enum class AdapterState { NotReady = 0, Ready = 1 };

class AdapterStatusMap {
public:
    void Set(const std::string& adapter, AdapterState state) { states_[adapter] = state; }
    const std::map<std::string, AdapterState>& states() const { return states_; }
    bool empty() const { return states_.empty(); }
    // "{eng.SimulatedAdNetwork: Ready, other: NotReady}"
    std::string ToString() const {
        std::string s = "{";
        for (auto& [name, state] : states_) {
            if (s.size() > 1) s += ", ";
            s += name + ": " + (state == AdapterState::Ready ? "Ready" : "NotReady");
        }
        return s + "}";
    }

private:
    std::map<std::string, AdapterState> states_;
};

}  // namespace eng

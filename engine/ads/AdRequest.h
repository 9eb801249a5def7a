#pragma once
// What a load asks the network for. The game asks for plain requests (no targeting, no keywords);
// the type exists so that the load calls read as they do against any ads SDK.
namespace eng {

struct AdRequest {
    // A request with no options.
    static AdRequest Build() { return AdRequest{}; }
};

}  // namespace eng

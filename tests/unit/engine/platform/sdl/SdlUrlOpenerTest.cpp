/*
 * Checks which addresses may be opened: web and mail ones pass, whatever the case of the scheme,
 * while other schemes, a missing host, spaces and line breaks are refused.
 */
#include <gtest/gtest.h>

#include "engine/platform/sdl/SdlUrlOpener.h"

namespace eng {
namespace {

TEST(SdlUrlOpenerTest, OnlyWebAndMailAddressesAreHandedOn) {
    const std::pair<const char*, bool> cases[] = {
        {"https://example.com/app", true},
        {"HTTP://example.com", true},
        {"mailto:someone@example.com", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https:///nohost", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n--flag", false},
        {"example.com", false},
        {"", false},
    };
    for (auto& [url, ok] : cases) EXPECT_EQ(SdlUrlOpener::Allowed(url), ok) << url;
    // Open itself returns false for an address that Allowed rejects.
    EXPECT_FALSE(SdlUrlOpener::Open("file:///etc/passwd"));
}

}  // namespace
}  // namespace eng

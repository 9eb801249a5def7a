/*
 * Turns what a save store holds, and each later write, into flushed text lines. Attach lists the
 * stored keys with a hash of each value, then installs an observer that announces a write before
 * it happens and gives its outcome afterwards. The observer's callbacks keep this object's
 * address, so it must outlive the attachment.
 */
#include "engine/automation/SaveReport.h"

#include "engine/save/SaveStore.h"

namespace eng {

std::string SaveReport::Hash(std::string_view text) {
    uint64_t h = 14695981039346656037ull;
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    char buf[17];
    // The 17 bytes hold 16 digits and the terminator; the zero padding keeps every hash the same
    // length.
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
    return buf;
}

std::string SaveReport::KeyText(std::string_view key) {
    std::string out;
    for (unsigned char c : key) {
        if (c > 0x20 && c < 0x7f && c != '%') {
            out += static_cast<char>(c);
        } else {
            char buf[4];
            // A space becomes %20 and '%' itself %25, so a key stays one word on its line.
            std::snprintf(buf, sizeof buf, "%%%02X", c);
            out += buf;
        }
    }
    return out;
}

void SaveReport::Line(const std::string& text) {
    std::fputs(text.c_str(), out_);
    std::fputc('\n', out_);
    std::fflush(out_);
}

void SaveReport::Attach(SaveStore& store) {
    for (const std::string& key : store.Keys()) {
        // Stays as it is when the value does not load or dumping it throws.
        std::string hash = "unreadable";
        if (auto value = store.LoadJson(key)) {
            try {
                hash = Hash(value->dump());
            } catch (const std::exception&) {
                // Reported as unreadable.
            }
        }
        Line("found " + KeyText(key) + " " + hash);
    }
    Line("ready");
    SaveStore::WriteObserver observer;
    observer.before = [this](const std::string& key, const std::string* text) {
        ++writes_;
        Line(text ? "saving " + KeyText(key) + " " + Hash(*text) : "deleting " + KeyText(key));
    };
    observer.after = [this](const std::string& key, bool ok) {
        Line((ok ? "committed " : "failed ") + KeyText(key));
    };
    store.SetWriteObserver(std::move(observer));
}

void SaveReport::Detach(SaveStore& store) {
    store.SetWriteObserver({});
}

}  // namespace eng

#pragma once
// What a launch's save store holds and every write it takes, as lines on a stream: the side of
// the save loop that the kill harness (SaveKill) reads. Each line is flushed as it is written, so
// whatever was written before the process was killed reaches the reader.
//
//   found KEY HASH     every key stored when the launch opened its store, before any write
//   ready              the found lines of this launch are complete
//   saving KEY HASH    a write of that value is about to go to the store
//   deleting KEY       a removal of the key is about to go to the store
//   committed KEY      the store returned success for the write just announced
//   failed KEY         the store returned failure for it
//
// HASH is 16 hex digits of FNV-1a (64 bits) over the value's JSON text as the store writes it
// (for found lines: the stored value read back and written out again, which gives the same text
// for everything the store wrote). A value that cannot be read back is "unreadable". KEY is the
// key with bytes outside printable ASCII, spaces and '%' written as %XX.
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace eng {

class SaveStore;

class SaveReport {
public:
    explicit SaveReport(std::FILE* out) : out_(out) {}

    // Writes the found lines and "ready" for this store, then reports its writes. Attach the
    // store of every launch; Detach before the report goes away.
    void Attach(SaveStore& store);
    static void Detach(SaveStore& store);

    // Writes announced so far, over every attached store.
    uint64_t writes() const { return writes_; }

    static std::string Hash(std::string_view text);
    static std::string KeyText(std::string_view key);

private:
    void Line(const std::string& text);

    std::FILE* out_;
    uint64_t writes_ = 0;
};

}  // namespace eng

// A mistake in a .synth file: what() reads "file:line: message", the form compilers use, so that
// a failing build points straight at the line.
#pragma once

#include <stdexcept>
#include <string>

namespace synth {

class SynthError : public std::runtime_error {
public:
    SynthError(const std::string& file, int line, const std::string& message)
        : std::runtime_error(file + ":" + std::to_string(line) + ": " + message), file_(file), line_(line) {}

    const std::string& File() const { return file_; }
    int Line() const { return line_; }

private:
    std::string file_;
    int line_;
};

}  // namespace synth

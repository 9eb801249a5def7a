/*
 * Turns a text into lines by splitting it at newlines and packing each paragraph's words greedily.
 * Each candidate line is measured whole rather than by summing word widths. WrapText passes
 * paragraphs to WrapParagraph, which calls FittingPrefix for words too wide for a line.
 */
#include "engine/render/sdl/TextWrap.h"

namespace eng {

namespace {

// Length of the UTF-8 sequence starting with byte `c` (1 for stray continuation bytes).
size_t SequenceLength(unsigned char c) {
    if (c >= 0xF0) return 4;
    if (c >= 0xE0) return 3;
    if (c >= 0xC0) return 2;
    return 1;
}

// The longest prefix of `word` (whole characters, at least one) that fits.
size_t FittingPrefix(std::string_view word, int maxWidth, const TextMeasure& measure) {
    size_t fit = 0;
    size_t i = 0;
    while (i < word.size()) {
        size_t next = i + SequenceLength(static_cast<unsigned char>(word[i]));
        // A sequence cut short at the end of the word is taken as it is.
        if (next > word.size()) next = word.size();
        // The first character is accepted unmeasured, so the caller's loop advances even when
        // nothing fits.
        if (fit > 0 && measure(word.substr(0, next)) > maxWidth) break;
        fit = next;
        i = next;
    }
    return fit;
}

void WrapParagraph(std::string_view para, int maxWidth, const TextMeasure& measure,
                   std::vector<std::string>& out) {
    std::string line;
    bool any = false;
    size_t pos = 0;
    while (pos < para.size()) {
        // Runs of spaces collapse to one, and leading or trailing ones vanish.
        size_t start = para.find_first_not_of(' ', pos);
        if (start == std::string_view::npos) break;
        size_t end = para.find(' ', start);
        if (end == std::string_view::npos) end = para.size();
        std::string_view word = para.substr(start, end - start);
        pos = end;
        any = true;

        std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
        if (measure(candidate) <= maxWidth) {
            line = std::move(candidate);
            continue;
        }
        if (!line.empty()) out.push_back(std::move(line));
        line.clear();
        // The last piece stays open for the next word: at 5 one-unit characters, "abcdefg hi"
        // gives "abcde" and "fg hi".
        while (!word.empty() && measure(word) > maxWidth) {
            size_t n = FittingPrefix(word, maxWidth, measure);
            out.emplace_back(word.substr(0, n));
            word.remove_prefix(n);
        }
        line = std::string(word);
    }
    // A paragraph without words still yields one empty line.
    if (!line.empty() || !any) out.push_back(std::move(line));
}

}  // namespace

std::vector<std::string> WrapText(std::string_view text, int maxWidth, const TextMeasure& measure) {
    std::vector<std::string> out;
    size_t pos = 0;
    while (true) {
        size_t nl = text.find('\n', pos);
        std::string_view para =
            text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
        if (!para.empty() && para.back() == '\r') para.remove_suffix(1);
        // Without a width the paragraph is kept verbatim, spaces included.
        if (maxWidth <= 0)
            out.emplace_back(para);
        else
            WrapParagraph(para, maxWidth, measure, out);
        // Checked after adding, so empty text gives one line and a final newline adds an empty
        // one.
        if (nl == std::string_view::npos) break;
        pos = nl + 1;
    }
    return out;
}

}  // namespace eng

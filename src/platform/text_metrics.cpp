/*
 * Measures and wraps text from the font's advance and kerning tables, without opening a font.
 * Lengths are summed in the font's own units and scaled to room units at the end. layout() uses
 * width() to choose its breaks, and blockWidth() measures the lines that layout() returns.
 */
#include "platform/text_metrics.h"

#include <algorithm>

namespace tr::text {
namespace {

#include "platform/font_metrics.inc"

constexpr int kCodes = static_cast<int>(sizeof kAdvances / sizeof kAdvances[0]);

int advance(unsigned char c) {
    const int i = static_cast<int>(c) - kFirstCode;
    // A letter the table lacks (none of the game's texts has one) counts as a
    // middling letter, never as nothing.
    return i >= 0 && i < kCodes ? kAdvances[i] : kAdvances['n' - kFirstCode];
}

// The binary search needs kKerning sorted by first letter, then by second; a pair not in the table
// adds nothing.
int kerning(unsigned char a, unsigned char b) {
    const KernPair* end = kKerning + kKerningCount;
    const KernPair* p = std::lower_bound(kKerning, end, KernPair{a, b, 0}, [](const KernPair& l, const KernPair& r) {
        return l.first != r.first ? l.first < r.first : l.second < r.second;
    });
    return p != end && p->first == a && p->second == b ? p->dx : 0;
}

constexpr double kUnit = kFontSize / kUnitsPerEm;

}  // namespace

double width(std::string_view line, double xscale) {
    long units = 0;
    unsigned char prev = 0;
    for (char ch : line) {
        const auto c = static_cast<unsigned char>(ch);
        units += advance(c);
        if (prev) units += kerning(prev, c);
        prev = c;
    }
    return static_cast<double>(units) * kUnit * xscale;
}

double ascent() { return kAscender * kUnit; }
double lineSkip() { return (kAscender - kDescender + kLineGap) * kUnit; }

// Empty paragraphs are kept: "a##b" gives three lines, and an empty text gives one empty line.
void layout(std::string_view text, double wrapWidth, std::vector<std::string_view>& lines) {
    lines.clear();
    std::size_t pos = 0;
    while (true) {
        const std::size_t end = text.find('#', pos);
        std::string_view para = text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
        if (wrapWidth > 0 && width(para) > wrapWidth) {
            // Words are added while the line stays inside; leading spaces
            // belong to the first word, so an indented line keeps its indent.
            std::size_t start = 0, lineEnd = std::string_view::npos, i = 0;
            while (i <= para.size()) {
                std::size_t sp = para.find(' ', i == 0 ? para.find_first_not_of(' ') : i);
                if (sp == std::string_view::npos) sp = para.size();
                // With room for two words, "aa bb cc" becomes too wide at its third: "aa bb" is
                // stored and the next line starts at "cc". While lineEnd is npos no word has been
                // taken yet, so a first word that is too wide is not split.
                if (lineEnd != std::string_view::npos && width(para.substr(start, sp - start)) > wrapWidth) {
                    lines.push_back(para.substr(start, lineEnd - start));
                    start = lineEnd + 1;
                }
                lineEnd = sp;
                i = sp + 1;
                if (sp == para.size()) break;
            }
            lines.push_back(para.substr(start));
        } else {
            lines.push_back(para);
        }
        if (end == std::string_view::npos) break;
        pos = end + 1;
    }
}

// Wrapping is decided at x-scale 1; xscale only stretches the measured result. The scratch vector
// keeps its storage between calls, one per thread.
double blockWidth(std::string_view text, double wrapWidth, double xscale) {
    thread_local std::vector<std::string_view> lines;
    layout(text, wrapWidth, lines);
    double w = 0;
    for (std::string_view l : lines) w = std::max(w, width(l, xscale));
    return w;
}

}  // namespace tr::text

// Reading our line-based data files (room data, asset tables): one record a
// line, words split by blanks, "double quotes" around a word with spaces, '#'
// starting a comment line. Every problem is reported as "FILE:LINE: ...".
#pragma once

#include <charconv>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tr {

struct DataLine {
    int number = 0;                 // 1-based line number in the file
    std::vector<std::string> words;
};

// Splits `text` into its non-blank, non-comment lines. Returns the 1-based
// number of the first line with an unterminated quote in `badLine`.
std::vector<DataLine> splitDataLines(std::string_view text, int* badLine = nullptr);

// Splits one line into words; false on an unterminated quote.
bool splitWords(std::string_view line, std::vector<std::string>& out);

std::optional<std::string> readWholeFile(const std::filesystem::path& file,
                                         std::size_t limit = 16u << 20);

// A whole decimal number, or a real with optional sign, fraction and exponent;
// the whole word must be the number, and a finite one ("inf" and "nan" are
// not numbers in our data).
inline std::optional<double> parseNumber(std::string_view s) {
    if (s.empty()) return std::nullopt;
    if (s.front() == '+') s.remove_prefix(1);
    double v = 0;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || ptr != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::string located(const std::filesystem::path& file, int line, std::string_view what);

}  // namespace tr

// Reading our line-based data files (room data, asset tables): one record a
// line, words split by blanks, "double quotes" around a word with spaces, '#'
// starting a comment line. Every problem is reported as "FILE:LINE: ...".
#pragma once

#include <cerrno>
#include <charconv>
#include <cstdlib>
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
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || ptr != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
#else
    // A standard library without floating-point from_chars (the browser
    // build's): the same grammar checked here, the conversion left to strtod,
    // which would otherwise also take blanks, hex and "infinity".
    std::size_t i = s.starts_with('-') ? 1 : 0, digits = 0;
    auto skipDigits = [&] {
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
    };
    skipDigits();
    if (i < s.size() && s[i] == '.') ++i, skipDigits();
    if (digits == 0) return std::nullopt;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        digits = 0;
        skipDigits();
        if (digits == 0) return std::nullopt;
    }
    if (i != s.size()) return std::nullopt;
    const std::string copy(s);
    errno = 0;
    v = std::strtod(copy.c_str(), nullptr);
    if (errno == ERANGE || !std::isfinite(v)) return std::nullopt;
#endif
    return v;
}

std::string located(const std::filesystem::path& file, int line, std::string_view what);

}  // namespace tr

/*
 * Turns a text table into numbered lines of words, and supplies the file reading and message
 * prefix that go with it. splitDataLines walks the text and hands each line that is neither blank
 * nor a comment to splitWords, keeping the line's number in the file beside its words. located can
 * then put that number into a message.
 */
#include "platform/data_lines.h"

#include <fstream>
#include <sstream>

namespace tr {

// A quote counts only at the start of a word: "a b" is one word, but a"b c" splits into a"b and
// c". An unterminated quote returns false, with the earlier words left in out.
bool splitWords(std::string_view line, std::vector<std::string>& out) {
    out.clear();
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        if (i >= line.size()) break;
        std::string word;
        if (line[i] == '"') {
            ++i;
            while (i < line.size() && line[i] != '"') word += line[i++];
            if (i >= line.size()) return false;
            ++i;  // closing quote
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t') word += line[i++];
        }
        out.push_back(std::move(word));
    }
    return true;
}

std::vector<DataLine> splitDataLines(std::string_view text, int* badLine) {
    std::vector<DataLine> lines;
    int number = 0;
    std::size_t pos = 0;
    while (pos <= text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        ++number;
        std::size_t first = line.find_first_not_of(" \t");
        if (first != std::string_view::npos && line[first] != '#') {
            DataLine d;
            d.number = number;
            if (!splitWords(line, d.words)) {
                // Keeps the first bad line only, so *badLine must be 0 on entry. Later lines are
                // still collected.
                if (badLine && *badLine == 0) *badLine = number;
            } else {
                lines.push_back(std::move(d));
            }
        }
        if (end == text.size()) break;
        pos = end + 1;
    }
    return lines;
}

std::optional<std::string> readWholeFile(const std::filesystem::path& file, std::size_t limit) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string data;
    char buf[65536];
    while (in && data.size() < limit) {
        // The last, short read puts the stream in a failed state, but gcount still tells how many
        // bytes arrived.
        in.read(buf, sizeof buf);
        data.append(buf, static_cast<std::size_t>(in.gcount()));
    }
    if (data.size() > limit) data.resize(limit);
    return data;
}

std::string located(const std::filesystem::path& file, int line, std::string_view what) {
    std::ostringstream s;
    s << file.generic_string();
    if (line > 0) s << ':' << line;
    s << ": " << what;
    return s.str();
}

}  // namespace tr

// The INI reader against whatever bytes a damaged disk or a person may leave
// in user.ini. Beyond not crashing: a write keeps every value the file read
// before (apart from the one written), the written value reads back exactly,
// and writing the same value again changes no byte.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "platform/ini.h"

namespace fs = std::filesystem;
using tr::IniFile;

namespace {

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// Names worth asking for: roughly what the file holds, read loosely. Asking
// for a name the file does not hold is as good a check.
std::vector<std::pair<std::string, std::string>> namesIn(std::string_view text) {
    std::vector<std::pair<std::string, std::string>> names;
    std::string section;
    std::size_t pos = 0;
    while (pos < text.size() && names.size() < 64) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = trim(text.substr(pos, end - pos));
        pos = end + 1;
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            section = std::string(trim(line.substr(1, line.size() - 2)));
        } else if (const std::size_t eq = line.find('='); eq != std::string_view::npos) {
            names.emplace_back(section, std::string(trim(line.substr(0, eq))));
        }
    }
    return names;
}

void check(bool ok) {
    if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Removed again when the fuzzer exits.
    static const struct Scratch {
        fs::path dir = fs::temp_directory_path() / ("tr-fuzz-ini-" + std::to_string(::getpid()));
        Scratch() { fs::create_directories(dir); }
        ~Scratch() {
            std::error_code ec;
            fs::remove_all(dir, ec);
        }
    } scratch;
    // What an earlier input left (a file set aside, the lock) goes first.
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(scratch.dir, ec)) fs::remove_all(e.path(), ec);
    const fs::path file = scratch.dir / "user.ini";
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(text.data(), static_cast<std::streamsize>(size));

    const auto names = namesIn(text);
    const std::string missing = "\x01missing";
    IniFile before = IniFile::open(file);
    std::vector<std::string> values;
    for (const auto& [s, k] : names) values.push_back(before.get(s, k, missing));

    // The value written is made of the input too, control bytes and all.
    const std::string value(text.rbegin(),
                            text.rbegin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(size, 300)));
    check(before.set("Fuzz", "k", value));
    check(before.close());
    const std::string written = slurp(file);

    const IniFile after = IniFile::open(file);
    check(after.get("Fuzz", "k", missing) == value);
    for (std::size_t i = 0; i < names.size(); ++i)
        if (!(names[i].first == "Fuzz" && names[i].second == "k"))
            check(after.get(names[i].first, names[i].second, missing) == values[i]);

    IniFile again = IniFile::open(file);
    check(again.set("Fuzz", "k", value));
    check(again.close());
    check(slurp(file) == written);
    return 0;
}

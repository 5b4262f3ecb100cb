// The simulator's script reader against any text: every line is checked, so
// nothing may crash, and a script runs the same twice (nothing depends on the
// clock). Scripts get a budget of frames and may not touch files outside
// their scratch folder.
#include <cstdint>
#include <sstream>
#include <string>

#include "game/game.h"
#include "tools/sim/script.h"

namespace {

const tr::GameSetup& game() {
    static const tr::GameSetup g = [] {
        tr::GameSetup x;
        if (x.load(TR_ASSETS)) __builtin_trap();
        return x;
    }();
    return g;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const tr::sim::Limits limits{3000, false};
    std::ostringstream out1, err1, out2, err2;
    const auto s1 = tr::sim::runScript(game(), text, "fuzz", out1, err1, limits);
    const auto s2 = tr::sim::runScript(game(), text, "fuzz", out2, err2, limits);
    if (s1 != s2 || out1.str() != out2.str() || err1.str() != err2.str()) __builtin_trap();
    if (s1 != tr::sim::kPassed && s1 != tr::sim::kExpectFailed && s1 != tr::sim::kScriptError) __builtin_trap();
    return 0;
}

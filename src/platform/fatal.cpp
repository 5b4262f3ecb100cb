#include "platform/fatal.h"

#include <cstdio>
#include <cstdlib>

namespace tr {
namespace {
FatalHandler handler = nullptr;
}

void setFatalHandler(FatalHandler h) { handler = h; }

void fatal(const std::string& message) {
    std::fprintf(stderr, "trickrooms: %s\n", message.c_str());
    if (handler) handler(message);
    std::exit(1);
}

}  // namespace tr

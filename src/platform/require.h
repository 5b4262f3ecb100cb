// A programming mistake (a rule asking for cell 17, a random pick among no
// choices) stops every build on the spot, the player's included, with a
// message that says what to fix. Going on would read or write past the end
// of something; an assertion that vanishes with NDEBUG would let it.
// Bad data is another matter: it is refused cleanly (fatal.h, or an error
// to the caller), never stopped here.
#pragma once

#include <cstdio>
#include <cstdlib>

namespace tr {

[[noreturn]] inline void failedRequirement(const char* what, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: %s\n", file, line, what);
    std::fflush(stderr);
    std::abort();
}

// The caller's place, as the compilers give it (the browser build's library
// has no std::source_location).
inline void require(bool holds, const char* what, const char* file = __builtin_FILE(), int line = __builtin_LINE()) {
    if (!holds) [[unlikely]]
        failedRequirement(what, file, line);
}

}  // namespace tr

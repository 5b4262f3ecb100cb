// A programming mistake (a rule asking for cell 17, a random pick among no
// choices) stops every build on the spot, the player's included, with a
// message that says what to fix. Going on would read or write past the end
// of something; an assertion that vanishes with NDEBUG would let it.
// Bad data is another matter: it is refused cleanly (fatal.h, or an error
// to the caller), never stopped here.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <source_location>

namespace tr {

[[noreturn]] inline void failedRequirement(const char* what, const std::source_location& where) {
    std::fprintf(stderr, "%s:%u: %s: %s\n", where.file_name(), static_cast<unsigned>(where.line()),
                 where.function_name(), what);
    std::fflush(stderr);
    std::abort();
}

inline void require(bool holds, const char* what, const std::source_location where = std::source_location::current()) {
    if (!holds) [[unlikely]]
        failedRequirement(what, where);
}

}  // namespace tr

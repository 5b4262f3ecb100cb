#include "platform/kinds.h"

#include <algorithm>
#include <iterator>

namespace tr {

namespace {

// Every key a placement line takes for any kind, and the entity's own
// properties that scripts read by the same names. A kind's variable of one
// of these names would be shadowed by it in room data and in scripts alike.
constexpr std::string_view kPlacementKeys[] = {"x",     "y",       "xscale",  "yscale", "scale",
                                               "angle", "opacity", "visible", "depth",  "sprite",
                                               "frame", "imagespeed"};

}  // namespace

bool isPlacementKey(std::string_view key) {
    return std::find(std::begin(kPlacementKeys), std::end(kPlacementKeys), key) != std::end(kPlacementKeys);
}

void missingKindVars(const std::type_info& asked, bool hasAny) {
    fatal(std::string(hasAny ? "a rule asks an entity for a record of variables its kind does not declare ("
                             : "a rule asks for the variables of a kind that declares none (") +
          asked.name() + "): declare it with vars<T>() on the kind, or with KindTable::extend(...).vars<T>()");
}

void KindDef::checkVariableName(std::string_view var) const {
    if (isPlacementKey(var))
        fatal("entity kind " + name_ + " declares a variable named " + std::string(var) +
              ", a key every placement takes: give the variable another name");
    if (variable(var).field) fatal("entity kind " + name_ + " declares the variable " + std::string(var) + " twice");
}

}  // namespace tr

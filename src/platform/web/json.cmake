# The JSON library for the browser build. Emscripten compiles against its own
# system folder only, so the Debian package's headers (the library is headers
# alone) are copied into the build and named as the desktop's find_package
# names them.
set(TR_JSON_HEADERS /usr/include/nlohmann)
if(NOT EXISTS ${TR_JSON_HEADERS}/json.hpp)
  message(FATAL_ERROR "nlohmann/json.hpp is missing: run tools/install-deps.sh --web")
endif()
file(COPY ${TR_JSON_HEADERS} DESTINATION ${PROJECT_BINARY_DIR}/json-include)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE ${PROJECT_BINARY_DIR}/json-include)

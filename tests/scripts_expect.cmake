# A room script that checks nothing passes whatever the game does: every
# script under tests/rooms states at least one `expect`.  -DROOMS=folder
file(GLOB_RECURSE scripts ${ROOMS}/*.sim)
set(silent "")
foreach(script ${scripts})
  file(STRINGS ${script} expects REGEX "^[ \t]*expect[ \t]")
  if(NOT expects)
    file(RELATIVE_PATH name ${ROOMS} ${script})
    string(APPEND silent "  ${name}\n")
  endif()
endforeach()
if(NOT silent STREQUAL "")
  message(FATAL_ERROR "these scripts expect nothing, so they cannot fail:\n${silent}")
endif()

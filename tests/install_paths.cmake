# The path the installed program takes to its assets, for install folders
# given relative to the prefix or whole.
include(${SOURCE}/packaging/linux/install_paths.cmake)
set(failed "")
foreach(case
    "/usr|games|share/trickrooms|../share/trickrooms"
    "/usr/local|games|/usr/share/trickrooms|../../share/trickrooms"
    "/usr|/usr/games|/usr/share/trickrooms|../share/trickrooms"
    "/opt/tr|bin|/opt/tr/data/trickrooms|../data/trickrooms"
    "/usr/|games/|share/./trickrooms|../share/trickrooms")
  string(REPLACE "|" ";" c "${case}")
  list(GET c 0 prefix)
  list(GET c 1 games)
  list(GET c 2 assets)
  list(GET c 3 want)
  tr_assets_from_program(got ${prefix} ${games} ${assets})
  if(NOT got STREQUAL want)
    string(APPEND failed "  prefix ${prefix}, program in ${games}, assets in ${assets}: ${got}, not ${want}\n")
  endif()
endforeach()
if(failed)
  message(FATAL_ERROR "wrong paths from the program to its assets:\n${failed}")
endif()

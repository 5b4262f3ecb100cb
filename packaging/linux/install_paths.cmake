# Where an installed game's assets lie, seen from the folder of its program:
# the path from one full install folder to the other. Either folder may be
# relative to the prefix (games, share/trickrooms) or whole
# (-DCMAKE_INSTALL_DATADIR=/usr/share); the prefix is then not prepended.
function(tr_assets_from_program out prefix gamesdir assetsdir)
  cmake_path(ABSOLUTE_PATH gamesdir BASE_DIRECTORY ${prefix} NORMALIZE OUTPUT_VARIABLE games)
  cmake_path(ABSOLUTE_PATH assetsdir BASE_DIRECTORY ${prefix} NORMALIZE OUTPUT_VARIABLE assets)
  file(RELATIVE_PATH relative ${games} ${assets})
  set(${out} ${relative} PARENT_SCOPE)
endfunction()

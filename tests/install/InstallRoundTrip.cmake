# Installs the build into scratch prefixes, runs the installed program from
# there, and uninstalls it as the README says. Arguments: -DBUILD_DIR=<build
# tree> -DSOURCE_DIR=<source tree> -DPREFIX=<scratch folder>.
# The install and the uninstall keep their notes in the build tree; a
# developer's own install from it is put back as it was at the end.
cmake_policy(VERSION 3.25)
set(notes install_manifest.txt install_folders.txt)
set(saved "${PREFIX}.saved")
file(REMOVE_RECURSE "${PREFIX}" "${saved}")
file(MAKE_DIRECTORY "${saved}")
foreach(note IN LISTS notes)
  if(EXISTS "${BUILD_DIR}/${note}")
    file(RENAME "${BUILD_DIR}/${note}" "${saved}/${note}")
  endif()
endforeach()

function(fail message)
  message(SEND_ERROR "${message}")
endfunction()

function(install_into prefix)
  execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --strip --prefix "${prefix}"
                  RESULT_VARIABLE status OUTPUT_QUIET)
  if(NOT status EQUAL 0)
    fail("cmake --install failed: ${status}")
  endif()
endfunction()

# What the README's uninstall runs.
function(uninstall)
  execute_process(COMMAND "${CMAKE_COMMAND}" -DBUILD_DIR=${BUILD_DIR}
                          -P "${SOURCE_DIR}/packaging/Uninstall.cmake"
                  RESULT_VARIABLE status OUTPUT_QUIET)
  if(NOT status EQUAL 0)
    fail("uninstall failed: ${status}")
  endif()
endfunction()

# A fresh prefix: everything is there and runs, and the uninstall leaves
# nothing, not even the prefix it made.
set(fresh "${PREFIX}/fresh")
install_into("${fresh}")
execute_process(COMMAND "${fresh}/bin/kalvix" --version
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT status EQUAL 0 OR NOT output MATCHES "^kalvix 2.1\nCopyright " OR NOT errors STREQUAL "")
  fail("installed kalvix --version: status ${status}, output '${output}', errors '${errors}'")
endif()
file(GLOB manPage "${fresh}/share/man/man6/kalvix.6*")
if(NOT manPage)
  fail("no manual page under ${fresh}/share/man/man6")
endif()
foreach(document sheet-format.md sheet.schema.json)
  if(NOT EXISTS "${fresh}/share/doc/kalvix/${document}")
    fail("no ${document} under ${fresh}/share/doc/kalvix")
  endif()
endforeach()
uninstall()
if(EXISTS "${fresh}")
  file(GLOB_RECURSE left LIST_DIRECTORIES true "${fresh}/*")
  fail("the uninstall left ${fresh} behind, holding: ${left}")
endif()

# A prefix that holds a share folder with something else in it, and an empty
# bin folder: both were there before, so both stay; the folders under share
# that the install made go.
set(shared "${PREFIX}/shared")
file(WRITE "${shared}/share/other.txt" "another program's\n")
file(MAKE_DIRECTORY "${shared}/bin")
install_into("${shared}")
# A second install over the first notes no folder of its own: the first one's
# note still counts.
install_into("${shared}")
uninstall()
file(GLOB_RECURSE left LIST_DIRECTORIES true RELATIVE "${shared}" "${shared}/*")
list(SORT left)
if(NOT left STREQUAL "bin;share;share/other.txt")
  fail("after the uninstall ${shared} holds '${left}', not 'bin;share;share/other.txt'")
endif()

file(REMOVE_RECURSE "${PREFIX}")
foreach(note IN LISTS notes)
  file(REMOVE "${BUILD_DIR}/${note}")
  if(EXISTS "${saved}/${note}")
    file(RENAME "${saved}/${note}" "${BUILD_DIR}/${note}")
  endif()
endforeach()
file(REMOVE_RECURSE "${saved}")

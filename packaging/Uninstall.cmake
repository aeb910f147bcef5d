# cmake --build build --target uninstall: removes what the last install from
# this build tree wrote (CMake's install_manifest.txt), then the folders the
# installs made (install_folders.txt, see NoteInstallFolders.cmake), each only
# when it is empty, deepest first. A folder that was there before the install,
# or that holds anything else now, stays.
# Set by the caller: BUILD_DIR.
cmake_policy(VERSION 3.25)
set(manifest "${BUILD_DIR}/install_manifest.txt")
set(note "${BUILD_DIR}/install_folders.txt")
if(NOT EXISTS "${manifest}")
  message(FATAL_ERROR "nothing to uninstall: no install from ${BUILD_DIR} (${manifest} is missing)")
endif()
file(STRINGS "${manifest}" files)
foreach(file IN LISTS files)
  if(EXISTS "${file}" OR IS_SYMLINK "${file}")
    message(STATUS "Removing ${file}")
    file(REMOVE "${file}")
  endif()
endforeach()
file(REMOVE "${manifest}")

if(EXISTS "${note}")
  file(STRINGS "${note}" folders)
  # A folder sorts after its parent, so the reversed order empties the
  # children first.
  list(SORT folders)
  list(REVERSE folders)
  foreach(folder IN LISTS folders)
    if(IS_DIRECTORY "${folder}" AND NOT IS_SYMLINK "${folder}")
      # rmdir removes a folder only when it is empty.
      execute_process(COMMAND rmdir "${folder}" RESULT_VARIABLE kept ERROR_QUIET)
      if(kept EQUAL 0)
        message(STATUS "Removing the folder ${folder}")
      endif()
    endif()
  endforeach()
  file(REMOVE "${note}")
endif()

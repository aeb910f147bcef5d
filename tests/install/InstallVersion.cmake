# Installs the build into a fresh prefix and runs the installed program from
# there. Arguments: -DBUILD_DIR=<build tree> -DPREFIX=<scratch prefix>.
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --strip --prefix "${PREFIX}"
                RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${status}")
endif()

execute_process(COMMAND "${PREFIX}/bin/kalvix" --version
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT status EQUAL 0 OR NOT output MATCHES "^kalvix 2.1\nCopyright " OR NOT errors STREQUAL "")
  message(FATAL_ERROR "installed kalvix --version: status ${status}, output '${output}', errors '${errors}'")
endif()

file(GLOB manPage "${PREFIX}/share/man/man6/kalvix.6*")
if(NOT manPage)
  message(FATAL_ERROR "no manual page under ${PREFIX}/share/man/man6")
endif()
file(REMOVE_RECURSE "${PREFIX}")

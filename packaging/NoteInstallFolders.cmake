# Run by `cmake --install` before it writes anything: notes each folder on the
# way to the given destinations that is not there yet, so that the uninstall
# removes the folders this install made, and no other. The note adds to what
# earlier installs noted until an uninstall has used it.
# Set by the caller: NOTE (the note file), FOLDERS (destinations below the
# prefix).
cmake_policy(VERSION 3.25)
set(root "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
set(noted "")
if(EXISTS "${NOTE}")
  file(STRINGS "${NOTE}" noted)
endif()
foreach(folder IN LISTS FOLDERS)
  set(path "${root}/${folder}")
  # The destination and each parent up to the prefix, the prefix included.
  while(TRUE)
    if(NOT IS_DIRECTORY "${path}" AND NOT path IN_LIST noted)
      list(APPEND noted "${path}")
    endif()
    if(path STREQUAL root)
      break()
    endif()
    get_filename_component(path "${path}" DIRECTORY)
  endwhile()
endforeach()
list(JOIN noted "\n" text)
file(WRITE "${NOTE}" "${text}\n")

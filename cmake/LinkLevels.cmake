# Run as a script at build time: cmake -DLEVELS=<dir> -DOUT=<dir> -P LinkLevels.cmake
#
# Gives OUT (the build's generated resources, beside the art) a symbolic link
# to every level file of LEVELS, so the program's resources form one folder
# as a phone's assets do while each floor's file stays where it is authored:
# an editor that saves through a link's target changes the source file. Links
# whose level file is gone are removed; a plain file in OUT is never touched.
file(MAKE_DIRECTORY "${OUT}")
file(GLOB levels RELATIVE "${LEVELS}" "${LEVELS}/Level_*.xml")
foreach(name IN LISTS levels)
  set(link "${OUT}/${name}")
  set(target "${LEVELS}/${name}")
  if(IS_SYMLINK "${link}")
    file(READ_SYMLINK "${link}" current)
    if(current STREQUAL target)
      continue()
    endif()
    file(REMOVE "${link}")
  elseif(EXISTS "${link}")
    message(WARNING "${link} is a file, not a link to ${target}: left as it is")
    continue()
  endif()
  file(CREATE_LINK "${target}" "${link}" SYMBOLIC)
endforeach()

file(GLOB links "${OUT}/Level_*.xml")
foreach(link IN LISTS links)
  if(IS_SYMLINK "${link}" AND NOT EXISTS "${link}")
    file(REMOVE "${link}")
  endif()
endforeach()

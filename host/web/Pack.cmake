cmake_minimum_required(VERSION 3.25)
# Stages the data pack's files and packs them when they changed:
# NATIVE/*.png, *.plist, *.ogg and the level files under /resources, and
# FONTS at their own paths. Run as a script by the upstairs_web_data target.
set(files_dir "${STAGE}/files")
file(GLOB native_files "${NATIVE}/*.png" "${NATIVE}/*.plist" "${NATIVE}/*.ogg" "${NATIVE}/Level_*.xml")
if(NOT native_files)
  message(FATAL_ERROR "no art, sounds or levels in ${NATIVE}: build the native resources first")
endif()

set(wanted "")
set(listing "")
file(MAKE_DIRECTORY "${files_dir}/resources")
foreach(source IN LISTS native_files)
  cmake_path(GET source FILENAME name)
  list(APPEND wanted "${files_dir}/resources/${name}")
  file(COPY_FILE "${source}" "${files_dir}/resources/${name}" ONLY_IF_DIFFERENT)
endforeach()
foreach(font IN LISTS FONTS)
  if(NOT EXISTS "${font}")
    message(FATAL_ERROR "the font ${font} is missing (package fonts-liberation)")
  endif()
  list(APPEND wanted "${files_dir}${font}")
  cmake_path(GET font PARENT_PATH font_dir)
  file(MAKE_DIRECTORY "${files_dir}${font_dir}")
  file(COPY_FILE "${font}" "${files_dir}${font}" ONLY_IF_DIFFERENT)
endforeach()

# Files staged before that are no longer wanted (a level file removed).
file(GLOB_RECURSE staged LIST_DIRECTORIES false "${files_dir}/*")
foreach(file IN LISTS staged)
  if(NOT file IN_LIST wanted)
    file(REMOVE "${file}")
  endif()
endforeach()

foreach(file IN LISTS wanted)
  file(SHA256 "${file}" hash)
  string(APPEND listing "${hash} ${file}\n")
endforeach()
set(listing_file "${STAGE}/listing.txt")
set(previous "")
if(EXISTS "${listing_file}")
  file(READ "${listing_file}" previous)
endif()
if(listing STREQUAL previous AND EXISTS "${SITE}/upstairs.data" AND EXISTS "${SITE}/upstairs-data.js")
  return()
endif()

file(MAKE_DIRECTORY "${SITE}")
execute_process(
  COMMAND python3 "${PACKAGER}" "${SITE}/upstairs.data" --preload "${files_dir}@/" --no-node
          "--js-output=${SITE}/upstairs-data.js"
  RESULT_VARIABLE packed)
if(NOT packed EQUAL 0)
  message(FATAL_ERROR "the file packager failed (${packed})")
endif()
file(WRITE "${listing_file}" "${listing}")

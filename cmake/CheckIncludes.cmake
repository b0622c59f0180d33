# Refuses an include that runs up the layers. Run as a test:
#   cmake -DSOURCE_DIR=<tree> -P cmake/CheckIncludes.cmake
# Every "..." include of a file under App/, Game/, Library/ or ModelFile/ that
# names one of those folders must lie in a folder the table below allows for
# the including file. Fails with the list of every include that does not.
#
# tests/, bench/, fuzz/ and tools/ are not checked: they reach internals on
# purpose.

# Which folder may include which. A file follows the longest folder of the
# table that holds it; it may always include its own folder and anything
# below the folders listed.
set(INCLUDE_RULES
  "App: App Game Library ModelFile/Api"
  "Game: Game Library ModelFile/Api"
  "Library: Library ModelFile/Api"
  "Library/Platform: Library/Platform"
  "ModelFile: ModelFile/Api"
  "ModelFile/Api: ModelFile/Api"
  "ModelFile/Base: ModelFile/Api ModelFile/Base"
  "ModelFile/Format: ModelFile/Api ModelFile/Base ModelFile/Format"
  "ModelFile/Objects: ModelFile/Api ModelFile/Base ModelFile/Format ModelFile/Objects"
  "ModelFile/Animation: ModelFile/Api ModelFile/Base ModelFile/Format ModelFile/Objects ModelFile/Animation"
  "ModelFile/Compression: ModelFile/Api ModelFile/Base ModelFile/Compression"
  "ModelFile/Reading: ModelFile/Api ModelFile/Base ModelFile/Format ModelFile/Objects ModelFile/Animation ModelFile/Compression ModelFile/Reading"
  "ModelFile/Writing: ModelFile/Api ModelFile/Base ModelFile/Format ModelFile/Objects ModelFile/Animation ModelFile/Compression ModelFile/Reading ModelFile/Writing"
  "ModelFile/Runtime: ModelFile/Api ModelFile/Base ModelFile/Format ModelFile/Objects ModelFile/Animation ModelFile/Compression ModelFile/Reading ModelFile/Runtime"
)

set(CHECKED_FOLDERS App Game Library ModelFile)

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "CheckIncludes: give the tree to check with -DSOURCE_DIR=<folder>")
endif()

# The longest rule folder that holds a file (path relative to the tree).
function(rule_for_file file out_folder out_allowed)
  set(best "")
  set(best_allowed "")
  foreach(rule IN LISTS INCLUDE_RULES)
    string(REGEX REPLACE ":.*" "" folder "${rule}")
    string(LENGTH "${folder}" length)
    string(LENGTH "${best}" best_length)
    if(file MATCHES "^${folder}/" AND length GREATER best_length)
      set(best "${folder}")
      string(REGEX REPLACE "^[^:]*: *" "" best_allowed "${rule}")
    endif()
  endforeach()
  string(REPLACE " " ";" best_allowed "${best_allowed}")
  set(${out_folder} "${best}" PARENT_SCOPE)
  set(${out_allowed} "${best_allowed}" PARENT_SCOPE)
endfunction()

# Whether a path is a folder of the list or lies below one.
function(path_in_folders path folders out)
  set(inside FALSE)
  foreach(folder IN LISTS folders)
    if(path STREQUAL folder OR path MATCHES "^${folder}/")
      set(inside TRUE)
    endif()
  endforeach()
  set(${out} ${inside} PARENT_SCOPE)
endfunction()

set(offences "")
set(files "")
foreach(top IN LISTS CHECKED_FOLDERS)
  file(GLOB_RECURSE found RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/${top}/*.h" "${SOURCE_DIR}/${top}/*.cpp")
  list(APPEND files ${found})
endforeach()
list(SORT files)

foreach(file IN LISTS files)
  rule_for_file("${file}" rule_folder allowed)
  if(rule_folder STREQUAL "")
    continue()
  endif()
  get_filename_component(own_folder "${file}" DIRECTORY)
  file(STRINGS "${SOURCE_DIR}/${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" included "${line}")
    path_in_folders("${included}" "${CHECKED_FOLDERS}" project_path)
    if(NOT project_path)
      continue()
    endif()
    path_in_folders("${included}" "${allowed};${own_folder}" permitted)
    if(permitted)
      continue()
    endif()
    string(REPLACE ";" ", " shown "${allowed}")
    list(APPEND offences "  ${file} includes \"${included}\" (${rule_folder}/ may include only ${shown})")
  endforeach()
endforeach()

list(LENGTH offences offence_count)
if(offence_count GREATER 0)
  string(REPLACE ";" "\n" listing "${offences}")
  message(FATAL_ERROR "CheckIncludes: ${offence_count} includes run against the layers:\n${listing}\n")
endif()
list(LENGTH files file_count)
message(STATUS "CheckIncludes: ${file_count} files keep to the layers")

# Helpers that turn the folder layout into targets, so that adding a source,
# a test folder or a benchmark needs no edit of any CMakeLists.txt.

# Sources of a library: every .cpp below the given folders.
function(fenhaven_glob_sources out)
  set(files)
  foreach(dir IN LISTS ARGN)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/*.cpp)
    list(APPEND files ${found})
  endforeach()
  set(${out} ${files} PARENT_SCOPE)
endfunction()

# What a test, benchmark or fuzz target in a folder links: the model library's
# folders link only the model library, everything else links the game and
# the whole engine (see Library/CMakeLists.txt).
function(fenhaven_libraries_for_folder relative out)
  if(relative MATCHES "^ModelFile")
    set(${out} sinew2_static PARENT_SCOPE)
  else()
    set(${out} game_whole engine_whole PARENT_SCOPE)
  endif()
endfunction()

# One executable per folder that holds .cpp files directly, named after the
# folder's path: tests/Library/Core/Math becomes LibraryCoreMathTests. A folder
# that holds only headers shared by the folders below it makes none.
function(fenhaven_executables_per_folder root suffix out)
  file(GLOB_RECURSE all CONFIGURE_DEPENDS ${root}/*.cpp)
  set(folders)
  foreach(f IN LISTS all)
    get_filename_component(d ${f} DIRECTORY)
    if(NOT d MATCHES "/(Support|corpus)(/|$)")
      list(APPEND folders ${d})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES folders)
  set(made)
  foreach(d IN LISTS folders)
    file(RELATIVE_PATH rel ${root} ${d})
    string(REPLACE "/" "" name "${rel}")
    file(GLOB sources CONFIGURE_DEPENDS ${d}/*.cpp)
    add_executable(${name}${suffix} ${sources})
    target_include_directories(${name}${suffix} PRIVATE ${d})
    fenhaven_libraries_for_folder("${rel}" libs)
    target_link_libraries(${name}${suffix} PRIVATE ${libs})
    list(APPEND made ${name}${suffix})
  endforeach()
  set(${out} ${made} PARENT_SCOPE)
endfunction()

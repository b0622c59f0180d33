# Compares the dynamic symbols libsinew2.so defines with the sorted list kept
# beside its public headers, and fails naming every difference.
#   cmake -DNM=nm -DLIBRARY=libsinew2.so -DLIST=exports.txt -P CompareExports.cmake
execute_process(COMMAND ${NM} -D --defined-only ${LIBRARY}
  OUTPUT_VARIABLE symbols RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${NM} could not read ${LIBRARY}")
endif()
string(REGEX MATCHALL "[^\n]+" lines "${symbols}")
set(exported)
foreach(line IN LISTS lines)
  # "address type name"; the markers of the library's own version are no exports.
  if(line MATCHES "^[0-9a-fA-F]+ [A-Za-z] ([A-Za-z_][A-Za-z0-9_]*)$")
    list(APPEND exported ${CMAKE_MATCH_1})
  endif()
endforeach()
list(SORT exported)

file(STRINGS ${LIST} listed)
set(sorted ${listed})
list(SORT sorted)
if(NOT listed STREQUAL sorted)
  message(FATAL_ERROR "${LIST} is not sorted")
endif()

set(unlisted ${exported})
list(REMOVE_ITEM unlisted ${listed})
set(missing ${listed})
list(REMOVE_ITEM missing ${exported})
if(unlisted OR missing)
  list(JOIN unlisted "\n  " unlistedText)
  list(JOIN missing "\n  " missingText)
  message(FATAL_ERROR "libsinew2.so's exports differ from ${LIST}\n"
    "exported but not listed:\n  ${unlistedText}\nlisted but not exported:\n  ${missingText}")
endif()
message(STATUS "${LIBRARY} exports the ${LIST} names")

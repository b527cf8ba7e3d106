set(LUMICAST_WARNINGS -Wall -Wextra -Werror)

# GCC 12 reports bounds and overlap warnings from inside libstdc++ at -O2 that
# are known compiler faults (GCC bugs 105329, 105545, 107138); keep them shown
# but do not let them stop an optimised build.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  list(APPEND LUMICAST_WARNINGS -Wno-error=array-bounds -Wno-error=restrict -Wno-error=stringop-overflow
       -Wno-error=stringop-overread)
endif()

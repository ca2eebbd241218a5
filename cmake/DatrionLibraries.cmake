# The standard headers nearly every file reads, compiled once a target. With clang the compiled header
# carries no timestamp, so it is the same from build to build and the compiler cache can reuse what
# was compiled against it (test.sh sets the cache's matching sloppiness). Files built with other code
# generation flags opt out with the source property SKIP_PRECOMPILE_HEADERS.
function(dp_precompile_headers name)
    target_precompile_headers(${name} PRIVATE <string> <vector> <map> <memory> <functional> <sstream>
                              <algorithm> ${ARGN})
    if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        target_compile_options(${name} PRIVATE -Xclang -fno-pch-timestamp)
    endif()
endfunction()

# One static library per source folder. Headers are included with their folder prefix
# ("core/GUtils.h"), so every library exposes the Source folder as its include root.
function(dp_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/Source ${PROJECT_SOURCE_DIR}/Common/include)
    dp_precompile_headers(${name})
    if(ARG_LINKS)
        target_link_libraries(${name} PUBLIC ${ARG_LINKS})
    endif()
endfunction()

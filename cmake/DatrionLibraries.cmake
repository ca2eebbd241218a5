# One static library per source folder. Headers are included with their folder prefix
# ("core/GUtils.h"), so every library exposes the Source folder as its include root.
function(dp_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/Source ${PROJECT_SOURCE_DIR}/Common/include)
    if(ARG_LINKS)
        target_link_libraries(${name} PUBLIC ${ARG_LINKS})
    endif()
endfunction()

# The product's version, build id and build date come from here alone: a
# header generated into the build tree, compiled into one small library that
# every place showing them (About box, renderer, plug-in identity) reads.
# The version is the project's; the format targets take it from there too.
#
# The header is rewritten on every build (only when its text changes), so a
# new commit or a new day reaches the binaries without reconfiguring; only
# BuildInfo.cpp includes it, so nothing else recompiles.
set(MIRELUND_BUILD_ID "" CACHE STRING
    "Build id (letters, digits, . _ -); empty: the sources' git commit, or \"unknown\" outside a git checkout")
if(MIRELUND_BUILD_ID AND NOT MIRELUND_BUILD_ID MATCHES "^[A-Za-z0-9._-]+$")
    # The id names a data folder (a build's own data), so it must be a plain name.
    message(FATAL_ERROR "MIRELUND_BUILD_ID must hold only letters, digits, '.', '_' and '-': '${MIRELUND_BUILD_ID}'")
endif()

set(MIRELUND_BUILD_INFO_DIR "${CMAKE_BINARY_DIR}/generated/buildinfo")
set(MIRELUND_BUILD_INFO_HEADER "${MIRELUND_BUILD_INFO_DIR}/GeneratedBuildInfo.h")
set(mirelund_build_info_command ${CMAKE_COMMAND}
    "-DSOURCE_DIR=${PROJECT_SOURCE_DIR}"
    "-DOUTPUT=${MIRELUND_BUILD_INFO_HEADER}"
    "-DVERSION=${PROJECT_VERSION}"
    "-DBUILD_ID=${MIRELUND_BUILD_ID}"
    -P "${CMAKE_CURRENT_LIST_DIR}/WriteBuildInfo.cmake")
# Once now, so the header exists before the first build scans dependencies.
execute_process(COMMAND ${mirelund_build_info_command} COMMAND_ERROR_IS_FATAL ANY)
add_custom_target(mirelund_build_info_header
    COMMAND ${mirelund_build_info_command}
    BYPRODUCTS "${MIRELUND_BUILD_INFO_HEADER}"
    COMMENT "Build info: version, build id and date"
    VERBATIM)

add_library(mirelund_build_info STATIC "${PROJECT_SOURCE_DIR}/plugin/BuildInfo.cpp")
add_dependencies(mirelund_build_info mirelund_build_info_header)
target_include_directories(mirelund_build_info PUBLIC "${PROJECT_SOURCE_DIR}" PRIVATE "${MIRELUND_BUILD_INFO_DIR}")
target_link_libraries(mirelund_build_info PRIVATE mirelund_warnings)

# Unity (jumbo) builds of the project's own code: each target's sources are
# compiled a few at a time through generated files that include them, so the
# JUCE and GoogleTest headers are parsed once per batch instead of once per
# file. A clean build (CI, a fresh machine) is several times faster; an
# incremental build recompiles a whole batch, which is why it is a setting.
# JUCE's module sources are never batched (they are unity builds already),
# and a source with options of its own (such as the AVX kernel) is compiled
# alone by CMake whatever the setting.
option(MIRELUND_UNITY_BUILD "Compile the project's own sources in batches (faster clean builds)" OFF)
set(MIRELUND_UNITY_BATCH_SIZE 8 CACHE STRING "Sources per batch of a unity build")

# mirelund_unity_build(targets...): batches the targets' sources when unity
# builds are on. Only for targets of our own code.
function(mirelund_unity_build)
    if(NOT MIRELUND_UNITY_BUILD)
        return()
    endif()
    foreach(target ${ARGN})
        set_target_properties(${target} PROPERTIES
            UNITY_BUILD ON
            UNITY_BUILD_MODE BATCH
            UNITY_BUILD_BATCH_SIZE ${MIRELUND_UNITY_BATCH_SIZE})
        # GCC warns about a class built on a type of an anonymous namespace
        # unless both are in the file being compiled, because in a header
        # that would break the one-definition rule. A batch includes each
        # source as if it were a header; every test fixture would be flagged.
        target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
    endforeach()
endfunction()

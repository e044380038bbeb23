# Whole-build sanitizer switches: JUCE is compiled with the same flags so that
# container overflow checks and the runtime agree across every object.
option(MIRELUND_FUZZ "Build the libFuzzer targets (clang only) and run them briefly under ctest" OFF)

if(MIRELUND_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()
if(MIRELUND_TSAN)
    add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
    add_link_options(-fsanitize=thread)
endif()

# libFuzzer steers by the coverage of the code it runs, and the readers it
# drives live in our libraries, not in the fuzz targets: those libraries get
# the coverage instrumentation too. Its callbacks come from the sanitizer
# runtime that every executable (and every host of a plug-in module) of a
# sanitizer build links, so it needs MIRELUND_SANITIZE.
#
# JUCE's module objects stay uninstrumented: they are compiled once for the
# plug-in, the tests and the tools together, so instrumenting them would slow
# every test of the sanitizer build, and compiling juce_core alone took 17%
# longer with it (47 s -> 55 s of CPU, object 5.9 -> 10.4 MB). The DSP and GUI
# libraries are left out too: no fuzz target reaches them beyond
# construction.
set(MIRELUND_FUZZ_INSTRUMENTED_LIBRARIES
    mirelund_parameters mirelund_content mirelund_plugin mirelund_skin mirelund_render)
function(mirelund_instrument_for_fuzzing)
    foreach(library ${MIRELUND_FUZZ_INSTRUMENTED_LIBRARIES})
        if(TARGET ${library})
            target_compile_options(${library} PRIVATE -fsanitize=fuzzer-no-link)
        endif()
    endforeach()
endfunction()
if(MIRELUND_FUZZ AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    if(MIRELUND_SANITIZE)
        # Once every library of the project exists.
        cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL mirelund_instrument_for_fuzzing)
    else()
        message(WARNING "MIRELUND_FUZZ without MIRELUND_SANITIZE: only the fuzz targets themselves are instrumented")
    endif()
endif()

# The plug-in's shared-code target compiles the JUCE modules exactly once.
# Our own code lives in one static library per subsystem; those libraries,
# the tests, tools and benchmarks link the shared code for JUCE instead of
# recompiling it, and the format targets (VST2, VST3, LV2, Standalone) link
# the plug-in library on top.

set(MIRELUND_LV2_URI "urn:t7r-group:mirelund")

# The vendor's web page and support address, as hosts show them (the LV2
# description's homepage and maintainer, the VST3 factory's URL and e-mail).
# They are settings because a build must not publish made-up addresses:
# empty (the default) leaves them out of every format.
set(MIRELUND_VENDOR_HOMEPAGE "" CACHE STRING "The vendor's web page (http:// or https://), shown by hosts; empty for none")
set(MIRELUND_VENDOR_EMAIL "" CACHE STRING "The vendor's support e-mail address, shown by hosts; empty for none")
# Both end up inside IRIs of the LV2 description: refuse what would break it.
if(MIRELUND_VENDOR_HOMEPAGE AND NOT MIRELUND_VENDOR_HOMEPAGE MATCHES "^https?://[^ \t<>\"{}|\\^`;]+$")
    message(FATAL_ERROR "MIRELUND_VENDOR_HOMEPAGE must be an http(s) address without spaces or <>\"{}|\\^`;: '${MIRELUND_VENDOR_HOMEPAGE}'")
endif()
if(MIRELUND_VENDOR_EMAIL AND NOT MIRELUND_VENDOR_EMAIL MATCHES "^[^@ \t<>\"{}|\\^`:;]+@[^@ \t<>\"{}|\\^`:;]+$")
    message(FATAL_ERROR "MIRELUND_VENDOR_EMAIL must be a plain address such as name@example.org: '${MIRELUND_VENDOR_EMAIL}'")
endif()

juce_add_plugin(Mirelund
    PRODUCT_NAME "Mirelund"
    COMPANY_NAME "T7R Group Audio Software"
    COMPANY_WEBSITE "${MIRELUND_VENDOR_HOMEPAGE}"
    COMPANY_EMAIL "${MIRELUND_VENDOR_EMAIL}"
    DESCRIPTION "Analog BBD Stereo Flanger"
    VERSION ${PROJECT_VERSION}
    PLUGIN_MANUFACTURER_CODE T7Rg
    PLUGIN_CODE MrL3
    FORMATS VST VST3 LV2 Standalone
    IS_SYNTH FALSE
    NEEDS_MIDI_INPUT TRUE
    NEEDS_MIDI_OUTPUT FALSE
    IS_MIDI_EFFECT FALSE
    EDITOR_WANTS_KEYBOARD_FOCUS TRUE
    VST2_CATEGORY kPlugCategEffect
    VST3_CATEGORIES Fx Modulation
    # JUCE's own LV2 URI setting is never used (JucePlugin_LV2URI below
    # wins); it is given only because JUCE warns about a missing one.
    LV2URI "https://t7r-group.invalid/plugins/mirelund"
    COPY_PLUGIN_AFTER_BUILD FALSE)

target_compile_definitions(Mirelund PUBLIC
    JucePlugin_LV2URI="${MIRELUND_LV2_URI}"
    JUCE_WEB_BROWSER=0
    JUCE_USE_CURL=0
    JUCE_VST3_CAN_REPLACE_VST2=0
    JUCE_DISPLAY_SPLASH_SCREEN=0
    JUCE_REPORT_APP_USAGE=0
    JUCE_MODAL_LOOPS_PERMITTED=1
    JUCE_STRICT_REFCOUNTEDPOINTER=1)

target_link_libraries(Mirelund PRIVATE
    juce::juce_audio_utils
    juce::juce_audio_formats
    juce::juce_cryptography
    juce::juce_data_structures
    juce::juce_recommended_config_flags)

# Sanitizer builds: JUCE's software renderer and component code shift
# negative coordinates left (edge tables, clip regions, scaled bounds), which
# C++17 calls undefined and C++20 defines as every compiler already does it.
# Those two JUCE sources leave the shift check out; all else keeps it.
if(MIRELUND_SANITIZE)
    set_source_files_properties(
        ${JUCE_MODULES_DIR}/juce_graphics/juce_graphics.cpp
        ${JUCE_MODULES_DIR}/juce_gui_basics/juce_gui_basics.cpp
        DIRECTORY ${PROJECT_SOURCE_DIR}
        PROPERTIES COMPILE_OPTIONS -fno-sanitize=shift-base)
    # JUCE 7.0.5 copies empty memory blocks with memcpy from a null pointer
    # (every URL copy does), which the nonnull check reports; length 0, so
    # nothing is read.
    set_source_files_properties(
        ${JUCE_MODULES_DIR}/juce_core/juce_core.cpp
        DIRECTORY ${PROJECT_SOURCE_DIR}
        PROPERTIES COMPILE_OPTIONS -fno-sanitize=nonnull-attribute)
endif()

# Debian's JUCE decodes FLAC and Ogg Vorbis with the system codec libraries.
find_package(PkgConfig REQUIRED)
pkg_check_modules(MIRELUND_CODECS REQUIRED IMPORTED_TARGET flac vorbis vorbisenc vorbisfile ogg)
target_link_libraries(Mirelund PUBLIC PkgConfig::MIRELUND_CODECS)

# mirelund_juce_interface(name juceTarget): an INTERFACE target that gives the
# headers, definitions and objects of a target that compiles JUCE, without
# compiling its sources again.
function(mirelund_juce_interface name juceTarget)
    add_library(${name} INTERFACE)
    target_include_directories(${name} SYSTEM INTERFACE
        $<TARGET_PROPERTY:${juceTarget},INCLUDE_DIRECTORIES>)
    target_compile_definitions(${name} INTERFACE
        $<TARGET_PROPERTY:${juceTarget},COMPILE_DEFINITIONS>)
    target_link_libraries(${name} INTERFACE ${juceTarget})
endfunction()

# The shared code's JUCE, for our libraries, tests and tools.
mirelund_juce_interface(mirelund_juce Mirelund)

# The engine layers (parameters/, dsp/, content/) build against the JUCE
# modules they use and nothing else. A folder of links to just those modules
# stands in for JUCE's module folder, so a GUI or plug-in-client header named
# there does not compile, and the plug-in's JucePlugin_* settings stay out of
# their build. Their JUCE objects still come from the shared code, compiled
# once; a static link takes only the module objects that are referenced.
set(MIRELUND_ENGINE_JUCE_MODULES juce_core juce_events juce_data_structures juce_cryptography juce_audio_basics)
get_target_property(mirelund_juce_module_path juce::juce_core INTERFACE_JUCE_MODULE_PATH)
set(mirelund_engine_module_dir "${CMAKE_BINARY_DIR}/juce_engine_modules")
file(MAKE_DIRECTORY "${mirelund_engine_module_dir}")
set(mirelund_engine_module_defines JUCE_GLOBAL_MODULE_SETTINGS_INCLUDED=1)
foreach(module ${MIRELUND_ENGINE_JUCE_MODULES})
    file(CREATE_LINK "${mirelund_juce_module_path}/${module}" "${mirelund_engine_module_dir}/${module}" SYMBOLIC)
    list(APPEND mirelund_engine_module_defines JUCE_MODULE_AVAILABLE_${module}=1)
endforeach()

add_library(mirelund_juce_engine INTERFACE)
target_include_directories(mirelund_juce_engine SYSTEM INTERFACE "${mirelund_engine_module_dir}")
# The shared code's JUCE settings, without the plug-in's and the module list's.
get_target_property(mirelund_shared_code_defines Mirelund COMPILE_DEFINITIONS)
list(FILTER mirelund_shared_code_defines EXCLUDE REGEX
    "^(JucePlugin_|JUCE_MODULE_AVAILABLE_|JUCE_STANDALONE_APPLICATION|JUCE_SHARED_CODE|JUCE_GLOBAL_MODULE_SETTINGS_INCLUDED)")
target_compile_definitions(mirelund_juce_engine INTERFACE
    ${mirelund_engine_module_defines} ${mirelund_shared_code_defines})
target_link_libraries(mirelund_juce_engine INTERFACE $<LINK_ONLY:Mirelund>)

# mirelund_engine_library(name sources...): a static library of the engine
# layers, which must build without any GUI or plug-in code.
function(mirelund_engine_library name)
    add_library(${name} STATIC ${ARGN})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PRIVATE mirelund_juce_engine mirelund_warnings)
    mirelund_unity_build(${name})
endfunction()

# mirelund_subsystem_library(name sources...): one static library of our code.
function(mirelund_subsystem_library name)
    add_library(${name} STATIC ${ARGN})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    # PRIVATE: the format targets carry their own JucePlugin_Build_* flags and
    # must not inherit the shared code's. Tests, tools and benchmarks link
    # mirelund_juce themselves.
    target_link_libraries(${name} PRIVATE mirelund_juce mirelund_warnings)
    mirelund_unity_build(${name})
endfunction()

include(${CMAKE_CURRENT_LIST_DIR}/Vst3ClientPatch.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/Lv2ClientPatch.cmake)

# Called once every subsystem is declared: the format targets get the product.
function(mirelund_link_plugin_formats)
    mirelund_patch_vst3_client(Mirelund_VST3)
    mirelund_patch_lv2_client(Mirelund_LV2)
    foreach(format VST VST3 LV2 Standalone)
        if(TARGET Mirelund_${format})
            target_link_libraries(Mirelund_${format} PRIVATE mirelund_plugin)
        endif()
    endforeach()
    # A host may load several of Mirelund's formats into one process, and
    # other JUCE-built plug-ins beside them. Each binary carries its own JUCE
    # and framework, whose objects (the theme, look and feel and parameter
    # relay held through SharedResourcePointer, JUCE's read-only empty string)
    # must never meet another binary's: a string one binary made, assigned or
    # freed by another binary's code, writes into that binary's read-only
    # data. The holders' static members are GNU unique symbols, which the
    # loader binds across every library of the process whatever the loading
    # flags. So each binary exports its format's entry points and nothing
    # else: a version script per format lists them and makes every other
    # symbol local (unique ones included), and the static libraries linked in
    # (JUCE's shared code, the framework) export nothing even where a header
    # asks for default visibility. A binary stays mapped once loaded, as it
    # did while unique symbols pinned it: every JUCE copy in a process
    # restores the X error handler it found when it shuts down, so another
    # copy's handler may point into this binary's code after its last
    # instance is gone, and a host's unload must not pull that code away.
    foreach(format VST VST3 LV2)
        string(TOLOWER "${format}" map)
        if(format STREQUAL "VST")
            set(map vst2)
        endif()
        set(map_file "${PROJECT_SOURCE_DIR}/cmake/exports/${map}.map")
        target_link_options(Mirelund_${format} PRIVATE
            "LINKER:--version-script=${map_file}" "LINKER:--exclude-libs,ALL" "LINKER:-z,nodelete")
        set_property(TARGET Mirelund_${format} APPEND PROPERTY LINK_DEPENDS "${map_file}")
    endforeach()
    # The standalone application is our own (settings in the product's user
    # folder, temporary folder removed on SIGINT and SIGTERM).
    if(TARGET Mirelund_Standalone)
        target_sources(Mirelund_Standalone PRIVATE ${PROJECT_SOURCE_DIR}/plugin/standalone/StandaloneApp.cpp)
        target_compile_definitions(Mirelund_Standalone PRIVATE JUCE_USE_CUSTOM_PLUGIN_STANDALONE_APP=1)
    endif()
    # The free VST2 headers flag their own undocumented symbols with #warning
    # and deprecations; they are third-party noise, not our code.
    target_compile_options(Mirelund_VST PRIVATE -Wno-cpp -Wno-deprecated-declarations)
    # VST2 hosts read the vendor version as the hex version code (0x10302 for
    # 1.3.2); JUCE's wrapper would otherwise report it as decimal 1320.
    target_compile_definitions(Mirelund_VST PRIVATE JUCE_VST_RETURN_HEX_VERSION_NUMBER_DIRECTLY=1)
    # A sanitizer runtime lives in the executable (clang links it statically);
    # a plug-in module takes it from the host process that loads it, so the
    # modules must be allowed to leave those symbols undefined.
    if(MIRELUND_SANITIZE OR MIRELUND_TSAN)
        foreach(format VST VST3 LV2)
            target_link_options(Mirelund_${format} PRIVATE -Wl,-z,undefs)
        endforeach()
    endif()
    # JUCE's post-build step writes the LV2 description from a plug-in
    # instance, whose defaults follow the builder's own saved default state
    # (~/.config/T7R Group/Mirelund): a bundle must not carry one person's
    # defaults, so it is written again from an empty home. Then the
    # description is completed with what the LV2 schemas and hosts need.
    set(description_home "${CMAKE_BINARY_DIR}/lv2_description_home")
    add_custom_command(TARGET Mirelund_LV2 POST_BUILD
        COMMAND ${CMAKE_COMMAND} -E rm -rf "${description_home}"
        COMMAND ${CMAKE_COMMAND} -E make_directory "${description_home}/home"
        COMMAND ${CMAKE_COMMAND} -E env --unset=XDG_CONFIG_HOME "HOME=${description_home}/home"
                "MIRELUND_DATA_ROOT=${description_home}/machine" "TMPDIR=${description_home}"
                $<TARGET_FILE:juce_lv2_helper> $<TARGET_FILE:Mirelund_LV2>
        COMMAND ${CMAKE_COMMAND} -E rm -rf "${description_home}"
        COMMAND ${CMAKE_COMMAND} -DBUNDLE=$<TARGET_FILE_DIR:Mirelund_LV2> -DURI=${MIRELUND_LV2_URI} "-DHOMEPAGE=${MIRELUND_VENDOR_HOMEPAGE}"
                -P ${PROJECT_SOURCE_DIR}/plugin/lv2/CompleteLv2Bundle.cmake
        VERBATIM)
endfunction()

# JUCE 7.0.5's VST3 client copies each bus's channel mapping, a std::vector,
# on every process call (ClientBufferMapperData::setUpInputChannels takes
# `const auto mapping = map[busIndex]`): one heap allocation per block on the
# audio thread. JUCE 7.0.6 takes a reference. Until the installed JUCE does,
# the VST3 client compiles against a copy of that one header with the
# reference, made here from the installed header (never a committed copy).
# mirelund_patch_vst3_client(target)
function(mirelund_patch_vst3_client target)
    get_target_property(module_path juce::juce_core INTERFACE_JUCE_MODULE_PATH)
    set(header "${module_path}/juce_audio_processors/format_types/juce_VST3Common.h")
    file(READ "${header}" text)
    set(copying "const auto mapping = map[busIndex];")
    if(NOT text MATCHES "const auto mapping = map\\[busIndex\\];")
        # A JUCE that no longer copies: nothing to patch.
        return()
    endif()
    string(REPLACE "${copying}" "const auto& mapping = map[busIndex];" patched "${text}")
    set(patch_dir "${CMAKE_BINARY_DIR}/juce_vst3_client")
    file(MAKE_DIRECTORY "${patch_dir}/juce_audio_processors/format_types")
    file(WRITE "${patch_dir}/juce_VST3Common.h.new" "${patched}")
    file(COPY_FILE "${patch_dir}/juce_VST3Common.h.new"
        "${patch_dir}/juce_audio_processors/format_types/juce_VST3Common.h" ONLY_IF_DIFFERENT)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${header}")
    # The wrapper includes it as <juce_audio_processors/format_types/...>:
    # this folder, searched first, answers for that one header only.
    target_include_directories(${target} BEFORE PRIVATE "${patch_dir}")
endfunction()

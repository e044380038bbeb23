# Two faults of JUCE 7.0.5's VST3 client, mended in copies made here from the
# installed sources at configure time (never committed copies). A JUCE that
# no longer has a fault is left alone.
#
# 1. ClientBufferMapperData::setUpInputChannels copies each bus's channel
#    mapping, a std::vector (`const auto mapping = map[busIndex]`), on every
#    process call: one heap allocation per block on the audio thread. JUCE
#    7.0.6 takes a reference; so does the copy of juce_VST3Common.h.
# 2. On Linux the client runs its own message thread until a host attaches
#    its run loop. The edit controller builds its parameters in connect()
#    and frees them in terminate(), on the host's thread, while that message
#    thread may be inside audioProcessorChanged() reading them (AudioProcessor
#    calls its listeners outside its lock): a use after free whenever the
#    plug-in reports a change on its message thread while a host opens or
#    closes it. The copy of the wrapper holds the message thread meanwhile, as
#    the wrapper already does when it destroys its editor.
# mirelund_patch_vst3_client(target)
function(mirelund_patch_vst3_client target)
    get_target_property(module_path juce::juce_core INTERFACE_JUCE_MODULE_PATH)
    set(patch_dir "${CMAKE_BINARY_DIR}/juce_vst3_client")
    _mirelund_patch_vst3_common("${module_path}" "${patch_dir}" ${target})
    _mirelund_patch_vst3_wrapper("${module_path}" "${patch_dir}" ${target})
endfunction()

function(_mirelund_write_if_different path text)
    file(WRITE "${path}.new" "${text}")
    file(COPY_FILE "${path}.new" "${path}" ONLY_IF_DIFFERENT)
endfunction()

function(_mirelund_patch_vst3_common module_path patch_dir target)
    set(header "${module_path}/juce_audio_processors/format_types/juce_VST3Common.h")
    file(READ "${header}" text)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${header}")
    set(copying "const auto mapping = map[busIndex];")
    string(FIND "${text}" "${copying}" found)
    if(found EQUAL -1)
        return()
    endif()
    string(REPLACE "${copying}" "const auto& mapping = map[busIndex];" patched "${text}")
    file(MAKE_DIRECTORY "${patch_dir}/juce_audio_processors/format_types")
    _mirelund_write_if_different(
        "${patch_dir}/juce_audio_processors/format_types/juce_VST3Common.h" "${patched}")
    # The wrapper includes it as <juce_audio_processors/format_types/...>:
    # this folder, searched first, answers for that one header only.
    target_include_directories(${target} BEFORE PRIVATE "${patch_dir}")
endfunction()

function(_mirelund_patch_vst3_wrapper module_path patch_dir target)
    set(client_dir "${module_path}/juce_audio_plugin_client")
    set(wrapper "${client_dir}/VST3/juce_VST3_Wrapper.cpp")
    file(READ "${wrapper}" text)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${wrapper}")
    if(text MATCHES "messageThreadHeld")
        return()
    endif()

    set(hold "        // The plug-in's message thread may be inside audioProcessorChanged(),
        // reading the parameters this changes: it is held meanwhile.
        std::unique_ptr<MessageManagerLock> messageThreadHeld;
        if (auto* messageManager = MessageManager::getInstanceWithoutCreating())
            if (! messageManager->isThisTheMessageThread())
                messageThreadHeld = std::make_unique<MessageManagerLock>();
")
    # Where the host's thread builds the parameters (connect) and frees them
    # (terminate). Kept in separate variables: the texts hold semicolons.
    set(from1 "    void installAudioProcessor (const VSTComSmartPtr<JuceAudioProcessor>& newAudioProcessor)
    {
")
    set(to1 "${from1}${hold}")
    set(from2 "    tresult PLUGIN_API terminate() override
    {
        if (auto* pluginInstance = getPluginInstance())
")
    set(to2 "    tresult PLUGIN_API terminate() override
    {
${hold}
        if (auto* pluginInstance = getPluginInstance())
")
    set(patched "${text}")
    foreach(n 1 2)
        string(FIND "${patched}" "${from${n}}" found)
        if(found EQUAL -1)
            message(FATAL_ERROR "${wrapper}: '${from${n}}' not found; the VST3 client cannot be patched")
        endif()
        string(REPLACE "${from${n}}" "${to${n}}" patched "${patched}")
    endforeach()
    # The copy lives outside the module: its relative includes become
    # module-rooted ones.
    string(REPLACE "#include \"../utility/" "#include <juce_audio_plugin_client/utility/" patched "${patched}")
    string(REGEX REPLACE "(#include <juce_audio_plugin_client/utility/[A-Za-z_]+\\.h)\"" "\\1>" patched "${patched}")

    file(MAKE_DIRECTORY "${patch_dir}")
    _mirelund_write_if_different("${patch_dir}/juce_audio_plugin_client_VST3.cpp" "${patched}")
    # The installed wrapper source reaches every format target through JUCE's
    # interface library (it compiles to nothing outside the VST3 build); the
    # copy replaces it in the VST3 target only.
    set_source_files_properties("${client_dir}/juce_audio_plugin_client_VST3.cpp"
        DIRECTORY ${PROJECT_SOURCE_DIR}
        PROPERTIES HEADER_FILE_ONLY ON)
    target_sources(${target} PRIVATE "${patch_dir}/juce_audio_plugin_client_VST3.cpp")
endfunction()

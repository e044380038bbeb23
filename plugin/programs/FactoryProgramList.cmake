# mirelund_factory_program_list(<preset folder> <extension> <output.cpp> <namespace>):
# the names of the factory presets hosts list as the plug-in's programs, as
# `namespace::names` (`namespace::count` of them), made at configure time from
# the preset sources. The list is compiled in rather than read from the
# installed library: a host asks for the programs while scanning, and the
# LV2 description written at build time names each preset by its place in
# this list, so the list must not depend on what is installed. Sorted
# ignoring case, which puts "- Init -" first.
function(mirelund_factory_program_list folder extension output namespace)
    file(GLOB files CONFIGURE_DEPENDS "${folder}/*${extension}")
    set(names "")
    foreach(file ${files})
        get_filename_component(name "${file}" NAME)
        string(LENGTH "${name}" length)
        string(LENGTH "${extension}" extension_length)
        math(EXPR stem_length "${length} - ${extension_length}")
        string(SUBSTRING "${name}" 0 ${stem_length} name)
        list(APPEND names "${name}")
    endforeach()
    list(SORT names CASE INSENSITIVE)
    list(LENGTH names count)
    if(count EQUAL 0)
        message(FATAL_ERROR "No factory presets (*${extension}) in ${folder}")
    endif()

    set(entries "")
    foreach(name ${names})
        string(REPLACE "\\" "\\\\" escaped "${name}")
        string(REPLACE "\"" "\\\"" escaped "${escaped}")
        string(APPEND entries "    \"${escaped}\",\n")
    endforeach()
    file(RELATIVE_PATH source ${PROJECT_SOURCE_DIR} ${folder})
    file(CONFIGURE OUTPUT ${output} CONTENT
"// Generated from the preset files in ${source}; do not edit.
namespace ${namespace}
{
extern const char* const names[];
extern const int count;
const char* const names[] = {
@entries@};
const int count = ${count};
}
" @ONLY)
endfunction()

# mirelund_embed_resource(<file> <output.cpp> <namespace>): turns a compiled-in
# document into `namespace::data` (NUL-terminated) and `namespace::size` at
# configure time. The bytes stay exact (CR LF line ends included).
function(mirelund_embed_resource file output namespace)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${file})
    file(READ ${file} hex HEX)
    file(SIZE ${file} size)
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
    file(RELATIVE_PATH source ${PROJECT_SOURCE_DIR} ${file})
    file(CONFIGURE OUTPUT ${output} CONTENT
"// Generated from ${source}; do not edit.
#include <cstddef>
namespace ${namespace}
{
extern const char data[];
extern const size_t size;
const char data[] = {
    ${bytes} 0 };
const size_t size = ${size};
}
" @ONLY)
endfunction()

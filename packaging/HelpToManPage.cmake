# Writes the renderer's manual page from its own --help text, so the two
# never disagree. -DRENDERER=<program> -DVERSION=<x.y.z> -DOUTPUT=<file.1>
#
# The help's first line becomes NAME, the introduction DESCRIPTION, "Usage:"
# SYNOPSIS, and every other "Heading:" a section of its own whose lines are
# kept as preformatted text (the help is aligned in columns).
execute_process(COMMAND "${RENDERER}" --help
    OUTPUT_VARIABLE help
    COMMAND_ERROR_IS_FATAL ANY)

# roff: backslashes first, then minus signs (the hyphens are mostly options),
# and a line starting with a dot or an apostrophe would be read as a request.
string(REPLACE "\\" "\\e" help "${help}")
string(REPLACE "-" "\\-" help "${help}")
string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" help "${help}")

set(page ".TH MIRELUND\\-RENDER 1 \"\" \"Mirelund ${VERSION}\" \"User Commands\"\n")
set(in_block FALSE)
set(first TRUE)
# Line by line without CMake lists: the help's brackets and semicolons would
# be taken for list syntax.
while(NOT help STREQUAL "")
    string(FIND "${help}" "\n" end)
    if(end EQUAL -1)
        set(line "${help}")
        set(help "")
    else()
        string(SUBSTRING "${help}" 0 ${end} line)
        math(EXPR next "${end} + 1")
        string(SUBSTRING "${help}" ${next} -1 help)
    endif()

    if(first)
        # "mirelund-render: what it does." -> NAME
        string(REGEX REPLACE "^([^:]+): *(.*)\\.$" "\\1 \\\\- \\2" name "${line}")
        string(APPEND page ".SH NAME\n${name}\n.SH DESCRIPTION\n")
        set(first FALSE)
    elseif(line MATCHES "^([A-Z][a-z]+( [a-z]+)?)( \\(.*\\))?:(.*)$")
        set(heading "${CMAKE_MATCH_1}")
        set(note "${CMAKE_MATCH_3}")
        string(STRIP "${CMAKE_MATCH_4}" rest)
        if(in_block)
            string(APPEND page ".fi\n")
        endif()
        string(TOUPPER "${heading}" heading)
        if(heading STREQUAL "USAGE")
            set(heading SYNOPSIS)
        elseif(heading STREQUAL "EXIT CODES")
            set(heading "EXIT STATUS")
        endif()
        string(APPEND page ".SH ${heading}\n")
        if(NOT note STREQUAL "")
            string(STRIP "${note}" note)
            string(REGEX REPLACE "^\\((.*)\\)$" "\\1" note "${note}")
            string(SUBSTRING "${note}" 0 1 initial)
            string(TOUPPER "${initial}" initial)
            string(SUBSTRING "${note}" 1 -1 note)
            string(APPEND page "${initial}${note}.\n.PP\n")
        endif()
        if(rest STREQUAL "")
            string(APPEND page ".nf\n")
            set(in_block TRUE)
        else()
            string(APPEND page "${rest}\n")
            set(in_block FALSE)
        endif()
    elseif(line STREQUAL "")
        if(in_block)
            string(APPEND page ".fi\n")
            set(in_block FALSE)
        endif()
        string(APPEND page ".PP\n")
    elseif(in_block)
        string(APPEND page "${line}\n")
    else()
        string(REGEX REPLACE "^ +" "" line "${line}")
        string(APPEND page "${line}\n")
    endif()
endwhile()
if(in_block)
    string(APPEND page ".fi\n")
endif()
string(APPEND page ".SH SEE ALSO\n.BR mirelund (1)\n")
file(WRITE "${OUTPUT}" "${page}")

# Writes the standalone's application icon from the skin builder's product
# logo: the logo is a wide word mark, an icon is square, so the icon keeps
# the logo's mark (the row of bucket cells drawn as <rect>s, left of the
# lettering) and centres it on a light tile that reads on dark and light
# desktops alike. -DLOGO=<Logo.svg> -DOUTPUT=<icon.svg>
file(READ "${LOGO}" logo)
string(REGEX MATCHALL "<rect [^>]*/>" cells "${logo}")
list(LENGTH cells count)
if(count EQUAL 0)
    message(FATAL_ERROR "${LOGO}: no cells of the mark found")
endif()
# The mark spans x 0..48 and y 8.6..23.4 in the logo's 188 x 32 pixels.
set(icon "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"-4 -12 56 56\">\n")
string(APPEND icon "  <rect x=\"-4\" y=\"-12\" width=\"56\" height=\"56\" rx=\"10\" fill=\"#f4f1ea\"/>\n")
foreach(cell IN LISTS cells)
    string(APPEND icon "  ${cell}\n")
endforeach()
string(APPEND icon "</svg>\n")
file(WRITE "${OUTPUT}" "${icon}")

# Completes the LV2 bundle JUCE writes after linking, so that it validates
# against the LV2 schemas (sord_validate):
# - the plug-in carries doap:maintainer and doap:release, whose domain is
#   doap:Project, but is only declared an lv2:Plugin; it is also declared a
#   flanger (lv2:FlangerPlugin), the class hosts file it under;
# - switches and enumerations are marked with lv2:portProperty, whose domain
#   is lv2:Port, on parameters (which are not ports): the marks go, their
#   lv2:scalePoint items stay, and switches are typed atom:Bool instead;
# - JUCE lists the plug-in's programs (its factory presets) as presets that
#   select the program by number; a plug-in without programs has one
#   unnamed program, whose preset changes nothing: that one is left out.
#   The property through which the presets select a program is described
#   (a label and its integer range), as the schemas ask of every property.
# - a maintainer's homepage or e-mail address that the build does not set
#   is left out rather than written as an empty IRI.
# Run as: cmake -DBUNDLE=<bundle folder> -DURI=<plug-in URI> [-DHOMEPAGE=<url>] -P CompleteLv2Bundle.cmake
# JUCE rewrites both files on every link, so the additions are made each time.

if(NOT BUNDLE OR NOT URI)
    message(FATAL_ERROR "CompleteLv2Bundle.cmake needs BUNDLE and URI")
endif()

set(dsp_ttl "${BUNDLE}/dsp.ttl")
set(manifest_ttl "${BUNDLE}/manifest.ttl")
if(NOT EXISTS "${dsp_ttl}" OR NOT EXISTS "${manifest_ttl}")
    message(FATAL_ERROR "LV2 bundle incomplete: ${BUNDLE}")
endif()

file(READ "${dsp_ttl}" dsp_text)
if(NOT dsp_text MATCHES "doap:Project")
    # The type line follows the URI, after a ui:ui line when there is an editor;
    # the plug-in block is the only one typed lv2:Plugin.
    string(REPLACE "\ta lv2:Plugin ;" "\ta lv2:Plugin , lv2:FlangerPlugin , doap:Project ;" patched "${dsp_text}")
    if(patched STREQUAL dsp_text)
        message(FATAL_ERROR "${dsp_ttl}: plug-in declaration not found")
    endif()
    # The maintainer's address as a mailto: IRI (JUCE writes the bare
    # address, which resolves to a file path), and the product's homepage.
    # An address or homepage that is not set is left out: JUCE writes it as
    # <>, which hosts read as the description file's own path.
    string(REPLACE "\t\tfoaf:homepage <> ;\n" "" patched "${patched}")
    string(REPLACE "\t\tfoaf:mbox <> ;\n" "" patched "${patched}")
    string(REGEX REPLACE "foaf:mbox <([^:>]+)>" "foaf:mbox <mailto:\\1>" patched "${patched}")
    if(HOMEPAGE)
        string(REPLACE "\tdoap:name \"" "\tdoap:homepage <${HOMEPAGE}> ;\n\tdoap:name \"" patched "${patched}")
    endif()
    # Switches become atom:Bool properties, the one toggle mark that Ardour,
    # jalv and JUCE's host all read on a property; their values stay 0 and 1,
    # so saved sessions and automation keep their meaning.
    string(REGEX REPLACE
        "rdfs:range atom:Float ;(\n\tlv2:default [^\n]*\n\tlv2:minimum [^\n]*\n\tlv2:maximum [^\n]*)\n\tlv2:portProperty lv2:enumeration , lv2:toggled ;\n"
        "rdfs:range atom:Bool ;\\1\n" patched "${patched}")
    string(REPLACE "\tlv2:portProperty lv2:enumeration , lv2:toggled ;\n" "" patched "${patched}")
    string(REPLACE "\tlv2:portProperty lv2:enumeration ;\n" "" patched "${patched}")
    file(WRITE "${dsp_ttl}" "${patched}")
endif()

file(READ "${manifest_ttl}" manifest_text)
string(REGEX REPLACE "<${URI}:preset1>[^]]*rdfs:label \"\" ;[^]]*\\] \\.\n+" "" manifest_without_program "${manifest_text}")
set(program_property "<${URI}:Program>")
set(program_description "${program_property}\n\ta <http://www.w3.org/1999/02/22-rdf-syntax-ns#Property> ;")
string(FIND "${manifest_without_program}" "${program_property}" uses_program)
string(FIND "${manifest_without_program}" "${program_description}" describes_program)
if(NOT uses_program EQUAL -1 AND describes_program EQUAL -1)
    string(APPEND manifest_without_program "${program_description}
\trdfs:label \"Program\" ;
\trdfs:comment \"The number of the plug-in's program (one of its factory presets) that a preset selects.\" ;
\trdfs:range xsd:int .
")
endif()
if(NOT manifest_without_program STREQUAL manifest_text)
    file(WRITE "${manifest_ttl}" "${manifest_without_program}")
endif()

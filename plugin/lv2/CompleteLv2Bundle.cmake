# Completes the LV2 bundle JUCE writes after linking, so that it validates
# against the LV2 schemas (sord_validate):
# - the plug-in carries doap:maintainer and doap:release, whose domain is
#   doap:Project, but is only declared an lv2:Plugin;
# - the generated default preset stores its program number under
#   <URI:Program>, a property the bundle never defines.
# Run as: cmake -DBUNDLE=<bundle folder> -DURI=<plug-in URI> -P CompleteLv2Bundle.cmake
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
    string(REPLACE "\ta lv2:Plugin ;" "\ta lv2:Plugin , doap:Project ;" patched "${dsp_text}")
    if(patched STREQUAL dsp_text)
        message(FATAL_ERROR "${dsp_ttl}: plug-in declaration not found")
    endif()
    file(WRITE "${dsp_ttl}" "${patched}")
endif()

file(READ "${manifest_ttl}" manifest_text)
if(manifest_text MATCHES "<${URI}:Program>" AND NOT manifest_text MATCHES "<${URI}:Program>\n\ta ")
    file(APPEND "${manifest_ttl}" "
<${URI}:Program>
\ta <http://www.w3.org/1999/02/22-rdf-syntax-ns#Property> ;
\trdfs:label \"Program\" ;
\trdfs:comment \"The program number a preset selects.\" ;
\trdfs:range xsd:int .
")
endif()

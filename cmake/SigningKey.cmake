# Package signing key.
#
# Content packages (the factory presets, skins) are signed with an RSA key
# pair; the program checks them with the public half compiled in. The private
# half is a secret and never enters the repository:
#
#   MIRELUND_SIGNING_KEY_FILE (CMake cache variable, or environment variable
#   of the same name at configure time): path of an existing key file, e.g.
#   the release key kept outside the tree. Format (text):
#       public=<e hex>,<n hex>
#       private=<d hex>,<n hex>
#   ("mirelund_package genkey <file>" writes one.)
#
#   When it is empty, the build generates a 2048-bit key pair once, in
#   <build dir>/signing/SigningKey.txt (owner-only permissions), and every
#   package the build makes is signed with it. That file is deliberately not
#   a declared build output: cleaning the build keeps it, so packages signed
#   earlier keep opening. Deleting it is the only way to get a new key.
#   Keys below 2048 bits are refused.
#
# Outputs used by content/ and tools/package/:
#   MIRELUND_SIGNING_KEY_PATH           the key file the build signs with
#   MIRELUND_PACKAGE_PUBLIC_KEY_SOURCE  generated source with the public key
#   mirelund_keygen                     the small program that makes both

set(MIRELUND_SIGNING_KEY_FILE "$ENV{MIRELUND_SIGNING_KEY_FILE}" CACHE FILEPATH
    "Package signing key pair file; empty: generate one in the build tree")

set(MIRELUND_SIGNING_DIR "${CMAKE_BINARY_DIR}/signing")
set(MIRELUND_PACKAGE_PUBLIC_KEY_SOURCE "${MIRELUND_SIGNING_DIR}/PackagePublicKey.cpp")

if(MIRELUND_SIGNING_KEY_FILE)
    get_filename_component(MIRELUND_SIGNING_KEY_PATH "${MIRELUND_SIGNING_KEY_FILE}" ABSOLUTE)
    set(MIRELUND_SIGNING_KEY_MODE existing)
    if(NOT EXISTS "${MIRELUND_SIGNING_KEY_PATH}")
        message(FATAL_ERROR "MIRELUND_SIGNING_KEY_FILE: no file at ${MIRELUND_SIGNING_KEY_PATH}")
    endif()
else()
    set(MIRELUND_SIGNING_KEY_PATH "${MIRELUND_SIGNING_DIR}/SigningKey.txt")
    set(MIRELUND_SIGNING_KEY_MODE generate-if-missing)
endif()

# Links only the JUCE shared code: the content library depends on its output.
add_executable(mirelund_keygen
    ${PROJECT_SOURCE_DIR}/tools/package/KeyGenMain.cpp
    ${PROJECT_SOURCE_DIR}/tools/package/SigningKeyPair.cpp
    ${PROJECT_SOURCE_DIR}/content/PackageSignature.cpp
    ${PROJECT_SOURCE_DIR}/content/RegularFile.cpp)
target_include_directories(mirelund_keygen PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(mirelund_keygen PRIVATE mirelund_juce mirelund_warnings)

# mirelund_signing_key_rule(): the build rule that makes the key pair (when
# generated) and the public key source. Call it from the directory whose
# target compiles MIRELUND_PACKAGE_PUBLIC_KEY_SOURCE.
function(mirelund_signing_key_rule)
    if(MIRELUND_SIGNING_KEY_MODE STREQUAL "existing")
        set(outputs "${MIRELUND_PACKAGE_PUBLIC_KEY_SOURCE}")
        set(depends mirelund_keygen "${MIRELUND_SIGNING_KEY_PATH}")
    else()
        # The generated key is not listed as an output, so "clean" never
        # deletes it (see above).
        set(outputs "${MIRELUND_PACKAGE_PUBLIC_KEY_SOURCE}")
        set(depends mirelund_keygen)
    endif()
    add_custom_command(OUTPUT ${outputs}
        COMMAND mirelund_keygen ${MIRELUND_SIGNING_KEY_MODE} "${MIRELUND_SIGNING_KEY_PATH}"
                "${MIRELUND_PACKAGE_PUBLIC_KEY_SOURCE}"
        DEPENDS ${depends}
        COMMENT "Package signing key: public key source"
        VERBATIM)
endfunction()

# Warning flags for the project's own code (JUCE's sources are compiled with
# JUCE's own settings). Every target of ours goes through mirelund_warnings.
add_library(mirelund_warnings INTERFACE)
target_compile_options(mirelund_warnings INTERFACE -Wall -Wextra -Wimplicit-fallthrough)

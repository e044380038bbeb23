#include "tools/render/RenderCommand.h"

#include <juce_events/juce_events.h>

#include <iostream>

// mirelund-render: renders audio files through the Mirelund plug-in offline.
int main(int argc, char** argv)
{
    juce::StringArray args;
    for (int i = 1; i < argc; ++i)
        args.add(juce::String::fromUTF8(argv[i]));

    const auto parsed = parseRenderCommandLine(args);
    if (parsed.error.isNotEmpty())
    {
        std::cerr << "mirelund-render: error: " << parsed.error << std::endl;
        return (int) RenderExitCode::usage;
    }
    if (parsed.options.showHelp)
    {
        std::cout << getRenderUsageText();
        return 0;
    }
    if (parsed.options.showVersion)
    {
        std::cout << "mirelund-render " << JucePlugin_VersionString << std::endl;
        return 0;
    }

    // The plug-in posts parameter notifications to a message thread, as in a
    // host; this thread is it. No window is ever opened.
    juce::ScopedJuceInitialiser_GUI juce;
    return runRenderCommand(parsed.options);
}

#include "plugin/BuildInfo.h"
#include "tools/render/RenderCommand.h"

#include "content/InterruptCleanup.h"

#include <juce_events/juce_events.h>

#include <iostream>

// mirelund-render: renders audio files through the Mirelund plug-in offline.
int main(int argc, char** argv)
{
    juce::StringArray args;
    for (int i = 1; i < argc; ++i)
        args.add(juce::String::fromUTF8(argv[i]));

    // Before any thread starts: an interrupted render removes its temporary
    // files and the plug-in's temporary folder, and a write past a file-size
    // limit fails with an error instead of killing the process mid-file.
    InterruptCleanup::install();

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
        std::cout << "mirelund-render " << BuildInfo::getVersion() << std::endl;
        return 0;
    }

    // The plug-in posts parameter notifications to a message thread, as in a
    // host; this thread is it. No window is ever opened.
    // Running out of memory anywhere on this thread ends the run with an
    // error, never with an abort (the worker threads catch their own).
    try
    {
        juce::ScopedJuceInitialiser_GUI juce;
        return runRenderCommand(parsed.options);
    }
    catch (const std::bad_alloc&)
    {
        std::cerr << "mirelund-render: error: out of memory" << std::endl;
        return (int) RenderExitCode::renderFailed;
    }
}

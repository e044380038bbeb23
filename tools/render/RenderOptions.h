#pragma once

#include <juce_core/juce_core.h>

/** Exit codes of mirelund-render. Scripts tell the kind of failure apart by
    them, so the values are part of the tool's interface and never change. */
enum class RenderExitCode
{
    success = 0,
    renderFailed = 1,  // the plug-in could not be created or prepared
    usage = 2,         // unknown option, missing or malformed argument
    inputError = 3,    // missing, unreadable or unsupported input file
    settingsError = 4, // unknown preset or parameter, bad value, bad state, map or MIDI file
    outputError = 5    // output exists without --overwrite, or cannot be written
};

/** The sample formats the renderer writes. */
enum class OutputEncoding
{
    wav24,  // 24-bit integer WAV: the widest compatibility, clips above 0 dBFS
    wav32f, // 32-bit float WAV: keeps peaks above 0 dBFS
    flac24  // 24-bit FLAC: lossless and compact, clips above 0 dBFS
};

/** Everything the command line asks for, checked for shape but not yet for
    meaning (file existence, parameter names and values are checked later,
    against the real plug-in). */
struct RenderOptions
{
    juce::StringArray inputs;
    juce::String outputFile; // single-file mode
    juce::String outputDir;  // batch mode
    juce::String presetName;
    juce::String presetFile;
    juce::String stateFile;
    juce::String saveStateFile;
    juce::StringArray settings; // "Parameter Name=value text", in command-line order
    juce::String quality;
    int blockSize = 512;
    double tailSeconds = 0.0;
    double tempo = 0.0; // 0: no transport information, as from a host that is not playing a song
    juce::String midiFile;
    juce::String mapFile;
    juce::String spectrogramFile;
    juce::String waveformFile;
    OutputEncoding encoding = OutputEncoding::wav24;
    bool encodingGiven = false;
    int jobs = 0; // 0: one worker per core
    bool overwrite = false;
    bool compensateLatency = true;
    bool listPresets = false;
    bool listParams = false;
    bool showHelp = false;
    bool showVersion = false;
    bool quiet = false;

    bool isBatch() const { return outputDir.isNotEmpty(); }
    bool rendersAudio() const { return !inputs.isEmpty(); }
};

/** Result of reading the command line: the options, or the reason they were refused. */
struct ParsedCommandLine
{
    RenderOptions options;
    juce::String error; // empty on success
};

/** Reads argv (without the program name). Refuses unknown options, missing
    values, malformed numbers and contradicting choices with a message that
    names the offending argument. */
ParsedCommandLine parseRenderCommandLine(const juce::StringArray& args);

/** The --help text. */
juce::String getRenderUsageText();

/** The file extension (with dot) that an encoding writes. */
juce::String getExtensionFor(OutputEncoding encoding);

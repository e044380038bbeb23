/*
 * Turns the render tool's argument list into RenderOptions in one pass, then checks the options as
 * a whole. Options are matched exactly, and each option's value is the argument that follows it.
 * Numeric values go through strict parsers and range checks. The first problem stops parsing and
 * is returned as the error text along with the options read so far. Anything not starting with
 * '-', and '-' alone, is an input path. checkCombinations then refuses conflicting or missing
 * options and picks the encoding from the output file's extension when --format was not given.
 */
#include "tools/render/RenderOptions.h"

namespace
{
// Case-insensitive, with aliases: "WAV" and "wav24" both mean 24-bit WAV, "float" means 32-bit
// float WAV. The encoding is left untouched for unknown text.
bool parseEncoding(const juce::String& text, OutputEncoding& encoding)
{
    const auto t = text.toLowerCase();
    if (t == "wav24" || t == "wav")
        encoding = OutputEncoding::wav24;
    else if (t == "wav32f" || t == "wav32" || t == "float")
        encoding = OutputEncoding::wav32f;
    else if (t == "flac" || t == "flac24")
        encoding = OutputEncoding::flac24;
    else
        return false;
    return true;
}

// Strict number parsing: juce::String::getIntValue reads "12abc" as 12,
// which would turn a typo into a silently different render.
bool parseStrictInt(const juce::String& text, int& value)
{
    const auto t = text.trim();
    // Digits only, so signs, inner spaces and "12abc" are refused. At most 9 digits keeps the
    // value below 1,000,000,000, inside int range; callers check the actual ranges.
    if (t.isEmpty() || !t.containsOnly("0123456789") || t.length() > 9)
        return false;
    value = t.getIntValue();
    return true;
}

bool parseStrictDouble(const juce::String& text, double& value)
{
    const auto t = text.trim();
    // Digits with at most one '.', so "-1", "1e3" and "1.2.3" are refused; with no sign allowed, a
    // parsed value is never negative.
    if (t.isEmpty() || !t.containsOnly("0123456789.") || t.indexOfChar('.') != t.lastIndexOfChar('.'))
        return false;
    value = t.getDoubleValue();
    // A value that parses but is not finite is still refused.
    return std::isfinite(value);
}

juce::String checkCombinations(RenderOptions& o)
{
    // --help and --version skip every check, so they work alongside any other options.
    if (o.showHelp || o.showVersion)
        return {};
    if (o.presetName.isNotEmpty() && o.presetFile.isNotEmpty())
        return "--preset and --preset-file cannot be used together";
    if (o.outputFile.isNotEmpty() && o.outputDir.isNotEmpty())
        return "--output and --output-dir cannot be used together";
    if (o.inputs.isEmpty())
    {
        // With no inputs only the listings or --save-state have work to do, and an output would
        // have nothing to write.
        if (!o.listParams && !o.listPresets && o.saveStateFile.isEmpty())
            return "no input file given (see --help)";
        if (o.outputFile.isNotEmpty() || o.outputDir.isNotEmpty())
            return "an output was given but no input file";
        return {};
    }
    if (o.outputFile.isEmpty() && o.outputDir.isEmpty())
        return "no output given: use --output FILE for one input or --output-dir DIR for several";
    if (o.outputFile.isNotEmpty() && o.inputs.size() > 1)
        return "several inputs need --output-dir DIR instead of --output FILE";
    // Pictures are refused for several outputs, which is why commitOutputs stages none in a batch.
    if (o.isBatch() && (o.spectrogramFile.isNotEmpty() || o.waveformFile.isNotEmpty()))
        return "--spectrogram and --waveform draw a single output; render that file on its own";
    if (o.outputFile.isNotEmpty())
    {
        // The extension is read from the path text without touching the disk and compared in lower
        // case; "Mix.FLAC" gives ".flac".
        const auto ext = juce::File::createFileWithoutCheckingPath(o.outputFile).getFileExtension().toLowerCase();
        if (ext != ".wav" && ext != ".flac")
            return "the output file must end in .wav or .flac: " + o.outputFile;
        // Without --format the extension picks the encoding: .flac gives flac24 and .wav gives
        // wav24. With --format the two must agree, so wav32f with x.wav passes and flac with x.wav
        // is refused.
        if (!o.encodingGiven)
            o.encoding = ext == ".flac" ? OutputEncoding::flac24 : OutputEncoding::wav24;
        else if (getExtensionFor(o.encoding) != ext)
            return "--format " + juce::String(o.encoding == OutputEncoding::flac24 ? "flac" : "wav") +
                   " does not match the output file's extension " + ext;
    }
    return {};
}
} // namespace

juce::String getExtensionFor(OutputEncoding encoding)
{
    // Only flac24 maps to .flac; both WAV encodings give .wav.
    return encoding == OutputEncoding::flac24 ? ".flac" : ".wav";
}

ParsedCommandLine parseRenderCommandLine(const juce::StringArray& args)
{
    ParsedCommandLine result;
    auto& o = result.options;

    for (int i = 0; i < args.size(); ++i)
    {
        const auto arg = args[i];
        // Takes the next argument as the value by advancing i, so the loop skips it. An option
        // with no argument after it sets the error instead, e.g. "--output needs a value".
        auto value = [&](juce::String& out) -> bool
        {
            if (i + 1 >= args.size())
            {
                result.error = arg + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        juce::String v;

        // Flags may repeat; a string option given twice keeps its last value.
        if (arg == "--help" || arg == "-h")
            o.showHelp = true;
        else if (arg == "--version")
            o.showVersion = true;
        else if (arg == "--list-presets")
            o.listPresets = true;
        else if (arg == "--list-params")
            o.listParams = true;
        else if (arg == "--overwrite")
            o.overwrite = true;
        else if (arg == "--quiet" || arg == "-q")
            o.quiet = true;
        else if (arg == "--no-latency-compensation")
            o.compensateLatency = false;
        else if (arg == "--output" || arg == "-o")
        {
            if (!value(o.outputFile))
                return result;
        }
        else if (arg == "--output-dir")
        {
            if (!value(o.outputDir))
                return result;
        }
        else if (arg == "--preset")
        {
            if (!value(o.presetName))
                return result;
        }
        else if (arg == "--preset-file")
        {
            if (!value(o.presetFile))
                return result;
        }
        else if (arg == "--state")
        {
            if (!value(o.stateFile))
                return result;
        }
        else if (arg == "--save-state")
        {
            if (!value(o.saveStateFile))
                return result;
        }
        else if (arg == "--midi")
        {
            if (!value(o.midiFile))
                return result;
        }
        else if (arg == "--map")
        {
            if (!value(o.mapFile))
                return result;
        }
        else if (arg == "--spectrogram")
        {
            if (!value(o.spectrogramFile))
                return result;
        }
        else if (arg == "--waveform")
        {
            if (!value(o.waveformFile))
                return result;
        }
        else if (arg == "--set")
        {
            if (!value(v))
                return result;
            // Needs an '=' with a non-blank name before it, but the value after it may be empty,
            // so "Gain=" passes. Each --set is kept, in order.
            if (!v.containsChar('=') || v.upToFirstOccurrenceOf("=", false, false).trim().isEmpty())
            {
                result.error = "--set expects \"Parameter Name=value\", got \"" + v + "\"";
                return result;
            }
            o.settings.add(v);
        }
        else if (arg == "--quality")
        {
            if (!value(v))
                return result;
            // Stores the canonical spelling, so "draft" becomes "Draft".
            for (auto* q : {"Draft", "Normal", "High", "Ultra"})
                if (v.equalsIgnoreCase(q))
                    o.quality = q;
            if (o.quality.isEmpty())
            {
                result.error = "--quality must be Draft, Normal, High or Ultra, got \"" + v + "\"";
                return result;
            }
        }
        else if (arg == "--format")
        {
            if (!value(v))
                return result;
            if (!parseEncoding(v, o.encoding))
            {
                result.error = "--format must be wav24, wav32f or flac, got \"" + v + "\"";
                return result;
            }
            // Recorded so checkCombinations can tell a chosen format from the default one.
            o.encodingGiven = true;
        }
        else if (arg == "--block")
        {
            if (!value(v))
                return result;
            if (!parseStrictInt(v, o.blockSize) || o.blockSize < 1 || o.blockSize > 65536)
            {
                result.error = "--block must be a whole number from 1 to 65536, got \"" + v + "\"";
                return result;
            }
        }
        else if (arg == "--tail")
        {
            if (!value(v))
                return result;
            // The lower bound of 0 comes from parseStrictDouble refusing signs.
            if (!parseStrictDouble(v, o.tailSeconds) || o.tailSeconds > 3600.0)
            {
                result.error = "--tail must be a number of seconds from 0 to 3600, got \"" + v + "\"";
                return result;
            }
        }
        else if (arg == "--tempo")
        {
            if (!value(v))
                return result;
            if (!parseStrictDouble(v, o.tempo) || o.tempo < 10.0 || o.tempo > 999.0)
            {
                result.error = "--tempo must be a number of beats per minute from 10 to 999, got \"" + v + "\"";
                return result;
            }
        }
        else if (arg == "--jobs" || arg == "-j")
        {
            if (!value(v))
                return result;
            // Values below 1 are never stored; runRenderCommand falls back to the CPU count only
            // when jobs is not positive.
            if (!parseStrictInt(v, o.jobs) || o.jobs < 1 || o.jobs > 64)
            {
                result.error = "--jobs must be a whole number from 1 to 64, got \"" + v + "\"";
                return result;
            }
        }
        else if (arg.startsWith("-") && arg != "-")
        {
            // Any other argument starting with a dash is an error; a lone "-" falls through and
            // becomes an input.
            result.error = "unknown option " + arg + " (see --help)";
            return result;
        }
        else
            o.inputs.add(arg);
    }

    // Runs only when every argument was read; its text, empty when nothing conflicts, becomes the
    // error.
    result.error = checkCombinations(o);
    return result;
}

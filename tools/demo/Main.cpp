/*
 * Command-line tool that renders the demo loop with DemoLoop::generate and stores it as a stereo
 * 24-bit WAV, printing the file's full path on success. The audio first goes to a hidden sibling
 * file, which is moved to the requested name only once it is written whole. Exit codes are 2 for
 * bad arguments, 5 when the output exists without --overwrite or cannot be written, and 0
 * otherwise.
 */
#include "tools/demo/DemoLoop.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <iostream>

// mirelund-demo-loop: writes the synthesised demo loop as a 24-bit WAV file,
// the input of the install script's demo renders.
namespace
{
int usage()
{
    std::cerr << "Usage: mirelund-demo-loop [--bars N] [--rate HZ] [--overwrite] OUTPUT.wav\n"
                 "Writes a synthesised drum-and-chord loop (100 BPM, stereo, 24-bit).\n";
    return 2;
}

bool writeWav(const juce::File& file, const juce::AudioBuffer<float>& audio, double rate)
{
    // Written beside the destination, renamed when complete.
    const auto temporary = file.getSiblingFile("." + file.getFileName() + ".partial");
    bool written = false;
    {
        // The writer is destroyed at the end of this block, so the file is complete and closed
        // before the move below.
        auto stream = std::make_unique<juce::FileOutputStream>(temporary);
        juce::WavAudioFormat wav;
        std::unique_ptr<juce::AudioFormatWriter> writer(
            stream->openedOk() ? wav.createWriterFor(stream.get(), rate, 2, 24, {}, 0) : nullptr);
        if (writer != nullptr)
        {
            // From here the writer owns and deletes the stream, and the release keeps it from
            // being deleted twice; when no writer was made, the unique_ptr still deletes it.
            stream.release();
            written = writer->writeFromAudioSampleBuffer(audio, 0, audio.getNumSamples());
        }
    }
    if (written && temporary.moveFileTo(file))
        return true;
    temporary.deleteFile();
    return false;
}
} // namespace

int main(int argc, char** argv)
{
    int bars = 4;
    double rate = 48000.0;
    bool overwrite = false;
    juce::String output;
    for (int i = 1; i < argc; ++i)
    {
        const juce::String arg(argv[i]);
        // A flag given last without its value falls through to the dash check below and yields the
        // usage text.
        if (arg == "--bars" && i + 1 < argc)
            bars = juce::String(argv[++i]).getIntValue();
        else if (arg == "--rate" && i + 1 < argc)
            rate = juce::String(argv[++i]).getDoubleValue();
        else if (arg == "--overwrite")
            overwrite = true;
        else if (arg.startsWith("-") || output.isNotEmpty())
            return usage();
        else
            output = arg;
    }
    // Non-numeric values parse as 0 and fail these ranges: for example, --bars x gives bars 0.
    if (output.isEmpty() || bars < 1 || bars > 64 || rate < 22050.0 || rate > 352800.0)
        return usage();

    const auto file = juce::File::getCurrentWorkingDirectory().getChildFile(output);
    if (file.exists() && !overwrite)
    {
        std::cerr << "mirelund-demo-loop: " << file.getFullPathName() << " exists (use --overwrite)\n";
        return 5;
    }
    if (!writeWav(file, DemoLoop::generate(rate, bars), rate))
    {
        std::cerr << "mirelund-demo-loop: cannot write " << file.getFullPathName() << "\n";
        return 5;
    }
    std::cout << file.getFullPathName() << "\n";
    return 0;
}

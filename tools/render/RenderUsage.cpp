/*
 * Holds the text printed for --help: the command forms, each option with its defaults, the
 * environment variable and the exit codes. The defaults and codes are written out by hand, so they
 * must be kept in step with RenderOptions and RenderExitCode: block 512, tail 0, jobs one per core
 * and exit codes 0 to 5 match the values declared there.
 */
#include "tools/render/RenderOptions.h"

// Returns the whole text as one raw string literal, so the quotes inside need no escaping. The
// text starts right after the opening delimiter, so its first line has no leading newline, and it
// ends with a newline before the closing delimiter.
juce::String getRenderUsageText()
{
    // The option descriptions are aligned in a fixed column for terminal output. The order given
    // under Settings (state, preset, --set, --quality) and the exit-code table describe what the
    // parser and renderer do. A change to how options are applied or how failures map to codes
    // must be mirrored here, and a new option needs its own line in this text as well as in
    // parseRenderCommandLine.
    return R"(mirelund-render: render audio files through the Mirelund flanger, offline.

Usage:
  mirelund-render [options] INPUT -o OUTPUT
  mirelund-render [options] INPUT... --output-dir DIR
  mirelund-render --list-presets | --list-params [settings options]

INPUT is a WAV, AIFF or FLAC file, mono or stereo, at 22050 to 352800 Hz.
The output is stereo at the input's sample rate. The audio runs through the
same plug-in processor a host loads, switched to offline rendering, so the
"Offline Processing Quality" applies.

Output:
  -o, --output FILE        the output file (.wav or .flac)
  --output-dir DIR         batch mode: every INPUT is rendered into DIR under
                           its own name; files render in parallel
  -j, --jobs N             batch workers (default: one per processor core)
  --format F               wav24 (default for .wav), wav32f (32-bit float) or
                           flac (24-bit)
  --overwrite              replace an existing output file (otherwise an
                           existing file is an error and is left untouched)
  --spectrogram FILE.png   draw the output's spectrogram (time and frequency axes)
  --waveform FILE.png      draw the output's waveform

Settings (applied in this order: state, preset, --set, --quality):
  --state FILE             a saved plug-in state: a host chunk or the plain
                           "PluginState" XML (also a user default state file)
  --preset NAME            a preset by name, found as the preset browser finds
                           it: a user preset shadows a factory preset
  --preset-file FILE       a preset file (.mrprs2)
  --set "Name=value"       set a parameter by name to a plain value text
                           (repeatable; see --list-params for names, values
                           and ranges), e.g. --set "Feedback L/M=0.8"
  --quality Q              Draft, Normal, High or Ultra (the offline quality)
  --save-state FILE        write the resulting settings as "PluginState" XML

Processing:
  --block N                block size handed to the plug-in (default 512)
  --tail SECONDS           keep rendering after the input ends so the effect
                           can ring out (default 0)
  --tempo BPM              play a running song transport at this tempo from
                           bar 1, for tempo-synchronised LFO rates; without
                           it the plug-in gets no transport (free-running)
  --midi FILE.mid          play the file's MIDI events along with the audio;
                           controllers drive parameters through the CC map,
                           at the exact sample of each event
  --map FILE.mrccmap       the MIDI CC map to use (otherwise the state's)
  --no-latency-compensation
                           keep the plug-in's latency (1 sample) in the output
                           instead of removing it; by default the output is
                           aligned sample for sample with the input

Information:
  --list-presets           list the presets (source, name, tags) and exit
  --list-params            list the parameters (name, value, display text,
                           accepted values) after the settings above, and exit
  -q, --quiet              no progress bar and no summary line
  --version, -h, --help

A progress bar is drawn on stderr when it is a terminal; a summary line
(duration, peak, realtime factor) is printed for every rendered file.
The output is written to a temporary file and renamed when complete, so it is
never left half-written.

Environment:
  MIRELUND_DATA_ROOT       the machine-wide data root holding the factory
                           presets, for installs without root rights

Exit codes: 0 success, 1 render failure, 2 bad command line, 3 input
problem, 4 unknown preset or parameter or bad value or settings file,
5 output exists or cannot be written.
)";
}

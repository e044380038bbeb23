#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

/** A synthesised drum-and-chord loop that shows what a flanger does: kick,
    snare and hi-hats (broadband noise makes the comb's sweep audible), a
    bass line and sustained sawtooth chords (rich harmonics make it visible
    in a spectrogram). Everything is generated here, no samples are loaded,
    and the result is the same on every machine for the same arguments. */
namespace DemoLoop
{
/** Beats per minute of the loop (4/4). */
constexpr double tempo = 100.0;

/** Renders `bars` bars (4 beats each, chords Am7, Fmaj7, C, G repeating) in
    stereo at `sampleRate`, normalised to a peak of -3 dBFS. */
juce::AudioBuffer<float> generate(double sampleRate, int bars);
} // namespace DemoLoop

#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_graphics/juce_graphics.h>

/** Pictures of a rendered output, so a user can see what the flanger did:
    the spectrogram shows the comb notches sweeping, the waveform the level
    over time. One panel per channel, with time and value axes. */
namespace AudioPictures
{
/** A short-time Fourier spectrogram (Hann window, one column per pixel) on a
    linear frequency axis from 0 Hz to the lower of Nyquist and 20 kHz, where
    the comb filter's evenly spaced notches show as parallel sweeping lines.
    Levels in dB relative to a full-scale sine, -120 to 0 dBFS. */
juce::Image drawSpectrogram(const juce::AudioBuffer<float>& audio, double sampleRate, const juce::String& title);

/** Minimum and maximum per pixel column, per channel, on a -1..+1 axis. */
juce::Image drawWaveform(const juce::AudioBuffer<float>& audio, double sampleRate, const juce::String& title);

/** The colour of a level from 0 (silence floor) to 1 (full scale): black,
    blue, magenta, orange, pale yellow, like the usual perceptual maps. */
juce::Colour levelColour(float proportion);
} // namespace AudioPictures

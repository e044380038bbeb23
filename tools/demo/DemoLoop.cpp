/*
 * Renders a loop of chords, bass and drums into a stereo buffer. generate clears the buffer and
 * places every note by its beat position. Mixer::add calls each note's voice function once per
 * sample, with the time since the note began, and adds the result to both channels with that
 * note's pan gains. The voices keep their oscillator and filter state in locals captured by
 * reference, which is valid because add calls them before the adding function returns. The mix is
 * then scaled so its peak is -3 dB.
 */
#include "tools/demo/DemoLoop.h"

namespace
{
constexpr double twoPi = juce::MathConstants<double>::twoPi;

double midiToHz(int note)
{
    // Note 69 gives 440 Hz and each 12 notes doubles it, so note 57 gives 220 Hz.
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

/** PolyBLEP correction of a naive sawtooth's step (Valimaki and Huovilainen),
    enough to keep the chords free of audible aliasing. */
double polyBlep(double phase, double increment)
{
    // Phase runs from 0 to 1, and only samples within one increment of the wrap are corrected;
    // every other sample gets 0.
    if (phase < increment)
    {
        const auto t = phase / increment;
        // Just after the wrap t = 0 gives -1, and just before it t = 0 in the other branch gives
        // +1, so the step is smoothed from both sides.
        return t + t - t * t - 1.0;
    }
    if (phase > 1.0 - increment)
    {
        const auto t = (phase - 1.0) / increment;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

struct Mixer
{
    juce::AudioBuffer<float>& out;
    double rate;

    void add(int start, int length, float panLeft, float panRight, const std::function<double(double)>& voice)
    {
        // Notes that run past the end of the buffer are cut there, and the time given to the voice
        // is in seconds from the note's start.
        for (int i = 0; i < length && start + i < out.getNumSamples(); ++i)
        {
            const auto v = (float) voice(i / rate);
            out.addSample(0, start + i, v * panLeft);
            out.addSample(1, start + i, v * panRight);
        }
    }
};

void addKick(Mixer& m, int start)
{
    double phase = 0.0;
    m.add(start, (int) (0.45 * m.rate), 1.0f, 1.0f,
          [&](double t)
          {
              // The pitch falls from 155 Hz towards 45 Hz with a 30 ms time constant. The phase is
              // accumulated so the sweep has no jumps.
              const auto hz = 45.0 + 110.0 * std::exp(-t / 0.03);
              phase += twoPi * hz / m.rate;
              return 0.9 * std::sin(phase) * std::exp(-t / 0.18);
          });
}

void addSnare(Mixer& m, int start, juce::Random& noise)
{
    double previous = 0.0;
    m.add(start, (int) (0.3 * m.rate), 0.9f, 1.0f,
          [&](double t)
          {
              const auto white = noise.nextDouble() * 2.0 - 1.0;
              const auto bright = white - previous; // first difference: a gentle high-pass
              previous = white;
              return 0.35 * bright * std::exp(-t / 0.09) + 0.4 * std::sin(twoPi * 185.0 * t) * std::exp(-t / 0.05);
          });
}

void addHat(Mixer& m, int start, juce::Random& noise, double decay, float level)
{
    double previous = 0.0;
    // The hit lasts six decay times, where exp(-6) leaves about 0.25 % of the starting level.
    m.add(start, (int) (6.0 * decay * m.rate), 1.0f, 0.75f,
          [&](double t)
          {
              const auto white = noise.nextDouble() * 2.0 - 1.0;
              const auto bright = white - previous;
              previous = white;
              return level * bright * std::exp(-t / decay);
          });
}

/** Three slightly detuned band-limited saws through a one-pole low-pass. */
void addChordNote(Mixer& m, int start, int length, int note, float panLeft, float panRight)
{
    // The phases start staggered so the three saws do not all wrap together at the note's start.
    double phases[3] = {0.0, 0.31, 0.67};
    const double detune[3] = {1.0, 1.004, 0.9965};
    double lowPassed = 0.0;
    // This is the one-pole coefficient for a 4000 Hz cutoff at the buffer's sample rate.
    const auto coefficient = 1.0 - std::exp(-twoPi * 4000.0 / m.rate);
    const auto release = 0.05 * m.rate;
    m.add(start, length, panLeft, panRight,
          [&](double t)
          {
              double saw = 0.0;
              for (int v = 0; v < 3; ++v)
              {
                  const auto increment = midiToHz(note) * detune[v] / m.rate;
                  saw += 2.0 * phases[v] - 1.0 - polyBlep(phases[v], increment);
                  phases[v] += increment;
                  phases[v] -= std::floor(phases[v]);
              }
              lowPassed += coefficient * (saw / 3.0 - lowPassed);
              const auto samplesLeft = length - t * m.rate;
              // The envelope rises over 30 ms and falls linearly over the last 50 ms, reaching
              // zero at the note's last sample.
              const auto envelope = juce::jmin(1.0, t / 0.03) * juce::jlimit(0.0, 1.0, samplesLeft / release);
              return 0.2 * lowPassed * envelope;
          });
}

void addBassNote(Mixer& m, int start, int length, int note)
{
    double phase = 0.0;
    m.add(start, length, 1.0f, 1.0f,
          [&](double t)
          {
              phase += twoPi * midiToHz(note) / m.rate;
              const auto samplesLeft = length - t * m.rate;
              // The bass uses a 5 ms attack and a 10 ms release to keep the note edges from
              // clicking.
              const auto envelope = juce::jmin(1.0, t / 0.005) * juce::jlimit(0.0, 1.0, samplesLeft / (0.01 * m.rate));
              return 0.3 * (std::sin(phase) + 0.25 * std::sin(2.0 * phase)) * envelope;
          });
}
} // namespace

namespace DemoLoop
{
juce::AudioBuffer<float> generate(double sampleRate, int bars)
{
    // The length of one beat in samples: a tempo of 120 at 48000 Hz would give 24000.
    const auto beat = 60.0 / tempo * sampleRate;
    const auto length = (int) std::ceil(bars * 4 * beat);
    juce::AudioBuffer<float> out(2, length);
    out.clear();
    Mixer m{out, sampleRate};
    // The fixed seed gives the snare and hats the same noise on every call, so the output repeats
    // exactly.
    juce::Random noise(20240611);

    // Am7, Fmaj7, C, G as (bass root, chord notes).
    const int chords[4][5] = {{45, 57, 60, 64, 67}, {41, 57, 60, 64, 65}, {48, 55, 60, 64, 67}, {43, 55, 59, 62, 67}};
    // Positions are rounded to whole samples, so at(4.0) - at(0.0) is a bar's length in samples.
    auto at = [beat](double beats) { return (int) std::llround(beats * beat); };

    for (int bar = 0; bar < bars; ++bar)
    {
        const auto b = bar * 4.0;
        const auto* chord = chords[bar % 4];
        for (int n = 1; n < 5; ++n)
            addChordNote(m, at(b), at(4.0) - at(0.0), chord[n], n % 2 ? 1.0f : 0.6f, n % 2 ? 0.6f : 1.0f);
        for (double step : {0.0, 1.5, 2.0, 3.5})
            addBassNote(m, at(b + step), at(0.45), chord[0]);

        for (double k : {0.0, 2.0, 2.5})
            addKick(m, at(b + k));
        for (double s : {1.0, 3.0})
            addSnare(m, at(b + s), noise);
        for (int e = 0; e < 8; ++e)
            addHat(m, at(b + e * 0.5), noise, e == 7 ? 0.08 : 0.02, e % 2 ? 0.2f : 0.28f);
    }

    const auto peak = out.getMagnitude(0, length);
    // The check skips silent output, so there is no division by zero, and otherwise scales the
    // loudest sample to -3 dB.
    if (peak > 0.0f)
        out.applyGain(juce::Decibels::decibelsToGain(-3.0f) / peak);
    return out;
}
} // namespace DemoLoop

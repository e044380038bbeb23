#pragma once

#include <cmath>

/** Lets a channel go to sleep after its input has been silent for a while.

    Any input above −96 dBFS wakes the channel at full gain. The envelope
    then decays (to the threshold in about 0.63 s); once every channel of the
    core is below it, the output fades out over a 100 ms half-cosine and the
    channel stops processing until the next loud sample. */
struct ActivityGate
{
    static constexpr float threshold = 1.52587e-5f;

    bool active = false;
    double envelope = 0.0;
    bool fading = false;
    double fadePhase = 0.0;

    /** Input above the threshold arrived. */
    void wake() noexcept
    {
        active = true;
        envelope = 1.0;
        fading = false;
        fadePhase = 0.0;
    }

    /** Starts the fade-out if the channel is playing. */
    void startFade() noexcept
    {
        if (active && ! fading)
        {
            fading = true;
            fadePhase = 0.0;
        }
    }

    /** The fade gain for this sample (1 when not fading); advances the fade. */
    float nextFadeGain (double fadeStep) noexcept
    {
        if (! fading)
            return 1.0f;

        const double gain = 0.5 * std::cos (fadePhase) + 0.5;
        fadePhase += fadeStep;

        if (gain < threshold)
        {
            active = false;
            fading = false;
        }

        return (float) gain;
    }
};

#pragma once

#include <array>

/** Four parameter values that glide towards their targets with one
    one-pole coefficient (0.002 per sample at 44100 Hz, rate-scaled), so
    knob moves and automation never step the audio. */
struct ParameterSmoother
{
    std::array<float, 4> target {};
    std::array<float, 4> current {};
    float coefficient = 0.002f;

    /** One sample: current += (target − current)·coefficient. */
    void advance() noexcept
    {
        for (size_t lane = 0; lane < 4; ++lane)
            current[lane] += (target[lane] - current[lane]) * coefficient;
    }

    /** Jumps to the targets (after a reset, where gliding would be audible). */
    void snap() noexcept { current = target; }
};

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

    /** One sample: current += (target − current)·coefficient. Once a step
        no longer moves the value (it fell under half a float ulp), the lane
        takes its target: in single precision the one-pole would otherwise
        stall short of it for good, a few hundred ulps away. */
    void advance() noexcept
    {
        for (size_t lane = 0; lane < 4; ++lane)
        {
            const float next = current[lane] + (target[lane] - current[lane]) * coefficient;
            current[lane] = next == current[lane] ? target[lane] : next;
        }
    }

    /** True when every lane sits on its target: advance() then changes
        nothing, so a block whose targets are reached can skip it. */
    bool isSettled() const noexcept { return current == target; }

    /** Jumps to the targets (after a reset, where gliding would be audible). */
    void snap() noexcept { current = target; }
};

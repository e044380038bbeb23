#pragma once

#include <juce_core/juce_core.h>

/** What a FLAC stream really holds, found by decoding it completely (the
    samples are counted, not kept). JUCE's reader takes the length from the
    stream's header and pads whatever a damaged or truncated file lacks with
    silence; comparing the two tells such a file apart from a good one. */
struct FlacInspection
{
    juce::int64 claimedSamples = 0; // from the STREAMINFO block; 0 when unknown
    juce::int64 decodedSamples = 0; // sample frames the decoder produced
    bool damaged = false;           // a decoding error, lost sync or a wrong MD5 sum

    /** True when the stream decodes cleanly to at least the samples it claims. */
    bool isComplete() const { return !damaged && decodedSamples >= claimedSamples; }
};

/** Decodes the whole stream from its current position. */
FlacInspection inspectFlac(juce::InputStream& stream);

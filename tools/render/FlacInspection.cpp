/*
 * Runs libFLAC's stream decoder over a JUCE stream through callbacks that share one Context.
 * readBytes supplies bytes, readStreamInfo records the header's sample total, countFrame adds up
 * the decoded frames, and noteError marks the stream as damaged. inspectFlac sets up the decoder,
 * decodes to the end, finishes it so the MD5 sum is checked, and deletes it.
 */
#include "tools/render/FlacInspection.h"

#include <FLAC/stream_decoder.h>

namespace
{
struct Context
{
    juce::InputStream& stream;
    FlacInspection result;
};

FLAC__StreamDecoderReadStatus readBytes(const FLAC__StreamDecoder*, FLAC__byte buffer[], size_t* bytes, void* data)
{
    auto& context = *static_cast<Context*>(data);
    // The request is capped at 1 MiB so that converting it to the int that InputStream::read takes
    // cannot overflow.
    const auto wanted = (int) juce::jmin(*bytes, (size_t) (1 << 20));
    const auto numRead = wanted > 0 ? context.stream.read(buffer, wanted) : 0;
    *bytes = (size_t) juce::jmax(0, numRead);
    // A failed or empty read reports end of stream, which makes decoding stop.
    return numRead > 0 ? FLAC__STREAM_DECODER_READ_STATUS_CONTINUE : FLAC__STREAM_DECODER_READ_STATUS_END_OF_STREAM;
}

FLAC__StreamDecoderWriteStatus countFrame(const FLAC__StreamDecoder*, const FLAC__Frame* frame,
                                          const FLAC__int32* const[], void* data)
{
    // The block size counts samples per channel, so this total is in sample frames, the same unit
    // as STREAMINFO.
    static_cast<Context*>(data)->result.decodedSamples += frame->header.blocksize;
    return FLAC__STREAM_DECODER_WRITE_STATUS_CONTINUE;
}

void readStreamInfo(const FLAC__StreamDecoder*, const FLAC__StreamMetadata* metadata, void* data)
{
    if (metadata->type == FLAC__METADATA_TYPE_STREAMINFO)
        static_cast<Context*>(data)->result.claimedSamples = (juce::int64) metadata->data.stream_info.total_samples;
}

void noteError(const FLAC__StreamDecoder*, FLAC__StreamDecoderErrorStatus, void* data)
{
    static_cast<Context*>(data)->result.damaged = true;
}
} // namespace

FlacInspection inspectFlac(juce::InputStream& stream)
{
    Context context{stream, {}};
    auto* decoder = FLAC__stream_decoder_new();
    if (decoder == nullptr)
    {
        // With no decoder the stream cannot be checked, so it is reported as damaged.
        context.result.damaged = true;
        return context.result;
    }
    // libFLAC accepts this setting only before init, so it must come first.
    FLAC__stream_decoder_set_md5_checking(decoder, true);
    // Only read, write, metadata and error callbacks are given, so the decoder reads the stream
    // forward and never seeks.
    const auto initialised = FLAC__stream_decoder_init_stream(decoder, readBytes, nullptr, nullptr, nullptr, nullptr,
                                                              countFrame, readStreamInfo, noteError, &context) ==
                             FLAC__STREAM_DECODER_INIT_STATUS_OK;
    if (!initialised || !FLAC__stream_decoder_process_until_end_of_stream(decoder))
        context.result.damaged = true;
    // finish() compares the MD5 sum of the decoded audio with the header's.
    if (!FLAC__stream_decoder_finish(decoder))
        context.result.damaged = true;
    // The decoder is freed on every path after init, including failed ones.
    FLAC__stream_decoder_delete(decoder);
    return context.result;
}

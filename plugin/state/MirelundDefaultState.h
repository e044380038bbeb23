#pragma once

#include <cstddef>

/** The flanger's factory default state ("Cords", both qualities "Normal", an
    empty MIDI map and the editor's first-start settings), compiled in byte
    for byte from resources/FactoryDefaultState.xml at configure time. */
namespace MirelundDefaultStateResource
{
/** The UTF-8 document, followed by one terminating zero that size leaves out. */
extern const char data[];
/** The document's length in bytes (2917). */
extern const size_t size;
} // namespace MirelundDefaultStateResource

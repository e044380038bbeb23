#pragma once

#include <cstddef>

/** The product logo, an SVG document compiled in from resources/MirelundLogo.svg. */
namespace MirelundLogo
{
extern const char data[];
extern const size_t size;
} // namespace MirelundLogo

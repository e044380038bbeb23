#pragma once

/** The factory presets a host lists as Mirelund's programs, in menu order;
    generated at configure time from the factory preset sources. */
namespace MirelundFactoryPrograms
{
extern const char* const names[];
extern const int count;
} // namespace MirelundFactoryPrograms

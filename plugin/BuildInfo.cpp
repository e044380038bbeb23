/*
 * Hands out the version, build id and build date strings defined by the generated build header.
 */
#include "plugin/BuildInfo.h"

#include "GeneratedBuildInfo.h"

namespace BuildInfo
{
const char* getVersion() noexcept { return MIRELUND_BUILD_VERSION; }
const char* getBuildId() noexcept { return MIRELUND_BUILD_ID; }
const char* getBuildDate() noexcept { return MIRELUND_BUILD_DATE; }
} // namespace BuildInfo

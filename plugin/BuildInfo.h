#pragma once

/** The version, build id and build date this binary was built with. The
    build defines them in one place (cmake/BuildInfo.cmake); everything that
    shows them asks here, so two places can never disagree. */
namespace BuildInfo
{
/** The project version, e.g. "1.3.2". */
const char* getVersion() noexcept;
/** The short source commit in upper-case hex, the id a packager set, or "unknown". */
const char* getBuildId() noexcept;
/** The build day as YYYY-MM-DD (UTC, or SOURCE_DATE_EPOCH's day when set). */
const char* getBuildDate() noexcept;
} // namespace BuildInfo

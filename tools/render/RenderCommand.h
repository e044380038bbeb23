#pragma once

#include "tools/render/RenderOptions.h"

/** Runs mirelund-render for parsed options on the message thread: the
    listings, or the renders of every input (in parallel workers, one plug-in
    instance each), with progress, summaries and pictures. Returns the exit
    code. Messages go to stdout (summaries, listings) and stderr (errors). */
int runRenderCommand(const RenderOptions& options);

// Heap held by flanger core instances, for a heap profiler: run under
// heaptrack or valgrind --tool=massif with 1 and with N cores and compare the
// peaks; the difference divided by N - 1 is one instance beyond the shared
// tables. Usage: bench_dsp_memory [cores]

#include "dsp/MirelundCore.h"
#include "parameters/MirelundParameterManager.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

int main (int argc, char** argv)
{
    const int count = argc > 1 ? std::max (1, std::atoi (argv[1])) : 1;

    MirelundParameterManager manager;
    manager.loadDefinition();
    SampleRateContext context;
    context.setSampleRate (48000.0);

    std::vector<std::unique_ptr<MirelundCore>> cores;
    for (int i = 0; i < count; ++i)
    {
        cores.push_back (std::make_unique<MirelundCore> (manager, context, nullptr));
        cores.back()->updateAllParameters (0.0);
        cores.back()->prepare (true);
    }

    std::printf ("%d cores; sizeof (MirelundCore) = %zu bytes\n", count, sizeof (MirelundCore));
    return 0;
}

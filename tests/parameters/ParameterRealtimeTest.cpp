// The audio thread reads and sets numeric parameters: those paths must not
// allocate. The guard counts allocations of the calling thread only.

#include "AllocationGuard.h"
#include "ParameterTestSupport.h"

#include "parameters/BoolParameter.h"
#include "parameters/EnumParameter.h"
#include "parameters/FloatParameter.h"
#include "parameters/MirelundParameterManager.h"

#include <gtest/gtest.h>

using mirelund::test::AllocationGuard;

namespace
{
class CoreListener : public Parameter::Listener
{
public:
    void parameterChanged (Parameter& p) override { sum += p.getValue(); }
    float sum = 0.0f;
};
} // namespace

TEST (ParameterRealtime, GuardSeesAnInjectedAllocation)
{
    AllocationGuard guard;
    auto injected = std::make_unique<int> (1);
    EXPECT_EQ (guard.count(), 1u);
}

TEST (ParameterRealtime, NumericReadsAndSetsDoNotAllocate)
{
    MirelundParameterManager manager;
    manager.loadDefinition();
    CoreListener core;
    manager.addSyncListenerToAll (&core);

    auto* feedback = manager.getParameter (MirelundParameterManager::feedbackLM);
    auto* link = manager.getParameter (MirelundParameterManager::feedbackLink);
    auto* sync = manager.getParameter (MirelundParameterManager::lfoSync);
    // The first notified change posts the parameter's asynchronous update;
    // later changes in the same message-loop cycle only coalesce into it.
    for (auto* p : { feedback, link, sync })
        p->setNormalisedValue (1.0f, true);
    juce::ignoreUnused (manager.getParameter (0)); // this thread's read-lock record

    float total = 0.0f;
    {
        AllocationGuard guard;
        for (int i = 0; i < 1000; ++i)
        {
            const auto n = (float) (i % 11) / 10.0f;
            for (auto* p : { feedback, link, sync })
            {
                p->setNormalisedValue (n, true);
                p->setValue (n, false);
                p->setIntValue (i % 3, true);
                p->setBoolValue (i % 2 == 0, true);
                total += p->getValue() + p->getNormalisedValue() + (float) p->getIntValue() + (p->getBoolValue() ? 1.0f : 0.0f);
            }
            total += manager.getParameter (i % 30)->getNormalisedValue();
        }
        EXPECT_EQ (guard.count(), 0u);
    }
    EXPECT_GT (core.sum + total, 0.0f);
    manager.removeSyncListenerFromAll (&core);
    mirelund::test::drainMessageLoop();
}

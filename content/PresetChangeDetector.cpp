#include "content/PresetChangeDetector.h"

#include "parameters/ParameterManager.h"
#include "parameters/StringParameter.h"

PresetChangeDetector::PresetChangeDetector(ParameterManager& parameterManager, int nameParameterIndex,
                                           const IndexRanges& ranges)
    : manager(parameterManager),
      nameParameter(dynamic_cast<StringParameter*>(parameterManager.getParameter(nameParameterIndex)))
{
    manager.addListenerToRanges(ranges, this, true);
}

PresetChangeDetector::~PresetChangeDetector()
{
    cancelPendingUpdate();
    manager.removeSyncListenerFromAll(this);
}

void PresetChangeDetector::parameterChanged(Parameter& parameter)
{
    if (manager.isParameterLocked(parameter.getIndex()) || suppressed.load() != 0)
        return;

    if (pending.exchange(1) == 0)
        triggerFromAnyThread();
}

void PresetChangeDetector::handleAsyncUpdate()
{
    // A load that happened between the change and this call has reset the
    // flag: the change belonged to the previous preset, so nothing is marked.
    if (nameParameter == nullptr || pending.load() == 0)
        return;

    const auto text = nameParameter->getValueText();
    if (!text.startsWith("*"))
        nameParameter->setValueFromText("*" + text, true);
}

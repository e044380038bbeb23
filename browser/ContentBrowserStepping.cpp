// Stepping through the results from the editor's preset arrows.
#include "browser/ContentBrowser.h"

void ContentBrowser::stepPreset(int delta, bool askAboutUnsavedChanges, const juce::String& presetName,
                                juce::Component* parent)
{
    if (!askAboutUnsavedChanges)
    {
        resultsList.step(false, delta, false);
        return;
    }
    if (stepQuestion != nullptr)
        return; // clicks while the question is open do not stack further questions
    pendingStep = delta;
    const auto changes =
        presetName.isNotEmpty() ? "The changes to '" + presetName + "' are" : juce::String("The changes are");
    stepQuestion.reset(T7R::showQuestion(this, "Unsaved changes",
                                         changes + " not saved.\nLoad another preset and lose them?",
                                         parent != nullptr ? parent : getParentComponent()));
}

/*
 * Builds a live skin the way the editor does: the parameter definitions are loaded, the factory
 * default state is applied, the package's component tree is created, the paired controls are shown
 * or hidden to match those values, and pending messages are drained. The order matters, because
 * the tree is built over the manager's current values and the twin visibility reads them.
 */
#include "LoadedSkin.h"

#include "parameters/Parameter.h"
#include "support/MessageLoop.h"

namespace
{
/** Sets the parameters from the factory default state's preset, by name. */
void applyFactoryDefaultState(ParameterManager& manager)
{
    // A missing or unparsable state file leaves every parameter at its definition default instead
    // of failing the constructor.
    const auto state = juce::parseXML(juce::File(MIRELUND_SOURCE_DIR).getChildFile("resources/FactoryDefaultState.xml"));
    if (state == nullptr)
        return;
    auto* preset = state->getChildByName("ParametersState");
    preset = preset != nullptr ? preset->getChildByName("Preset") : nullptr;
    auto* parameters = preset != nullptr ? preset->getChildByName("Parameters") : nullptr;
    if (parameters == nullptr)
        return;
    // Only param entries whose name the manager knows are applied; values go in as text, so each
    // parameter parses its own format.
    for (auto* entry : parameters->getChildWithTagNameIterator("param"))
        if (auto* p = manager.getParameter(entry->getStringAttribute("name")))
            manager.setValueFromText(p->getIndex(), entry->getStringAttribute("value"));
}

// Either component may be absent from the skin; when both exist, exactly one of them is visible.
void showPair(juce::Component* plain, juce::Component* alternative, bool showPlain)
{
    if (plain != nullptr)
        plain->setVisible(showPlain);
    if (alternative != nullptr)
        alternative->setVisible(!showPlain);
}
} // namespace

LoadedSkin::LoadedSkin(const SkinCase& skinCase) : skin(skinCase.packageFile().getFullPathName(), &manager)
{
    manager.loadDefinition();
    applyFactoryDefaultState(manager);
    root.reset(skin.createEditorPanel());
    showTwinsAsTheEditorDoes();
    mirelund::test::drainMessageLoop();
}

void LoadedSkin::showTwinsAsTheEditorDoes()
{
    const std::pair<const char*, const char*> linked[] = {
        {"Delay Offset Link", "DelayOffsetRSKnob"},
        {"LFO Rate Link", "LFORateRSKnob"},
        {"LFO Rate Link", "LFONoteRateRSSwitch"},
        {"LFO Depth Link", "LFODepthRSKnob"},
        {"Feedback Link", "FeedbackRSKnob"},
    };
    // A link parameter that is off shows the plain control and hides its Linked twin; when on, the
    // reverse. LFO Rate Link drives two pairs, the rate knob and the note-rate switch.
    for (const auto& [link, name] : linked)
        if (auto* p = manager.getParameter(link))
            showPair(skin.findComponent(name), skin.findComponent(juce::String(name) + "Linked"), !p->getBoolValue());
    // Sync value 0 shows the free-running panel; any other value shows the synchronised one.
    if (auto* sync = manager.getParameter("LFO Sync"))
        showPair(skin.findComponent("LFOFreePanel"), skin.findComponent("LFOSyncPanel"), sync->getIntValue() == 0);
}

juce::Image LoadedSkin::snapshot() const
{
    // Without a root the result is a null image; otherwise the whole tree, children included, is
    // painted at scale 1.
    return root != nullptr ? root->createComponentSnapshot(root->getLocalBounds(), true, 1.0f) : juce::Image();
}

// The generated packages through the program's own skin loader: every
// package builds its whole tree at the current GUI version, and every name
// the editors look up is a control of the expected class bound to the
// parameter the description names.
#include "LoadedSkin.h"

#include "skin/Panel.h"
#include "support/MessageLoop.h"
#include "skin/SkinFormat.h"
#include "skin/controls/ImgAnim.h"
#include "skin/controls/ImgButton.h"
#include "skin/controls/ImgKnob.h"
#include "skin/controls/ImgSwitch.h"
#include "skin/controls/TextDisplay.h"
#include "tools/skinbuilder/PanelDescription.h"
#include "tools/skinbuilder/SkinGeometry.h"

#include <gtest/gtest.h>

// The preset name display and the multi-state button arrive with the editor;
// until then the factory builds stand-ins under the same names.
#if __has_include("skin/controls/PresetNameDisplay.h")
#include "skin/controls/PresetNameDisplay.h"
// Defined only when the header exists, enabling the class checks below instead of presence by
// name.
#define MIRELUND_HAS_PRESET_NAME_DISPLAY 1
#endif
#if __has_include("skin/controls/GFXMultiStateButton.h")
#include "skin/controls/GFXMultiStateButton.h"
#define MIRELUND_HAS_MULTI_STATE_BUTTON 1
#endif

using namespace PanelDescription;

namespace
{
/** A left click (press and release) at a point of the component. */
void click(juce::Component& component, juce::Point<float> at)
{
    const auto now = juce::Time::getCurrentTime();
    // One event serves both press and release at the same point, with the left button held and a
    // click count of 1; calling the handlers directly skips the desktop's hit-testing.
    const juce::MouseEvent event(juce::Desktop::getInstance().getMainMouseSource(), at,
                                 juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier),
                                 juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f, &component,
                                 &component, now, at, now, 1, false);
    component.mouseDown(event);
    component.mouseUp(event.withNewPosition(at));
    // The loop is drained after the release so that anything the click queued runs before the
    // caller checks the parameter.
    mirelund::test::drainMessageLoop();
}

// Each test loads the whole skin afresh through LoadedSkin, so clicks in one test never carry over
// to another.
class SkinLoader : public ::testing::TestWithParam<SkinCase>
{
protected:
    LoadedSkin loaded{GetParam()};
    SkinGeometry geometry{GetParam().width};

    /** The control of the class the element promises, bound to the named parameter. */
    template <typename Control>
    void expectBound(const PanelDescription::Control& c)
    {
        // getComponent returns null both for a missing name and for a component of another class.
        auto* control = loaded.skin.getComponent<Control>(c.name);
        ASSERT_NE(control, nullptr) << c.name << " is missing or of another class";
        if (c.param.isEmpty())
            return;
        // Only the first bound parameter is compared with the description.
        ASSERT_GE(control->getNumParameters(), 1) << c.name << " is bound to nothing";
        EXPECT_EQ(control->getParameter(0)->getName(), c.param) << c.name;
    }
};
} // namespace

TEST_P(SkinLoader, BuildsTheWholePanelAtTheCurrentGuiVersion)
{
    // On failure the loader's last error is printed.
    ASSERT_NE(loaded.root, nullptr) << loaded.skin.getLastError();
    EXPECT_TRUE(loaded.skin.getLastError().isEmpty());
    EXPECT_EQ(loaded.skin.getGuiVersion(), SkinFormat::currentGuiVersion());
    EXPECT_EQ(loaded.skin.getApplication(), "Mirelund");
    EXPECT_NE(dynamic_cast<Panel*>(loaded.root.get()), nullptr);
    EXPECT_EQ(loaded.root->getBounds(), geometry.panelBounds());
}

TEST_P(SkinLoader, EveryNamedControlHasItsClassAndParameter)
{
    ASSERT_NE(loaded.root, nullptr);
    for (const auto& c : controls())
    {
        // Each element kind maps to the component class the loader must build for it.
        switch (c.element)
        {
        case Element::panel:
            EXPECT_NE(loaded.skin.getComponent<Panel>(c.name), nullptr) << c.name;
            break;
        case Element::knob:
            expectBound<ImgKnob>(c);
            break;
        case Element::switchControl:
            expectBound<ImgSwitch>(c);
            break;
        case Element::button:
            expectBound<ImgButton>(c);
            break;
        case Element::anim:
            expectBound<ImgAnim>(c);
            break;
        case Element::textDisplay:
            expectBound<TextDisplay>(c);
            break;
        case Element::presetName:
#ifdef MIRELUND_HAS_PRESET_NAME_DISPLAY
            expectBound<PresetNameDisplay>(c);
#else
            // Without the class header only presence by name is checked.
            EXPECT_NE(loaded.skin.findComponent(c.name), nullptr) << c.name;
#endif
            break;
        case Element::multiState:
#ifdef MIRELUND_HAS_MULTI_STATE_BUTTON
            EXPECT_NE(loaded.skin.getComponent<GFXMultiStateButton>(c.name), nullptr) << c.name;
#else
            EXPECT_NE(loaded.skin.findComponent(c.name), nullptr) << c.name;
#endif
            break;
        }
    }
}

TEST_P(SkinLoader, ControlsSitWhereTheDescriptionPutsThem)
{
    ASSERT_NE(loaded.root, nullptr);
    for (const auto& c : controls())
        if (auto* component = loaded.skin.findComponent(c.name))
        {
            EXPECT_EQ(component->getBounds(), geometry.boundsInParent(c)) << c.name;
        }
}

TEST_P(SkinLoader, AClickOnASegmentSelectsItsItem)
{
    ASSERT_NE(loaded.root, nullptr);
    int switches = 0;
    for (const auto& c : controls())
    {
        const auto* strip = findStrip(c.strip);
        // Only segmented switch strips are clicked.
        if (strip == nullptr || strip->art != Art::segments)
            continue;
        ++switches;
        auto* control = loaded.skin.getComponent<ImgSwitch>(c.name);
        auto* parameter = loaded.manager.getParameter(c.param);
        ASSERT_TRUE(control != nullptr && parameter != nullptr) << c.name;
        // Each segment is the width divided by the item count; e.g. 200 wide with 4 items gives
        // clicks at x 175, 125, 75 and 25, at half the control's height.
        const auto segment = (float) control->getWidth() / (float) strip->items.size();
        // Right to left, so every click changes the value.
        for (int item = strip->items.size() - 1; item >= 0; --item)
        {
            click(*control, {segment * ((float) item + 0.5f), (float) control->getHeight() * 0.5f});
            EXPECT_EQ(parameter->getIntValue(), item) << c.name << " " << strip->items[item];
        }
    }
    // Four segmented switches are described; the count fails if one is dropped or changes art.
    EXPECT_EQ(switches, 4);
}

TEST_P(SkinLoader, AClickOnAToggleFlipsItsSwitch)
{
    ASSERT_NE(loaded.root, nullptr);
    for (const auto& c : controls())
    {
        if (c.element != Element::button || !c.toggle)
            continue;
        auto* button = loaded.skin.getComponent<ImgButton>(c.name);
        auto* parameter = loaded.manager.getParameter(c.param);
        ASSERT_TRUE(button != nullptr && parameter != nullptr) << c.name;
        if (!button->isShowing() && button->getParentComponent() != nullptr && !button->getParentComponent()->isVisible())
            continue; // the rate link of the hidden LFO panel
        // The value is read right before one click, so each toggle must flip whatever state the
        // factory default left it in.
        const auto before = parameter->getBoolValue();
        click(*button, button->getLocalBounds().getCentre().toFloat());
        EXPECT_NE(parameter->getBoolValue(), before) << c.name;
    }
}

// Each instance is named by its case's label.
INSTANTIATE_TEST_SUITE_P(AllSkins, SkinLoader, ::testing::ValuesIn(allSkinCases()),
                         [](const auto& info) { return info.param.label().toStdString(); });

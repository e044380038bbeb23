/*
 * Checks how the skin turns layout XML into components: panels and frames size themselves and
 * reserve header insets, includes pull in another document's first panel, the factory maps element
 * names and attributes onto toolkit widgets and bound controllers, and rows stack their children
 * with a gap. Each test parses XML with LayoutDocument and passes the tree to an InMemorySkin,
 * whose images and texts maps supply the files it loads. It then inspects bounds, flags and the
 * skin's name registry. Most tests loop over a table of cases and stream each case's XML into
 * every failing assertion.
 */
#include "skin/ComponentKinds.h"
#include "skin/ComponentRow.h"
#include "skin/Include.h"
#include "skin/LayoutDocument.h"
#include "skin/Panel.h"
#include "skin/TestSkin.h"
#include "skin/binding/BaseGFXController.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

using namespace mirelund::test;

namespace
{
juce::ValueTree node (const juce::String& xml)
{
    return LayoutDocument::parse (xml);
}

// Creates a component through the skin's factory and returns it only when it has the requested
// type, so a wrong type reaches the tests as null and is caught by ASSERT_NE.
template <typename T>
std::unique_ptr<T> build (Skin& skin, const juce::String& xml)
{
    std::unique_ptr<juce::Component> component (skin.createComponent (node (xml)));
    // The type is checked before release, so on a mismatch the unique_ptr still owns the component
    // and deletes it. After the check, the static_cast that follows release is known to be valid.
    if (dynamic_cast<T*> (component.get()) == nullptr)
        return nullptr;
    return std::unique_ptr<T> (static_cast<T*> (component.release()));
}
} // namespace

TEST (Panel, SizeComesFromTheBackgroundOrWidthAndHeight)
{
    InMemorySkin skin;
    // The 640 x 400 background is larger than any w and h in the cases, so the third case shows
    // the image size overriding w="10" h="10".
    skin.images["bg.png"] = solidImage (640, 400, juce::Colours::black);
    struct Case
    {
        const char* xml;
        juce::Rectangle<int> bounds;
        bool fill;
    };
    // The rules these cases expect are as follows. With no size given, a panel falls back to 200 x
    // 200. A background that is found sets the size and turns the fill off. A missing background
    // falls back to w and h and keeps the fill. A zero or negative w or h discards both values and
    // gives 200 x 200 again, even when the other value, such as w="300", was valid.
    const Case cases[] = {
        { "<Panel/>", { 0, 0, 200, 200 }, true },
        { "<Panel x=\"5\" y=\"6\" w=\"300\" h=\"100\"/>", { 5, 6, 300, 100 }, true },
        { "<Panel background=\"bg.png\" w=\"10\" h=\"10\"/>", { 0, 0, 640, 400 }, false },
        { "<Panel background=\"missing.png\" w=\"30\" h=\"20\"/>", { 0, 0, 30, 20 }, true },
        { "<Panel w=\"300\" h=\"0\"/>", { 0, 0, 200, 200 }, true },
        { "<Panel w=\"-5\" h=\"50\"/>", { 0, 0, 200, 200 }, true },
    };
    for (const auto& c : cases)
    {
        const auto panel = build<Panel> (skin, c.xml);
        ASSERT_NE (panel, nullptr) << c.xml;
        EXPECT_EQ (panel->getBounds(), c.bounds) << c.xml;
        EXPECT_EQ (panel->isFillEnabled(), c.fill) << c.xml;
    }
}

TEST (FrameComponent, InsetsFollowBorderAndHeader)
{
    struct Case
    {
        const char* attributes;
        int top, left, bottom, right;
        int justification;
    };
    // Each header adds a 20 pixel band on its hdrPos side, which is the top by default. That
    // side's inset is expected to be the larger of the band and the border there. Border 3 with a
    // header gives a top of 20, while border "30;1;2;3" (top;left;bottom;right) keeps a top of 30.
    // An hdrPos of "centred", or an hdrPos without a header, adds no band. Justification is
    // compared as the raw int that the frame reports.
    const Case cases[] = {
        { "header=\"Mix\" hdrPos=\"left\" border=\"0\"", 0, 20, 0, 0, 1 },
        { "border=\"3\"", 3, 3, 3, 3, 1 },
        { "header=\"Mix\" border=\"3\"", 20, 3, 3, 3, 1 },
        { "header=\"Mix\" border=\"30;1;2;3\"", 30, 1, 2, 3, 1 },
        { "header=\"Mix\" hdrPos=\"bottom\"", 0, 0, 20, 0, 1 },
        { "header=\"Mix\" hdrPos=\"right\" border=\"1;2;3;4\"", 1, 2, 3, 20, 1 },
        { "header=\"Mix\" hdrPos=\"centred\"", 0, 0, 0, 0, 1 },
        { "hdrPos=\"left\"", 0, 0, 0, 0, 1 },
        { "header=\"Mix\" hdrJust=\"sideways\"", 20, 0, 0, 0, 9 },
        { "header=\"Mix\" hdrJust=\"centred\"", 20, 0, 0, 0, 36 },
    };
    for (const auto& c : cases)
    {
        // The frame reads its attributes straight from the parsed node without a skin, so no
        // images or registry are involved.
        const FrameComponent frame (node ("<Panel " + juce::String (c.attributes) + "/>"));
        const auto& insets = frame.getInsets();
        EXPECT_EQ (insets.getTop(), c.top) << c.attributes;
        EXPECT_EQ (insets.getLeft(), c.left) << c.attributes;
        EXPECT_EQ (insets.getBottom(), c.bottom) << c.attributes;
        EXPECT_EQ (insets.getRight(), c.right) << c.attributes;
        EXPECT_EQ (frame.getHeaderJustification(), c.justification) << c.attributes;
    }

    // setBorder takes the same top, left, bottom, right order. A header lifts the top inset from 1
    // to 20, and clearing it with an empty string restores the border's 1, while the header size
    // still reads 20 and the margin 4.
    FrameComponent frame;
    frame.setBorder (1, 2, 3, 4);
    frame.setHeader ("Title");
    EXPECT_EQ (frame.getInsets().getTop(), 20);
    frame.setHeader ({});
    EXPECT_EQ (frame.getInsets().getTop(), 1);
    EXPECT_EQ (frame.getHeaderSize(), 20);
    EXPECT_EQ (frame.getHeaderMargin(), 4);
}

TEST (Panel, BuildsItsControlsInOrderAndSkipsUnknownTypes)
{
    InMemorySkin skin;
    // Only the Label and the TextButton inside <controls> are expected to be built. The unknown
    // Gizmo, the RoomVisualizer and ModulationMatrix elements, the lower-case "label" and the
    // Label after </controls> all yield nothing.
    const auto panel = build<Panel> (skin, "<Panel name=\"P\" w=\"100\" h=\"100\"><controls>"
                                           "<Label name=\"A\" w=\"10\" h=\"10\"/><Gizmo name=\"G\"/>"
                                           "<RoomVisualizer name=\"R\"/><ModulationMatrix name=\"M\"/>"
                                           "<TextButton name=\"A\" w=\"10\" h=\"10\"/><label name=\"lower\"/>"
                                           "</controls><Label name=\"outside\"/></Panel>");
    ASSERT_NE (panel, nullptr);
    ASSERT_EQ (panel->getNumCreatedComponents(), 2);
    EXPECT_NE (dynamic_cast<juce::Label*> (panel->getCreatedComponent (0)), nullptr);
    EXPECT_NE (dynamic_cast<juce::TextButton*> (panel->getCreatedComponent (1)), nullptr);
    // Two children and two created components show that skipped elements leave no gap or empty
    // slot behind.
    EXPECT_EQ (panel->getNumChildComponents(), 2);
    EXPECT_TRUE (panel->getCreatedComponent (1)->isVisible());
    // Both built controls are named "A", and the lookup with the Label type is expected to return
    // the first one created.
    EXPECT_EQ (skin.getComponent<juce::Label> ("A"), panel->getCreatedComponent (0));
    // Elements that were skipped, or that lie outside <controls>, are never registered, so their
    // names find nothing.
    EXPECT_EQ (skin.findComponent ("G"), nullptr);
    EXPECT_EQ (skin.findComponent ("outside"), nullptr);
}

TEST (Include, BuildsTheFirstPanelOfItsSourceOrShowsItsPlaceholder)
{
    InMemorySkin skin;
    // A Label comes first and two panels follow, so getting "First" shows that the include passes
    // over non-panel elements and stops at the first Panel.
    skin.texts["two.t7rgui"] = "<Anything><Label/><Panel name=\"First\" w=\"70\" h=\"30\"/>"
                               "<Panel name=\"Second\" w=\"90\" h=\"90\"/></Anything>";
    skin.texts["nopanel.t7rgui"] = "<Doc><Label name=\"L\"/></Doc>";
    // Unterminated XML, to check that a parse failure ends in the placeholder.
    skin.texts["broken.t7rgui"] = "<Doc><Panel";

    struct Case
    {
        const char* xml;
        const char* included; // null: placeholder
        juce::Rectangle<int> bounds;
    };
    // The source is given without an extension and is found under "two.t7rgui". The include keeps
    // its own x and y but takes the included panel's 70 x 30 size. Every failure (missing file, no
    // Panel, broken XML, no source) shows the placeholder at 100 x 100 unless the include sets its
    // own w and h.
    const Case cases[] = {
        { "<Include x=\"4\" y=\"5\" source=\"two\"/>", "First", { 4, 5, 70, 30 } },
        { "<Include source=\"missing\"/>", nullptr, { 0, 0, 100, 100 } },
        { "<Include source=\"nopanel\" w=\"40\" h=\"50\"/>", nullptr, { 0, 0, 40, 50 } },
        { "<Include source=\"broken\"/>", nullptr, { 0, 0, 100, 100 } },
        { "<Include/>", nullptr, { 0, 0, 100, 100 } },
    };
    for (const auto& c : cases)
    {
        const auto include = build<Include> (skin, c.xml);
        ASSERT_NE (include, nullptr) << c.xml;
        EXPECT_EQ (include->getBounds(), c.bounds) << c.xml;
        if (c.included == nullptr)
        {
            EXPECT_EQ (include->getIncludedComponent(), nullptr) << c.xml;
            EXPECT_TRUE (include->isShowingPlaceholderIcon()) << c.xml;
        }
        else
        {
            ASSERT_NE (include->getIncludedComponent(), nullptr) << c.xml;
            EXPECT_EQ (include->getIncludedComponent()->getName(), c.included);
            EXPECT_EQ (include->getNumChildComponents(), 1);
            EXPECT_EQ (skin.findComponent ("Second"), nullptr) << "only the first panel is built";
        }
    }
}

TEST (ComponentFactory, BuildsToolkitWidgetsFromTheirAttributes)
{
    InMemorySkin skin;
    // Colours are accepted with and without a "0x" prefix, and both "true" and "1" count as true
    // for the font flags.
    const auto label = build<juce::Label> (
        skin, "<Label name=\"L\" x=\"1\" y=\"2\" w=\"30\" h=\"40\" text=\"Hello\" justification=\"centredRight\" "
              "txtCol=\"FF112233\" bkgCol=\"0x80445566\" bold=\"true\" italic=\"1\"/>");
    ASSERT_NE (label, nullptr);
    EXPECT_EQ (label->getBounds(), juce::Rectangle<int> (1, 2, 30, 40));
    EXPECT_EQ (label->getName(), "L");
    EXPECT_EQ (label->getText(), "Hello");
    EXPECT_EQ (label->getJustificationType().getFlags(), juce::Justification::centredRight);
    EXPECT_EQ (label->findColour (juce::Label::textColourId), juce::Colour (0xff112233));
    EXPECT_EQ (label->findColour (juce::Label::backgroundColourId), juce::Colour (0x80445566));
    EXPECT_TRUE (label->getFont().isBold());
    EXPECT_TRUE (label->getFont().isItalic());
    EXPECT_FALSE (label->getFont().isUnderlined());

    // toggleState is expected to make clicks toggle the button, and factory-built buttons do not
    // take keyboard focus.
    const auto button = build<juce::TextButton> (skin, "<TextButton text=\"Go\" toggleState=\"true\" w=\"5\" h=\"6\"/>");
    ASSERT_NE (button, nullptr);
    EXPECT_EQ (button->getButtonText(), "Go");
    EXPECT_TRUE (button->getClickingTogglesState());
    EXPECT_FALSE (button->getWantsKeyboardFocus());

    // readOnly is expected to hide the caret as well, and multiline to let Return start a new
    // line.
    const auto editor = build<juce::TextEditor> (
        skin, "<TextEditor text=\"abc\" placeholder=\"type\" readOnly=\"true\" multiline=\"true\" inputLen=\"8\" "
              "selectAll=\"false\" w=\"50\" h=\"20\"/>");
    ASSERT_NE (editor, nullptr);
    EXPECT_EQ (editor->getText(), "abc");
    EXPECT_EQ (editor->getTextToShowWhenEmpty(), "type");
    EXPECT_TRUE (editor->isReadOnly());
    EXPECT_FALSE (editor->isCaretVisible());
    EXPECT_TRUE (editor->isMultiLine());
    EXPECT_TRUE (editor->getReturnKeyStartsNewLine());

    struct Case
    {
        const char* xml;
        std::function<bool (juce::Component*)> isRightClass;
    };
    // ColourEditor passes only if its width exceeds the requested 1, so it is expected to enlarge
    // itself past w. CheckBox only has to exist, because no concrete class is checked for it.
    const Case cases[] = {
        { "<ComboBox w=\"1\" h=\"1\"/>", [] (auto* c) { return dynamic_cast<juce::ComboBox*> (c) != nullptr; } },
        { "<ListBox w=\"1\" h=\"1\"/>", [] (auto* c) { return dynamic_cast<juce::ListBox*> (c) != nullptr; } },
        { "<Table w=\"1\" h=\"1\"/>", [] (auto* c) { return dynamic_cast<juce::TableListBox*> (c) != nullptr; } },
        { "<TreeView w=\"1\" h=\"1\"/>", [] (auto* c) { return dynamic_cast<juce::TreeView*> (c) != nullptr; } },
        { "<ColourEditor w=\"1\" h=\"1\"/>", [] (auto* c) { return c != nullptr && c->getWidth() > 1; } },
        { "<CheckBox w=\"1\" h=\"1\"/>", [] (auto* c) { return c != nullptr; } },
    };
    for (const auto& c : cases)
    {
        std::unique_ptr<juce::Component> widget (skin.createComponent (node (c.xml)));
        EXPECT_TRUE (c.isRightClass (widget.get())) << c.xml;
    }
}

TEST (ComponentFactory, EveryControlKindOfTheTableIsRecognised)
{
    // The controller kinds need a parameter manager, so the skin gets the one owned by
    // TestParameters.
    TestParameters params;
    InMemorySkin skin (&params.manager);
    const char* const kinds[] = { "EnumDisplay", "ImgAnim",      "ImgButton",      "ImgKnob",
                                  "ImgMixer",    "ImgPictureDisplay", "ImgSwitch", "ImgSlider",
                                  "NumericDisplay", "PresetNameDisplay", "TextDisplay", "MultiStateButton",
                                  "Display",     "DisplayFloat", "Rocker",         "NoteDisplay",
                                  "PatternNumberDisplay", "PitchBender", "ModWheel", "MidiChannelDisplay" };
    for (const auto* kind : kinds)
    {
        // Each node carries only a name, so every kind must pick a default size with a width above
        // zero and register itself in the skin under that name.
        juce::ValueTree n (kind);
        n.setProperty ("name", juce::String (kind) + "1", nullptr);
        std::unique_ptr<juce::Component> component (skin.createComponent (n));
        ASSERT_NE (component, nullptr) << kind;
        EXPECT_EQ (skin.findComponent (juce::String (kind) + "1"), component.get()) << kind;
        EXPECT_GT (component->getWidth(), 0) << kind;
    }
}

TEST (ComponentFactory, ControllerKindsReadTheirElementAndFollowTheirParameter)
{
    TestParameters params;
    InMemorySkin skin (&params.manager);
    // The 20 x 60 strip split by states="3" gives 20 x 20 frames. The button is expected to take
    // that size at the element's own x and y.
    skin.images["states.png"] = solidImage (20, 60, juce::Colours::green);

    // A three-state button: one 20 by 20 frame per state, following "Mode".
    std::unique_ptr<juce::Component> rocker (skin.createComponent (
        node ("<MultiStateButton name=\"R\" x=\"7\" y=\"8\" states=\"3\"><gfx resource=\"states.png\"/>"
              "<links><link as=\"connectedTo\" param=\"Mode\"/></links></MultiStateButton>")));
    ASSERT_NE (rocker, nullptr);
    auto* controller = dynamic_cast<BaseGFXController*> (rocker.get());
    ASSERT_NE (controller, nullptr);
    EXPECT_EQ (rocker->getBounds(), juce::Rectangle<int> (7, 8, 20, 20));
    EXPECT_EQ (controller->getParameter(), &params["Mode"]);

    // The frame is checked only after drainMessageLoop, so the parameter change is expected to
    // reach the button through the message loop. A Mode of 3 is expected to show frame index 2.
    params["Mode"].setIntValue (3, true);
    drainMessageLoop();
    EXPECT_EQ (controller->getCurrentFrame(), 2);
}

TEST (Panel, ControllerListenersReachEveryControlInTheSubtree)
{
    TestParameters params;
    InMemorySkin skin (&params.manager);
    // The controls are nested: K at the top level, R and S inside an inner panel, and a Label that
    // is not a controller.
    const auto panel = build<Panel> (skin, "<Panel><controls><ImgKnob name=\"K\" param=\"Depth\"/>"
                                           "<Panel><controls><Rocker name=\"R\"/><ImgSwitch name=\"S\"/></controls>"
                                           "</Panel><Label name=\"L\"/></controls></Panel>");
    ASSERT_NE (panel, nullptr);

    // Counts each kind of callback separately, so the test can tell parameter notifications from
    // GUI notifications.
    struct Both : ParameterController::Listener, GUIController::Listener
    {
        void parameterControllerValueChanged (ParameterController&) override { ++parameterCalls; }
        void guiControllerValueChanged (GUIController&) override { ++guiCalls; }
        int parameterCalls = 0, guiCalls = 0;
    } listener;
    // The listener is registered once, on the outer panel. The counts below show it reached the
    // top-level knob as well as the nested switch and rocker.
    panel->addControllerListener (&listener);

    // notifyListeners is called directly on each control, so no parameter change or message loop
    // is involved.
    for (const auto* name : { "K", "S" })
        dynamic_cast<ParameterController*> (skin.findComponent (name))->notifyListeners();
    dynamic_cast<GUIController*> (skin.findComponent ("R"))->notifyListeners();
    EXPECT_EQ (listener.parameterCalls, 2);
    EXPECT_EQ (listener.guiCalls, 1);
}

TEST (ComponentRow, LaysChildrenOutWithGapsAndAlignment)
{
    struct Case
    {
        ComponentRow::Orientation orientation;
        int alignment;
        juce::Rectangle<int> row, first, second;
    };
    using O = ComponentRow::Orientation;
    // With a gap of 5, a 20 x 10 child and a 30 x 30 child, a horizontal row is 20 + 5 + 30 = 55
    // wide and 30 high, and the second child starts at x 25. The shorter first child sits at y 0,
    // (30 - 10) / 2 = 10 or 30 - 10 = 20 for start, centre and end alignment. A vertical row is 10
    // + 5 + 30 = 45 high and 30 wide, and end alignment moves the first child to x 30 - 20 = 10.
    const Case cases[] = {
        { O::horizontal, ComponentRow::alignStart, { 0, 0, 55, 30 }, { 0, 0, 20, 10 }, { 25, 0, 30, 30 } },
        { O::horizontal, ComponentRow::alignCentre, { 0, 0, 55, 30 }, { 0, 10, 20, 10 }, { 25, 0, 30, 30 } },
        { O::horizontal, ComponentRow::alignEnd, { 0, 0, 55, 30 }, { 0, 20, 20, 10 }, { 25, 0, 30, 30 } },
        { O::vertical, ComponentRow::alignStart, { 0, 0, 30, 45 }, { 0, 0, 20, 10 }, { 0, 15, 30, 30 } },
        { O::vertical, ComponentRow::alignEnd, { 0, 0, 30, 45 }, { 10, 0, 20, 10 }, { 0, 15, 30, 30 } },
    };
    for (const auto& c : cases)
    {
        juce::Component a, b;
        a.setSize (20, 10);
        b.setSize (30, 30);
        // A fresh row and fresh children for each case, so items from earlier cases never carry
        // over.
        ComponentRow row (c.orientation, 5, c.alignment);
        row.addItem (&a);
        row.addItem (&b);
        EXPECT_EQ (row.getBounds(), c.row);
        EXPECT_EQ (a.getBounds(), c.first);
        EXPECT_EQ (b.getBounds(), c.second);
    }

    juce::Component a, b;
    a.setSize (20, 10);
    b.setSize (30, 30);
    // No alignment is passed, so the constructor's default applies. The checks below look only at
    // widths and x positions.
    ComponentRow row (O::horizontal, 5);
    row.addItem (&a);
    row.addItem (&b);
    // Resizing a child after adding it re-lays the row to 40 + 5 + 30 = 75 wide and moves b to x
    // 45.
    a.setSize (40, 10);
    EXPECT_EQ (row.getWidth(), 75) << "follows a child's new size";
    EXPECT_EQ (b.getX(), 45);
    // With a removed, the row shrinks to b's 30 x 30 alone.
    row.removeItem (&a);
    EXPECT_EQ (row.getBounds(), juce::Rectangle<int> (0, 0, 30, 30));
}

/*
 * Turns a layout node into a stock JUCE widget chosen by its type name, configures it from its
 * attributes, then names and places it. Unknown types give null, and the caller owns any widget
 * returned.
 */
#include "skin/ToolkitWidgets.h"

#include "skin/LayoutValues.h"

#include <juce_gui_extra/juce_gui_extra.h>

namespace
{
using namespace LayoutValues;

// Sizes read below 0 clamp to 0; callers that pass false keep the size the widget set for itself.
void placeFromNode (juce::Component& c, const juce::ValueTree& node, bool readSize)
{
    c.setName (textAttribute (node, "name"));
    c.setTopLeftPosition (intAttribute (node, "x"), intAttribute (node, "y"));
    if (readSize)
        c.setSize (juce::jmax (0, intAttribute (node, "w")), juce::jmax (0, intAttribute (node, "h")));
}

/** A colour picker; layouts place it but give it no size. */
struct ColourEditor : juce::ColourSelector
{
    // The size is fixed here because placeFromNode is told not to read "w" and "h" for this type.
    ColourEditor() { setSize (200, 200); }
};

juce::Component* makeLabel (const juce::ValueTree& node)
{
    auto label = std::make_unique<juce::Label>();
    label->setText (textAttribute (node, "text"), juce::dontSendNotification);
    label->setJustificationType (juce::Justification (readJustification (textAttribute (node, "justification"))));
    applyColour (node, "txtCol", *label, juce::Label::textColourId);
    applyColour (node, "bkgCol", *label, juce::Label::backgroundColourId);

    // Styles can only be switched on: the font starts from the label's default and each true flag
    // adds one.
    auto font = label->getFont();
    if (boolAttribute (node, "bold"))
        font.setBold (true);
    if (boolAttribute (node, "underline"))
        font.setUnderline (true);
    if (boolAttribute (node, "italic"))
        font.setItalic (true);
    label->setFont (font);
    return label.release();
}

juce::Component* makeTextButton (const juce::ValueTree& node)
{
    auto button = std::make_unique<juce::TextButton> (textAttribute (node, "text"));
    // A true "toggleState" makes each click flip the button's toggle state.
    button->setClickingTogglesState (boolAttribute (node, "toggleState"));
    button->setWantsKeyboardFocus (boolAttribute (node, "keyboardFocus"));
    return button.release();
}

juce::Component* makeTextEditor (const juce::ValueTree& node)
{
    auto editor = std::make_unique<juce::TextEditor>();
    const auto multiline = boolAttribute (node, "multiline");
    editor->setMultiLine (multiline);
    // Return inserts a new line only in a multi-line editor.
    editor->setReturnKeyStartsNewLine (multiline);
    // A missing or negative "inputLen" becomes 0, which JUCE treats as no length limit; a
    // non-empty "inputChars" limits input to the characters it lists.
    editor->setInputRestrictions (juce::jmax (0, intAttribute (node, "inputLen")), textAttribute (node, "inputChars"));
    editor->setText (textAttribute (node, "text"), false);
    // The placeholder text uses the text colour at half its alpha.
    editor->setTextToShowWhenEmpty (textAttribute (node, "placeholder"),
                                    editor->findColour (juce::TextEditor::textColourId).withMultipliedAlpha (0.5f));
    if (boolAttribute (node, "readOnly"))
    {
        // A read-only field reads as text on the panel, not as an input box.
        editor->setReadOnly (true);
        editor->setCaretVisible (false);
        editor->setColour (juce::TextEditor::backgroundColourId, juce::Colours::transparentBlack);
    }
    editor->setSelectAllWhenFocused (boolAttribute (node, "selectAll"));
    return editor.release();
}

juce::Component* makeTreeView()
{
    auto tree = std::make_unique<juce::TreeView>();
    // The tree takes the look-and-feel's window background colour, so it blends with the panel
    // behind it.
    tree->setColour (juce::TreeView::backgroundColourId,
                     tree->getLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId));
    return tree.release();
}
} // namespace

juce::Component* ToolkitWidgets::create (const juce::ValueTree& node, Skin& skin)
{
    juce::ignoreUnused (skin);
    const auto type = node.getType().toString();

    std::unique_ptr<juce::Component> widget;
    // The colour picker is placed without reading a size, so it keeps its 200x200.
    if (type == "ColourEditor")
    {
        widget = std::make_unique<ColourEditor>();
        placeFromNode (*widget, node, false);
        return widget.release();
    }
    if (type == "ComboBox")
        widget = std::make_unique<juce::ComboBox>();
    else if (type == "Label")
        widget.reset (makeLabel (node));
    else if (type == "ListBox")
        widget = std::make_unique<juce::ListBox>();
    else if (type == "Table")
        widget = std::make_unique<juce::TableListBox>();
    else if (type == "TextButton")
        widget.reset (makeTextButton (node));
    else if (type == "TextEditor")
        widget.reset (makeTextEditor (node));
    else if (type == "TreeView")
        widget.reset (makeTreeView());
    else
        return nullptr;

    // Every other type takes "w" and "h" from the node.
    placeFromNode (*widget, node, true);
    return widget.release();
}

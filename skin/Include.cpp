/*
 * Builds the included panel only while the skin grants enterInclude. The loaded text's size is
 * charged to the skin before parsing, and leaveInclude follows every granted enter. A built panel
 * sits at the origin and gives the include its size; otherwise the node's w and h, clamped at 0,
 * size it and the placeholder icon shows.
 */
#include "skin/Include.h"

#include "skin/LayoutDocument.h"
#include "skin/LayoutValues.h"
#include "skin/Skin.h"
#include "skin/SkinFormat.h"
#include "skin/controls/ControlAttributes.h"

Include::Include (const juce::ValueTree& node, Skin& skin)
{
    setName (LayoutValues::textAttribute (node, "name"));
    setTopLeftPosition (ControlAttributes::coordinate (node, "x"), ControlAttributes::coordinate (node, "y"));

    const auto source = LayoutValues::textAttribute (node, "source");
    if (source.isNotEmpty() && skin.enterInclude())
    {
        // Included documents carry no version and need no particular root.
        const auto text = skin.loadText (source + SkinFormat::layoutExtension);
        if (skin.chargeIncludedLayout ((juce::int64) text.getNumBytesAsUTF8()))
        {
            const auto document = LayoutDocument::parse (text);
            const auto panel = LayoutDocument::firstChildOfType (document, "Panel");
            if (panel.isValid())
                included.reset (skin.createComponent (panel));
        }
        skin.leaveInclude();
    }

    if (included != nullptr)
    {
        addAndMakeVisible (*included);
        included->setTopLeftPosition (0, 0);
        setSize (included->getWidth(), included->getHeight());
        return;
    }
    setSize (juce::jmax (0, ControlAttributes::coordinate (node, "w")), juce::jmax (0, ControlAttributes::coordinate (node, "h")));
    showPlaceholderIcon (*this, Kind::include, defaultSide, defaultSide);
}

Include::~Include()
{
    hidePlaceholderIcon();
    // The panel is detached here, so it is no longer a child when the owning pointer deletes it
    // after this body.
    if (included != nullptr)
        removeChildComponent (included.get());
}

/*
 * Loads the pictures a layout node lists and paints the selected one at the top left. When nothing
 * valid is selected it paints the window background colour inside a black frame. The selection
 * changes only through setFrame, and the component lets mouse clicks pass through.
 */
#include "skin/controls/ImgPictureDisplay.h"

#include "skin/Skin.h"
#include "skin/controls/ControlAttributes.h"
#include "skin/controls/ControlPlaceholder.h"

ImgPictureDisplay::ImgPictureDisplay(const juce::ValueTree& node, Skin& skin)
{
    ControlAttributes::applyNameAndPosition(*this, node);
    setSize(juce::jmax(0, ControlAttributes::coordinate(node, "w")),
            juce::jmax(0, ControlAttributes::coordinate(node, "h")));
    setInterceptsMouseClicks(false, false);

    // Files that are empty or fail to load are skipped, so indexes count only loaded pictures and
    // names stays aligned with pictures. Example: "img\\dial.png" becomes "img/dial.png", named
    // "dial".
    for (const auto& entry : node.getChildWithName("pictures"))
    {
        if (pictures.size() >= maxPictures)
            break;
        const auto file = entry["file"].toString().replaceCharacter('\\', '/');
        const auto image = file.isNotEmpty() ? skin.getImage(file) : juce::Image();
        if (!image.isValid())
            continue;
        pictures.add(image);
        names.add(file.fromLastOccurrenceOf("/", false, false).upToLastOccurrenceOf(".", false, false));
    }
    current = pictures.isEmpty() ? -1 : 0;
    giveSizeIfEmpty(*this);
}

ImgPictureDisplay::~ImgPictureDisplay() = default;

bool ImgPictureDisplay::setFrame(int index)
{
    // An empty list always gives -1, so setFrame returns false. Otherwise indexes clamp: 9 with
    // three pictures selects 2.
    const int clamped = pictures.isEmpty() ? -1 : juce::jlimit(0, pictures.size() - 1, index);
    if (clamped == current)
        return false;
    current = clamped;
    repaint();
    return true;
}

void ImgPictureDisplay::paint(juce::Graphics& g)
{
    if (juce::isPositiveAndBelow(current, pictures.size()) && pictures.getReference(current).isValid())
    {
        g.drawImageAt(pictures.getReference(current), 0, 0);
        return;
    }
    g.fillAll(findColour(juce::ResizableWindow::backgroundColourId));
    g.setColour(juce::Colours::black);
    g.drawRect(getLocalBounds(), 1);
}

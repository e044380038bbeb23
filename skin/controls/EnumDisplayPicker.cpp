/*
 * Builds and runs the item picker. The constructor lays out one Tile per item from the display's
 * picker strip (or its own strip) in a grid and sizes the picker around it, adding a band for the
 * value bubble when values are shown. Tiles report hover and clicks to the picker as their
 * listener. Hover is kept in hovered and drawn in paintOverChildren, while a click or any input
 * outside the modal picker closes it asynchronously through the display.
 */
#include "skin/controls/EnumDisplayPicker.h"

namespace
{
const juce::Colour pickerBackground{0xff3b3b3b};
const juce::Colour pickerHighlight{0xffff8000};
/** The picker never offers more tiles than this, whatever a strip announces. */
constexpr int maxTiles = 512;
} // namespace

EnumDisplay::Tile::Tile(const ImageStrip& s, int itemIndex)
    : juce::Button(juce::String(itemIndex)), strip(s), item(itemIndex)
{
    setSize(strip.getFrameWidth() + 2 * border, strip.getFrameHeight() + 2 * border);
    setWantsKeyboardFocus(false);
}

void EnumDisplay::Tile::paintButton(juce::Graphics& g, bool highlighted, bool)
{
    strip.drawFrame(g, item, border, border);
    if (highlighted)
    {
        g.setColour(juce::Colours::white.withAlpha(0.2f));
        g.fillRect(getLocalBounds().reduced(border));
    }
    g.setColour(juce::Colours::black);
    g.drawRect(getLocalBounds(), 1);
}

EnumDisplay::Picker::Picker(EnumDisplay& o, float guiScale) : owner(o), scale(guiScale)
{
    const ImageStrip& strip = owner.getPickerStrip().isValid() ? owner.getPickerStrip() : owner.getStrip();
    // Capped at maxTiles and, when a parameter is bound, at its item count.
    int count = juce::jmin(strip.getNumFrames(), maxTiles);
    if (owner.getNumItems() > 0)
        count = juce::jmin(count, owner.getNumItems());

    // Without tilesInRow every tile sits in one row; the rows are rounded up, so 10 tiles at 4 per
    // row need 3 rows.
    columns = owner.getTilesInRow() > 0 ? owner.getTilesInRow() : juce::jmax(1, count);
    rows = juce::jmax(1, (count + columns - 1) / columns);

    const int tileW = strip.getFrameWidth() + 2 * Tile::border;
    const int tileH = strip.getFrameHeight() + 2 * Tile::border;
    for (int i = 0; i < count; ++i)
    {
        auto* tile = tiles.add(new Tile(strip, i));
        // Example: tiles 50 wide sit in column 2 at x = 5 + 2 x (50 + 4) = 113.
        tile->setTopLeftPosition(margin + (i % columns) * (tileW + gap), margin + (i / columns) * (tileH + gap));
        tile->addListener(this);
        addAndMakeVisible(tile);
    }

    // The value band is 24 pixels scaled, e.g. 36 at scale 1.5; paintOverChildren uses the same
    // height.
    const int valuesHeight = owner.showsValues() ? (int) std::lround(24.0f * scale) : 0;
    // The last tile ends at 5 + columns x (tileW + 4) - 4, so the extra 6 leaves 5 pixels on the
    // right, matching the left margin.
    setSize(columns * (tileW + gap) + 6, rows * (tileH + gap) + 6 + valuesHeight);
    setWantsKeyboardFocus(true);
}

EnumDisplay::Picker::~Picker()
{
    // Listeners are removed before the OwnedArray deletes the tiles.
    for (auto* tile : tiles)
        tile->removeListener(this);
}

void EnumDisplay::Picker::paint(juce::Graphics& g)
{
    g.fillAll(pickerBackground);
    g.setColour(juce::Colours::black);
    g.drawRect(getLocalBounds(), 1);
}

void EnumDisplay::Picker::paintOverChildren(juce::Graphics& g)
{
    g.setColour(pickerHighlight);
    for (auto* tile : tiles)
        if (tile->getItemIndex() == owner.getCurrentFrame() || tile->getItemIndex() == hovered)
            g.drawRoundedRectangle(tile->getBounds().toFloat(), 2.0f, 1.5f);

    // OwnedArray returns null for an out-of-range index, so hovered = -1 gives no tile and no
    // bubble.
    auto* tile = tiles[hovered];
    if (!owner.showsValues() || tile == nullptr)
        return;

    // The hovered item's name in a bubble under the grid, pointing at the tile.
    const float textHeight = 0.8f * 18.0f * scale;
    const juce::Font font(textHeight);
    const auto text = owner.getItemText(hovered);
    const float bubbleW = font.getStringWidthFloat(text) + 12.0f;
    const float bubbleH = textHeight + 4.0f;
    const float top = (float) (getHeight() - (int) std::lround(24.0f * scale)) + 2.0f;
    float left = (float) tile->getBounds().getCentreX() - bubbleW / 2.0f;
    // Keeps the bubble 5 pixels from each side; the jmax handles a bubble wider than the picker by
    // pinning it at 5.
    left = juce::jlimit(5.0f, juce::jmax(5.0f, (float) getWidth() - 5.0f - bubbleW), left);
    const juce::Rectangle<float> bubble(left, top + 4.0f, bubbleW, bubbleH);

    juce::Path pointer;
    const float cx = (float) tile->getBounds().getCentreX();
    pointer.addTriangle(cx - 4.0f, bubble.getY(), cx + 4.0f, bubble.getY(), cx, bubble.getY() - 4.0f);
    g.setColour(juce::Colours::white);
    g.fillRoundedRectangle(bubble, 3.0f);
    g.fillPath(pointer);
    g.setColour(juce::Colours::black);
    g.setFont(font);
    g.drawText(text, bubble, juce::Justification::centred, false);
}

void EnumDisplay::Picker::mouseMove(const juce::MouseEvent&)
{
    // Hover is tracked through the tiles' state changes.
}

void EnumDisplay::Picker::mouseExit(const juce::MouseEvent&)
{
    hovered = -1;
    repaint();
}

void EnumDisplay::Picker::buttonStateChanged(juce::Button* button)
{
    auto* tile = dynamic_cast<Tile*>(button);
    const int item = tile != nullptr && tile->isOver() ? tile->getItemIndex() : -1;
    // A tile gaining hover always takes over, but a tile losing hover clears hovered only if it
    // was the hovered one, so leaving A after entering B keeps B.
    if (item != hovered && (item >= 0 || (tile != nullptr && tile->getItemIndex() == hovered)))
    {
        hovered = item;
        repaint();
    }
}

void EnumDisplay::Picker::buttonClicked(juce::Button* button)
{
    if (auto* tile = dynamic_cast<Tile*>(button))
    {
        const int item = tile->getItemIndex();
        auto& display = owner;
        // Choosing closes (deletes) this picker: leave the tile's callback first.
        juce::MessageManager::callAsync(
            [safe = juce::Component::SafePointer<EnumDisplay>(&display), item]
            {
                // The SafePointer skips the call if the display has been deleted before it runs;
                // closing comes before choosing.
                if (safe != nullptr)
                {
                    safe->closePicker();
                    safe->chooseItem(item);
                }
            });
    }
}

void EnumDisplay::Picker::inputAttemptWhenModal()
{
    // Deferred so the picker is not deleted inside its own callback.
    juce::MessageManager::callAsync(
        [safe = juce::Component::SafePointer<EnumDisplay>(&owner)]
        {
            if (safe != nullptr)
                safe->closePicker();
        });
}

bool EnumDisplay::Picker::keyPressed(const juce::KeyPress& key)
{
    if (key.isKeyCode(juce::KeyPress::escapeKey))
    {
        // Escape takes the same deferred close path as a click outside.
        inputAttemptWhenModal();
        return true;
    }
    return false;
}

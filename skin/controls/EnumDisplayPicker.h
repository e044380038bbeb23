#pragma once

#include "skin/controls/EnumDisplay.h"

/** One item of the picker: a frame of the picker strip inside a one-pixel
    black border, brightened while hovered. */
class EnumDisplay::Tile : public juce::Button
{
  public:
    /** Border around the frame on every side. */
    static constexpr int border = 1;

    Tile(const ImageStrip& strip, int itemIndex);

    int getItemIndex() const noexcept { return item; }
    void paintButton(juce::Graphics& g, bool highlighted, bool down) override;

  private:
    const ImageStrip& strip;
    int item;
};

/** The grid of tiles an enumeration display opens to pick an item: tiles
    from (5, 5) with gaps of 4, wrapped after "tilesInRow" tiles, the current
    and hovered tiles outlined, and (when values are shown) the hovered item's
    text in a bubble under the grid. */
class EnumDisplay::Picker : public juce::Component, private juce::Button::Listener
{
  public:
    static constexpr int margin = 5;
    static constexpr int gap = 4;

    /** Builds the tiles from the display's picker strip. */
    Picker(EnumDisplay& owner, float guiScale);
    ~Picker() override;

    /** Columns and rows of the grid. */
    int getNumColumns() const noexcept { return columns; }
    int getNumRows() const noexcept { return rows; }
    int getNumTiles() const noexcept { return tiles.size(); }
    Tile* getTile(int index) const noexcept { return tiles[index]; }
    /** The hovered item, or -1. */
    int getHoveredItem() const noexcept { return hovered; }

    void paint(juce::Graphics& g) override;
    void paintOverChildren(juce::Graphics& g) override;
    void mouseMove(const juce::MouseEvent& e) override;
    void mouseExit(const juce::MouseEvent& e) override;
    void inputAttemptWhenModal() override;
    bool keyPressed(const juce::KeyPress& key) override;

  private:
    void buttonClicked(juce::Button* button) override;
    void buttonStateChanged(juce::Button* button) override;

    EnumDisplay& owner;
    juce::OwnedArray<Tile> tiles;
    int columns = 1, rows = 1;
    int hovered = -1;
    float scale = 1.0f;
};

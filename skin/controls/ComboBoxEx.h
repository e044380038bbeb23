#pragma once

#include "skin/binding/ParameterController.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** A compact drop-down list of the framework's windows: shows the selected
    entry's text and opens its menu on click; choosing an entry selects its
    ID, tells the listeners and writes the ID to the bound parameter. */
class ComboBoxEx : public juce::Component, public ParameterController
{
  public:
    /** Told when the user chose an entry. */
    class Listener
    {
      public:
        virtual ~Listener() = default;
        virtual void comboBoxExChanged(ComboBoxEx& box) = 0;
    };

    /** Height of the menu's items. */
    static constexpr int itemHeight = 16;

    explicit ComboBoxEx(const juce::String& name);
    ~ComboBoxEx() override;

    /** Adds an entry; a flagged entry is drawn bold. IDs of 0 are refused. */
    void addItem(const juce::String& text, int itemId, bool flagged = false);
    void clear();
    /** Selects the entry with that ID (none when absent), optionally telling the listeners. */
    void setSelectedId(int itemId, bool notify);
    int getSelectedId() const noexcept { return selectedId; }
    /** The selected entry's text, or "---". */
    juce::String getSelectedText() const;
    /** The user's choice, as from the menu. */
    void chooseItem(int itemId);

    void addListener(Listener* l) { comboListeners.addIfNotAlreadyThere(l); }
    void removeListener(Listener* l) { comboListeners.removeFirstMatchingValue(l); }

    /** Selects the entry whose ID is the parameter's integer value, silently. */
    void updateFromParameter(Parameter* p) override;

    void paint(juce::Graphics& g) override;
    void mouseDown(const juce::MouseEvent& e) override;

  private:
    struct Item
    {
        juce::String text;
        int id = 0;
        bool flagged = false;
    };
    const Item* findItem(int itemId) const;

    std::vector<Item> items;
    int selectedId = 0;
    juce::Array<Listener*> comboListeners;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ComboBoxEx)
};

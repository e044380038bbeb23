#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Shift-clicks (reset to default) and right clicks (the parameter menu)
    belong to the editor, which listens to every control; the controls ignore
    the whole press, drag and release of such a click. */
inline bool isEditorClick(const juce::MouseEvent& e)
{
    return e.mods.isShiftDown() || e.mods.isRightButtonDown() || e.mods.isPopupMenu();
}

#pragma once

#include "GeneratedSkin.h"

#include "parameters/MirelundParameterManager.h"
#include "skin/PackageSkin.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** A generated package loaded the way the editor loads it: a PackageSkin
    over the flanger's parameters set to the factory default state ("Cords"),
    its component tree built, and the twins shown the way the flanger's
    editor shows them for those values. */
struct LoadedSkin
{
    explicit LoadedSkin(const SkinCase& skinCase);

    /** Shows the linked or own variant of each right/side control and the
        free or synchronised rate panel, as the flanger's editor does. */
    void showTwinsAsTheEditorDoes();

    /** The tree painted into an image, at its own size. */
    juce::Image snapshot() const;

    MirelundParameterManager manager;
    PackageSkin skin;
    std::unique_ptr<juce::Component> root;
};

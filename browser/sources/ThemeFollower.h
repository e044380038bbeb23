#pragma once

#include "skin/theme/GlobalGuiTheme.h"

#include <functional>

/** Calls a function after every Light/Dark switch of the shared theme. The
    browser's widgets bake theme colours into their icons and text colours,
    and no parent tells them when the theme changes. Declare it as the last
    member, so the function only ever sees a fully built owner. */
class ThemeFollower : private GlobalGuiTheme::Listener
{
public:
    explicit ThemeFollower(std::function<void()> onThemeChanged) : function(std::move(onThemeChanged))
    {
        theme->addListener(this);
    }
    ~ThemeFollower() override { theme->removeListener(this); }

private:
    void globalGuiThemeChanged() override
    {
        if (function)
            function();
    }

    juce::SharedResourcePointer<GlobalGuiTheme> theme;
    std::function<void()> function;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(ThemeFollower)
};

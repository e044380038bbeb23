#include "skin/theme/ThemeLink.h"

#include "skin/theme/DefaultLookAndFeel.h"

ThemeLink::ThemeLink(juce::Component& ownerComponent, std::function<void()> onThemeChange)
    : owner(ownerComponent), onChange(std::move(onThemeChange))
{
    // The owner is still being built: its look and feel is looked at once it
    // has a parent or a look and feel of its own.
    current = &shared.get();
    current->addListener(this);
    owner.addComponentListener(this);
}

ThemeLink::~ThemeLink()
{
    owner.removeComponentListener(this);
    current->removeListener(this);
}

void ThemeLink::update()
{
    auto* found = DefaultLookAndFeel::findTheme(owner);
    auto* next = found != nullptr ? found : &shared.get();
    if (next == current)
        return;
    current->removeListener(this);
    current = next;
    current->addListener(this);
    if (onChange)
        onChange();
}

void ThemeLink::globalGuiThemeChanged()
{
    if (onChange)
        onChange();
}

void ThemeLink::componentParentHierarchyChanged(juce::Component&)
{
    update();
}

#include "skin/Skin.h"

#include "skin/ComponentFactory.h"
#include "skin/LayoutDocument.h"
#include "skin/LayoutValues.h"
#include "skin/SkinFontCheck.h"
#include "skin/SkinFormat.h"

namespace
{
// "id" is written in the dashed 8-4-4-4-12 form: the dashes sit at fixed
// positions and the 32 digits that remain are the UUID.
juce::Uuid uuidFromDashedText (const juce::String& text)
{
    juce::String digits;
    for (int i = 0; i < juce::jmin (text.length(), 36); ++i)
        if (i != 8 && i != 13 && i != 18 && i != 23)
            digits += text[i];
    return juce::Uuid (digits);
}
} // namespace

Skin::Skin (ParameterManager* manager) : parameterManager (manager) {}

Skin::~Skin() = default;

void Skin::componentCreated (juce::Component* component)
{
    juce::ignoreUnused (component);
}

juce::Component* Skin::createEditorPanel (const juce::String& layoutName)
{
    clearComponents();
    componentsBuilt = 0;
    includeDepth = 0;
    includedLayoutBytes = 0;
    layoutOverBudget = false;

    const auto layout = loadLayout (layoutName);
    if (! layout.isValid())
        return nullptr;

    id = uuidFromDashedText (layout.getProperty ("id").toString());
    guiVersion = (int) layout.getProperty ("gui_ver").toString().getHexValue32();
    application = layout.getProperty ("application").toString();

    const auto current = SkinFormat::currentGuiVersion();
    if (guiVersion != current)
    {
        lastError = juce::String ("Skin is not compatible. ")
                    + (guiVersion < current ? "Skin is older than current code." : "Current code is older than skin.");
        return nullptr;
    }

    const auto panel = LayoutDocument::firstChildOfType (layout, "Panel");
    if (! panel.isValid())
        return nullptr;
    std::unique_ptr<juce::Component> built (createComponent (panel));
    if (imagesOverBudget || layoutOverBudget)
    {
        clearComponents();
        lastError = tooLargeError;
        return nullptr;
    }
    return built.release();
}

bool Skin::chargeIncludedLayout (juce::int64 numBytes)
{
    includedLayoutBytes += numBytes;
    layoutOverBudget = layoutOverBudget || includedLayoutBytes > maxIncludedLayoutBytes;
    return ! layoutOverBudget;
}

bool Skin::chargeDecodedPixels (juce::int64 numPixels)
{
    if (imagesOverBudget || decodedPixels + numPixels > maxDecodedPixels)
    {
        imagesOverBudget = true;
        return false;
    }
    decodedPixels += numPixels;
    return true;
}

juce::Component* Skin::createComponent (const juce::ValueTree& node)
{
    // A layout that multiplies itself through includes stops growing here.
    if (! node.isValid() || componentsBuilt >= maxComponentsPerLayout)
        return nullptr;
    ++componentsBuilt;

    auto* component = ComponentFactory::create (node, *this);
    if (component != nullptr)
    {
        registerComponent (component, node.getProperty ("name").toString());
        // Tab follows the layout's reading order where it gives one (JUCE
        // sorts by position otherwise, which zigzags across sections).
        if (const int order = LayoutValues::intAttribute (node, "focusOrder"); order > 0)
            component->setExplicitFocusOrder (order);
    }
    return component;
}

juce::Component* Skin::findComponent (const juce::String& name) const
{
    return components[name];
}

void Skin::registerComponent (juce::Component* component, const juce::String& name)
{
    if (component == nullptr)
        return;

    // A stored component carries its name as its component ID, so "stored
    // under another name" is one lookup (and a deleted component whose
    // address is reused by a new one is not mistaken for it).
    const auto storedId = component->getComponentID();
    const auto alreadyStored = components.contains (storedId) && components[storedId] == component;
    if (! components.contains (name) && ! alreadyStored)
    {
        components.set (name, component);
        component->setComponentID (name);
    }
    componentCreated (component);
}

void Skin::clearComponents()
{
    components.clear();
}

juce::Typeface::Ptr Skin::getTypeface (const juce::String& name)
{
    if (! hasResource (name))
        return nullptr;

    for (const auto& [cachedName, typeface] : typefaces)
        if (cachedName.equalsIgnoreCase (name))
            return typeface;

    juce::MemoryBlock data;
    readResource (name, data);
    if (! SkinFontCheck::isUsableFont (data.getData(), data.getSize()))
        return nullptr;

    // The font engine takes a copy; a face it cannot open comes back without a name.
    auto typeface = juce::Typeface::createSystemTypefaceFor (data.getData(), data.getSize());
    if (typeface == nullptr || typeface->getName().isEmpty())
        return nullptr;

    typefaces.emplace_back (name, typeface);
    return typeface;
}

bool Skin::enterInclude()
{
    if (includeDepth >= maxIncludeDepth)
        return false;
    ++includeDepth;
    return true;
}

void Skin::leaveInclude()
{
    includeDepth = juce::jmax (0, includeDepth - 1);
}

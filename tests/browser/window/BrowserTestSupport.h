#pragma once

#include "../../editor/main/EditorTestSupport.h"

#include "browser/ContentBrowser.h"
#include "browser/results/ItemInfoHeader.h"
#include "content/ContentSource.h"
#include "editor/LumenrailEffectEditor.h"
#include "support/HeadlessPeer.h"
#include "support/MessageLoop.h"
#include "windows/dialogs/InputTextWindow.h"
#include "windows/PopupMenuEx.h"
#include "windows/PopupMenuExWindow.h"

#include <gtest/gtest.h>

namespace mirelund::test
{
/** A desktop component without a native window that holds the host's editor
    window, so clicks and keys travel through JUCE's own dispatch. It follows
    the editor's size (the strip browser grows it). */
class HeadlessHost : public juce::Component
{
public:
    explicit HeadlessHost (juce::Component& content)
    {
        setBounds (content.getBounds().withZeroOrigin());
        addAndMakeVisible (content);
        setVisible (true);
        addToDesktop (0);
    }
    ~HeadlessHost() override
    {
        removeAllChildren();
        removeFromDesktop();
    }
    juce::ComponentPeer* createNewPeer (int styleFlags, void*) override { return new HeadlessPeer (*this, styleFlags); }
    void childBoundsChanged (juce::Component* child) override { setSize (child->getWidth(), child->getHeight()); }
};

/** A folder outside the plug-in's folders, as a user's desktop would be. */
struct TemporaryFolderForDrops
{
    TemporaryFolderForDrops()
        : folder (juce::File::getSpecialLocation (juce::File::tempDirectory)
                      .getChildFile ("mirelund-drop-test-" + juce::Uuid().toDashedString()))
    {
        folder.createDirectory();
    }
    ~TemporaryFolderForDrops() { folder.deleteRecursively(); }
    juce::File folder;
};

/** A flanger instance on throw-away folders with the real factory package,
    a test skin, the editor open in a headless host, and a few user presets
    saved through the user source (real files). */
struct BrowserSetup
{
    /** With tamperedFactory, one byte in the middle of the factory package (inside its signed content) is changed. */
    explicit BrowserSetup (bool tamperedFactory = false)
    {
        auto factory = folders.roots().commonApplicationData.getChildFile ("T7R Group/Mirelund/Presets");
        factory.createDirectory();
        juce::MemoryBlock package;
        juce::File (MIRELUND_FACTORY_PACKAGE).loadFileAsData (package);
        if (tamperedFactory)
            package[package.getSize() / 2] = (char) (package[package.getSize() / 2] ^ 0x20);
        factory.getChildFile ("Presets.t7rpkg").replaceWithData (package.getData(), package.getSize());
        skins.addFlangerPackage (".", "1180", 1.0f);
        instance = std::make_unique<EditorInstance> (folders.roots());
        window = std::make_unique<OpenEditor> (*instance);
        host = std::make_unique<HeadlessHost> (*window->wrapper);
        drainMessageLoop();
    }

    ~BrowserSetup()
    {
        host.reset();
        window.reset();
        instance.reset();
    }

    BasePluginEditor& editor() const { return instance->editor(); }
    ContentBrowser& browser() const { return *editor().getBrowser (0); }
    ResultsList& results() const { return browser().getResultsList(); }
    ContentSource& user() const { return *instance->plugin().getUserContentSource(); }
    ContentSource& factory() const { return *instance->plugin().getFactoryContentSource(); }
    juce::File userFolder() const { return juce::File (instance->plugin().getPresetsFolder (0)); }
    juce::File userFile (const juce::String& name) const { return userFolder().getChildFile (name + ".mrprs2"); }

    /** Saves the current values with one parameter changed as a user preset. */
    void saveUserPreset (const juce::String& name, const juce::String& feedback)
    {
        instance->set ("Feedback L/M", feedback);
        ASSERT_TRUE (user().saveCurrentAs (name)) << name;
        drainMessageLoop();
    }

    /** Opens the browser in the strip, as the name display's click does. */
    void openStrip()
    {
        editor().presetNameDisplayAction (*editor().getPresetNameDisplay(), BasePluginEditor::presetBrowse);
        drainMessageLoop();
    }

    /** The area of a component in the host, transforms applied. */
    juce::Rectangle<int> areaOf (juce::Component& component) const
    {
        return host->getLocalArea (&component, component.getLocalBounds());
    }
    void click (juce::Component& component)
    {
        clickAt (*host, areaOf (component).getCentre());
        drainMessageLoop();
    }
    /** A right click (press and release) at the centre of a component, through the host's peer. */
    void rightClick (juce::Component& component)
    {
        const auto position = areaOf (component).getCentre().toFloat();
        auto* peer = host->getPeer();
        ASSERT_NE (peer, nullptr);
        static juce::int64 time = juce::Time::currentTimeMillis();
        for (const auto mods : { juce::ModifierKeys(), juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier),
                                 juce::ModifierKeys() })
            peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, position, mods,
                                    juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                                    time += 1000);
        drainMessageLoop();
    }
    /** The first-level rows of a shown menu, as "Text" or "(Text)" when disabled. */
    static juce::StringArray rowsOf (PopupMenuEx& menu)
    {
        juce::StringArray rows;
        for (int i = 0; i < menu.getNumItems(); ++i)
            rows.add (menu.getItem (i).enabled ? menu.getItem (i).text : "(" + menu.getItem (i).text + ")");
        return rows;
    }
    /** Clicks the row of a shown menu's first level that has the text. */
    void choose (PopupMenuEx& menu, const juce::String& text)
    {
        auto* layer = menu.getShownLayer();
        ASSERT_NE (layer, nullptr) << "no menu shown";
        auto& level = *layer->getLevel (0);
        for (int i = 0; i < menu.getNumItems(); ++i)
            if (menu.getItem (i).text == text)
            {
                clickAt (*host, host->getLocalPoint (&level, level.getRowArea (i).getCentre()));
                drainMessageLoop();
                return;
            }
        FAIL() << "no row " << text;
    }
    /** Types the text into a name prompt (replacing its text); true when its OK button takes it. */
    static bool typeInto (T7R::InputTextWindow& prompt, const juce::String& text)
    {
        prompt.getEditor().selectAll();
        prompt.getEditor().insertTextAtCaret (text);
        drainMessageLoop();
        auto* ok = prompt.getButtonForCode (T7R::AlertWindow::ok);
        return ok != nullptr && ok->isEnabled();
    }
    bool press (const juce::KeyPress& key)
    {
        const auto handled = pressKey (*host, key);
        drainMessageLoop();
        return handled;
    }
    /** The position of the named item in the results, or -1. */
    int positionOf (const juce::String& name) const
    {
        const auto& items = results().getItems();
        for (int i = 0; i < items.size(); ++i)
            if (items.getReference (i).name == name)
                return i;
        return -1;
    }

    TestFolders folders;
    SkinFolder skins { folders };
    std::unique_ptr<EditorInstance> instance;
    std::unique_ptr<OpenEditor> window;
    std::unique_ptr<HeadlessHost> host;
};

struct BrowserFixture : ::testing::Test, BrowserSetup
{
};
} // namespace mirelund::test

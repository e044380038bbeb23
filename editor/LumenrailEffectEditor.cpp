#include "editor/LumenrailEffectEditor.h"

#include "browser/ContentBrowser.h"
#include "dsp/LumenrailEffectCore.h"
#include "windows/dialogs/AboutWindow.h"
#include "plugin/BasePlugin.h"
#include "skin/PackageSkin.h"
#include "windows/ScaledGUI.h"
#include "skin/controls/ImgAnim.h"

LumenrailEffectEditor::LumenrailEffectEditor (BasePlugin& ownerPlugin) : BasePluginEditor (ownerPlugin)
{
    getScreenArea = [this] { return findScreenArea(); };
}

juce::Rectangle<int> LumenrailEffectEditor::findScreenArea() const
{
    const auto& displays = juce::Desktop::getInstance().getDisplays();
    const auto* display = isShowing() ? displays.getDisplayForRect (getScreenBounds()) : displays.getPrimaryDisplay();
    return display != nullptr ? display->userArea : juce::Rectangle<int>();
}

int LumenrailEffectEditor::getFittingStripHeight() const
{
    const int fullHeight = panelHeight / 20 * 20;
    const auto screen = getScreenArea ? getScreenArea() : juce::Rectangle<int>();
    if (screen.isEmpty())
        return fullHeight;
    // Whole rows of 20 px, like the full strip, so the browser's lists end on a row.
    const int room = (screen.getHeight() - windowFrameAllowance - panelHeight) / 20 * 20;
    const int minimum = juce::roundToInt ((float) minimumStripHeight * getGuiScale());
    if (room < minimum)
        return 0;
    return juce::jmin (fullHeight, room);
}

float LumenrailEffectEditor::decayLevel (float level) noexcept
{
    if (level <= 0.0f)
        return level;
    return level > meterFloor ? level * meterReleaseFactor : 0.0f;
}

void LumenrailEffectEditor::refreshDisplays (bool visible)
{
    BasePluginEditor::refreshDisplays (visible);

    // The levels come from the plug-in's published readouts: the display
    // never reaches into the core nor waits for the audio thread.
    auto& plugin = getPlugin();
    const bool playing = plugin.isPrepared();
    if (playing)
    {
        leftLevel = plugin.getLiveReadouts().getLeftLevel();
        rightLevel = plugin.getLiveReadouts().getRightLevel();
    }

    if (leftMeter != nullptr)
        leftMeter->setFrameProportion (leftLevel);
    if (rightMeter != nullptr)
        rightMeter->setFrameProportion (rightLevel);

    // Released: the core publishes nothing any more, so the meters fall
    // back on their own instead of freezing at the last level.
    if (! playing)
    {
        leftLevel = decayLevel (leftLevel);
        rightLevel = decayLevel (rightLevel);
    }
}

void LumenrailEffectEditor::skinLoaded (PackageSkin& newSkin)
{
    BasePluginEditor::skinLoaded (newSkin);
    panelHeight = getHeight();
    leftMeter = newSkin.getComponent<ImgAnim> ("LeftVUMeter");
    rightMeter = newSkin.getComponent<ImgAnim> ("RightVUMeter");
    browserArea = { 0, panelHeight, getWidth(), panelHeight / 20 * 20 };
    placeBrowser();
}

void LumenrailEffectEditor::placeBrowser()
{
    // The browser lays itself out at the unscaled size and is drawn at the GUI scale.
    if (auto* browser = getExistingBrowser (0); browser != nullptr && ! browserArea.isEmpty())
        ScaledGUI::getInstance()->setScaledBounds (*browser, browserArea);
}

void LumenrailEffectEditor::browserCreated (ContentBrowser& browser)
{
    placeBrowser();
    browser.onOpened = [this] (ContentBrowser& opened)
    {
        // Only the browser opened in place needs the strip; a front window floats over the panel.
        if (! opened.isOpenAsFrontWindow())
            openStripBrowser();
        captureBrowserSnapshot();
    };
    auto baseClosed = browser.onClosed;
    browser.onClosed = [this, baseClosed] (ContentBrowser& closed, bool accepted)
    {
        if (baseClosed)
            baseClosed (closed, accepted);
        if (! closed.isVisible())
            closeStripBrowser();
    };
}

void LumenrailEffectEditor::openStripBrowser()
{
    if (panelHeight <= 0)
        return;
    // A window taller than the screen hides the browser's search, filters and buttons.
    if (const int fitting = getFittingStripHeight(); fitting > 0 && fitting != browserArea.getHeight())
    {
        browserArea.setHeight (fitting);
        placeBrowser();
    }
    const int height = panelHeight + browserArea.getHeight();
    if (getHeight() != height)
    {
        if (restoresWindowPosition && isShowing())
            stripPlacement.stripOpening (getTopLevelComponent());
        setSize (getWidth(), height);
    }
}

void LumenrailEffectEditor::closeStripBrowser()
{
    if (panelHeight <= 0)
        return;
    if (getHeight() != panelHeight)
    {
        setSize (getWidth(), panelHeight);
        stripPlacement.stripClosed();
    }
    // Nothing in the strip may keep the keyboard once it is gone.
    if (auto* focused = juce::Component::getCurrentlyFocusedComponent())
        if (isParentOf (focused))
            focused->giveAwayKeyboardFocus();
}

void LumenrailEffectEditor::presetNameDisplayAction (PresetNameDisplay& display, int action)
{
    if (action == presetBrowse && &display == getPresetNameDisplay())
    {
        // The browser opens in the strip; without one there is nothing to show.
        if (auto* browser = getBrowser (0))
        {
            if (browser->isVisible())
            {
                browser->close (true);
            }
            else if (getFittingStripHeight() > 0)
            {
                browserArea.setHeight (getFittingStripHeight());
                placeBrowser();
                browser->open (false, this);
            }
            else
            {
                // No room below the panel on this screen: the browser floats over it.
                ScaledGUI::getInstance()->setScaledBounds (*browser, getLocalBounds().reduced (getWidth() / 40, getHeight() / 40));
                browser->open (true, this);
            }
        }
        return;
    }
    BasePluginEditor::presetNameDisplayAction (display, action);
}

std::unique_ptr<juce::Component> LumenrailEffectEditor::createAboutWindow()
{
    auto& plugin = getPlugin();
    AboutInfo info;
    info.productName = plugin.getProductName();
    info.versionText = plugin.getVersion();
    info.buildDate = plugin.getBuildDate();
    info.formatName = juce::AudioProcessor::getWrapperTypeDescription (juce::PluginHostType::getPluginLoadedAs());
    info.architecture = plugin.getArchitecture();
    info.legalNotice = juce::String (juce::CharPointer_UTF8 ("\xc2\xa9 ")) + plugin.getFirstYear() + "-"
                     + plugin.getBuildDate().substring (0, 4) + " T7R Group Audio Software. All rights reserved.";
    auto about = std::make_unique<AboutWindow> (info, nullptr, createLogo());
    juce::Component::SafePointer<LumenrailEffectEditor> safe (this);
    about->onClose = [safe] {
        if (safe != nullptr)
            if (auto* window = safe->getAboutWindow())
                safe->hide (window);
    };
    return about;
}

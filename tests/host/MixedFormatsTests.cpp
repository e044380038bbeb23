#include "HostSandbox.h"
#include "ScreenInput.h"
#include "support/Screenshots.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// Every format of the plug-in in one host process at once, as a DAW holds
// them when an old project used one format and a new track uses another,
// with another JUCE-built plug-in beside them when the machine has one. Each
// binary carries its own copy of JUCE and of the framework; none may reach
// into another's objects. The editors open side by side in real windows (Xvfb
// and a window manager), one switches its theme, and the instances are
// destroyed in every order, the survivors checked after each, then the whole
// set is loaded a second time into the same process.
namespace mirelund::test
{
namespace
{
enum class Binary
{
    vst3,
    vst2,
    lv2,
    peer
};

const char* labelOf (Binary binary)
{
    switch (binary)
    {
        case Binary::vst3: return "Vst3";
        case Binary::vst2: return "Vst2";
        case Binary::lv2: return "Lv2";
        case Binary::peer: return "Peer";
    }
    return "";
}

struct Location
{
    const char* formatName;
    juce::String fileOrIdentifier;
};

Location locationOf (Binary binary)
{
    switch (binary)
    {
        // JUCE's VST3 host takes the bundle folder, not the binary inside it.
        case Binary::vst3:
            return { "VST3", juce::File (MIRELUND_VST3_BINARY).getParentDirectory().getParentDirectory().getParentDirectory().getFullPathName() };
        case Binary::vst2: return { "VST", MIRELUND_VST2_BINARY };
        case Binary::lv2: return { "LV2", MIRELUND_LV2_URI };
        case Binary::peer: return { "VST", MIRELUND_PEER_VST2_BINARY };
    }
    return {};
}

bool peerInstalled()
{
    return juce::String (MIRELUND_PEER_VST2_BINARY).isNotEmpty() && juce::File (MIRELUND_PEER_VST2_BINARY).existsAsFile();
}

/** One case: which binaries, loaded in which order, which one switches its
    theme, and the order in which the instances are destroyed. */
struct MixCase
{
    std::vector<Binary> loaded;
    Binary themed;
    std::vector<Binary> destroyed;
};

std::string nameOf (const MixCase& mix)
{
    std::string name = "Load";
    for (auto binary : mix.loaded)
        name += labelOf (binary);
    name += std::string ("_Theme") + labelOf (mix.themed) + "_Destroy";
    for (auto binary : mix.destroyed)
        name += labelOf (binary);
    return name;
}

std::ostream& operator<< (std::ostream& stream, const MixCase& mix)
{
    return stream << nameOf (mix);
}

bool pumpUntil (const std::function<bool()>& done, int limitMilliseconds = 20000)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) limitMilliseconds;
    while (! done())
    {
        if (juce::Time::getMillisecondCounter() > end)
            return false;
        juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
    }
    return true;
}

void pumpFor (int milliseconds)
{
    pumpUntil ([] { return false; }, milliseconds);
}

/** True when the pixels hold a drawing rather than one flat fill. */
bool mixedEditorLooksDrawn (const std::vector<std::uint32_t>& pixels)
{
    if (pixels.empty())
        return false;
    int differing = 0;
    for (auto pixel : pixels)
        differing += pixel != pixels.front() ? 1 : 0;
    return differing > (int) pixels.size() / 50;
}

/** Mean brightness of the pixels, 0 (black) to 1 (white); -1 for none. */
double brightnessOf (const std::vector<std::uint32_t>& pixels)
{
    if (pixels.empty())
        return -1.0;
    double sum = 0.0;
    for (auto pixel : pixels)
        sum += juce::Colour (pixel).withAlpha ((juce::uint8) 255).getPerceivedBrightness();
    return sum / (double) pixels.size();
}

constexpr std::string_view lightTheme = "theme=\".\"", darkTheme = "theme=\"Dark\"";
constexpr std::string_view fullDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
constexpr std::string_view shortDeclaration = "<?xml version=\"1.0\"?>";

bool isBase64Character (char c)
{
    // JUCE's own alphabet (MemoryBlock::toBase64Encoding).
    return juce::CharacterFunctions::isLetterOrDigit (c) || c == '.' || c == '+';
}

/** Rewrites the skin theme from Light to Dark inside a plug-in state as the
    host holds it, without changing its length: the plug-in's XML lies in it
    verbatim (a VST2 bank) or as JUCE base64 text (the VST3 host's XML, an
    LV2 state), and no size, length prefix or checksum around it may change.
    The three bytes the theme's name needs come out of the XML declaration,
    whose UTF-8 encoding is the default anyway; the space left is
    whitespace before the root element. */
bool switchToDarkTheme (char* bytes, size_t size, int depthLeft = 3)
{
    const std::string_view text (bytes, size);
    const auto theme = text.find (lightTheme);
    const auto declaration = text.find (fullDeclaration);
    if (theme != std::string_view::npos && declaration != std::string_view::npos && declaration < theme)
    {
        const auto spare = fullDeclaration.size() - shortDeclaration.size() - (darkTheme.size() - lightTheme.size());
        std::string edited (text.substr (0, declaration));
        edited += shortDeclaration;
        edited += std::string (spare, ' ');
        edited += text.substr (declaration + fullDeclaration.size(), theme - declaration - fullDeclaration.size());
        edited += darkTheme;
        edited += text.substr (theme + lightTheme.size());
        if (edited.size() != size)
            return false;
        std::copy (edited.begin(), edited.end(), bytes);
        return true;
    }
    if (depthLeft <= 0)
        return false;

    // A JUCE base64 token ("<byte count>.<text>") of some length: decoded,
    // searched in turn, and written back over itself at the same length.
    for (size_t start = 0; start < size; ++start)
    {
        if (! juce::CharacterFunctions::isDigit (bytes[start]) || (start > 0 && isBase64Character (bytes[start - 1])))
            continue;
        auto dot = start;
        while (dot < size && juce::CharacterFunctions::isDigit (bytes[dot]))
            ++dot;
        if (dot >= size || bytes[dot] != '.')
            continue;
        auto end = dot + 1;
        while (end < size && isBase64Character (bytes[end]))
            ++end;
        if (end - dot < 64)
            continue;
        const juce::String token (bytes + start, end - start);
        juce::MemoryBlock inner;
        if (! inner.fromBase64Encoding (token) || inner.isEmpty()
            || ! switchToDarkTheme (static_cast<char*> (inner.getData()), inner.getSize(), depthLeft - 1))
            continue;
        const auto encoded = inner.toBase64Encoding();
        if ((size_t) encoded.length() != end - start)
            return false;
        std::copy (encoded.toRawUTF8(), encoded.toRawUTF8() + (end - start), bytes + start);
        return true;
    }
    return false;
}

/** Switches the plug-in's skin theme to Dark the way a host restores a
    project: its saved state, with the theme changed, handed back while the
    editor is open. */
bool restoreWithDarkTheme (juce::AudioPluginInstance& instance)
{
    juce::MemoryBlock state;
    instance.getStateInformation (state);
    if (! switchToDarkTheme (static_cast<char*> (state.getData()), state.getSize()))
        return false;
    instance.setStateInformation (state.getData(), (int) state.getSize());
    return true;
}

class MixedFormats : public ::testing::TestWithParam<MixCase>
{
protected:
    struct Hosted
    {
        std::unique_ptr<juce::AudioPluginInstance> instance;
        std::unique_ptr<juce::AudioProcessorEditor> window;
        int slot = 0;
    };

    static void SetUpTestSuite()
    {
        const auto skins = HostSandbox::getRoot().getChildFile ("machine/T7R Group/Mirelund/Skins");
        if (! skins.isDirectory())
            juce::File (MIRELUND_SKIN_PACKAGES_DIR).copyDirectoryTo (skins);
    }

    void SetUp() override
    {
        ASSERT_TRUE (screen.isOpen()) << "needs an X display";
        for (auto binary : GetParam().loaded)
            if (binary == Binary::peer && ! peerInstalled())
                GTEST_SKIP() << "no other JUCE-built plug-in installed (Debian's iem-plugin-suite-vst)";
        formats.addDefaultFormats();
    }

    void TearDown() override
    {
        for (auto& [binary, hosted] : plugins)
            closeEditor (binary);
        plugins.clear();
        pumpFor (50);
    }

    /** Loads one binary and prepares it; slot places its window on screen. */
    void load (Binary binary, int slot)
    {
        const auto location = locationOf (binary);
        juce::AudioPluginFormat* format = nullptr;
        for (auto* candidate : formats.getFormats())
            if (candidate->getName() == location.formatName)
                format = candidate;
        ASSERT_NE (format, nullptr);
        juce::OwnedArray<juce::PluginDescription> found;
        format->findAllTypesForFile (found, location.fileOrIdentifier);
        ASSERT_EQ (found.size(), 1) << location.fileOrIdentifier;
        juce::String error;
        auto instance = formats.createPluginInstance (*found[0], sampleRate, blockSize, error);
        ASSERT_NE (instance, nullptr) << labelOf (binary) << ": " << error;
        if (binary == Binary::peer)
        {
            // The peer opens with an Ambisonic layout of many channels, and
            // JUCE's VST2 hosting code describes a layout in a fixed array of
            // eight speakers (it writes past it for more): run it in stereo,
            // as it would sit on a stereo track.
            juce::AudioProcessor::BusesLayout stereo;
            stereo.inputBuses.add (juce::AudioChannelSet::stereo());
            stereo.outputBuses.add (juce::AudioChannelSet::stereo());
            ASSERT_TRUE (instance->setBusesLayout (stereo)) << labelOf (binary) << " refuses a stereo layout";
        }
        instance->prepareToPlay (sampleRate, blockSize);
        plugins[binary] = { std::move (instance), nullptr, slot };
    }

    void loadAll()
    {
        int slot = 0;
        for (auto binary : GetParam().loaded)
        {
            load (binary, slot++);
            if (HasFatalFailure())
                return;
        }
    }

    /** A block of a sine through the plug-in: true when what comes out is finite. */
    bool processes (Binary binary)
    {
        auto& instance = *plugins.at (binary).instance;
        const auto channels = juce::jmax (2, instance.getTotalNumInputChannels(), instance.getTotalNumOutputChannels());
        juce::AudioBuffer<float> buffer (channels, blockSize);
        for (int c = 0; c < channels; ++c)
            for (int i = 0; i < blockSize; ++i)
                buffer.setSample (c, i, 0.5f * std::sin (0.05f * (float) i));
        juce::MidiBuffer midi;
        instance.processBlock (buffer, midi);
        for (int c = 0; c < instance.getTotalNumOutputChannels(); ++c)
            for (int i = 0; i < blockSize; ++i)
                if (! std::isfinite (buffer.getSample (c, i)))
                    return false;
        return true;
    }

    /** The window's left strip: the part later windows, placed to the right
        and below, leave uncovered. */
    std::vector<std::uint32_t> grabStrip (Binary binary) const
    {
        const auto& hosted = plugins.at (binary);
        auto* peer = hosted.window != nullptr ? hosted.window->getPeer() : nullptr;
        if (peer == nullptr)
            return {};
        const auto origin = screen.screenPositionOf ((unsigned long) (juce::pointer_sized_uint) peer->getNativeHandle());
        const auto height = juce::jmin (hosted.window->getHeight(), 400);
        return screen.grab (origin.x, origin.y, juce::jmin (hosted.window->getWidth(), stripWidth), height);
    }

    /** Opens the editor in a window of its own, as a host does, and waits until it has drawn. */
    bool openEditor (Binary binary)
    {
        auto& hosted = plugins.at (binary);
        hosted.window.reset (hosted.instance->createEditorIfNeeded());
        if (hosted.window == nullptr)
            return false;
        hosted.window->setTopLeftPosition (40 + hosted.slot * stripWidth, 40 + hosted.slot * 60);
        hosted.window->addToDesktop (0);
        hosted.window->setVisible (true);
        hosted.window->toFront (false);
        return pumpUntil ([&] { return hosted.window->getWidth() > stripWidth && mixedEditorLooksDrawn (grabStrip (binary)); });
    }

    /** Closes the editor as hosts do: hidden first, then deleted. JUCE
        7.0.5's own host side of an embedded X11 UI (the LV2 editor) answers
        a configure event of the plug-in's window with an asynchronous call
        holding a raw pointer to itself; the queue is drained while the window
        is hidden, so no such call outlives it. */
    void closeEditor (Binary binary)
    {
        auto& window = plugins.at (binary).window;
        if (window != nullptr)
        {
            window->setVisible (false);
            pumpFor (100);
        }
        window.reset();
        pumpFor (30);
    }

    void openEveryEditor()
    {
        for (auto binary : GetParam().loaded)
        {
            ASSERT_TRUE (openEditor (binary)) << labelOf (binary) << "'s editor never drew itself";
            ASSERT_TRUE (processes (binary)) << labelOf (binary);
        }
    }

    void saveStrip (Binary binary, const juce::String& what)
    {
        const auto pixels = grabStrip (binary);
        const auto& window = *plugins.at (binary).window;
        const auto width = juce::jmin (window.getWidth(), stripWidth), height = juce::jmin (window.getHeight(), 400);
        if ((int) pixels.size() != width * height)
            return;
        juce::Image image (juce::Image::ARGB, width, height, true);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                image.setPixelAt (x, y, juce::Colour (pixels[(size_t) (y * width + x)]).withAlpha ((juce::uint8) 255));
        saveScreenshot (image, "host-mixed-" + juce::String (labelOf (binary)).toLowerCase() + "-" + what);
    }

    static constexpr double sampleRate = 44100.0;
    static constexpr int blockSize = 256;
    static constexpr int stripWidth = 180;
    ScreenInput screen;
    juce::AudioPluginFormatManager formats;
    std::map<Binary, Hosted> plugins;
};
} // namespace

TEST_P (MixedFormats, EditorsOpenThemeSwitchesAndAnyOrderOfDestructionLeavesTheOthersWorking)
{
    const auto& mix = GetParam();
    loadAll();
    ASSERT_FALSE (HasFatalFailure());

    // Every editor open at once, then closed and opened again.
    openEveryEditor();
    ASSERT_FALSE (HasFatalFailure());
    for (auto binary : mix.loaded)
        closeEditor (binary);
    openEveryEditor();
    ASSERT_FALSE (HasFatalFailure());

    // One plug-in goes dark; the others keep drawing. Its window is raised
    // first, over the other plug-in's wider one, and seen in the Light skin.
    plugins.at (mix.themed).window->toFront (false);
    ASSERT_TRUE (pumpUntil ([&] { return brightnessOf (grabStrip (mix.themed)) > 0.6; }))
        << labelOf (mix.themed) << " does not show the Light skin (brightness " << brightnessOf (grabStrip (mix.themed)) << ")";
    const auto lightBrightness = brightnessOf (grabStrip (mix.themed));
    ASSERT_TRUE (restoreWithDarkTheme (*plugins.at (mix.themed).instance));
    // The Dark panel's strip is about a fifth as bright as the Light one's;
    // the overlay shown while the new skin is built dims the old one to
    // about a third, which must not pass for it.
    EXPECT_TRUE (pumpUntil ([&] { return brightnessOf (grabStrip (mix.themed)) < 0.27 * lightBrightness; }))
        << labelOf (mix.themed) << " never showed the Dark theme (brightness " << lightBrightness << " before, "
        << brightnessOf (grabStrip (mix.themed)) << " now)";
    saveStrip (mix.themed, "dark");
    for (auto binary : mix.loaded)
    {
        EXPECT_TRUE (mixedEditorLooksDrawn (grabStrip (binary))) << labelOf (binary);
        EXPECT_TRUE (processes (binary)) << labelOf (binary);
    }

    // Destroyed one by one, each with its window closed first as hosts do;
    // the survivors still draw and still process audio.
    std::vector<Binary> alive = mix.loaded;
    for (auto gone : mix.destroyed)
    {
        closeEditor (gone);
        plugins.at (gone).instance->releaseResources();
        plugins.erase (gone);
        alive.erase (std::find (alive.begin(), alive.end(), gone));
        pumpFor (50);
        for (auto binary : alive)
        {
            EXPECT_TRUE (pumpUntil ([&] { return mixedEditorLooksDrawn (grabStrip (binary)); }))
                << labelOf (binary) << " stopped drawing after " << labelOf (gone) << " was destroyed";
            EXPECT_TRUE (processes (binary)) << labelOf (binary) << " after " << labelOf (gone) << " was destroyed";
        }
    }

    // The whole set again, as a host reopening the project: binaries whose
    // last instance went may have been unloaded and now load afresh.
    loadAll();
    ASSERT_FALSE (HasFatalFailure());
    openEveryEditor();
    ASSERT_FALSE (HasFatalFailure());
    for (auto binary : mix.loaded)
        saveStrip (binary, "reopened");
}

// Mirelund's three formats, every order of destruction; with the other
// JUCE-built plug-in, it goes first, in between and last.
INSTANTIATE_TEST_SUITE_P (
    OneProcess, MixedFormats,
    ::testing::Values (
        MixCase { { Binary::vst3, Binary::vst2, Binary::lv2 }, Binary::vst3, { Binary::vst3, Binary::vst2, Binary::lv2 } },
        MixCase { { Binary::lv2, Binary::vst3, Binary::vst2 }, Binary::lv2, { Binary::vst3, Binary::lv2, Binary::vst2 } },
        MixCase { { Binary::vst2, Binary::lv2, Binary::vst3 }, Binary::vst2, { Binary::vst2, Binary::vst3, Binary::lv2 } },
        MixCase { { Binary::lv2, Binary::vst3, Binary::vst2 }, Binary::vst3, { Binary::vst2, Binary::lv2, Binary::vst3 } },
        MixCase { { Binary::vst3, Binary::vst2, Binary::lv2 }, Binary::vst2, { Binary::lv2, Binary::vst3, Binary::vst2 } },
        MixCase { { Binary::vst2, Binary::lv2, Binary::vst3 }, Binary::lv2, { Binary::lv2, Binary::vst2, Binary::vst3 } },
        MixCase { { Binary::peer, Binary::vst3, Binary::lv2, Binary::vst2 }, Binary::vst3,
                  { Binary::peer, Binary::vst3, Binary::vst2, Binary::lv2 } },
        MixCase { { Binary::lv2, Binary::peer, Binary::vst2, Binary::vst3 }, Binary::lv2,
                  { Binary::vst3, Binary::peer, Binary::lv2, Binary::vst2 } },
        MixCase { { Binary::vst2, Binary::vst3, Binary::lv2, Binary::peer }, Binary::vst2,
                  { Binary::lv2, Binary::vst2, Binary::vst3, Binary::peer } }),
    [] (const ::testing::TestParamInfo<MixCase>& info) { return nameOf (info.param); });
} // namespace mirelund::test

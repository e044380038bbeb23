// What opening the editor costs in the skin layer: reading and verifying the
// skin package, decoding its images and building the component tree of a
// 60-control layout at 1180 pixels, and the memory the decoded images hold
// (each strip once, however many controls name it).
#include "parameters/MirelundParameterManager.h"
#include "skin/PackageSkin.h"
#include "skin/SkinTestPackage.h"
#include "tools/package/SigningKeyPair.h"

#include <benchmark/benchmark.h>

namespace
{
MirelundParameterManager& manager()
{
    static auto* instance = []
    {
        auto* m = new MirelundParameterManager();
        m->loadDefinition();
        return m;
    }();
    return *instance;
}

/** A film strip of frames with a visible gradient, so PNG compression is realistic. */
juce::Image strip (int side, int frames)
{
    juce::Image image (juce::Image::ARGB, side, side * frames, true);
    juce::Graphics g (image);
    for (int f = 0; f < frames; ++f)
    {
        const auto box = juce::Rectangle<float> (0.0f, (float) (f * side), (float) side, (float) side).reduced (3.0f);
        g.setGradientFill (juce::ColourGradient (juce::Colours::darkgrey, box.getTopLeft(), juce::Colours::lightgrey,
                                                 box.getBottomRight(), false));
        g.fillEllipse (box);
        juce::Path pointer;
        pointer.addRectangle (box.withSizeKeepingCentre (4.0f, box.getHeight() * 0.4f)
                                  .translated (0.0f, -0.2f * box.getHeight()));
        g.setColour (juce::Colours::orange);
        g.fillPath (pointer, juce::AffineTransform::rotation ((float) f / (float) frames * 5.0f, box.getCentreX(),
                                                              box.getCentreY()));
    }
    return image;
}

/** 1180 x 620: three framed panels holding 40 knobs in two sizes, 12
    switches, 4 numeric displays and 4 labels, bound to the flanger's
    parameters. */
mirelund::test::SkinFiles skin1180()
{
    juce::Image background (juce::Image::RGB, 1180, 620, true);
    {
        juce::Graphics g (background);
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xff2a2d33), 0.0f, 0.0f, juce::Colour (0xff3c4048),
                                                 0.0f, 620.0f, false));
        g.fillAll();
    }

    juce::StringArray floats, switches;
    for (int i = 0; i < manager().getNumParameters(); ++i)
        if (auto* p = manager().getParameterAt (i); p != nullptr && p->getIndex() < 28)
            (dynamic_cast<FloatParameter*> (p) != nullptr ? floats : switches).add (p->getName());

    juce::String controls;
    for (int panel = 0; panel < 3; ++panel)
    {
        controls << "<Panel name=\"Section" << panel << "\" x=\"" << 20 + panel * 385 << "\" y=\"20\" w=\"370\" h=\"580\""
                 << " header=\"Section " << panel << "\" border=\"2\" bkgCol=\"30FFFFFF\" borderCol=\"FF606060\""
                 << " textCol=\"FFE0E0E0\"><controls>";
        for (int i = 0; i < 20; ++i)
        {
            const auto index = panel * 20 + i;
            const auto x = 10 + (i % 4) * 88, y = 30 + (i / 4) * 105;
            if (index < 40)
                controls << "<ImgKnob name=\"Knob" << index << "\" x=\"" << x << "\" y=\"" << y << "\" img=\""
                         << (index % 3 == 0 ? "knob_big_128.png" : "knob_small_128.png") << "\" param=\""
                         << floats[index % floats.size()] << "\"/>";
            else if (index < 52)
                controls << "<ImgSwitch name=\"Switch" << index << "\" x=\"" << x << "\" y=\"" << y
                         << "\" img=\"switch_2.png\" param=\"" << switches[index % switches.size()] << "\"/>";
            else if (index < 56)
                controls << "<NumericDisplay name=\"Value" << index << "\" x=\"" << x << "\" y=\"" << y
                         << "\" w=\"80\" h=\"20\" param=\"" << floats[index % floats.size()] << "\"/>";
            else
                controls << "<Label name=\"Caption" << index << "\" x=\"" << x << "\" y=\"" << y
                         << "\" w=\"80\" h=\"20\" text=\"Caption\" justification=\"centred\"/>";
        }
        controls << "</controls></Panel>";
    }

    mirelund::test::SkinFiles files;
    files.png ("background.png", background)
        .png ("knob_big_128.png", strip (84, 128))
        .png ("knob_small_128.png", strip (64, 128))
        .png ("switch_2.png", strip (40, 2))
        .text ("main.t7rgui", mirelund::test::layoutText ("<Panel name=\"Root\" background=\"background.png\"><controls>"
                                                          + controls + "</controls></Panel>"));
    return files;
}

/** The test skin, packed once with the build's key into a scratch folder. */
const juce::File& packagedSkin()
{
    static const mirelund::test::ScratchFolder scratch;
    static const auto file = []
    {
        const auto package = scratch.folder.getChildFile ("1180.t7rskin");
        mirelund::test::buildSkinPackage (skin1180(), package,
                                          SigningKeyPair::load (juce::File (MIRELUND_SIGNING_KEY_PATH)));
        return package;
    }();
    return file;
}

void reportTree (benchmark::State& state, PackageSkin& skin, const juce::Component* root)
{
    state.counters["components"] = (double) skin.getNumRegisteredComponents();
    state.counters["images_decoded"] = (double) skin.getNumImagesDecoded();
    state.counters["decoded_image_MB"] = (double) skin.getDecodedImageBytes() / (1024.0 * 1024.0);
    state.counters["width"] = root != nullptr ? (double) root->getWidth() : 0.0;
}

// Everything the editor pays when it opens a skin it has not opened before.
void BuildEditorFromSkinPackage (benchmark::State& state)
{
    const auto path = packagedSkin().getFullPathName();
    for (auto _ : state)
    {
        PackageSkin skin (path, &manager());
        std::unique_ptr<juce::Component> root (skin.createEditorPanel());
        benchmark::DoNotOptimize (root.get());
        state.PauseTiming();
        reportTree (state, skin, root.get());
        if (root == nullptr)
            state.SkipWithError ("the test skin did not build");
        root.reset();
        state.ResumeTiming();
    }
}
BENCHMARK (BuildEditorFromSkinPackage)->Unit (benchmark::kMillisecond);

// Rebuilding the tree from a skin whose images are already decoded: the
// share of the factory and the controls alone.
void RebuildEditorWithDecodedImages (benchmark::State& state)
{
    PackageSkin skin (packagedSkin().getFullPathName(), &manager());
    std::unique_ptr<juce::Component> root (skin.createEditorPanel());
    for (auto _ : state)
    {
        root.reset (skin.createEditorPanel());
        benchmark::DoNotOptimize (root.get());
    }
    reportTree (state, skin, root.get());
}
BENCHMARK (RebuildEditorWithDecodedImages)->Unit (benchmark::kMillisecond);

// The worst automation case: every knob's parameter moves, then the whole
// 1180-pixel panel (40 knobs, switches, displays) is painted again.
void RepaintPanelWithEveryKnobMoved (benchmark::State& state)
{
    PackageSkin skin (packagedSkin().getFullPathName(), &manager());
    std::unique_ptr<juce::Component> root (skin.createEditorPanel());
    if (root == nullptr)
    {
        state.SkipWithError ("the test skin did not build");
        return;
    }
    juce::Image canvas (juce::Image::ARGB, root->getWidth(), root->getHeight(), true);
    int step = 0;
    for (auto _ : state)
    {
        ++step;
        for (int i = 0; i < manager().getNumParameters(); ++i)
            if (auto* p = dynamic_cast<FloatParameter*> (manager().getParameterAt (i)); p != nullptr && p->getIndex() < 28)
                p->setNormalisedValue ((float) ((step * 7 + i * 13) % 100) / 100.0f, true);
        juce::Graphics g (canvas);
        root->paintEntireComponent (g, true);
    }
    state.counters["width"] = (double) root->getWidth();
    state.counters["knobs"] = 40.0;
}
BENCHMARK (RepaintPanelWithEveryKnobMoved)->Unit (benchmark::kMillisecond);

#ifdef MIRELUND_SKIN_PACKAGE_1180
// The product's own Light skin at 1180 pixels, as the build makes it.
void BuildEditorFromProductSkin (benchmark::State& state)
{
    for (auto _ : state)
    {
        PackageSkin skin (MIRELUND_SKIN_PACKAGE_1180, &manager());
        std::unique_ptr<juce::Component> root (skin.createEditorPanel());
        benchmark::DoNotOptimize (root.get());
        state.PauseTiming();
        reportTree (state, skin, root.get());
        root.reset();
        state.ResumeTiming();
    }
}
BENCHMARK (BuildEditorFromProductSkin)->Unit (benchmark::kMillisecond);
#endif
} // namespace

// The GUI classes need JUCE set up for the whole run, and torn down before
// the program's other statics go.
int main (int argc, char** argv)
{
    const juce::ScopedJuceInitialiser_GUI juceInitialiser;
    benchmark::Initialize (&argc, argv);
    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// Every generated layout: controls inside their panels, nothing overlapping
// (the twins that take turns in one place aside), names clear of controls,
// and every size the same arrangement scaled from the 1180 grid.
#include "GeneratedSkin.h"

#include "tools/skinbuilder/BackgroundArt.h"
#include "tools/skinbuilder/LayoutWriter.h"
#include "tools/skinbuilder/PanelDescription.h"
#include "tools/skinbuilder/SkinGeometry.h"

#include <gtest/gtest.h>

using namespace PanelDescription;

namespace
{
/** Two controls that take turns in one place: only one of them ever shows. */
bool takeTurns(const juce::String& a, const juce::String& b)
{
    // Both names must be described and share a non-zero twinGroup; group 0 never pairs.
    const auto* ca = findControl(a);
    const auto* cb = findControl(b);
    return ca != nullptr && cb != nullptr && ca->twinGroup != 0 && ca->twinGroup == cb->twinGroup;
}

// gtest builds a fresh fixture per test, so each test reopens the package for its case and makes
// the geometry for its width.
class GeneratedLayout : public ::testing::TestWithParam<SkinCase>
{
protected:
    GeneratedSkin skin{GetParam()};
    SkinGeometry geometry{GetParam().width};
};
} // namespace

TEST_P(GeneratedLayout, PanelHasTheSkinWidthAndEveryDescribedControl)
{
    // ASSERT stops the test if the package did not open or the layout was missing, since every
    // later check depends on them.
    ASSERT_TRUE(skin.getPackage().isValid());
    ASSERT_NE(skin.getLayout(), nullptr);
    // The empty name selects the main panel, whose size must match the geometry and whose width
    // must be the case's.
    EXPECT_EQ(skin.panelSize({}), geometry.panelBounds());
    EXPECT_EQ(skin.panelSize({}).getWidth(), GetParam().width);
    // Equal counts plus every described name found means the layout holds exactly the described
    // controls, given unique names.
    EXPECT_EQ(skin.getControls().size(), controls().size());
    for (const auto& c : controls())
    {
        EXPECT_NE(skin.find(c.name), nullptr) << c.name;
    }
}

TEST_P(GeneratedLayout, EveryControlLiesInsideItsPanel)
{
    ASSERT_FALSE(skin.getControls().empty());
    for (const auto& c : skin.getControls())
    {
        // Both rectangles are in the panel's own coordinates, since panel sizes start at 0,0 and
        // control positions are relative to their panel.
        const auto panel = skin.panelSize(c.parent);
        EXPECT_FALSE(c.bounds.isEmpty()) << c.name;
        EXPECT_TRUE(panel.contains(c.bounds)) << c.name << " " << c.bounds.toString() << " in " << panel.toString();
    }
}

TEST_P(GeneratedLayout, VisibleControlsDoNotOverlap)
{
    const auto& all = skin.getControls();
    ASSERT_FALSE(all.empty());
    for (size_t i = 0; i < all.size(); ++i)
        for (size_t j = i + 1; j < all.size(); ++j)
            if (all[i].parent == all[j].parent && !takeTurns(all[i].name, all[j].name))
            {
                EXPECT_FALSE(all[i].bounds.intersects(all[j].bounds)) << all[i].name << " and " << all[j].name;
            }
}

TEST_P(GeneratedLayout, NamesAndTitlesLieInsideTheirPanelClearOfControlsAndEachOther)
{
    const auto logo = geometry.scaled(BackgroundArt::logoBounds(skinFonts()));
    for (size_t i = 0; i < captions().size(); ++i)
    {
        const auto& caption = captions()[i];
        const auto box = geometry.captionInParent(caption);
        EXPECT_TRUE(skin.panelSize(caption.parent).contains(box)) << caption.text;
        // Captions use an empty parent for the main panel while placed controls carry its real
        // name, so the empty name is mapped before comparing.
        const auto parent = caption.parent.isEmpty() ? juce::String(LayoutWriter::mainPanelName) : caption.parent;
        for (const auto& c : skin.getControls())
            if (c.parent == parent)
            {
                EXPECT_FALSE(c.bounds.intersects(box)) << caption.text << " under " << c.name;
            }
        for (size_t j = i + 1; j < captions().size(); ++j)
            if (captions()[j].parent == caption.parent)
            {
                EXPECT_FALSE(geometry.captionInParent(captions()[j]).intersects(box))
                    << caption.text << " and " << captions()[j].text;
            }
        if (caption.parent.isEmpty())
        {
            // Only main-panel captions are checked against the logo.
            EXPECT_FALSE(logo.intersects(box)) << caption.text;
        }
    }
}

TEST_P(GeneratedLayout, EverySizeIsThe1180GridScaled)
{
    const auto factor = geometry.getFactor();
    for (const auto& c : controls())
    {
        const auto* placed = skin.find(c.name);
        ASSERT_NE(placed, nullptr) << c.name;
        const auto origin = geometry.panelOrigin(c.parent);
        // Adding the panel origin turns panel-relative bounds into main-panel coordinates; e.g. at
        // factor 0.8 a grid centre of 500 must land within one pixel of 400, and width gets 1.5
        // pixels for rounding at both edges.
        const auto centre = (placed->bounds + origin).toDouble().getCentre();
        EXPECT_NEAR(centre.x, c.bounds.toDouble().getCentreX() * factor, 1.0) << c.name;
        EXPECT_NEAR(centre.y, c.bounds.toDouble().getCentreY() * factor, 1.0) << c.name;
        EXPECT_NEAR(placed->bounds.getWidth(), c.bounds.getWidth() * factor, 1.5) << c.name;
    }
}

// Each instance is named by its case's label.
INSTANTIATE_TEST_SUITE_P(AllSkins, GeneratedLayout, ::testing::ValuesIn(allSkinCases()),
                         [](const auto& info) { return info.param.label().toStdString(); });

TEST(PanelGrid, EveryEdgeOfASectionAndEveryCentreSitsOnTheHalfGrid)
{
    for (const auto& s : sections())
        for (auto v : {s.bounds.getX(), s.bounds.getY(), s.bounds.getRight(), s.bounds.getBottom()})
        {
            // Section edges lie on multiples of 4.
            EXPECT_EQ(v % 4, 0) << s.title;
        }
    for (const auto& c : controls())
    {
        // 2x + w is twice the centre, so a multiple of 8 puts the centre on a multiple of 4
        // without fractions; e.g. x 10 and w 12 give 32, a centre of 16.
        EXPECT_EQ((c.bounds.getX() * 2 + c.bounds.getWidth()) % 8, 0) << c.name;
        EXPECT_EQ((c.bounds.getY() * 2 + c.bounds.getHeight()) % 8, 0) << c.name;
    }
    for (const auto& c : captions())
    {
        // Titles start on the grid; centred names centre on it.
        const auto leftAligned = c.style == TextStyle::sectionTitle || c.style == TextStyle::subtitle;
        EXPECT_EQ(leftAligned ? c.bounds.getX() % 4 : (c.bounds.getX() * 2 + c.bounds.getWidth()) % 8, 0) << c.text;
    }
    // A multiple of 40 stays whole at both scales, e.g. 40 * 0.8 = 32 and 40 * 1.25 = 50.
    EXPECT_EQ(baseHeight % 40, 0) << "the panel height scales to whole pixels at 80 and 125 %";
}

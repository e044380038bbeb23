/*
 * Shows a pattern number across four digit components, each drawing a strip frame or, without a
 * strip, its own text. The value is clamped into the current mode's range. Each change of value,
 * mode or enablement runs refreshDigits, which sets both the frame from NoteFrames and the
 * fallback text on every digit. initFromXml reads the ranges, slots per bank, bounds and strips,
 * then reapplies the value and the bound parameter.
 */
#include "skin/controls/PatternNumberDisplay.h"

#include "skin/controls/ControlPlaceholder.h"

#include "skin/LayoutValues.h"
#include "skin/Skin.h"
#include "skin/controls/ControlAttributes.h"
#include "skin/controls/NoteFrames.h"

namespace
{
// Digit names serve as component names and as the "gfx" attribute or child names; the frame counts
// are what each position's strip is split into.
const char* const digitNames[4] = {"firstDigit", "secondDigit", "thirdDigit", "fourthDigit"};
constexpr int digitFrames[4] = {12, 19, 13, 11};

// An absent attribute yields the fallback; a present one goes through LayoutValues::readInt.
int attribute(const juce::XmlElement& e, const char* name, int fallback)
{
    return e.hasAttribute(name) ? LayoutValues::readInt(e.getStringAttribute(name)) : fallback;
}
} // namespace

// Repaints only when the text changes.
void PatternNumberDisplay::PatternNumberDisplayDigit::setText(const juce::String& newText)
{
    if (newText != text)
    {
        text = newText;
        repaint();
    }
}

void PatternNumberDisplay::PatternNumberDisplayDigit::paint(juce::Graphics& g)
{
    // A strip always wins; the boxed text is only a fallback.
    if (hasImage())
    {
        drawFrame(g);
        return;
    }
    g.setColour(juce::Colour(0xffe8e8e8));
    g.fillRect(getLocalBounds());
    g.setColour(juce::Colours::black);
    g.drawRect(getLocalBounds(), 1);
    // A disabled digit shows an empty box, matching frame 0 from digitFrame.
    if (isEnabled())
    {
        // Font is 70% of the height, at least 1.
        g.setFont(juce::Font(juce::jmax(1.0f, (float) getHeight() * 0.7f)));
        g.drawText(text, getLocalBounds(), juce::Justification::centred, false);
    }
}

PatternNumberDisplay::PatternNumberDisplay(const juce::String& name) : juce::Component(name)
{
    // Digits are added in order, so index i matches digitNames[i] and digitFrames[i].
    for (int i = 0; i < 4; ++i)
        addAndMakeVisible(digits.add(new PatternNumberDisplayDigit(digitNames[i])));
    // Starts in numeric mode with value 1.
    refreshDigits();
}

PatternNumberDisplay::~PatternNumberDisplay() = default;

void PatternNumberDisplay::initFromXml(const juce::XmlElement* element, Skin* skin)
{
    GUIController::initFromXml(element, skin);
    // Any other element keeps the default ranges and geometry and only gets a fallback size.
    if (element == nullptr || element->getTagName() != "PatternNumberDisplay")
    {
        giveSizeIfEmpty(*this);
        return;
    }

    ranges[notePattern][0] = attribute(*element, "notePatternMin", 0);
    ranges[notePattern][1] = attribute(*element, "notePatternMax", 127);
    ranges[numericPattern][0] = attribute(*element, "numericPatternMin", 1);
    ranges[numericPattern][1] = attribute(*element, "numericPatternMax", 16);
    ranges[bankAndSlotPattern][0] = attribute(*element, "bankAndSlotPatternMin", 1);
    ranges[bankAndSlotPattern][1] = attribute(*element, "bankAndSlotPatternMax", 96);
    // A reversed min/max pair is swapped so jlimit always gets low before high.
    for (auto& range : ranges)
        if (range[1] < range[0])
            std::swap(range[0], range[1]);
    // Slots per bank stay within 4..16.
    slotsPerBank = juce::jlimit(4, 16, attribute(*element, "slotMax", 12));

    auto coordinate = [&](const char* name)
    {
        // Coordinates are clamped to the layout limit, and width and height never go below zero.
        return juce::jlimit(-ControlAttributes::maxCoordinate, ControlAttributes::maxCoordinate,
                            attribute(*element, name, 0));
    };
    setBounds(coordinate("left"), coordinate("top"), juce::jmax(0, coordinate("width")),
              juce::jmax(0, coordinate("height")));

    // A digit without a strip draws its text instead (no placeholder).
    if (auto* gfx = element->getChildByName("gfx"); gfx != nullptr && skin != nullptr)
    {
        for (int i = 0; i < 4; ++i)
        {
            // A child element's "resource" overrides the attribute of the same name.
            juce::String resource = gfx->getStringAttribute(digitNames[i]);
            if (auto* child = gfx->getChildByName(digitNames[i]))
                resource = child->getStringAttribute("resource");
            // An empty resource or an image that fails to load leaves that digit drawing text.
            const auto image = resource.isNotEmpty() ? skin->getImage(resource) : juce::Image();
            if (image.isValid())
                digits[i]->setStripImage(image, digitFrames[i]);
        }
    }

    // Lays out the new strips, re-clamps the current value into the new ranges, then lets a bound
    // parameter's value replace it.
    resized();
    setValue(value);
    if (auto* p = getParameter())
        updateFromParameter(p);
    giveSizeIfEmpty(*this);
}

void PatternNumberDisplay::updateFromParameter(Parameter* p)
{
    // Updates for any parameter other than the bound one are ignored.
    if (p != nullptr && p == getParameter())
        setValue(p->getIntValue());
}

void PatternNumberDisplay::setMode(Mode newMode)
{
    mode = newMode;
    setValue(value);
}

void PatternNumberDisplay::setValue(int newValue)
{
    value = juce::jlimit(ranges[mode][0], ranges[mode][1], newValue);
    refreshDigits();
}

int PatternNumberDisplay::digitFrame(int digit) const
{
    // Disabled digits all show frame 0.
    if (!isEnabled())
        return 0;
    NoteFrames::Digits d;
    if (mode == notePattern)
        d = NoteFrames::notePatternDigits(value);
    else if (mode == numericPattern)
        d = NoteFrames::numericPatternDigits(value);
    else
        d = NoteFrames::bankAndSlotDigits(value, slotsPerBank);
    const int frames[4] = {d.first, d.second, d.third, d.fourth};
    // Out-of-range digit indices are clamped to 0..3.
    return frames[juce::jlimit(0, 3, digit)];
}

void PatternNumberDisplay::refreshDigits()
{
    for (int i = 0; i < 4; ++i)
    {
        digits[i]->setFrame(digitFrame(i));
        juce::String text;
        if (mode == notePattern)
        {
            // Note mode, e.g. value 61: the letter from NoteFrames, "#" or "-" from isSharp(61 %
            // 12 = 1), and octave 61 / 12 = 5.
            const juce::String texts[4] = {"P.", NoteFrames::letterText(value),
                                           NoteFrames::isSharp(value % 12) ? "#" : "-", juce::String(value / 12)};
            text = texts[i];
        }
        else if (mode == numericPattern)
        {
            // Numeric mode uses only the middle two digits: 16 shows "1" and "6".
            const juce::String texts[4] = {{}, juce::String(value / 10 % 10), juce::String(value % 10), {}};
            text = texts[i];
        }
        else
        {
            // With 12 slots, value 25 gives slot 24 % 12 + 1 = 1 and bank 24 / 12 = 2, shown as
            // "3", "-", "0", "1"; jmax keeps values below 1 from going negative.
            const int slot = (juce::jmax(1, value) - 1) % slotsPerBank + 1;
            const int bank = (juce::jmax(1, value) - 1) / slotsPerBank;
            const juce::String texts[4] = {juce::String(bank + 1), "-", juce::String(slot / 10),
                                           juce::String(slot % 10)};
            text = texts[i];
        }
        digits[i]->setText(text);
    }
}

void PatternNumberDisplay::resized()
{
    int x = 0;
    for (auto* digit : digits)
    {
        const bool strip = digit->hasImage();
        // Digits are placed left to right: a strip digit takes its frame size, a text digit a
        // quarter of the width and the full height.
        const int w = strip ? digit->getStrip().getFrameWidth() : getWidth() / 4;
        const int h = strip ? digit->getStrip().getFrameHeight() : getHeight();
        digit->setBounds(x, 0, w, h);
        x += w;
    }
}

void PatternNumberDisplay::enablementChanged()
{
    // Enablement changes both the frames and whether the text is drawn.
    refreshDigits();
}

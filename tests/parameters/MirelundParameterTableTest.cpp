#include "parameters/MirelundParameterManager.h"
#include "parameters/MirelundParameterTable.h"
#include "parameters/ParameterTextParser.h"

#include <gtest/gtest.h>

// The parameter table is the one description the texts, the parser and the
// skin builder read; the definition document must describe the same set.
namespace
{
struct Loaded
{
    Loaded() { manager.loadDefinition(); }
    MirelundParameterManager manager;
};

TEST (MirelundParameterTable, DescribesTheDefinitionsParametersInIndexOrder)
{
    Loaded loaded;
    const auto& table = MirelundParameterTable::all();
    ASSERT_EQ ((int) table.size(), (int) MirelundParameterManager::numDefinitionParameters);
    for (size_t i = 0; i < table.size(); ++i)
    {
        const auto& info = table[i];
        EXPECT_EQ (info.index, (int) i);
        auto* parameter = loaded.manager.getParameter (info.index);
        ASSERT_NE (parameter, nullptr) << info.name;
        EXPECT_EQ (parameter->getName(), juce::String (info.name));
        EXPECT_EQ (parameter->getFormatter() != nullptr, info.hasFormatter()) << info.name;
        if (info.linkIndex >= 0)
        {
            // A link is itself a product switch, shown as its plain On/Off.
            const auto* link = MirelundParameterTable::find (info.linkIndex);
            ASSERT_NE (link, nullptr) << info.name;
            EXPECT_EQ (link->text, MirelundTextKind::plain) << info.name;
            EXPECT_EQ (link->linkIndex, -1) << info.name;
        }
    }
    EXPECT_EQ (MirelundParameterTable::find (-1), nullptr);
    EXPECT_EQ (MirelundParameterTable::find ((int) table.size()), nullptr);
    EXPECT_EQ (MirelundParameterTable::find (MirelundParameterManager::realtimeProcessingQuality), nullptr);
}

// Each parameter at many positions: its text, read back through the parser,
// sets a value whose text is the same. Its link is off so every text is the
// parameter's own (not "Inactive").
TEST (MirelundParameterTable, EveryTextReadsBackToTheSameText)
{
    Loaded loaded;
    auto& manager = loaded.manager;
    int checked = 0, expected = 0;
    for (const auto& info : MirelundParameterTable::all())
    {
        if (info.text == MirelundTextKind::clockFrequency)
            continue; // a live readout: nothing to type into it
        if (info.linkIndex >= 0)
            manager.getParameter (info.linkIndex)->setBoolValue (false, false);
        auto& parameter = *manager.getParameter (info.index);
        expected += 201;
        for (int step = 0; step <= 200; ++step)
        {
            parameter.setNormalisedValue ((float) step / 200.0f, false);
            const auto text = parameter.getText();
            ASSERT_TRUE (text.isNotEmpty()) << info.name;
            ASSERT_NE (text, "Inactive") << info.name;
            float normalised = -1.0f;
            ASSERT_TRUE (ParameterTextParser::normalisedValueForText (parameter, text, normalised)) << info.name << ": " << text;
            parameter.setNormalisedValue (normalised, false);
            EXPECT_EQ (parameter.getText(), text) << info.name << " at step " << step;
            ++checked;
        }
    }
    EXPECT_EQ (checked, expected);
    EXPECT_GT (checked, 0);
}

// A parameter behind a link reads "Inactive" while the link is on, whatever its kind.
TEST (MirelundParameterTable, LinkedParametersReadInactiveWhileTheirLinkIsOn)
{
    Loaded loaded;
    auto& manager = loaded.manager;
    int linked = 0;
    for (const auto& info : MirelundParameterTable::all())
    {
        if (info.linkIndex < 0)
            continue;
        auto& parameter = *manager.getParameter (info.index);
        manager.getParameter (info.linkIndex)->setBoolValue (true, false);
        EXPECT_EQ (parameter.getText(), "Inactive") << info.name;
        manager.getParameter (info.linkIndex)->setBoolValue (false, false);
        EXPECT_NE (parameter.getText(), "Inactive") << info.name;
        ++linked;
    }
    EXPECT_EQ (linked, 8);
}
} // namespace

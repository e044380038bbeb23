// The settings files are written without building an element tree; what is
// written must be exactly what JUCE's own XML writer made of the same tree,
// so that files read the same in every version.
#include "content/SettingsXmlWriter.h"

#include <gtest/gtest.h>
#include <juce_data_structures/juce_data_structures.h>

namespace
{
/** JUCE's document for a root with these attributes and "item" children of
    "name" (and, when given, "tags") attributes. */
juce::String juceDocument(const char* rootTag, const juce::String* rootName,
                          const std::vector<std::pair<juce::String, juce::String>>& items)
{
    juce::ValueTree tree(rootTag);
    if (rootName != nullptr)
        tree.setProperty("name", *rootName, nullptr);
    for (const auto& [itemName, tags] : items)
    {
        juce::ValueTree item("item");
        item.setProperty("name", itemName, nullptr);
        if (tags.isNotEmpty())
            item.setProperty("tags", tags, nullptr);
        tree.appendChild(item, nullptr);
    }
    return tree.toXmlString();
}

struct DocumentCase
{
    const char* what;
    std::vector<std::pair<juce::String, juce::String>> items;
};

const DocumentCase documentCases[] = {
    {"no items", {}},
    {"plain names", {{"Lead", ""}, {"Pad 2", ""}}},
    {"markup characters", {{"a & b < c > d \"e\" 'f'", "x&y|<z>"}}},
    {"characters JUCE writes as references",
     {{juce::String::fromUTF8("Caf\xc3\xa9 \xe9\x9f\xb3 \xf0\x9f\x8e\xb8"), ""}, {"tab\there^`", "line\nend\r"}}},
    {"attributes wrapped onto a new line",
     {{juce::String::repeatedString("long name ", 8), "Tag|Other"}, {"short", juce::String::repeatedString("t|", 40)}}},
};

class SettingsXmlWriterDocuments : public ::testing::TestWithParam<DocumentCase>
{
};

TEST_P(SettingsXmlWriterDocuments, WritesExactlyWhatJucesWriterWrites)
{
    const auto& c = GetParam();
    const juce::String setName("favorites & more");
    for (const auto* rootName : {static_cast<const juce::String*>(nullptr), &setName})
    {
        SettingsXmlWriter writer("UserAttributes",
                                 rootName != nullptr
                                     ? std::initializer_list<SettingsXmlWriter::Attribute>{{"name", *rootName}}
                                     : std::initializer_list<SettingsXmlWriter::Attribute>{});
        for (const auto& [itemName, tags] : c.items)
        {
            if (tags.isEmpty())
                writer.addChild("item", {{"name", itemName}});
            else
                writer.addChild("item", {{"name", itemName}, {"tags", tags}});
        }
        EXPECT_EQ(writer.finish(), juceDocument("UserAttributes", rootName, c.items)) << c.what;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SettingsXmlWriterDocuments, ::testing::ValuesIn(documentCases),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });
} // namespace

#pragma once

#include <juce_core/juce_core.h>

#include <string>

/** Writes a settings document (the favourites, the tagging store) straight
    into text: a root element whose children are elements holding attributes
    only. The bytes are exactly those of juce::XmlElement's default document
    format (declaration, CR LF line ends, two-space indent, attributes wrapped
    after 60 characters, JUCE's escaping), so files read the same either way,
    but no element tree is built: a hundred thousand items write in one pass
    over the names. */
class SettingsXmlWriter
{
  public:
    struct Attribute
    {
        const char* name;
        const juce::String& value;
    };

    /** Starts the document with the root element and its attributes. */
    SettingsXmlWriter(const char* rootTag, std::initializer_list<Attribute> rootAttributes);

    /** Adds one child element of the root, with its attributes in order. */
    void addChild(const char* tag, std::initializer_list<Attribute> attributes);

    /** Closes the root; the document as UTF-8 text. */
    juce::String finish();

  private:
    void writeElementStart(const char* tag, std::initializer_list<Attribute> attributes, int indent);
    void writeEscaped(const juce::String& text);

    std::string out;
    const char* rootTag;
    bool rootHasChildren = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(SettingsXmlWriter)
};

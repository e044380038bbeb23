#include "content/SettingsXmlWriter.h"

#include <cstring>

namespace
{
constexpr const char* newLine = "\r\n";
constexpr int lineWrapLength = 60; // juce::XmlElement::TextFormat's default

/** The characters JUCE's XML writer puts into a file unescaped. */
bool isWrittenAsIs(juce::juce_wchar c) noexcept
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
           || (c < 128 && std::strchr(" .,;:-()_+=?!$#@[]/|*%~{}'\\", (int) c) != nullptr && c != 0);
}
} // namespace

SettingsXmlWriter::SettingsXmlWriter(const char* tag, std::initializer_list<Attribute> rootAttributes)
    : rootTag(tag)
{
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    out += newLine;
    out += newLine;
    writeElementStart(rootTag, rootAttributes, 0);
}

void SettingsXmlWriter::addChild(const char* tag, std::initializer_list<Attribute> attributes)
{
    if (!rootHasChildren)
        out += '>';
    rootHasChildren = true;
    out += newLine;
    out += "  ";
    writeElementStart(tag, attributes, 2);
    out += "/>";
}

juce::String SettingsXmlWriter::finish()
{
    if (rootHasChildren)
    {
        out += newLine;
        out += "</";
        out += rootTag;
        out += '>';
    }
    else
    {
        out += "/>";
    }
    out += newLine;
    return juce::String::fromUTF8(out.data(), (int) out.size());
}

void SettingsXmlWriter::writeElementStart(const char* tag, std::initializer_list<Attribute> attributes, int indent)
{
    out += '<';
    out += tag;

    // Wrapped as JUCE wraps: a new line once the attributes written so far on
    // this line passed the wrap length, indented under the first attribute.
    const auto attributeIndent = (size_t) indent + std::strlen(tag) + 1;
    size_t lineLength = 0;
    for (const auto& attribute : attributes)
    {
        if (lineLength > (size_t) lineWrapLength)
        {
            out += newLine;
            out.append(attributeIndent, ' ');
            lineLength = 0;
        }
        const auto start = out.size();
        out += ' ';
        out += attribute.name;
        out += "=\"";
        writeEscaped(attribute.value);
        out += '"';
        lineLength += out.size() - start;
    }
}

void SettingsXmlWriter::writeEscaped(const juce::String& text)
{
    // Attribute values, as JUCE escapes them: the named entities for the
    // markup characters, a decimal character reference for everything else
    // outside its plain set (every non-ASCII character and every line end).
    for (auto p = text.getCharPointer();;)
    {
        const auto c = p.getAndAdvance();
        if (c == 0)
            return;
        if (isWrittenAsIs(c))
        {
            out += (char) c;
            continue;
        }
        switch (c)
        {
            case '&': out += "&amp;"; break;
            case '"': out += "&quot;"; break;
            case '>': out += "&gt;"; break;
            case '<': out += "&lt;"; break;
            default:
                out += "&#";
                out += std::to_string((juce::uint32) c);
                out += ';';
                break;
        }
    }
}

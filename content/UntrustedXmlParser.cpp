#include "content/UntrustedXmlParser.h"

#include <expat.h>

#include <climits>
#include <optional>
#include <string>
#include <vector>

namespace
{
// Setting an attribute walks the element's list, so an element's attributes
// cost the square of their number; ours carry a few dozen at most.
constexpr int maxAttributesPerElement = 1024;

bool isXmlCharacter(juce::int64 c) noexcept
{
    return c == 0x9 || c == 0xa || c == 0xd || (c >= 0x20 && c <= 0xd7ff) || (c >= 0xe000 && c <= 0xfffd) ||
           (c >= 0x10000 && c <= 0x10ffff);
}

// The value of the character reference "&#...;" starting at `position`, and
// its length; nullopt when the text there is not one (expat then judges it).
std::optional<std::pair<juce::int64, size_t>> characterReferenceAt(std::string_view text, size_t position)
{
    auto i = position + 2;
    const bool hex = i < text.size() && text[i] == 'x';
    if (hex)
        ++i;
    const auto firstDigit = i;
    juce::int64 value = 0;
    for (; i < text.size() && i - firstDigit < 10; ++i)
    {
        const auto digit = hex ? juce::CharacterFunctions::getHexDigitValue((juce::juce_wchar) text[i])
                               : (text[i] >= '0' && text[i] <= '9' ? text[i] - '0' : -1);
        if (digit < 0)
            break;
        value = value * (hex ? 16 : 10) + digit;
    }
    if (i == firstDigit || i >= text.size() || text[i] != ';')
        return std::nullopt;
    return std::make_pair(value, i + 1 - position);
}

// The text with every reference to a character XML does not allow replaced
// by one to U+FFFD; nullopt when there is none (the common case: no copy).
// A reference is a token of its own wherever it stands, so replacing it by
// another changes no markup around it.
std::optional<std::string> withAllowedCharacterReferences(std::string_view text)
{
    std::optional<std::string> result;
    size_t copiedUpTo = 0;
    for (auto position = text.find("&#"); position != std::string_view::npos; position = text.find("&#", position + 2))
    {
        const auto reference = characterReferenceAt(text, position);
        if (!reference || isXmlCharacter(reference->first))
            continue;
        if (!result)
            result.emplace().reserve(text.size());
        result->append(text.substr(copiedUpTo, position - copiedUpTo));
        result->append("&#xFFFD;");
        copiedUpTo = position + reference->second;
    }
    if (result)
        result->append(text.substr(copiedUpTo));
    return result;
}

/** The parse in progress: expat's callbacks land here. */
class TreeBuilder
{
  public:
    TreeBuilder(XML_Parser p, const UntrustedXmlParser::Budget& b, UntrustedXmlParser::Build what)
        : parser(p), budget(b), build(what)
    {
    }

    std::unique_ptr<juce::XmlElement> root;
    int deepest = 0;
    bool refused = false;
    bool rootClosed = false;
    /** Where the text after the root element starts, once it closed. */
    juce::int64 rootEnd = 0;

    // Expat may still report an element's end (or text) after the parse was
    // stopped: nothing is done once the document is refused.
    void startElement(const XML_Char* name, const XML_Char** attributes)
    {
        if (refused)
            return;
        flushText();
        if (refused)
            return;
        const auto depth = (int) open.size() + 1;
        deepest = juce::jmax(deepest, depth);
        if (depth == 1)
            rootStartTagEnd = XML_GetCurrentByteIndex(parser) + XML_GetCurrentByteCount(parser);
        if (depth > budget.maxDepth || !count(1))
            return refuse();

        int numAttributes = 0;
        while (attributes[2 * numAttributes] != nullptr)
            ++numAttributes;
        if (numAttributes > maxAttributesPerElement || !count(numAttributes))
            return refuse();

        std::unique_ptr<juce::XmlElement> element;
        if (build == UntrustedXmlParser::Build::everything ||
            (build == UntrustedXmlParser::Build::outerElementOnly && depth == 1))
        {
            element = std::make_unique<juce::XmlElement>(juce::String::fromUTF8(name));
            for (int i = 0; i < numAttributes; ++i)
                element->setAttribute(juce::Identifier(juce::String::fromUTF8(attributes[2 * i])),
                                      juce::String::fromUTF8(attributes[2 * i + 1]));
        }
        open.push_back({std::move(element), {}});
    }

    void endElement()
    {
        if (refused || open.empty())
            return;
        flushText();
        auto finished = std::move(open.back());
        open.pop_back();
        rootClosed = open.empty();
        if (rootClosed)
        {
            // An empty root element's end comes without bytes of its own.
            const auto count = XML_GetCurrentByteCount(parser);
            rootEnd = count > 0 ? XML_GetCurrentByteIndex(parser) + count : rootStartTagEnd;
        }
        if (finished.element == nullptr)
            return;

        // Prepending keeps this linear: appending walks the list each time.
        for (auto child = finished.children.rbegin(); child != finished.children.rend(); ++child)
            finished.element->prependChildElement(child->release());
        if (open.empty())
            root = std::move(finished.element);
        else
            open.back().children.push_back(std::move(finished.element));
    }

    void characters(const XML_Char* text, int length)
    {
        if (refused || open.empty())
            return;
        const std::string_view chunk(text, (size_t) length);
        pendingHasContent = pendingHasContent || chunk.find_first_not_of(" \t\r\n") != std::string_view::npos;
        if (buildsChildren())
            pendingText.append(chunk);
    }

    // Character data comes as one text node per CDATA section, as JUCE's
    // own parser makes it, and one per run of text between elements.
    void startCdata()
    {
        if (!refused)
            flushText();
    }

    void endCdata()
    {
        if (!refused)
            addTextNode();
    }

    void refuse()
    {
        if (!refused)
            XML_StopParser(parser, XML_FALSE);
        refused = true;
    }

  private:
    struct OpenElement
    {
        std::unique_ptr<juce::XmlElement> element;
        std::vector<std::unique_ptr<juce::XmlElement>> children;
    };

    bool buildsChildren() const { return build == UntrustedXmlParser::Build::everything && !open.empty(); }

    bool count(juce::int64 nodes)
    {
        numNodes += nodes;
        return numNodes <= budget.maxNodes;
    }

    // Whitespace between elements is layout, not content.
    void flushText()
    {
        if (pendingHasContent)
            addTextNode();
        pendingText.clear();
        pendingHasContent = false;
    }

    // Counted whether or not it is built, so every kind of read takes the same checks.
    void addTextNode()
    {
        if (!count(1))
            return refuse();
        if (buildsChildren())
            open.back().children.emplace_back(juce::XmlElement::createTextElement(
                juce::String::fromUTF8(pendingText.data(), (int) pendingText.size())));
        pendingText.clear();
        pendingHasContent = false;
    }

    XML_Parser parser;
    const UntrustedXmlParser::Budget& budget;
    UntrustedXmlParser::Build build;
    std::vector<OpenElement> open;
    std::string pendingText;
    juce::int64 numNodes = 0;
    juce::int64 rootStartTagEnd = 0;
    bool pendingHasContent = false;
};

TreeBuilder& builderOf(void* userData)
{
    return *static_cast<TreeBuilder*>(userData);
}

struct ParserDeleter
{
    void operator()(XML_Parser parser) const { XML_ParserFree(parser); }
};
} // namespace

UntrustedXmlParser::Outcome UntrustedXmlParser::parse(std::string_view utf8, const Budget& budget, Build build)
{
    Outcome outcome;
    if (utf8.empty() || (juce::int64) utf8.size() > budget.maxBytes || utf8.size() > (size_t) INT_MAX)
        return outcome;

    // No document of ours holds "<?" anywhere but in a leading XML
    // declaration; elsewhere, even inside a comment or CDATA, it is refused
    // rather than judged (this can only refuse more, never let more through).
    const auto firstInstruction = utf8.find("<?");
    if (firstInstruction != std::string_view::npos &&
        (firstInstruction != utf8.find('<') || utf8.find("<?", firstInstruction + 2) != std::string_view::npos))
        return outcome;

    const auto replaced = withAllowedCharacterReferences(utf8);
    const std::string_view text = replaced ? std::string_view(*replaced) : utf8;

    // The encoding is fixed: the text is valid UTF-8 whatever its declaration says.
    const std::unique_ptr<std::remove_pointer_t<XML_Parser>, ParserDeleter> parser(XML_ParserCreate("UTF-8"));
    if (parser == nullptr)
        return outcome;

    TreeBuilder builder(parser.get(), budget, build);
    XML_SetUserData(parser.get(), &builder);
    XML_SetParamEntityParsing(parser.get(), XML_PARAM_ENTITY_PARSING_NEVER);
    XML_SetElementHandler(
        parser.get(),
        [](void* data, const XML_Char* name, const XML_Char** attributes)
        { builderOf(data).startElement(name, attributes); },
        [](void* data, const XML_Char*) { builderOf(data).endElement(); });
    XML_SetCharacterDataHandler(parser.get(), [](void* data, const XML_Char* text, int length)
                                { builderOf(data).characters(text, length); });
    XML_SetCdataSectionHandler(
        parser.get(), [](void* data) { builderOf(data).startCdata(); }, [](void* data) { builderOf(data).endCdata(); });

    // None of our formats has a document type or instructions: a DOCTYPE
    // would bring entities (expansion bombs, other files), so it refuses the
    // document before its first declaration is read.
    XML_SetStartDoctypeDeclHandler(parser.get(), [](void* data, const XML_Char*, const XML_Char*, const XML_Char*, int)
                                   { builderOf(data).refuse(); });
    XML_SetProcessingInstructionHandler(parser.get(),
                                        [](void* data, const XML_Char*, const XML_Char*) { builderOf(data).refuse(); });

    auto status = XML_Parse(parser.get(), text.data(), (int) text.size(), XML_TRUE);

    // Text after the root element (a damaged or cut multi-byte sequence at
    // the end of a file, for example) was always ignored; markup there,
    // such as a second root element, is not.
    if (status != XML_STATUS_OK && !builder.refused && builder.rootClosed)
    {
        if (builder.rootEnd > 0 && text.find('<', (size_t) builder.rootEnd) == std::string_view::npos)
            status = XML_STATUS_OK;
    }

    outcome.deepest = builder.deepest;
    outcome.accepted = status == XML_STATUS_OK && !builder.refused && builder.rootClosed;
    if (outcome.accepted)
        outcome.root = std::move(builder.root);
    return outcome;
}

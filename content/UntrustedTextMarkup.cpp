#include "content/UntrustedTextMarkup.h"

namespace
{
constexpr auto npos = std::string_view::npos;

bool startsWith(std::string_view text, size_t position, std::string_view prefix) noexcept
{
    return text.compare(position, prefix.size(), prefix) == 0;
}

bool isSpace(char c) noexcept
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Just past `marker`, searched from `from`; npos when it never comes.
size_t skipPast(std::string_view text, size_t from, std::string_view marker) noexcept
{
    const auto found = text.find(marker, from);
    return found == npos ? npos : found + marker.size();
}

// The '>' ending the tag that starts at `position`, outside quoted attribute
// values (which may hold '>' and '/'); npos for an unterminated tag or quote.
size_t endOfTag(std::string_view text, size_t position) noexcept
{
    char quote = 0;
    for (auto i = position + 1; i < text.size(); ++i)
    {
        const auto c = text[i];
        if (quote != 0)
            quote = c == quote ? 0 : quote;
        else if (c == '"' || c == '\'')
            quote = c;
        else if (c == '>')
            return i;
    }
    return npos;
}
} // namespace

UntrustedTextMarkup::Scan UntrustedTextMarkup::scan(std::string_view text, int depthLimit) noexcept
{
    Scan result;
    int depth = 0;
    bool elementSeen = false;
    bool markupSeen = false;
    size_t position = 0;

    const auto refuse = [&result]
    {
        result.wellFormedMarkup = false;
        return result;
    };

    // JUCE's parser can loop for ever on a "<?" it meets inside an attribute
    // value or another unexpected place, and the scan below skips quoted text
    // the way a well-formed document reads, not the way a damaged one does.
    // No document of ours has an instruction besides a leading declaration,
    // so any other "<?", wherever it sits, refuses the text.
    const auto firstInstruction = text.find("<?");
    if (firstInstruction != npos
        && (firstInstruction != text.find('<') || text.find("<?", firstInstruction + 2) != npos))
        return refuse();

    while ((position = text.find('<', position)) != npos)
    {
        if (startsWith(text, position, "<!--"))
            position = skipPast(text, position + 4, "-->");
        else if (startsWith(text, position, "<![CDATA["))
        {
            if (depth == 0)
                return refuse(); // character data outside the root element
            position = skipPast(text, position + 9, "]]>");
        }
        else if (startsWith(text, position, "<!"))
            return refuse(); // DOCTYPE, ENTITY and every other declaration
        else if (startsWith(text, position, "<?"))
        {
            // Only the XML declaration, and only as the document's first markup.
            const auto isDeclaration =
                startsWith(text, position, "<?xml") && position + 5 < text.size() && isSpace(text[position + 5]);
            if (markupSeen || !isDeclaration)
                return refuse();
            position = skipPast(text, position + 2, "?>");
        }
        else
        {
            const auto end = endOfTag(text, position);
            if (end == npos)
                return refuse();
            if (text[position + 1] == '/')
            {
                if (--depth < 0)
                    return refuse();
            }
            else
            {
                if (depth == 0 && elementSeen)
                    return refuse(); // a second root element
                result.deepest = depth + 1 > result.deepest ? depth + 1 : result.deepest;
                if (result.deepest > depthLimit)
                {
                    result.tooDeep = true;
                    return refuse();
                }
                if (text[end - 1] != '/')
                    ++depth;
                elementSeen = true;
            }
            position = end + 1;
        }
        if (position == npos)
            return refuse(); // an unterminated comment, CDATA section or declaration
        markupSeen = true;
    }
    result.wellFormedMarkup = elementSeen && depth == 0;
    return result;
}

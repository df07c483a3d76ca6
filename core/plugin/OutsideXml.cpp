#include "core/plugin/OutsideXml.h"

#include "core/plugin/OutsideFiles.h"

namespace pyx::xml
{
namespace
{
using Text = juce::String::CharPointerType;

// The name characters of the framework's parser.
bool isNameChar (juce::juce_wchar c)
{
    if (c < 160)
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
               || c == '_' || c == '-' || c == ':' || c == '.';

    return juce::CharacterFunctions::isLetterOrDigit (c);
}

bool startsWith (Text t, const char* prefix)
{
    return juce::CharacterFunctions::compareUpTo (t, juce::CharPointer_ASCII (prefix), (int) std::strlen (prefix)) == 0;
}

bool startsWithIgnoringCase (Text t, const char* prefix)
{
    return juce::CharacterFunctions::compareIgnoreCaseUpTo (t, juce::CharPointer_ASCII (prefix), (int) std::strlen (prefix)) == 0;
}

// Moves t past the next occurrence of end; false when there is none.
bool skipPast (Text& t, const char* end)
{
    const auto index = t.indexOf (juce::CharPointer_ASCII (end));

    if (index < 0)
        return false;

    t += index + (int) std::strlen (end);
    return true;
}

void skipWhitespace (Text& t)
{
    t.incrementToEndOfWhitespace();
}

// How far a piece of markup was read: past its end, to the end of the text
// (the parser stops there as well), or to something refused.
enum class Step { done, endOfText, refused };

// t is at '&'. Only the predefined entities and character references are
// accepted: for anything else the parser takes the text up to the next ';'
// as the entity's name and, when that starts with '<', parses it as markup.
Step skipEntity (Text& t)
{
    ++t;

    for (const auto* name : { "amp;", "quot;", "apos;", "lt;", "gt;" })
        if (startsWithIgnoringCase (t, name))
        {
            t += (int) std::strlen (name);
            return Step::done;
        }

    if (*t != '#')
        return *t == 0 ? Step::endOfText : Step::refused;

    ++t;
    const auto hex = *t == 'x' || *t == 'X';
    const auto maxDigits = hex ? 8 : 12;

    if (hex)
        ++t;

    int digits = 0;

    while (digits < maxDigits && (hex ? juce::CharacterFunctions::getHexDigitValue (*t) >= 0 : (*t >= '0' && *t <= '9')))
    {
        ++t;
        ++digits;
    }

    if (*t == 0)
        return Step::endOfText;

    if (digits == 0 || *t != ';')
        return Step::refused;

    ++t;
    return Step::done;
}

// A name at t; refused when there is none.
Step skipName (Text& t)
{
    if (! isNameChar (*t))
        return *t == 0 ? Step::endOfText : Step::refused;

    while (isNameChar (*t))
        ++t;

    return *t == 0 ? Step::endOfText : Step::done;
}

// t is at the opening quote of an attribute value; moves past the closing one.
Step skipQuotedValue (Text& t)
{
    const auto quote = *t;

    if (quote != '"' && quote != '\'')
        return *t == 0 ? Step::endOfText : Step::refused;

    for (++t; *t != quote;)
    {
        if (*t == 0)
            return Step::endOfText;

        if (*t != '&')
        {
            ++t;
            continue;
        }

        if (const auto step = skipEntity (t); step != Step::done)
            return step;
    }

    ++t;
    return Step::done;
}

// t is just past the '<' of a start tag; moves t past its '>' and tells
// whether the element holds content (false for "/>").
Step skipStartTag (Text& t, bool& hasContent)
{
    if (const auto step = skipName (t); step != Step::done)
        return step;

    for (;;)
    {
        skipWhitespace (t);

        if (*t == '>' || (*t == '/' && t[1] == '>'))
        {
            hasContent = *t == '>';
            t += hasContent ? 1 : 2;
            return Step::done;
        }

        if (const auto step = skipName (t); step != Step::done)
            return step;

        skipWhitespace (t);

        if (*t != '=')
            return *t == 0 ? Step::endOfText : Step::refused;

        ++t;
        skipWhitespace (t);

        if (const auto step = skipQuotedValue (t); step != Step::done)
            return step;
    }
}

// t is at "<!DOCTYPE"; moves past it as the parser does (counting angle
// brackets). Refused when it declares entities.
Step skipDocumentType (Text& t)
{
    const auto start = t;
    t += 9;

    for (int open = 1; open > 0; ++t)
    {
        if (*t == 0)
            return Step::endOfText;

        if (*t == '<')
            ++open;
        else if (*t == '>')
            --open;
    }

    const juce::String declaration (start, t);
    return declaration.containsIgnoreCase ("<!ENTITY") ? Step::refused : Step::done;
}

// t is at '<': moves past the markup there and keeps the element depth.
Step skipMarkup (Text& t, int& depth, bool& rootSeen)
{
    if (startsWith (t, "<!--"))
        return skipPast (t, "-->") ? Step::done : Step::endOfText;

    if (startsWith (t, "<![CDATA["))
        return skipPast (t, "]]>") ? Step::done : Step::endOfText;

    if (startsWith (t, "<?"))
        return skipPast (t, "?>") ? Step::done : Step::endOfText;

    if (startsWith (t, "<!DOCTYPE") && ! rootSeen)
        return skipDocumentType (t);

    if (t[1] == '/')
    {
        depth = juce::jmax (0, depth - 1);
        return skipPast (t, ">") ? Step::done : Step::endOfText;
    }

    ++t;
    bool hasContent = false;
    const auto step = skipStartTag (t, hasContent);

    if (step == Step::done)
    {
        rootSeen = true;

        if (hasContent && ++depth > maxNestingDepth)
            return Step::refused;
    }

    return step;
}
} // namespace

bool isSafeToParse (const juce::String& text)
{
    auto t = text.getCharPointer();
    int depth = 0;
    bool rootSeen = false;

    while (*t != 0 && ! (rootSeen && depth == 0))
    {
        if (*t != '<' && *t != '&')
        {
            ++t;
            continue;
        }

        const auto step = *t == '&' ? skipEntity (t) : skipMarkup (t, depth, rootSeen);

        if (step != Step::done)
            return step == Step::endOfText;
    }

    return true;
}

std::unique_ptr<juce::XmlElement> parseDocument (const juce::String& text)
{
    if (! isSafeToParse (text))
        return {};

    return juce::parseXML (text);
}

std::unique_ptr<juce::XmlElement> parseDocumentFile (const juce::File& file)
{
    const auto text = files::readTextFile (file, maxDocumentBytes);
    return text.has_value() ? parseDocument (*text) : nullptr;
}

std::unique_ptr<juce::XmlElement> parseRootStartTag (const juce::File& file)
{
    // The framework's own start-tag read looks at no more than this.
    constexpr juce::int64 startBytes = 8192;
    const auto start = files::readRegularFileStart (file, startBytes);

    if (! start.has_value() || file.getSize() > maxDocumentBytes)
        return {};

    const auto text = juce::String::createStringFromData (start->getData(), (int) start->getSize());

    if (! isSafeToParse (text))
        return {};

    return juce::XmlDocument (text).getDocumentElement (true);
}
} // namespace pyx::xml

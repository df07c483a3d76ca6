/*
 * Tests the checks made before XML from outside reaches the parser. The first test covers the
 * text: nesting depth, entities and unquoted values. The others cover the file: its kind, its size
 * and reading only the root's start tag. Refusal shows as a null result, and ordinary documents
 * must still parse.
 */
#include "core/plugin/OutsideXml.h"
#include "support/TestAudioFiles.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace
{
// A depth of 2 gives <a><a></a></a>.
juce::String nestedElements (int depth)
{
    return juce::String::repeatedString ("<a>", depth) + juce::String::repeatedString ("</a>", depth);
}

TEST (OutsideXml, DocumentsOfEveryDayFormsParseAndHostileOnesAreRefused)
{
    struct Case
    {
        const char* what;
        juce::String text;
        bool parses;
    };

    // The root counts as one level, so maxNestingDepth - 1 elements inside <R> just reach the
    // limit and one more passes it. A document type by itself is accepted, but a declared entity
    // is refused when used. What follows the closed root is not judged, so the stray signs there
    // do no harm.
    const Case cases[] = {
        { "as the framework writes", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<R a=\"1 &lt; 2 &amp; &quot;3&quot;\"\r\n"
                                     "   b='&#60;&#x3e;'>\r\n  <c/>\r\n  <d>text &gt; more</d>\r\n</R>\r\n", true },
        { "comments, instructions, CDATA", "<!-- <x> --><R><?pi <y>?><![CDATA[<z></z>]]><!-- </R> --></R>", true },
        { "markup signs inside values", "<R a=\"x>y\" b=\"</R>\"><c/></R>", true },
        { "a document type without entities", "<!DOCTYPE R [ <!ELEMENT R ANY> ]><R/>", true },
        { "text after the root", "<R/>&bogus; <<<", true },
        { "nested as deep as allowed", "<R>" + nestedElements (pyx::xml::maxNestingDepth - 1) + "</R>", true },
        { "nested one deeper", "<R>" + nestedElements (pyx::xml::maxNestingDepth) + "</R>", false },
        { "nested a hundred thousand deep", nestedElements (100000), false },
        { "an unknown entity", "<R>&" + nestedElements (1000) + ";</R>", false },
        { "an unknown entity in a value", "<R a=\"&x;\"/>", false },
        { "a declared entity", "<!DOCTYPE R [ <!ENTITY e \"<a><a></a></a>\"> ]><R>&e;</R>", false },
        { "an unquoted value", "<R a=1>" + nestedElements (1000) + "</R>", false },
    };

    for (const auto& c : cases)
    {
        // The check and the parse must agree on every case, since a text that passes the first but
        // fails the second would be refused for another reason.
        EXPECT_EQ (pyx::xml::isSafeToParse (c.text), c.parses) << c.what;
        EXPECT_EQ (pyx::xml::parseDocument (c.text) != nullptr, c.parses) << c.what;
    }
}

TEST (OutsideXml, OnlyRegularFilesOfABoundedSizeAreRead)
{
    const auto folder = pyx::test::makeTestFolder ("outsideXml");
    const auto fifo = folder.getChildFile ("fifo.xml");
    // Nobody writes to this FIFO, so a plain blocking open for reading would hang the test.
    ASSERT_EQ (::mkfifo (fifo.getFullPathName().toRawUTF8(), 0600), 0);
    const auto zero = folder.getChildFile ("zero.xml");
    // The device never reports an end, so reading it whole would never finish.
    ASSERT_TRUE (juce::File ("/dev/zero").createSymbolicLink (zero, true));
    const auto huge = folder.getChildFile ("huge.xml");
    // The spaces alone fill the limit, and the two tags take the document seven bytes past it.
    huge.replaceWithText ("<R>" + juce::String::repeatedString (" ", (int) pyx::xml::maxDocumentBytes) + "</R>");
    const auto plain = folder.getChildFile ("plain.xml");
    plain.replaceWithText ("<R a=\"1\"><c/></R>");
    const auto linked = folder.getChildFile ("linked.xml");
    ASSERT_TRUE (plain.createSymbolicLink (linked, true));

    // The size limit also holds for parseRootStartTag, although the root tag of the huge file is
    // only three characters long.
    for (const auto& refused : { fifo, zero, huge, folder })
    {
        EXPECT_EQ (pyx::xml::parseDocumentFile (refused), nullptr) << refused.getFileName();
        EXPECT_EQ (pyx::xml::parseRootStartTag (refused), nullptr) << refused.getFileName();
    }

    // A link is judged by its target: this one leads to a regular file and is read, while the one
    // to the device is refused.
    for (const auto& read : { plain, linked })
    {
        ASSERT_NE (pyx::xml::parseDocumentFile (read), nullptr);
        EXPECT_EQ (pyx::xml::parseDocumentFile (read)->getNumChildElements(), 1);
        // The document has one child, but the start tag alone gives the attributes and no
        // children.
        EXPECT_EQ (pyx::xml::parseRootStartTag (read)->getNumChildElements(), 0);
        EXPECT_EQ (pyx::xml::parseRootStartTag (read)->getIntAttribute ("a"), 1);
    }
}

TEST (OutsideXml, TheStartTagOfALongDocumentIsReadFromItsBeginning)
{
    const auto file = pyx::test::makeTestFolder ("outsideXmlStart").getChildFile ("long.xml");
    juce::String text ("<R a=\"1\">");

    // Makes a document of about 25,000 characters whose root tag takes up only the first nine.
    for (int i = 0; i < 2000; ++i)
        text << "<c n=\"" << i << "\"/>";

    file.replaceWithText (text + "</R>");

    const auto start = pyx::xml::parseRootStartTag (file);
    ASSERT_NE (start, nullptr) << "the cut through a later tag does not count against the file";
    EXPECT_EQ (start->getIntAttribute ("a"), 1);
}
} // namespace

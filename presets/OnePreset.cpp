/*
 * Reads one preset file's descriptive fields from its root element's attributes and writes edits
 * back to them. Construction takes the name from the file name and the bank from the folders, then
 * fills the remaining fields from the XML. A setter changes its field in memory, then
 * writeAttributeText rereads the file under a shared lock, sets one attribute and writes the
 * document back. While xml is null, nothing is written.
 */
#include "presets/OnePreset.h"

#include "presets/PresetAttributeWriter.h"
#include "presets/PresetDocument.h"

OnePreset::OnePreset (const juce::File& fileToRead, const juce::File& presetsRoot)
    : file (fileToRead),
      name (nameOf (fileToRead))
{
    readHeader (presetsRoot);
}

OnePreset::~OnePreset() = default;

juce::String OnePreset::nameOf (const juce::File& presetFile)
{
    const auto fileName = presetFile.getFileName();
    const auto dot = fileName.lastIndexOfChar ('.');
    // A dot at index 0 starts no extension: ".init" stays whole, while "Pad.v2.xml" becomes
    // "Pad.v2".
    return dot > 0 ? fileName.substring (0, dot) : fileName;
}

// The folder directly below the matching root names the bank: Factory/Basses/Deep/a.xml gives
// "Basses", and a file directly in Factory gives "Factory". A file under none of the three gives
// an empty string.
juce::String OnePreset::bankOf (const juce::File& presetFile, const juce::File& presetsRoot)
{
    for (const auto* candidate : { "Factory", "User", "DLC" })
    {
        const auto bankFolder = presetsRoot.getChildFile (candidate);

        if (! presetFile.isAChildOf (bankFolder))
            continue;

        auto folder = presetFile.getParentDirectory();

        if (folder == bankFolder)
            return bankFolder.getFileName();

        // Bounded by the file system's root, which is its own parent.
        while (folder.getParentDirectory() != bankFolder && folder.getParentDirectory() != folder)
            folder = folder.getParentDirectory();

        return folder.getFileName();
    }

    return {};
}

// Empty pieces between separators are kept: "a;;b" gives three entries, the middle one empty.
juce::StringArray OnePreset::splitList (const juce::String& text)
{
    if (text.isEmpty())
        return {};

    juce::StringArray pieces;
    pieces.addTokens (text, ";", {});
    return pieces;
}

// Clamps to 0..5: "7" gives 5, while "-2" or text without a leading number gives 0.
int OnePreset::ratingOf (const juce::String& text)
{
    const auto value = text.getIntValue();
    return value > 4 ? 5 : value < 1 ? 0 : value;
}

void OnePreset::readHeader (const juce::File& presetsRoot)
{
    xml = pyx::presets::readRootStartTag (file);

    if (xml == nullptr || ! pyx::presets::hasCurrentLayout (*xml))
    {
        xml = pyx::presets::readWholeDocument (file);
        // A start tag too long for the header read still counts as current.
        oldLayout = xml == nullptr || ! pyx::presets::hasCurrentLayout (*xml);
    }

    if (xml == nullptr)
        return;

    rating = ratingOf (xml->getStringAttribute ("rating"));
    genres = splitList (xml->getStringAttribute ("genres"));
    userTags = splitList (xml->getStringAttribute ("userTags"));
    categories = splitList (xml->getStringAttribute ("categories"));
    subCategories = splitList (xml->getStringAttribute ("subCategories"));
    author = splitList (xml->getStringAttribute ("author"));

    // Only the first category is kept in memory; the file's attribute stays as it was until
    // setCategory replaces it.
    if (categories.size() > 1)
        categories.removeRange (1, categories.size() - 1);

    bank = juce::StringArray (bankOf (file, presetsRoot));
}

void OnePreset::setCategory (const juce::String& value)    { replaceField (categories, juce::StringArray (value), "categories"); }
void OnePreset::setSubCategories (const juce::StringArray& values) { replaceField (subCategories, values, "subCategories"); }
void OnePreset::setGenres (const juce::StringArray& values)   { replaceField (genres, values, "genres"); }
void OnePreset::setUserTags (const juce::StringArray& values) { replaceField (userTags, values, "userTags"); }
void OnePreset::setAuthor (const juce::String& value)         { replaceField (author, juce::StringArray (value), "author"); }

void OnePreset::replaceField (juce::StringArray& field, const juce::StringArray& values, const char* key)
{
    field = values;
    writeAttribute (key, field);
    sendChangeMessage();
}

void OnePreset::setRating (int stars)
{
    if (stars == rating)
        return;

    rating = stars;
    writeAttributeText ("rating", juce::String (stars));
}

// The inverse of splitList, so a value that itself contains ";" comes back as two entries on the
// next read.
bool OnePreset::writeAttribute (const juce::String& key, const juce::StringArray& values)
{
    return writeAttributeText (key, values.joinIntoString (";"));
}

bool OnePreset::writeAttributeText (const juce::String& key, const juce::String& value)
{
    if (xml == nullptr)
        return false; // never read: nothing of this file is known to rewrite

    // Held from the read to the write, so another rewrite under this lock cannot land in between
    // and be overwritten.
    const juce::ScopedLock sl (PresetAttributeWriter::getRewriteLock());
    // After readHeader, xml may hold only the root's start tag; writing that back would lose the
    // document's content.
    xml = pyx::presets::readWholeDocument (file);

    if (xml == nullptr)
        return false;

    xml->setAttribute (key, value);
    return pyx::presets::writeDocument (*xml, file);
}

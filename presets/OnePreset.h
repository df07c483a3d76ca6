#pragma once

#include <juce_core/juce_core.h>
#include <juce_events/juce_events.h>

#include <memory>

// One sound preset file of the library and its metadata header. Entries are
// shared: the library, a rescan in progress and any editor that shows an
// entry each hold a reference, so an entry outlives the scan that made it for
// as long as someone still looks at it. The change message says that the
// metadata changed.
class OnePreset : public juce::ReferenceCountedObject,
                  public juce::ChangeBroadcaster
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<OnePreset>;

    // Reads the header and derives the bank; never fails: an unreadable file
    // gives an old-layout preset with empty metadata.
    OnePreset (const juce::File& file, const juce::File& presetsRoot);
    ~OnePreset() override;

    // Each replaces the field, rewrites its header attribute in the file and
    // sends the change message.
    void setCategory (const juce::String& value);
    void setSubCategories (const juce::StringArray& values);
    void setGenres (const juce::StringArray& values);
    void setUserTags (const juce::StringArray& values);
    void setAuthor (const juce::String& value);
    // Writes only a changed rating, and sends no change message.
    void setRating (int stars);

    // Sets one root attribute to the values joined with ';' in the file as it
    // is now on disk, so a newer save of the same file is never overwritten by
    // an older body. Nothing is written when the file cannot be read; false
    // then, or when the write failed.
    bool writeAttribute (const juce::String& key, const juce::StringArray& values);

    // The display name: the file name without its extension.
    static juce::String nameOf (const juce::File& file);
    // The name of the bank folder's child on the file's path ("Factory",
    // "User" and "DLC" inside the presets root are the bank folders), the bank
    // folder's own name for a file directly inside it, "" outside them.
    static juce::String bankOf (const juce::File& file, const juce::File& presetsRoot);
    // A header list: split at every ';', empty pieces kept; "" gives none.
    static juce::StringArray splitList (const juce::String& text);
    // A header rating: its leading integer, 5 above 4 and 0 below 1.
    static int ratingOf (const juce::String& text);

    const juce::File file;
    const juce::String name;
    std::unique_ptr<juce::XmlElement> xml; // the root as last read: its start tag, or the whole document
    bool oldLayout = false;                // no true "outerHeaderOnly", or unreadable
    juce::StringArray bank;                // one entry after a successful read
    juce::StringArray categories;          // at most one entry
    juce::StringArray subCategories;
    juce::StringArray genres;
    juce::StringArray author;
    int rating = 0;
    juce::StringArray userTags;

private:
    void readHeader (const juce::File& presetsRoot);
    void replaceField (juce::StringArray& field, const juce::StringArray& values, const char* key);
    bool writeAttributeText (const juce::String& key, const juce::String& value);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OnePreset)
};

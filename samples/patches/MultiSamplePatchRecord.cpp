/*
 * Converts multisample patch records to XML and back. Reading from disk resolves the patch path,
 * parses the document and hands it to readPatchElement, which looks for each zone's sample in a
 * list of base folders in order; reading from an element enters at that last step with a single
 * folder. Writing builds the same Zones and Parameters lists from a record. The ParameterSet
 * constructor, the writer and the reader share the values table and index it by the Value enum, so
 * table and enum must keep one order.
 */
#include "samples/patches/MultiSamplePatchRecord.h"

#include "core/plugin/Folders.h"
#include "core/plugin/XmlLookup.h"
#include "core/plugin/OutsideXml.h"

#include <cmath>

namespace
{
const char* const rootTag = "PYXv2MultiSamplePatch";
const char* const programDataMarker = ":/ProgramData/Orvanelworks/";

// The plain save in saveMultiSamplePatchFile stores sample paths relative to this same folder, so
// the two calls must keep naming one place for relative paths to be found again.
juce::File sharedDataFolder()
{
    return getSharedDataFolder (pyx::folders::makerName, pyx::folders::productName);
}

bool isAbsolutePath (const juce::String& path)
{
    return path.startsWithChar ('~') || path.startsWithChar ('/');
}

// A leading decimal number (optional blanks and sign), 0 without one, held
// within lowest..highest however many digits it has.
int leadingInteger (const juce::String& text, int lowest, int highest)
{
    auto p = text.getCharPointer();

    while (p.isWhitespace())
        ++p;

    const bool negative = *p == '-';

    if (*p == '-' || *p == '+')
        ++p;

    juce::int64 value = 0;

    // Stopping once the value exceeds the width of the range keeps a long run of digits from
    // overflowing, and the clamp still gives what the full number would. For -1..127 the width is
    // 128, so "99999" stops at 999 and reads as 127.
    for (; p.isDigit() && value <= highest - (juce::int64) lowest; ++p)
        value = value * 10 + (*p - '0');

    return (int) juce::jlimit ((juce::int64) lowest, (juce::int64) highest, negative ? -value : value);
}

constexpr int highestNote = 127;
constexpr int highestRow = 127;

// A missing attribute leaves value alone, so the caller's default survives, while one without
// digits reads as 0: no highkey keeps 127, but highkey "abc" gives 0.
void readInteger (const juce::XmlElement& element, const char* attribute, int& value, int lowest = 0, int highest = highestNote)
{
    if (element.hasAttribute (attribute))
        value = leadingInteger (element.getStringAttribute (attribute), lowest, highest);
}

// A normalised value, held in 0..1; one that is no number reads as the default.
float normalisedValue (const juce::String& text, float defaultValue)
{
    const auto value = text.getDoubleValue();
    // The finite check has to come before the clamp: comparisons with NaN are false, so jlimit
    // would pass it through. An infinity also gives the default, not an end of the range.
    return std::isfinite (value) ? (float) juce::jlimit (0.0, 1.0, value) : defaultValue;
}

MultiSamplePatchRecord failedRecord()
{
    MultiSamplePatchRecord record;
    record.failed = true;
    return record;
}
} // namespace

// Attribute, flag, default, read back.
const std::array<MultiSamplePatchRecord::ValueInfo, MultiSamplePatchRecord::numValues> MultiSamplePatchRecord::values { {
    { "end", false, 1.0f, true },
    { "filter", false, 0.5f, false },
    { "filterBypass", true, 0.0f, false },
    { "fine", false, 0.5f, false },
    { "gain", false, 0.0f, false },
    { "gainEnv", false, 0.0f, true },
    { "hipass", false, 0.5f, false },
    { "keyTrackAmount", false, 1.0f, true },
    { "loop", true, 0.0f, true },
    { "loopStart", false, 0.0f, true },
    { "mute", true, 0.0f, false },
    { "octave", false, 0.5f, false },
    { "pan", false, 0.5f, false },
    { "pitchCoarse", false, 0.5f, true },
    { "pitchFine", false, 0.5f, true },
    { "retrig", true, 0.0f, true },
    { "reverse", true, 0.0f, true },
    { "semi", false, 0.5f, false },
    { "solo", true, 0.0f, false },
    { "start", false, 0.0f, true },
    { "velocitySensitivity", false, 1.0f, true },
    { "xFade", false, 0.0f, true },
    { "MSfine", false, 0.5f, true },
    { "MSgain", false, 1.0f, true },
    { "MSoctave", false, 0.5f, true },
    { "MSpan", false, 0.5f, true },
    { "MSsemi", false, 0.5f, true },
    { "MSoneShot", true, 0.0f, true },
    { "MSnoteOff", true, 0.0f, true },
    { "MSwidth", false, 1.0f, true },
} };

MultiSamplePatchRecord::ParameterSet::ParameterSet()
{
    for (size_t i = 0; i < values.size(); ++i)
        value[i] = values[i].defaultValue;
}

//==============================================================================
std::unique_ptr<juce::XmlElement> writeMultiSamplePatch (const MultiSamplePatchRecord& patch, const juce::File& baseFolder)
{
    auto root = std::make_unique<juce::XmlElement> (rootTag);
    root->setAttribute ("Name", patch.name);

    auto* zones = root->createNewChildElement ("Zones");

    for (const auto& zone : patch.zones)
    {
        // Zones whose file was missing at reading are dropped here, so reading a patch and writing
        // it again removes them from the XML.
        if (zone.excluded)
            continue;

        const juce::File file (zone.path);
        auto* element = zones->createNewChildElement ("Zone");
        // With a base of /data, /data/Kick/a.wav is stored as Kick/a.wav and /other/a.wav in full.
        // Windows gives relative paths with backslashes, which resolveSamplePath turns round on
        // reading.
        element->setAttribute ("path", file.isAChildOf (baseFolder) ? file.getRelativePathFrom (baseFolder)
                                                                   : file.getFullPathName());
        element->setAttribute ("rootkey", zone.rootKey);
        element->setAttribute ("highkey", zone.highKey);
        element->setAttribute ("lowkey", zone.lowKey);
        element->setAttribute ("highvel", zone.highVelocity);
        element->setAttribute ("lowvel", zone.lowVelocity);
        element->setAttribute ("parId", zone.parameterSetId);
        element->setAttribute ("routingId", zone.routingId);
    }

    auto* parameters = root->createNewChildElement ("Parameters");

    for (const auto& set : patch.parameterSets)
    {
        auto* element = parameters->createNewChildElement ("Param");
        element->setAttribute ("id", set.id);

        // Every value is written, including those whose read flag is off; these return to their
        // defaults when the patch is read back.
        for (size_t i = 0; i < MultiSamplePatchRecord::values.size(); ++i)
        {
            const auto& info = MultiSamplePatchRecord::values[i];

            // The threshold is the one isOn uses, so a flag at exactly 0.5 is stored as 0.
            if (info.isFlag)
                element->setAttribute (info.attribute, set.value[i] > 0.5f ? 1 : 0);
            else
                element->setAttribute (info.attribute, (double) set.value[i]);
        }
    }

    return root;
}

namespace
{
// The file a zone's stored path names: in the first base folder that holds
// it, and in the last one when none does.
juce::File resolveZoneFile (const juce::String& stored, const juce::Array<juce::File>& baseFolders)
{
    juce::File file;

    for (const auto& folder : baseFolders)
    {
        // resolveSamplePath rewrites its argument, so each folder has to start from a fresh copy
        // of the stored text.
        auto path = stored;
        file = resolveSamplePath (path, folder);

        if (file.existsAsFile())
            break;
    }

    return file;
}

MultiSamplePatchRecord readPatchElement (const juce::XmlElement* root, const juce::Array<juce::File>& baseFolders)
{
    MultiSamplePatchRecord patch;

    // A null root leaves failed at false; only readMultiSamplePatchFile reports a failure.
    if (root == nullptr)
        return patch;

    patch.name = root->getStringAttribute ("Name");

    if (const auto* zones = findChildIgnoringCase (*root, "Zones"))
    {
        for (int i = 0; i < zones->getNumChildElements(); ++i)
        {
            const auto& element = *zones->getChildElement (i);
            MultiSamplePatchRecord::Zone zone;
            // Zone leaves this id empty, so a zone without parId is tied to the set named "global"
            // here, the id that zonelayout::globalValues also uses.
            zone.parameterSetId = "global";
            readInteger (element, "rootkey", zone.rootKey);
            readInteger (element, "lowkey", zone.lowKey);
            readInteger (element, "highkey", zone.highKey);
            readInteger (element, "lowvel", zone.lowVelocity);
            readInteger (element, "highvel", zone.highVelocity);
            readInteger (element, "routingId", zone.routingId, -1, highestRow);

            if (element.hasAttribute ("parId"))
                zone.parameterSetId = element.getStringAttribute ("parId");

            const auto file = resolveZoneFile (element.getStringAttribute ("path"), baseFolders);
            zone.path = file.getFullPathName();
            // The zone stays in the list with the last path tried, so a caller can still see which
            // file is missing.
            zone.excluded = ! file.existsAsFile();
            patch.zones.push_back (zone);
        }
    }

    if (const auto* parameters = findChildIgnoringCase (*root, "Parameters"))
    {
        for (int i = 0; i < parameters->getNumChildElements(); ++i)
        {
            const auto& element = *parameters->getChildElement (i);
            MultiSamplePatchRecord::ParameterSet set;
            set.id = element.getStringAttribute ("id");

            for (size_t v = 0; v < MultiSamplePatchRecord::values.size(); ++v)
            {
                const auto& info = MultiSamplePatchRecord::values[v];

                if (! info.read || ! element.hasAttribute (info.attribute))
                    continue; // the set's default stands

                const auto text = element.getStringAttribute (info.attribute);
                // Only the leading integer decides a flag: "2" is held to 1 and reads as on, while
                // "0.9" and "true" read as 0 and so as off.
                set.value[v] = info.isFlag ? (leadingInteger (text, 0, 1) > 0 ? 1.0f : 0.0f)
                                           : normalisedValue (text, info.defaultValue);
            }

            patch.parameterSets.push_back (set);
        }
    }

    return patch;
}
} // namespace

MultiSamplePatchRecord readMultiSamplePatch (const juce::XmlElement* root, const juce::File& baseFolder)
{
    return readPatchElement (root, { baseFolder });
}

juce::File resolveSamplePath (juce::String& path, const juce::File& baseFolder)
{
    // An absolute path that exists is returned before any rewriting, because a backslash can be a
    // legal character in a file name outside Windows.
    if (isAbsolutePath (path))
        if (const juce::File file (path); file.existsAsFile())
            return file;

    path = path.replaceCharacter ('\\', '/');

    // The marker is written with forward slashes, so the replacement above must run first. The
    // match starts at the colon, which drops the drive letter, and ignores case; what follows the
    // marker is placed under the shared maker folder.
    if (const auto marker = path.indexOfIgnoreCase (programDataMarker); marker >= 0)
        path = getSharedMakerFolder (pyx::folders::makerName)
                   .getChildFile (path.substring (marker + (int) strlen (programDataMarker)))
                   .getFullPathName();

    // The test is repeated because re-rooting may have made the path absolute. A missing absolute
    // file is returned too, so callers must check existence themselves.
    if (isAbsolutePath (path))
        return juce::File (path);

    // Without this, getChildFile would turn an empty path into the base folder itself.
    if (path.isEmpty())
        return {};

    // ".." steps may climb out of the base folder: the file is only read as audio.
    return baseFolder.getChildFile (path);
}

MultiSamplePatchRecord readMultiSamplePatchFile (const juce::String& path, bool samplesNextToPatch)
{
    if (path.isEmpty())
        return failedRecord();

    // The patch path may itself be relative, and is then looked up in the shared data folder. The
    // copy takes the rewriting, leaving the caller's string as it was.
    auto copy = path;
    const auto file = resolveSamplePath (copy, sharedDataFolder());

    if (! file.existsAsFile())
        return failedRecord();

    const auto document = pyx::xml::parseDocumentFile (file);

    if (document == nullptr)
        return failedRecord();

    // A collected patch names its samples in its ".samples" folder.
    const auto samplesFolder = file.withFileExtension (".samples");

    // With one folder in the list, a relative sample missing beside the patch is excluded even if
    // the shared data folder holds a file of that name.
    if (samplesNextToPatch)
        return readPatchElement (document.get(), { samplesFolder });

    // Order matters: a collected sample wins over a shared one with the same relative path, and a
    // relative path found in neither ends up pointing into the shared folder.
    return readPatchElement (document.get(), { samplesFolder, sharedDataFolder() });
}

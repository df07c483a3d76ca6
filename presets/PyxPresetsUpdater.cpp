/*
 * Upgrades old-layout preset files in place while a small panel shows how far it has got. start()
 * launches the thread and a timer: the thread runs upgradeFolder and publishes its progress
 * through an atomic, and the timer copies that value for the bar and notices when the thread has
 * ended. Each file is parsed, changed in memory by upgradeDocument and written back only if its
 * bytes on disk are still the ones read.
 */
#include "presets/PyxPresetsUpdater.h"

#include "core/plugin/FolderWalk.h"
#include "presets/PresetDocument.h"
#include "presets/ShippedPresets.h"
#include "ui/controls/Palette.h"

namespace
{
const char* const parametersTag = "pluginParameters";

// Attributes with these names stay on the root; any other counts as a parameter and moves.
bool isHeaderAttribute (const juce::String& name)
{
    for (const auto* header : { "genres", "userTags", "subCategories", "categories", "author", "rating", "outerHeaderOnly" })
        if (name == header)
            return true;

    return false;
}

// The root's parameter attributes move onto a new first child, in order.
void moveParametersIntoChild (juce::XmlElement& root)
{
    auto* parameters = new juce::XmlElement (parametersTag);
    // Names are gathered first and removed after the loop: removing attribute 0 inside it would
    // shift attribute 1 to index 0, and the next step would skip it.
    juce::StringArray moved;

    for (int i = 0; i < root.getNumAttributes(); ++i)
    {
        const auto name = root.getAttributeName (i);

        if (! isHeaderAttribute (name))
        {
            parameters->setAttribute (name, root.getAttributeValue (i));
            moved.add (name);
        }
    }

    for (const auto& name : moved)
        root.removeAttribute (name);

    // The root takes ownership of the new element here.
    root.prependChildElement (parameters);
}

// A file that does not exist gives an empty block.
juce::MemoryBlock contentsOf (const juce::File& file)
{
    juce::MemoryBlock bytes;
    file.loadFileAsData (bytes);
    return bytes;
}
} // namespace

PyxPresetsUpdater::PyxPresetsUpdater (const juce::File& folder, float uiScale)
    : juce::Thread ("Updating Presets"),
      folderToUpdate (folder),
      scale (uiScale)
{
    bar.setPercentageDisplay (false);
    bar.setColour (juce::ProgressBar::backgroundColourId, pyx::palette::recess);
    bar.setColour (juce::ProgressBar::foregroundColourId, pyx::palette::accent);
    addAndMakeVisible (bar);
    setSize (juce::roundToInt (260.0f * scale), juce::roundToInt (64.0f * scale));
}

PyxPresetsUpdater::~PyxPresetsUpdater()
{
    stopThread (10000);
}

void PyxPresetsUpdater::start()
{
    startThread();
    startTimer (50);
}

void PyxPresetsUpdater::run()
{
    upgradeFolder (folderToUpdate, [this] (double value) { threadProgress = value; },
                   [this] { return threadShouldExit(); });
}

void PyxPresetsUpdater::timerCallback()
{
    // The bar reads a plain double, so it is written here on the message thread and not by the
    // worker; the last tick still copies the final value.
    progress = threadProgress.load();

    if (isThreadRunning())
        return;

    stopTimer();

    // The handler may delete this updater, and with it the member: it runs
    // from a local copy.
    if (const auto finished = std::move (onFinished))
        finished();
}

void PyxPresetsUpdater::paint (juce::Graphics& g)
{
    const auto area = getLocalBounds().toFloat();
    g.setColour (pyx::palette::panelRaised);
    g.fillRoundedRectangle (area, 4.0f * scale);
    g.setColour (pyx::palette::panelEdge);
    g.drawRoundedRectangle (area.reduced (0.5f), 4.0f * scale, 1.0f);

    g.setColour (pyx::palette::text);
    g.setFont (juce::Font (13.0f * scale));
    g.drawText ("Updating Presets", getLocalBounds().removeFromTop (juce::roundToInt (34.0f * scale)),
                juce::Justification::centred);
}

void PyxPresetsUpdater::resized()
{
    // At scale 1 the 260 by 64 panel leaves the bar 228 by 14: 34 off the top, 16 off the bottom
    // and 16 from each side.
    const auto margin = juce::roundToInt (16.0f * scale);
    bar.setBounds (getLocalBounds().withTrimmedTop (juce::roundToInt (34.0f * scale))
                       .withTrimmedBottom (juce::roundToInt (16.0f * scale))
                       .reduced (margin, 0));
}

void PyxPresetsUpdater::upgradeFolder (const juce::File& folder, const std::function<void (double)>& progress,
                                       const std::function<bool()>& shouldStop)
{
    // Shipped and read-only files stay as they are (a rescan no longer
    // offers them either).
    auto files = pyx::files::findBelow (folder, juce::File::findFiles, "*.SndPr");
    files.removeIf ([&folder] (const juce::File& file) { return ! pyx::presets::canRewriteInPlace (file, folder); });
    int parsed = 0;

    for (const auto& file : files)
    {
        if (shouldStop())
            return;

        // Taken before the parse, so a change made between the two reads also shows up in the
        // comparison below.
        const auto asRead = contentsOf (file);
        auto root = pyx::presets::readWholeDocument (file);

        if (root == nullptr)
            continue; // stays old, and leaves no progress step

        // With four files of which three parse, the steps are 0.25, 0.5 and 0.75.
        progress ((double) ++parsed / (double) files.size());

        // A file changed since it was read (the user rated it meanwhile)
        // stays as they left it; a failed write leaves the file old.
        if (upgradeDocument (*root) && contentsOf (file) == asRead)
            pyx::presets::writeDocument (*root, file);
    }
}

bool PyxPresetsUpdater::upgradeDocument (juce::XmlElement& root)
{
    if (! pyx::presets::needsLayoutUpgrade (root))
        return false;

    // A root that already has the child keeps its attributes where they are and only gains the
    // marker.
    if (root.getChildByName (parametersTag) == nullptr)
        moveParametersIntoChild (root);

    root.setAttribute ("outerHeaderOnly", 1);
    return true;
}

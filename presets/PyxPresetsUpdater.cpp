#include "presets/PyxPresetsUpdater.h"

#include "presets/PresetDocument.h"

namespace
{
const char* const stateTag = "PYX2";
const char* const parametersTag = "pluginParameters";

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

    root.prependChildElement (parameters);
}
} // namespace

PyxPresetsUpdater::PyxPresetsUpdater (const juce::File& folder, juce::Component* componentToCentreAround)
    : juce::ThreadWithProgressWindow ("Updating Presets", true, false, 10000, {}, componentToCentreAround),
      folderToUpdate (folder)
{
}

void PyxPresetsUpdater::run()
{
    upgradeFolder (folderToUpdate, [this] (double progress) { setProgress (progress); });
}

void PyxPresetsUpdater::threadComplete (bool)
{
    if (onFinished != nullptr)
        onFinished();
}

void PyxPresetsUpdater::upgradeFolder (const juce::File& folder, const std::function<void (double)>& progress)
{
    const auto files = folder.findChildFiles (juce::File::findFiles, true, "*.SndPr");
    int parsed = 0;

    for (const auto& file : files)
    {
        auto root = pyx::presets::readWholeDocument (file);

        if (root == nullptr)
            continue; // stays old, and leaves no progress step

        progress ((double) ++parsed / (double) files.size());

        if (upgradeDocument (*root))
            pyx::presets::writeDocument (*root, file); // a failed write leaves the file old
    }
}

bool PyxPresetsUpdater::upgradeDocument (juce::XmlElement& root)
{
    if (! root.hasTagName (stateTag) || pyx::presets::hasCurrentLayout (root))
        return false;

    if (root.getChildByName (parametersTag) == nullptr)
        moveParametersIntoChild (root);

    root.setAttribute ("outerHeaderOnly", 1);
    return true;
}

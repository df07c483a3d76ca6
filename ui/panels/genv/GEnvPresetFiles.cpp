#include "ui/panels/genv/GEnvPresetFiles.h"

#include "core/plugin/Folders.h"

namespace pyx::genvpresets
{
namespace
{
bool isPreset (const juce::File& file)
{
    return file.existsAsFile() && file.hasFileExtension (extension);
}

bool holdsPresets (const juce::File& folder)
{
    for (const auto& entry : juce::RangedDirectoryIterator (folder, true, "*", juce::File::findFiles))
        if (! entry.isHidden() && isPreset (entry.getFile()))
            return true;

    return false;
}
} // namespace

juce::File getPresetFolder()
{
    return ::getPresetsFolder().getChildFile ("G-ENV Presets");
}

void fillMenu (juce::PopupMenu& menu, const juce::File& folder, juce::StringArray& paths)
{
    juce::Array<juce::File> children;

    for (const auto& child : folder.findChildFiles (juce::File::findFilesAndDirectories | juce::File::ignoreHiddenFiles, false))
        children.add (child);

    std::sort (children.begin(), children.end(), [] (const juce::File& a, const juce::File& b)
               { return a.getFullPathName().compareNatural (b.getFullPathName()) < 0; });

    for (const auto& child : children)
    {
        if (child.isDirectory())
        {
            if (! holdsPresets (child))
                continue;

            juce::PopupMenu subMenu;
            fillMenu (subMenu, child, paths);
            menu.addSubMenu (child.getFileName(), subMenu);
        }
        else if (isPreset (child))
        {
            paths.add (child.getFullPathName());
            menu.addItem (paths.size(), child.getFileNameWithoutExtension());
        }
    }
}

juce::String makePresetText (const PyxGEnv& envelope)
{
    // The framework's default format: declaration, "\r\n", wrapped at 60.
    return envelope.createXml (rootTag)->toString();
}

juce::File presetFileFor (const juce::File& file)
{
    return file.hasFileExtension (extension) ? file : file.withFileExtension (extension);
}

juce::File savePreset (const PyxGEnv& envelope, const juce::File& file)
{
    const auto target = presetFileFor (file);
    return target.replaceWithText (makePresetText (envelope), false, false, nullptr) ? target : juce::File();
}

bool loadPreset (PyxGEnv& envelope, const juce::File& file)
{
    const auto xml = juce::parseXML (file);

    // A preset replaces the whole curve: a single node, which the envelope
    // would add to the curve, is no preset either.
    if (xml == nullptr || ! xml->hasTagName (rootTag) || xml->getNumChildElements() < 2)
        return false;

    envelope.restoreFromXml (*xml);
    return true;
}
} // namespace pyx::genvpresets

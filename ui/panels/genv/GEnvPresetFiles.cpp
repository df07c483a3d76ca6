#include "ui/panels/genv/GEnvPresetFiles.h"

#include "core/plugin/FolderWalk.h"
#include "core/plugin/Folders.h"
#include "core/plugin/OutsideXml.h"

namespace pyx::genvpresets
{
namespace
{
bool isPreset (const juce::File& file)
{
    return file.existsAsFile() && file.hasFileExtension (extension);
}

// Folder by folder, each level in natural order; what a folder holds follows it.
bool comesBefore (const juce::StringArray& a, const juce::StringArray& b)
{
    for (int i = 0; i < juce::jmin (a.size(), b.size()); ++i)
        if (const auto order = a[i].compareNatural (b[i]); order != 0)
            return order < 0;

    return a.size() < b.size();
}

// The presets below root, sorted for the menu.
juce::Array<juce::File> findSortedPresets (const juce::File& root)
{
    juce::Array<juce::File> presets;

    for (const auto& file : pyx::files::findBelow (root, juce::File::findFiles | juce::File::ignoreHiddenFiles, "*"))
        if (isPreset (file))
            presets.add (file);

    const auto stepsOf = [&root] (const juce::File& file)
    {
        return juce::StringArray::fromTokens (file.getRelativePathFrom (root), juce::File::getSeparatorString(), {});
    };

    std::sort (presets.begin(), presets.end(), [&] (const juce::File& a, const juce::File& b)
               { return comesBefore (stepsOf (a), stepsOf (b)); });
    return presets;
}

// Adds presets[next..] that lie below folder, moving next past them.
void addPresets (juce::PopupMenu& menu, const juce::File& folder, const juce::Array<juce::File>& presets, int& next,
                 juce::StringArray& paths)
{
    while (next < presets.size() && presets.getReference (next).isAChildOf (folder))
    {
        const auto& preset = presets.getReference (next);

        if (preset.getParentDirectory() == folder)
        {
            paths.add (preset.getFullPathName());
            menu.addItem (paths.size(), preset.getFileNameWithoutExtension());
            ++next;
            continue;
        }

        auto subFolder = preset.getParentDirectory();

        while (subFolder.getParentDirectory() != folder)
            subFolder = subFolder.getParentDirectory();

        juce::PopupMenu subMenu;
        addPresets (subMenu, subFolder, presets, next, paths);
        menu.addSubMenu (subFolder.getFileName(), subMenu);
    }
}
} // namespace

juce::File getPresetFolder()
{
    return ::getPresetsFolder().getChildFile ("G-ENV Presets");
}

void fillMenu (juce::PopupMenu& menu, const juce::File& folder, juce::StringArray& paths)
{
    int next = 0;
    addPresets (menu, folder, findSortedPresets (folder), next, paths);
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
    const auto xml = pyx::xml::parseDocumentFile (file);

    // A preset replaces the whole curve: a single node, which the envelope
    // would add to the curve, is no preset either.
    if (xml == nullptr || ! xml->hasTagName (rootTag) || xml->getNumChildElements() < 2)
        return false;

    envelope.restoreFromXml (*xml);
    return true;
}
} // namespace pyx::genvpresets

#include "ui/notes/PresetFileMenu.h"

void PresetFileMenu::scan (const juce::File& folder)
{
    if (! folder.isDirectory())
        return;

    menu.clear();
    paths.clear();
    scanFolder (folder, menu, 0);
}

juce::File PresetFileMenu::withXmlExtension (const juce::File& file)
{
    return file.hasFileExtension ("xml") ? file : file.getSiblingFile (file.getFileName() + ".xml");
}

int PresetFileMenu::findId (const juce::String& path) const
{
    if (path.isEmpty())
        return 0;

    for (int i = 0; i < paths.size(); ++i)
        if (paths[i].equalsIgnoreCase (path))
            return i + 1;

    return 0;
}

juce::File PresetFileMenu::getFile (int id) const
{
    return id >= 1 && id <= paths.size() ? juce::File (paths[id - 1]) : juce::File();
}

void PresetFileMenu::scanFolder (const juce::File& folder, juce::PopupMenu& into, int depth)
{
    auto entries = folder.findChildFiles (juce::File::findFilesAndDirectories, false, "*");
    std::sort (entries.begin(), entries.end(), [] (const juce::File& a, const juce::File& b)
               { return a.getFileName().compareNatural (b.getFileName()) < 0; });

    for (const auto& entry : entries)
    {
        if (entry.isSymbolicLink())
            continue;

        if (entry.isDirectory())
        {
            if (depth + 1 >= maxDepth)
                continue;

            juce::PopupMenu sub;
            scanFolder (entry, sub, depth + 1);
            into.addSubMenu (entry.getFileNameWithoutExtension(), sub);
        }
        else if (entry.hasFileExtension ("xml"))
        {
            paths.add (entry.getFullPathName());
            into.addItem (paths.size(), entry.getFileNameWithoutExtension().toUpperCase());
        }
    }
}

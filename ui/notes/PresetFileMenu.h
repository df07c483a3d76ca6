#pragma once

#include "ui/controls/dialogs/ReplaceQuestion.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The preset menu of a note editor: every ".xml" file (any letter case) in a
// preset folder and its sub-folders, one sub-menu per folder, entries named
// by the file name in upper case and sorted naturally (hidden files included). Item ids run 1, 2, ...
// through all levels in depth-first order, so id i + 1 is the file at path
// index i. Symbolic links are skipped and the walk goes at most maxDepth
// folders deep, so a link loop or a deep tree cannot hang the editor.
// Message thread.
class PresetFileMenu
{
public:
    static constexpr int maxDepth = 8;

    // Reads the folder afresh; a folder that does not exist leaves the list as it was.
    void scan (const juce::File& folder);

    const juce::PopupMenu& getMenu() const noexcept { return menu; }
    const juce::StringArray& getPaths() const noexcept { return paths; }

    // The id of the first path equal to the given one ignoring case, 0 when none.
    int findId (const juce::String& path) const;
    // The file of an id; none for an id out of range.
    juce::File getFile (int id) const;

    // A "Save as..." file with ".xml" appended unless it ends in ".xml" in
    // some letter case (a chooser returns the name as typed): the one naming
    // rule of the note editors' preset files.
    static juce::File withXmlExtension (const juce::File& file);

    // The note editors' "Save as...", in two steps. launchSaveAs opens the
    // chooser on the folder (warning before an overwrite of the name as
    // typed; the chooser lives in holder) and hands the chosen file to the
    // owner's saveAsChosen while the owner still exists; a cancelled chooser
    // calls nothing. The owner's saveAsChosen passes it on to saveChosen,
    // which names it by withXmlExtension, lets ask decide first when that
    // names a file that exists, and then calls write with it, while the
    // owner still exists.
    template <typename Owner>
    static void launchSaveAs (std::unique_ptr<juce::FileChooser>& holder, const juce::File& folder, Owner& owner)
    {
        holder = std::make_unique<juce::FileChooser> ("Save as...", folder, "*.xml");
        holder->launchAsync (juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles
                                 | juce::FileBrowserComponent::warnAboutOverwriting,
                             [safeOwner = juce::Component::SafePointer<Owner> (&owner)] (const juce::FileChooser& chooser)
                             {
                                 if (safeOwner != nullptr && chooser.getResult() != juce::File())
                                     safeOwner->saveAsChosen (chooser.getResult());
                             });
    }

    template <typename Owner>
    static void saveChosen (const juce::File& chosen, const pyx::dialogs::ReplaceQuestion& ask, Owner& owner,
                            void (Owner::*write) (const juce::File&))
    {
        const auto file = withXmlExtension (chosen);
        pyx::dialogs::saveAskingBeforeReplacing (chosen, file, ask,
                                                 [safeOwner = juce::Component::SafePointer<Owner> (&owner), write, file]
                                                 {
                                                     if (safeOwner != nullptr)
                                                         (safeOwner.getComponent()->*write) (file);
                                                 });
    }

private:
    void scanFolder (const juce::File& folder, juce::PopupMenu& into, int depth);

    juce::PopupMenu menu;
    juce::StringArray paths;
};

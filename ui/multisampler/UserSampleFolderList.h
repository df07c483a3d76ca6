#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// The user sample folders directly inside a root, as the folder pop-ups offer
// them: scanned on their own thread, together with the one folder the user
// made during a showing. The root is scanned again whenever a folder is made
// or removed here, so the list never offers a folder that is gone. onChanged
// is told after each such rescan and each time the scan brings new entries.
// Message thread only.
class UserSampleFolderList : private juce::ChangeListener
{
public:
    UserSampleFolderList (const juce::File& rootFolder, const juce::String& scanThreadName);
    ~UserSampleFolderList() override;

    // Reads the root again and keeps the scan thread running.
    void startScanning();
    bool isScanning() const { return list.isStillLoading(); }

    const juce::File& getRootFolder() const noexcept { return root; }
    // The folders the scan has found so far, in its order.
    juce::Array<juce::File> getFolders() const;

    // The folder made during this showing, else none.
    const juce::File& getCreatedFolder() const noexcept { return createdFolder; }
    // Replaces the folder made during this showing by the folder of a newly
    // typed name (a legal name directly inside the root), made when it does
    // not exist yet.
    void createTypedFolder (const juce::String& typedName);
    // Ends a showing: the folder made during it is removed, while it is
    // still empty, unless it is the chosen one; none is chosen on a cancel.
    void endShowing (const juce::File& chosenFolder);
    // Forgets the folder made before, leaving it where it is.
    void forgetCreatedFolder() { createdFolder = juce::File(); }

    std::function<void()> onChanged;

private:
    void rescan();
    void changeListenerCallback (juce::ChangeBroadcaster*) override;

    const juce::File root;
    juce::WildcardFileFilter folderFilter { {}, "*", "User Sample Folders" };
    juce::TimeSliceThread scanThread;
    juce::DirectoryContentsList list { &folderFilter, scanThread };
    juce::File createdFolder;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (UserSampleFolderList)
};

#pragma once

#include "ui/controls/lookandfeel/PyxLookAndFeel.h"
#include "ui/editor/PyxEditor.h"

// The editor look-and-feels of the process, one for each skin that open
// editors show: editors whose skins agree (the same skin at the same display
// density and scale) share one, an editor whose skin differs has its own, so
// that no editor takes another's colours, fonts or HD flag. The first look
// made becomes the framework's default, so pop-up menus, alerts and bubbles
// are drawn by it too; when it goes, another open editor's look takes over.
// A look goes with the last editor that uses it. Created and deleted on the
// message thread, under a spin lock.
class PyxEditor::DefaultLookAndFeel : public PyxLookAndFeel
{
public:
    explicit DefaultLookAndFeel (const juce::String& skinKey);
    ~DefaultLookAndFeel() override;

    // One editor's reference to the look of the skin key names: the look
    // that has that key, or a new one.
    static DefaultLookAndFeel* acquire (const juce::String& skinKey);
    static void release (DefaultLookAndFeel* look);

    // The look an editor that holds a reference to look uses for skinKey:
    // look itself when it has that key, or when the editor is its only user
    // and no other look has the key (look then takes the key); otherwise a
    // reference to the look of skinKey, and the editor releases look once it
    // has switched.
    static DefaultLookAndFeel* follow (DefaultLookAndFeel* look, const juce::String& skinKey);

    const juce::String& getSkinKey() const noexcept { return key; }

private:
    juce::String key;
    int users = 0;
};

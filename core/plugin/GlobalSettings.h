#pragma once

#include "core/plugin/PluginProcessor.h"

// The one settings object of a loaded deliverable, shared by every processor
// instance through juce::SharedResourcePointer. It owns the user's global
// settings file ("PYX 2.settings" in the user data folder), which every
// instance and every deliverable reads and writes. Key names ignore case; a
// change is saved 10 ms after it was made. A settings file that cannot be
// read safely (no regular file, too large, nested too deep) is renamed to
// "PYX 2.settings.damaged" and the settings start from their defaults.
//
// Objects that react to settings changes listen to `properties` itself; the
// settings object only repeats the file's change messages as its own.
class PluginProcessor::GlobalSettings : public juce::ChangeBroadcaster,
                                        public juce::ChangeListener
{
public:
    GlobalSettings();
    ~GlobalSettings() override;

    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

    // The options the settings file is opened with.
    static juce::PropertiesFile::Options getOptions();
    // Where the settings file lives.
    static juce::File getSettingsFile();

    juce::PropertiesFile properties;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GlobalSettings)
};

#include "core/plugin/GlobalSettings.h"

#include "core/plugin/Folders.h"
#include "core/plugin/OutsideFiles.h"
#include "core/plugin/OutsideXml.h"

namespace
{
// The settings file, after a damaged one (one the framework's reader would
// block on, exhaust memory with or overflow its stack on) was renamed to
// "<name>.damaged…" beside it: the settings then start from their defaults
// and the old file stays for the user.
juce::File setAsideIfDamaged (const juce::File& file)
{
    if (! file.exists())
        return file;

    if (const auto text = pyx::files::readTextFile (file, pyx::xml::maxDocumentBytes);
        text.has_value() && pyx::xml::isSafeToParse (*text))
        return file;

    file.moveFileTo (file.getParentDirectory().getNonexistentChildFile (file.getFileName() + ".damaged", {}, false));
    return file;
}
} // namespace

PluginProcessor::GlobalSettings::GlobalSettings()
    : properties (setAsideIfDamaged (getSettingsFile()), getOptions())
{
    properties.addChangeListener (this);
}

PluginProcessor::GlobalSettings::~GlobalSettings()
{
    properties.removeChangeListener (this);
}

void PluginProcessor::GlobalSettings::changeListenerCallback (juce::ChangeBroadcaster*)
{
    sendChangeMessage();
}

juce::PropertiesFile::Options PluginProcessor::GlobalSettings::getOptions()
{
    juce::PropertiesFile::Options options;
    options.applicationName = pyx::folders::productName;
    options.folderName = juce::String (pyx::folders::makerName) + "/" + pyx::folders::productName;
    options.filenameSuffix = "settings";
    options.osxLibrarySubFolder = "Application Support";
    options.commonToAllUsers = false;
    options.ignoreCaseOfKeyNames = true;
    options.doNotSave = false;
    options.millisecondsBeforeSaving = 10;
    options.storageFormat = juce::PropertiesFile::storeAsXML;
    options.processLock = nullptr;
    return options;
}

juce::File PluginProcessor::GlobalSettings::getSettingsFile()
{
    // The options' own folder logic differs per platform; the user data folder
    // is the one place that maps the folders, so the file is named from there.
    const auto options = getOptions();
    return getUserDataFolder (pyx::folders::makerName, pyx::folders::productName)
        .getChildFile (options.applicationName + "." + options.filenameSuffix);
}

/*
 * Works out the user and shared roots from environment variables and appends maker and product
 * folders, creating those on the way. Nothing is cached, so a changed variable takes effect at the
 * next call.
 */
#include "core/plugin/Folders.h"

namespace
{
// The first usable source wins: the override, then the XDG variable, then the folder below home.
// An empty variable counts as unset.
juce::File rootFromEnvironment (const char* variable, const char* xdgVariable, const char* fallbackBelowHome)
{
    const auto overridden = juce::SystemStats::getEnvironmentVariable (variable, {});
    if (overridden.isNotEmpty())
        return juce::File (overridden);

    // A relative path is passed over: XDG_DATA_HOME set to "data" gives ~/.local/share.
    const auto xdg = juce::SystemStats::getEnvironmentVariable (xdgVariable, {});
    if (xdg.isNotEmpty() && juce::File::isAbsolutePath (xdg))
        return juce::File (xdg);

    return juce::File ("~").getChildFile (fallbackBelowHome);
}

juce::File createdFolder (const juce::File& folder)
{
    if (! folder.isDirectory())
        folder.createDirectory(); // a failure leaves the path usable all the same

    return folder;
}
} // namespace

juce::File getUserApplicationSupportFolder()
{
    return rootFromEnvironment (pyx::folders::userSupportOverrideVariable, "XDG_CONFIG_HOME", ".config");
}

juce::File getUserMakerFolder (const juce::String& maker)
{
    return createdFolder (getUserApplicationSupportFolder().getChildFile (maker));
}

juce::File getUserDataFolder (const juce::String& maker, const juce::String& product)
{
    return createdFolder (getUserMakerFolder (maker).getChildFile (product));
}

juce::File getSharedApplicationSupportFolder()
{
    return rootFromEnvironment (pyx::folders::sharedSupportOverrideVariable, "XDG_DATA_HOME", ".local/share");
}

juce::File getSharedMakerFolder (const juce::String& maker)
{
    return createdFolder (getSharedApplicationSupportFolder().getChildFile (maker));
}

juce::File getSharedDataFolder (const juce::String& maker, const juce::String& product)
{
    // The inner call creates the maker folder before the product folder inside it is made.
    return createdFolder (getSharedMakerFolder (maker).getChildFile (product));
}

juce::File getPresetsFolder()
{
    return getSharedDataFolder (pyx::folders::makerName, pyx::folders::productName).getChildFile ("Presets");
}

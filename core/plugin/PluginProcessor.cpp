#include "core/plugin/PluginProcessor.h"

#include "core/parameters/PluginParameter.h"
#include "core/plugin/Folders.h"
#include "core/plugin/GlobalSettings.h"
#include "core/plugin/OutsideFiles.h"
#include "core/plugin/OutsideXml.h"

namespace
{
constexpr juce::uint32 stateBlobMagic = 0x21324356; // "VC2!"
constexpr int stateBlobHeaderSize = 8;

const juce::String parametersTag { "pluginParameters" };
const juce::Identifier presetFileAttribute { "PresetFile" };
const juce::Identifier hasBeenModifiedAttribute { "HasBeenModified" };

// The XML document of a state blob, or null when the blob is not one.
std::unique_ptr<juce::XmlElement> parseStateBlob (const void* data, int sizeInBytes)
{
    if (data == nullptr || sizeInBytes <= stateBlobHeaderSize
        || juce::ByteOrder::littleEndianInt (data) != stateBlobMagic)
        return {};

    const auto storedLength = (int) juce::ByteOrder::littleEndianInt (juce::addBytesToPointer (data, 4));

    if (storedLength <= 0)
        return {};

    // The text is copied with a terminating zero, so that a multi-byte
    // sequence cut off at the end of the data is never read past it.
    const auto textLength = juce::jmin (storedLength, sizeInBytes - stateBlobHeaderSize);
    juce::MemoryBlock text (juce::addBytesToPointer (data, stateBlobHeaderSize), (size_t) textLength);
    text.append ("", 1);

    return PluginProcessor::parseStateDocument (juce::String::fromUTF8 (static_cast<const char*> (text.getData()), textLength));
}

// The normalised value a state gives a parameter: its default when the state
// lacks it, else what its stored number stands for.
float normalisedValueFromState (const PluginParameter& parameter, const juce::XmlElement& values)
{
    const auto id = parameter.getParameterID();

    if (! values.hasAttribute (id))
        return parameter.getDefaultValue();

    return parameter.normalisedForStoredValue (values.getDoubleAttribute (id));
}

class ScopedLoadingFlag
{
public:
    explicit ScopedLoadingFlag (std::atomic<bool>& flagToSet) : flag (flagToSet), previous (flagToSet.exchange (true)) {}
    ~ScopedLoadingFlag() { flag = previous; }

private:
    std::atomic<bool>& flag;
    const bool previous;
    JUCE_DECLARE_NON_COPYABLE (ScopedLoadingFlag)
};
} // namespace

//==============================================================================
PluginProcessor::PluginProcessor()
    : PluginProcessor (BusesProperties()
                           .withInput ("Input", juce::AudioChannelSet::stereo(), false)
                           .withOutput ("Output", juce::AudioChannelSet::stereo(), false))
{
}

PluginProcessor::PluginProcessor (const BusesProperties& buses)
    : juce::AudioProcessor (buses)
{
    presetManager = std::make_unique<PluginPresetManager> (*this);
}

PluginProcessor::~PluginProcessor()
{
    // The settings are released and the preset manager deleted afterwards, in
    // reverse declaration order.
    auto& properties = globalSettings->properties;
    const juce::ScopedLock sl (properties.getLock());
    properties.saveIfNeeded();
}

//==============================================================================
juce::String PluginProcessor::getStateTagName() const
{
    return getName().removeCharacters (" _-:");
}

juce::String PluginProcessor::getManufacturerName() const
{
    return pyx::folders::makerName;
}

std::unique_ptr<juce::XmlElement> PluginProcessor::parseStateDocument (const juce::String& text)
{
    // The framework's parser accepts a document that stops inside the root's
    // start tag. Cut off like that, a state would load as nothing but
    // defaults, so a document must end with a complete tag.
    if (! text.trimEnd().endsWithChar ('>'))
        return {};

    return pyx::xml::parseDocument (text);
}

std::unique_ptr<juce::XmlElement> PluginProcessor::readStateDocumentFile (const juce::File& file)
{
    const auto text = pyx::files::readTextFile (file, pyx::xml::maxDocumentBytes);
    return text.has_value() ? parseStateDocument (*text) : nullptr;
}

juce::String PluginProcessor::getVersionString() const
{
    juce::String version (JucePlugin_VersionString);

    if (isBetaVersion())
        version << "b" << getBetaNumber();

    return version;
}

//==============================================================================
void PluginProcessor::getStateInformation (juce::MemoryBlock& destination)
{
    const PluginPresetManager::ScopedNoLoad writing (*presetManager);
    juce::XmlElement root (getStateTagName());
    writeState (root);

    const auto location = presetManager->getLastPresetLocation();
    root.setAttribute (presetFileAttribute,
                       location == juce::File() ? juce::String()
                                                : location.getRelativePathFrom (presetManager->getPresetsRootFolder()));
    root.setAttribute (hasBeenModifiedAttribute, presetManager->getHasBeenModified() ? 1 : 0);

    copyXmlToBinary (root, destination);
}

void PluginProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    restoreState (data, sizeInBytes);
}

size_t PluginProcessor::getStateBlobLength (const void* data, size_t sizeInBytes)
{
    if (data == nullptr || sizeInBytes < (size_t) stateBlobHeaderSize
        || juce::ByteOrder::littleEndianInt (data) != stateBlobMagic)
        return 0;

    const auto storedLength = juce::ByteOrder::littleEndianInt (juce::addBytesToPointer (data, 4));
    return (size_t) stateBlobHeaderSize + storedLength;
}

bool PluginProcessor::restoreState (const void* data, int sizeInBytes)
{
    const auto root = parseStateBlob (data, sizeInBytes);

    if (root == nullptr || ! root->getTagName().equalsIgnoreCase (getStateTagName()))
        return false;

    // What the host restores stays: no preset load asked for earlier lands on it.
    const PluginPresetManager::ScopedRestore restore (*presetManager);

    applyPresetLocation (*root);
    presetManager->setHasBeenModified (false);
    readState (*root);

    // A sound whose preset file this machine lacks matches no file it has.
    const auto presetFile = presetManager->getCurrentPresetFile();
    const auto presetMissing = presetFile != juce::File() && ! presetFile.existsAsFile();
    presetManager->setHasBeenModified (root->getBoolAttribute (hasBeenModifiedAttribute, false) || presetMissing);
    return true;
}

void PluginProcessor::applyPresetLocation (const juce::XmlElement& root)
{
    auto path = root.getStringAttribute (presetFileAttribute).replaceCharacter ('\\', '/');

    // A path saved on Windows: what follows the maker's folder below
    // ProgramData lies below the shared maker folder here.
    const auto windowsMakerFolder = ":/ProgramData/" + getManufacturerName() + "/";
    const auto windowsIndex = path.indexOfIgnoreCase (windowsMakerFolder);

    if (windowsIndex >= 0)
        path = getSharedMakerFolder (getManufacturerName())
                   .getChildFile (path.substring (windowsIndex + windowsMakerFolder.length()))
                   .getFullPathName();

    const auto isAbsolute = path.startsWithChar ('~') || path.startsWithChar ('/');
    presetManager->setRestoredPresetLocation (isAbsolute ? juce::File (path)
                                                         : presetManager->getPresetsRootFolder().getChildFile (path));
}

//==============================================================================
void PluginProcessor::writeState (juce::XmlElement& root)
{
    auto* values = new juce::XmlElement (parametersTag);

    for (auto* p : getParameters())
        if (auto* parameter = dynamic_cast<PluginParameter*> (p))
            values->setAttribute (parameter->getParameterID(), (double) parameter->getRealValue());

    root.addChildElement (values);
    writeExtraState (root);
}

void PluginProcessor::readState (const juce::XmlElement& root)
{
    // The audio thread never renders a half-applied state.
    const ScopedProcessingSuspension suspension (*this);
    const ScopedLoadingFlag loadingFlag (loading);

    readExtraState (root);
    applyParameterValues (findParameterValues (root));
}

void PluginProcessor::applyParameterValues (const juce::XmlElement& values)
{
    for (auto* p : getParameters())
    {
        auto* parameter = dynamic_cast<PluginParameter*> (p);

        if (parameter == nullptr || parameter->keepOnStateLoad)
            continue;

        const auto normalised = normalisedValueFromState (*parameter, values);
        parameter->setValue (normalised);
        parameter->sendValueChangedMessageToListeners (normalised);
    }
}

//==============================================================================
PluginProcessor::ScopedProcessingSuspension::ScopedProcessingSuspension (PluginProcessor& processorToSuspend)
    : processor (processorToSuspend)
{
    const juce::ScopedLock sl (processor.getCallbackLock());

    if (processor.suspensionDepth++ == 0)
    {
        processor.resumeAfterSuspension = ! processor.isSuspended();
        processor.suspendProcessing (true);
    }
}

PluginProcessor::ScopedProcessingSuspension::~ScopedProcessingSuspension()
{
    const juce::ScopedLock sl (processor.getCallbackLock());

    if (--processor.suspensionDepth == 0 && processor.resumeAfterSuspension)
        processor.suspendProcessing (false);
}

const juce::XmlElement& PluginProcessor::findParameterValues (const juce::XmlElement& root)
{
    for (auto* child : root.getChildIterator())
        if (child->getTagName().equalsIgnoreCase (parametersTag))
            return *child;

    return root; // older states keep the values as root attributes
}

juce::XmlElement& PluginProcessor::findParameterValues (juce::XmlElement& root)
{
    return const_cast<juce::XmlElement&> (findParameterValues (static_cast<const juce::XmlElement&> (root)));
}

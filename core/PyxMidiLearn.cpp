/*
 * Turns incoming MIDI controller messages into parameter changes or, while a parameter is armed,
 * into a new binding. A message goes from processMidiControllers() through a short locked look-up
 * and is then learned or written to the bound parameters with the lock released. The map, the
 * learned identifiers and the armed identifier are shared between threads under learnLock;
 * bindings name parameters by their position in the host list. Learning and removing schedule a
 * save through handleAsyncUpdate(), while loading a map only notifies listeners.
 */
#include "core/PyxMidiLearn.h"

#include <algorithm>

namespace
{
// Every parameter's identifier in host order; a parameter without one keeps
// its position with empty text.
juce::StringArray identifiersOf (const juce::Array<juce::AudioProcessorParameter*>& parameters)
{
    juce::StringArray ids;

    for (auto* parameter : parameters)
    {
        auto* hosted = dynamic_cast<juce::HostedAudioProcessorParameter*> (parameter);
        ids.add (hosted != nullptr ? hosted->getParameterID() : juce::String());
    }

    return ids;
}
} // namespace

// The identifiers are copied once but the list is held by reference, so an index found in
// parameterIds fits the list only while its order stays the same.
PyxMidiLearn::PyxMidiLearn (const juce::Array<juce::AudioProcessorParameter*>& parametersToUse,
                            juce::PropertiesFile& settingsToUse)
    : parameterIds (identifiersOf (parametersToUse)),
      parameters (parametersToUse),
      settings (settingsToUse)
{
}

// A binding learned just before the instance closes is still saved.
PyxMidiLearn::~PyxMidiLearn()
{
    // Runs a pending handleAsyncUpdate() here, while the map and the settings reference can still
    // be used; with nothing pending it does nothing.
    handleUpdateNowIfNeeded();
}

//==============================================================================
void PyxMidiLearn::learnControllerForArmedParameter (const juce::String& parameterId, int controllerNumber)
{
    if (! PyxMidiMap::isController (controllerNumber))
        return;

    // Only earlier learning counts here. With "gain" on controller 7 from a loaded map, learning
    // controller 20 leaves it bound to both.
    if (wasLearned (parameterId))
        removeParameterMapping (parameterId);

    const int index = parameterIds.indexOf (parameterId);

    {
        // Binding and disarming share one lock, so a look-up on another thread finds either the
        // armed identifier or the finished binding.
        const juce::ScopedLock sl (learnLock);
        learnedParameterIds.push_back (storedId (parameterId, index));
        controllerMap.addBinding (controllerNumber, index);
        armedParameterId = juce::String();
    }

    announceChange();
}

void PyxMidiLearn::removeParameterMapping (const juce::String& parameterId)
{
    const int index = parameterIds.indexOf (parameterId);

    {
        const juce::ScopedLock sl (learnLock);

        // The identifier is forgotten only when a binding really went; a result of -1 leaves the
        // learned list as it was.
        if (controllerMap.removeFromLowestController (index) >= 0)
            learnedParameterIds.erase (std::remove (learnedParameterIds.begin(), learnedParameterIds.end(), parameterId),
                                       learnedParameterIds.end());
    }

    announceChange();
}

void PyxMidiLearn::removeEveryMapping (const juce::String& parameterId)
{
    // Each pass takes away one occurrence, so the loop also clears a loaded list that names the
    // parameter twice.
    while (getControllerForParameter (parameterId) >= 0)
        removeParameterMapping (parameterId);
}

int PyxMidiLearn::getControllerForParameter (const juce::String& parameterId) const
{
    // parameterIds is const after construction and can be searched before taking the lock.
    const int index = parameterIds.indexOf (parameterId);
    const juce::ScopedLock sl (learnLock);
    return controllerMap.findLowestController (index);
}

void PyxMidiLearn::setArmedParameterId (const juce::String& parameterId)
{
    const int index = parameterIds.indexOf (parameterId);
    const juce::ScopedLock sl (learnLock);

    // The room must exist before the identifier becomes visible, because the audio thread may
    // learn as soon as this lock is released.
    if (parameterId.isNotEmpty())
    {
        controllerMap.reserveRoomForOneBinding();
        learnedParameterIds.reserve (learnedParameterIds.size() + 1);
    }

    armedParameterId = storedId (parameterId, index);
}

juce::String PyxMidiLearn::getArmedParameterId() const
{
    const juce::ScopedLock sl (learnLock);
    return armedParameterId;
}

//==============================================================================
void PyxMidiLearn::writeMapToXml (juce::XmlElement& element) const
{
    // Copying the map under the lock lets the identifier text be built after the lock is released.
    const auto snapshot = [this]
    {
        const juce::ScopedLock sl (learnLock);
        return controllerMap;
    }();

    snapshot.writeToXml (element, parameterIds);
}

void PyxMidiLearn::readMapFromXml (const juce::XmlElement& element)
{
    for (int i = 0; i < element.getNumAttributes(); ++i)
    {
        auto parsed = PyxMidiMap::parseAttribute (element.getAttributeName (i),
                                                  element.getAttributeValue (i),
                                                  parameterIds);
        if (! parsed)
            continue;

        {
            // Parsing is finished by now, so the lock covers just the swap. The old list leaves in
            // parsed and is freed at the end of the pass, outside the lock.
            const juce::ScopedLock sl (learnLock);
            controllerMap.swapBindings (parsed->controller, parsed->bindings);
        }

        sendChangeMessage();
    }
}

void PyxMidiLearn::readMapFromSettings()
{
    if (auto element = settings.getXmlValue (settingsKey))
        readMapFromXml (*element);
}

void PyxMidiLearn::handleAsyncUpdate()
{
    // Starting from a fresh element means a controller whose list has become empty leaves no
    // attribute in the settings.
    juce::XmlElement element (PyxMidiMap::elementName);
    writeMapToXml (element);
    settings.setValue (settingsKey, &element);
}

//==============================================================================
void PyxMidiLearn::lookUpController (int controller, int firstBinding, ControllerLookup& lookup) const
{
    const juce::ScopedLock sl (learnLock);

    // Arming is looked at only for the first run, so a message whose bindings are already being
    // applied is never turned into a learning one halfway.
    lookup.armedParameterId = firstBinding == 0 ? armedParameterId : juce::String();
    lookup.numBindings = lookup.armedParameterId.isEmpty()
                           ? controllerMap.copyBindings (controller, firstBinding, lookup.bindings.data(),
                                                         ControllerLookup::maxBindings)
                           : 0;
}

void PyxMidiLearn::processMidiControllers (const juce::MidiBuffer& midi)
{
    for (const auto event : midi)
    {
        const auto* data = event.data;

        // Accepts controller messages of every channel: the bytes b3 07 40 give controller 7 with
        // value 64.
        if (event.numBytes >= 3 && (data[0] & 0xf0) == 0xb0 && data[1] < 0x80 && data[2] < 0x80)
            processController (data[1], data[2]);
    }
}

void PyxMidiLearn::processController (int controller, int value)
{
    ControllerLookup lookup;
    lookUpController (controller, 0, lookup);

    if (lookup.armedParameterId.isNotEmpty())
    {
        // The message that teaches the binding is not applied as a value. Learning disarms, so a
        // later message in the same block already sets the parameter.
        learnControllerForArmedParameter (lookup.armedParameterId, controller);
        return;
    }

    const float normalisedValue = (float) value / 127.0f;

    // Long lists come in runs, so the lock is only ever held for a short copy.
    for (int first = 0; lookup.numBindings > 0;)
    {
        for (int i = 0; i < lookup.numBindings; ++i)
            setParameterNotifyingHost (lookup.bindings[(size_t) i], normalisedValue);

        // A run that is not full was the last: 70 bindings come as 32, 32 and 6. With exactly 64,
        // a third look-up returns 0 and ends the loop.
        if (lookup.numBindings < ControllerLookup::maxBindings)
            break;

        first += lookup.numBindings;
        lookUpController (controller, first, lookup);
    }
}

void PyxMidiLearn::setParameterNotifyingHost (int parameterIndex, float normalisedValue)
{
    if (auto* parameter = parameters[parameterIndex]) // null for -1 and other unknown positions
        parameter->setValueNotifyingHost (normalisedValue);
}

//==============================================================================
bool PyxMidiLearn::wasLearned (const juce::String& parameterId) const
{
    const juce::ScopedLock sl (learnLock);
    return std::find (learnedParameterIds.begin(), learnedParameterIds.end(), parameterId)
        != learnedParameterIds.end();
}

const juce::String& PyxMidiLearn::storedId (const juce::String& parameterId, int parameterIndex) const
{
    // May hand back the argument itself, so the result must be copied before that string goes
    // away.
    return parameterIndex >= 0 ? parameterIds.getReference (parameterIndex) : parameterId;
}

void PyxMidiLearn::announceChange()
{
    // Requests made before the message thread gets to them merge, so relearning, which announces
    // both the removal and the new binding, can end in a single save.
    triggerAsyncUpdate();
    sendChangeMessage();
}

// The rack's part of a sound: the insert slots' types and chain order, the
// send slots' types, and what each hosted module keeps of its own.

#include "effects/rack/PyxFxProcessor.h"

#include "core/plugin/XmlLookup.h"
#include "effects/rack/EffectModule.h"
#include "effects/rack/EffectTypes.h"

namespace
{
const char* const defaultInsertTypes = "1;2;11;6;2";
const char* const defaultInsertsOrder = "0;1;2;3;4";

juce::StringArray splitList (const juce::String& list)
{
    if (list.isEmpty())
        return {};

    return juce::StringArray::fromTokens (list, ";", {});
}

// A stored effect type; one this rack does not know leaves the slot empty.
int storedType (const juce::String& text)
{
    const auto type = text.getIntValue();
    return pyx::effects::isEffectType (type) ? type : 0;
}

juce::String joinTypes (const juce::OwnedArray<FxModule>& slots)
{
    juce::StringArray types;

    for (auto* slot : slots)
        types.add (juce::String (slot->getEffectType()));

    return types.joinIntoString (";");
}

// The module's own keys in a child named tag, kept only when it wrote any.
void writeModuleState (const FxModule& slot, const juce::String& tag, juce::XmlElement& parent)
{
    auto* module = slot.getModule();

    if (module == nullptr)
        return;

    auto child = std::make_unique<juce::XmlElement> (tag);
    module->writeExtraState (*child);

    if (child->getNumAttributes() > 0 || child->getNumChildElements() > 0)
        parent.addChildElement (child.release());
}

void readModuleState (const FxModule& slot, const juce::String& tag, const juce::XmlElement& parent)
{
    if (auto* module = slot.getModule())
        if (const auto* child = findChildIgnoringCase (parent, tag))
            module->readExtraState (*child);
}
} // namespace

void PyxFxProcessor::writeState (juce::XmlElement& parameterValues) const
{
    juce::StringArray order;
    for (int i = 0; i < inserts.size(); ++i)
        order.add (juce::String (i < insertsOrder.size() ? insertsOrder[i] : 0));

    parameterValues.setAttribute ("inserts", joinTypes (inserts));
    parameterValues.setAttribute ("insertsOrder", order.joinIntoString (";"));
    parameterValues.setAttribute ("sends", joinTypes (sends));

    for (int i = 0; i < inserts.size(); ++i)
        writeModuleState (*inserts[i], "insert" + juce::String (i), parameterValues);

    for (int i = 0; i < sends.size(); ++i)
        writeModuleState (*sends[i], "send" + juce::String (i), parameterValues);
}

// An order that does not run every insert exactly once (short, empty, an
// index twice) is replaced by the slot order, so no insert runs twice and
// none is lost. Processing is suspended while a state is read.
void PyxFxProcessor::readState (const juce::XmlElement& parameterValues)
{
    const auto types = splitList (parameterValues.getStringAttribute ("inserts", defaultInsertTypes));
    const auto order = splitList (parameterValues.getStringAttribute ("insertsOrder", defaultInsertsOrder));

    {
        const juce::ScopedLock sl (rackLock);
        insertsOrder.clearQuick();
    }

    for (int i = 0; i < juce::jmin (types.size(), order.size(), numInserts); ++i)
        setInsert (i, order[i].getIntValue(), storedType (types[i]));

    const auto sendTypes = splitList (parameterValues.getStringAttribute ("sends"));

    for (int i = 0; i < juce::jmin (sendTypes.size(), numSends); ++i)
        sends[i]->setEffectType (storedType (sendTypes[i]));

    for (int i = 0; i < inserts.size(); ++i)
        readModuleState (*inserts[i], "insert" + juce::String (i), parameterValues);

    for (int i = 0; i < sends.size(); ++i)
        readModuleState (*sends[i], "send" + juce::String (i), parameterValues);

    {
        const juce::ScopedLock sl (rackLock);

        if (! insertsOrderIsPermutation())
            resetInsertsOrder();

        sortPostSendInserts();
    }

    sendChangeMessage();
}

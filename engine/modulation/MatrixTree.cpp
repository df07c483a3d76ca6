#include "engine/modulation/MatrixTree.h"

#include "core/modulation/PyxModulationDestination.h"
#include "core/modulation/PyxModulationSource.h"

namespace matrixslot
{
const juce::Identifier type { "connection" };
const juce::Identifier source { "source" };
const juce::Identifier dest { "dest" };
const juce::Identifier depth { "depth" };
const juce::Identifier invert { "invert" };
const juce::Identifier active { "active" };
const juce::Identifier readonlysource { "readonlysource" };
const juce::Identifier readonlydestination { "readonlydestination" };
const juce::Identifier hidden { "hidden" };
} // namespace matrixslot

namespace
{
void writeRoute (juce::ValueTree& slot, const juce::String& source, const juce::String& dest, double depth)
{
    slot.setProperty (matrixslot::source, source, nullptr);
    slot.setProperty (matrixslot::dest, dest, nullptr);
    slot.setProperty (matrixslot::depth, depth, nullptr);
    slot.setProperty (matrixslot::invert, false, nullptr);
    slot.setProperty (matrixslot::active, true, nullptr);
    slot.setProperty (matrixslot::readonlysource, false, nullptr);
    slot.setProperty (matrixslot::readonlydestination, false, nullptr);
}

juce::ValueTree createEmptySlot()
{
    juce::ValueTree slot (matrixslot::type);
    writeRoute (slot, {}, {}, 1.0);
    return slot;
}

void appendEmptySlots (juce::ValueTree& slots, int count)
{
    while (slots.getNumChildren() < count)
        slots.appendChild (createEmptySlot(), nullptr);
}

// A plain decimal number as the state writes one: sign, digits with at most
// one point, optional exponent. Rejects empty text, words, "nan" and "inf".
bool isNumericText (const juce::String& text)
{
    auto p = text.trim().getCharPointer();
    const auto skipDigits = [&p] {
        int count = 0;
        for (; p.isDigit(); ++p)
            ++count;
        return count;
    };

    if (*p == '+' || *p == '-')
        ++p;

    int digits = skipDigits();

    if (*p == '.')
    {
        ++p;
        digits += skipDigits();
    }

    if (digits == 0)
        return false;

    if (*p == 'e' || *p == 'E')
    {
        ++p;

        if (*p == '+' || *p == '-')
            ++p;

        if (skipDigits() == 0)
            return false;
    }

    return p.isEmpty() && std::isfinite (text.getDoubleValue());
}

} // namespace

MatrixTree::MatrixTree (const juce::Identifier& type, int numSlots)
    : tree (type), slotCount (numSlots)
{
    fillSlots();
}

MatrixTree::~MatrixTree() = default;

void MatrixTree::fillSlots()
{
    const juce::ScopedLock sl (treeLock);
    appendEmptySlots (tree, slotCount);
}

void MatrixTree::setConnection (int slot, const juce::String& source, const juce::String& dest, float depth)
{
    if (slot < 0)
        return;

    const juce::ScopedLock sl (treeLock);
    auto child = tree.getChild (slot);

    if (! child.isValid())
    {
        child = juce::ValueTree (matrixslot::type);
        tree.addChild (child, juce::jmin (slot, tree.getNumChildren()), nullptr);
    }

    writeRoute (child, source, dest, depth);
}

int MatrixTree::findFreeSlot() const
{
    const auto slots = getTree();

    for (int i = 0; i < slots.getNumChildren(); ++i)
    {
        const auto slot = slots.getChild (i);

        if (slot[matrixslot::source].toString().isEmpty() && slot[matrixslot::dest].toString().isEmpty())
            return i;
    }

    return -1;
}

juce::Array<int> MatrixTree::getConnectionsOf (const juce::Identifier& property, const juce::var& value) const
{
    juce::Array<int> indices;
    const auto slots = getTree();

    for (int i = 0; i < slots.getNumChildren(); ++i)
        if (slots.getChild (i)[property] == value)
            indices.add (i);

    return indices;
}

juce::ValueTree MatrixTree::getTree() const
{
    const juce::ScopedLock sl (treeLock);
    return tree;
}

void MatrixTree::addTreeListener (juce::ValueTree::Listener* listener)
{
    const juce::ScopedLock sl (treeLock);
    tree.addListener (listener);
}

void MatrixTree::removeTreeListener (juce::ValueTree::Listener* listener)
{
    const juce::ScopedLock sl (treeLock);
    tree.removeListener (listener);
}

void MatrixTree::setSlotProperty (juce::ValueTree slot, const juce::Identifier& property, const juce::var& value)
{
    const juce::ScopedLock sl (treeLock);
    slot.setProperty (property, value, nullptr);
}

void MatrixTree::restoreState (const juce::XmlElement& state)
{
    const auto typeName = tree.getType().toString();

    for (auto* element : state.getChildIterator())
    {
        if (element->getTagName().equalsIgnoreCase (typeName))
        {
            auto slots = readSlots (*element);
            appendEmptySlots (slots, slotCount);

            // Every evaluator listening to the tree hears valueTreeRedirected
            // and rebuilds once from the complete new slots.
            const juce::ScopedLock sl (treeLock);
            tree = slots;
            return;
        }
    }

    fillSlots();
}

// The first maxStoredSlots slots of a stored tree, in order, without the ones
// marked hidden and without children that are no slots; the children after
// them are never looked at. A slot keeps the names it was stored with, known
// or not: its source or destination may be registered later (a sampler zone's
// parameters, the arpeggiator's lanes), and a sound saved again must hold it
// unchanged. A depth that is no number is dropped, so that the slot reads the
// default depth.
juce::ValueTree MatrixTree::readSlots (const juce::XmlElement& element) const
{
    juce::ValueTree slots (tree.getType());

    for (auto* child : element.getChildIterator())
    {
        if (slots.getNumChildren() == maxStoredSlots)
            break;

        if (! child->hasTagName (matrixslot::type.toString()))
            continue;

        auto slot = juce::ValueTree::fromXml (*child);

        if (slot[matrixslot::hidden])
            continue;

        if (slot.hasProperty (matrixslot::depth) && ! isNumericText (slot[matrixslot::depth].toString()))
            slot.removeProperty (matrixslot::depth, nullptr);

        slots.appendChild (slot, nullptr);
    }

    return slots;
}

void MatrixTree::listDestination (PyxModulationDestination& destination)
{
    if (listedDestinationNames.insert (destination.idName).second)
        destinations.add (&destination);
}

void MatrixTree::unlistDestination (PyxModulationDestination& destination)
{
    if (destinations.contains (&destination))
    {
        destinations.removeAllInstancesOf (&destination);
        listedDestinationNames.erase (destination.idName);
    }
}

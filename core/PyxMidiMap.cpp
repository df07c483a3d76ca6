/*
 * Keeps an ordered list of parameter indices per controller and converts the table to and from XML
 * attributes. Live edits change a list in place, whereas loading goes through parseAttribute() and
 * then swapBindings(), so that the text work is done before the map is touched. An entry once
 * created stays marked as existing, which lets writeToXml() tell an emptied controller from one
 * that was never bound.
 */
#include "core/PyxMidiMap.h"

#include <algorithm>

namespace
{
// Built when the library loads: a function-local one would be built, and its
// destructor registered (an allocation), on the audio thread's first call.
const std::vector<int> noBindings;
} // namespace

// The reference points into the map, or to the shared empty list for a number outside 0..127, so
// it must not be used across a change made by another thread.
const std::vector<int>& PyxMidiMap::getBindings (int controller) const
{
    return isController (controller) ? entries[(size_t) controller].bindings : noBindings;
}

void PyxMidiMap::addBinding (int controller, int parameterIndex)
{
    if (! isController (controller))
        return;

    auto& entry = entries[(size_t) controller];
    entry.exists = true;

    if (std::find (entry.bindings.begin(), entry.bindings.end(), parameterIndex) == entry.bindings.end())
        entry.bindings.push_back (parameterIndex);
}

int PyxMidiMap::removeFromLowestController (int parameterIndex)
{
    const int controller = findLowestController (parameterIndex);

    if (controller >= 0)
    {
        auto& bindings = entries[(size_t) controller].bindings;
        // The search cannot fail, since findLowestController() has just found the index in this
        // list. Erasing keeps the order of the rest and the list's capacity.
        bindings.erase (std::find (bindings.begin(), bindings.end(), parameterIndex));
    }

    return controller;
}

int PyxMidiMap::findLowestController (int parameterIndex) const
{
    for (int controller = 0; controller < numControllers; ++controller)
    {
        const auto& bindings = entries[(size_t) controller].bindings;

        if (std::find (bindings.begin(), bindings.end(), parameterIndex) != bindings.end())
            return controller;
    }

    return -1;
}

void PyxMidiMap::swapBindings (int controller, std::vector<int>& bindings)
{
    if (! isController (controller))
        return;

    auto& entry = entries[(size_t) controller];
    entry.exists = true;
    // Swapping exchanges the buffers without allocating, and the spare capacity of the incoming
    // list comes along with it.
    entry.bindings.swap (bindings);
}

void PyxMidiMap::reserveRoomForOneBinding()
{
    // Which controller will be learned is not known yet, so all 128 lists get room. This may
    // allocate and belongs before the audio thread's turn.
    for (auto& entry : entries)
        entry.bindings.reserve (entry.bindings.size() + 1);
}

int PyxMidiMap::copyBindings (int controller, int first, int* destination, int maxCount) const
{
    const auto& bindings = getBindings (controller);
    // With 70 bindings and maxCount 32, first 64 gives 6; a first at or past the end gives 0 and
    // nothing is copied.
    const int count = juce::jlimit (0, maxCount, (int) bindings.size() - first);

    if (count > 0)
        std::copy_n (bindings.data() + first, count, destination);

    return count;
}

void PyxMidiMap::writeToXml (juce::XmlElement& element, const juce::StringArray& parameterIds) const
{
    for (int controller = 0; controller < numControllers; ++controller)
    {
        const auto& entry = entries[(size_t) controller];

        if (! entry.exists)
            continue;

        const auto name = attributeNameFor (controller);

        if (entry.bindings.empty())
        {
            // An element that already holds an older attribute must lose it, or the removed
            // bindings would return on the next load.
            element.removeAttribute (name);
            continue;
        }

        juce::StringArray ids;

        // Indices 2, -1, 5 become "a;;b" when the known identifiers are a and b; parseAttribute()
        // skips the empty piece, so two bindings come back.
        for (const int index : entry.bindings)
            ids.add (parameterIds[index]); // empty for -1 and other unknown positions

        element.setAttribute (name, ids.joinIntoString (";"));
    }
}

std::optional<PyxMidiMap::ControllerBindings> PyxMidiMap::parseAttribute (const juce::String& name,
                                                                           const juce::String& value,
                                                                           const juce::StringArray& parameterIds)
{
    const int controller = controllerFromAttributeName (name);

    if (! isController (controller))
        return std::nullopt;

    juce::StringArray pieces;
    pieces.addTokens (value, ";", {});

    ControllerBindings result { controller, {} };
    // The spare slot lets the audio thread learn into this list without allocating.
    result.bindings.reserve ((size_t) pieces.size() + 1);

    for (const auto& piece : pieces)
        if (piece.isNotEmpty())
            result.bindings.push_back (parameterIds.indexOf (piece));

    return result;
}

int PyxMidiMap::controllerFromAttributeName (const juce::String& name)
{
    // "cc74" gives 74 and "cc12x" gives 12, while "xcc7" has no leading digits and is refused.
    const auto digits = name.removeCharacters ("c").initialSectionContainingOnly ("0123456789");

    if (digits.isEmpty())
        return -1;

    int number = 0;

    for (auto p = digits.getCharPointer(); ! p.isEmpty(); ++p)
    {
        number = number * 10 + (int) (*p - '0');

        // Checking after each digit keeps the number below 1280, so a long row of digits cannot
        // overflow.
        if (! isController (number))
            return -1;
    }

    return number;
}

juce::String PyxMidiMap::attributeNameFor (int controller)
{
    return "cc" + juce::String (controller);
}

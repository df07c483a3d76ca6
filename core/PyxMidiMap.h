#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <optional>
#include <vector>

// The controller bindings of MIDI learn: for each controller number 0..127,
// whether it has an entry and the host parameter indices bound to it, in the
// order they were bound. An entry may exist with no indices; -1 stands for an
// identifier that a loaded map named but no parameter carries.
//
// The 128 entries are fixed. Adding a binding allocates nothing while the
// controller's list has room, which reserveRoomForOneBinding() provides. The
// map does no locking of its own: its owner guards it.
//
// Stored form: an element "PyxMidiMap" with one attribute "cc" + N per bound
// controller, in controller order, whose value is the bound parameters' IDs
// joined with ";".
class PyxMidiMap
{
public:
    static constexpr int numControllers = 128;
    static constexpr const char* elementName = "PyxMidiMap";

    static bool isController (int number) { return juce::isPositiveAndBelow (number, numControllers); }

    const std::vector<int>& getBindings (int controller) const;

    // Appends the index unless the controller holds it already; creates the entry.
    void addBinding (int controller, int parameterIndex);
    // Removes the first occurrence of the index from the lowest-numbered
    // controller that holds it; the entry stays. Returns that controller, or -1.
    int removeFromLowestController (int parameterIndex);
    // The lowest-numbered controller that holds the index, or -1.
    int findLowestController (int parameterIndex) const;
    // Makes `bindings` the controller's entry and hands the old list back in it,
    // so that the old list is freed wherever the caller lets it go.
    void swapBindings (int controller, std::vector<int>& bindings);
    // Gives every controller's list room for one more binding.
    void reserveRoomForOneBinding();
    // Copies at most maxCount bindings of the controller, from position `first`
    // on, into `destination`; returns how many it copied.
    int copyBindings (int controller, int first, int* destination, int maxCount) const;

    // Adds the stored form to `element`: sets the attribute of every controller
    // with bindings, removes that of every controller whose entry is empty and
    // leaves the others alone. An index outside parameterIds writes an empty ID.
    void writeToXml (juce::XmlElement& element, const juce::StringArray& parameterIds) const;

    struct ControllerBindings
    {
        int controller;
        std::vector<int> bindings;
    };
    // Reads one attribute of the stored form. The controller number is the
    // leading decimal number of the name once every 'c' is removed; a name
    // without one, or with a number above 127, names no controller. Each
    // non-empty ";"-separated ID becomes its position in parameterIds, or -1.
    static std::optional<ControllerBindings> parseAttribute (const juce::String& name,
                                                             const juce::String& value,
                                                             const juce::StringArray& parameterIds);
    static juce::String attributeNameFor (int controller);

private:
    static int controllerFromAttributeName (const juce::String& name);

    struct Entry
    {
        bool exists = false;
        std::vector<int> bindings;
    };

    std::array<Entry, numControllers> entries;
};

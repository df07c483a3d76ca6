/*
 * Hands out reference-counted look-and-feels, found by skin key in one shared list. An editor's
 * reference starts in acquire, may move to another key through follow, and ends in release, which
 * deletes the look when its count reaches zero. The list also decides the framework's default
 * look: the first one into an empty list takes that role, and release passes it on.
 */
#include "ui/editor/PyxEditorDefaultLookAndFeel.h"

#include "core/plugin/ScopedSpin.h"

#include <algorithm>
#include <vector>

namespace
{
// The editors' looks, guarded by sharedLock; the framework's default is one of them.
juce::SpinLock sharedLock;
std::vector<PyxEditor::DefaultLookAndFeel*> sharedLooks;

// The caller holds sharedLock.
PyxEditor::DefaultLookAndFeel* findLook (const juce::String& key)
{
    const auto found = std::find_if (sharedLooks.begin(), sharedLooks.end(),
                                     [&key] (auto* look) { return look->getSkinKey() == key; });
    return found != sharedLooks.end() ? *found : nullptr;
}
} // namespace

PyxEditor::DefaultLookAndFeel::DefaultLookAndFeel (const juce::String& skinKey) : key (skinKey) {}

PyxEditor::DefaultLookAndFeel::~DefaultLookAndFeel()
{
    // Null returns the framework to its built-in look, so it does not go on drawing with a deleted
    // one.
    if (&juce::LookAndFeel::getDefaultLookAndFeel() == this)
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
}

PyxEditor::DefaultLookAndFeel* PyxEditor::DefaultLookAndFeel::acquire (const juce::String& skinKey)
{
    JUCE_ASSERT_MESSAGE_THREAD
    const ScopedSpin spin (sharedLock);
    auto* look = findLook (skinKey);

    if (look == nullptr)
    {
        look = new DefaultLookAndFeel (skinKey);

        if (sharedLooks.empty())
            juce::LookAndFeel::setDefaultLookAndFeel (look);

        sharedLooks.push_back (look);
    }

    ++look->users;
    return look;
}

void PyxEditor::DefaultLookAndFeel::release (DefaultLookAndFeel* look)
{
    JUCE_ASSERT_MESSAGE_THREAD
    const ScopedSpin spin (sharedLock);
    const auto found = std::find (sharedLooks.begin(), sharedLooks.end(), look);
    jassert (found != sharedLooks.end() && look->users > 0);

    if (found == sharedLooks.end() || --look->users > 0)
        return;

    sharedLooks.erase (found);
    // Asked before the delete, since the destructor resets the default.
    const auto wasDefault = &juce::LookAndFeel::getDefaultLookAndFeel() == look;
    delete look;

    if (wasDefault && ! sharedLooks.empty())
        juce::LookAndFeel::setDefaultLookAndFeel (sharedLooks.front());
}

PyxEditor::DefaultLookAndFeel* PyxEditor::DefaultLookAndFeel::follow (DefaultLookAndFeel* look,
                                                                        const juce::String& skinKey)
{
    if (look->key == skinKey)
        return look;

    {
        // The user count, the search and the key change need one hold of the lock. The block ends
        // before acquire, which takes the same non-reentrant lock and would otherwise spin
        // forever.
        const ScopedSpin spin (sharedLock);

        if (look->users == 1 && findLook (skinKey) == nullptr)
        {
            look->key = skinKey;
            return look;
        }
    }

    return acquire (skinKey);
}

#include "ui/editor/PyxEditorDefaultLookAndFeel.h"

#include "core/plugin/ScopedSpin.h"

#include <utility>

namespace
{
// The editors' shared instance, guarded by sharedLock.
juce::SpinLock sharedLock;
int sharedUsers = 0;
PyxEditor::DefaultLookAndFeel* sharedInstance = nullptr;
} // namespace

PyxEditor::DefaultLookAndFeel::DefaultLookAndFeel() = default;

PyxEditor::DefaultLookAndFeel::~DefaultLookAndFeel()
{
    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
}

PyxEditor::DefaultLookAndFeel* PyxEditor::DefaultLookAndFeel::acquire()
{
    JUCE_ASSERT_MESSAGE_THREAD
    const ScopedSpin spin (sharedLock);

    if (sharedUsers++ == 0)
    {
        // A stale instance goes first: its destructor clears the framework default.
        delete std::exchange (sharedInstance, nullptr);
        sharedInstance = new DefaultLookAndFeel();
        juce::LookAndFeel::setDefaultLookAndFeel (sharedInstance);
    }

    return sharedInstance;
}

void PyxEditor::DefaultLookAndFeel::release()
{
    JUCE_ASSERT_MESSAGE_THREAD
    const ScopedSpin spin (sharedLock);
    jassert (sharedUsers > 0);

    if (sharedUsers > 0 && --sharedUsers == 0)
        delete std::exchange (sharedInstance, nullptr);
}

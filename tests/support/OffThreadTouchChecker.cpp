/*
 * Notes changes and repaint requests made to a component tree from threads other than the message
 * thread. watch() gives each component a listener and a cached image of its own; the callbacks of
 * both run on the thread that made the change and end in Record::note(), which checks that thread.
 * The count is atomic, while the texts and the set of watched components share one mutex.
 */
#include "support/OffThreadTouchChecker.h"

#include <atomic>
#include <mutex>
#include <set>
#include <typeinfo>

namespace pyx::test
{
namespace
{
constexpr int describedTouches = 10;

bool onMessageThread()
{
    // Without a message manager this is false, so touches then count as off-thread.
    return juce::MessageManager::existsAndIsCurrentThread();
}
} // namespace

// Held through shared pointers, because the images belong to their components and may outlive the
// checker.
struct OffThreadTouchChecker::Record
{
    void note (juce::Component& component, const char* what)
    {
        if (onMessageThread())
            return;

        // Each off-thread touch is counted, but only the first ten are described, which keeps the
        // report short.
        ++count;
        const std::lock_guard<std::mutex> guard (mutex);

        if (touches.size() < describedTouches)
            touches.add (component.getName() + " (" + typeid (component).name() + "): " + what);
    }

    std::atomic<int> count { 0 };
    std::mutex mutex;
    juce::StringArray touches;             // under mutex
    std::set<juce::Component*> watched;    // under mutex
};

namespace
{
// Paints its component as if it had no cached image, and notes who asks
// for a new picture.
class RecordingImage : public juce::CachedComponentImage
{
public:
    RecordingImage (juce::Component& c, std::shared_ptr<OffThreadTouchChecker::Record> r)
        : component (c), record (std::move (r)) {}

    void paint (juce::Graphics& g) override { component.paintEntireComponent (g, false); }

    bool invalidateAll() override
    {
        record->note (component, "repaint");
        // True lets the repaint carry on to the parent and the window; false would stop it here.
        return true;
    }

    bool invalidate (const juce::Rectangle<int>&) override
    {
        record->note (component, "repaint");
        return true;
    }

    void releaseResources() override {}

private:
    juce::Component& component;
    const std::shared_ptr<OffThreadTouchChecker::Record> record;
};
} // namespace

OffThreadTouchChecker::OffThreadTouchChecker (juce::Component& root) : record (std::make_shared<Record>())
{
    watch (root);
}

OffThreadTouchChecker::~OffThreadTouchChecker()
{
    std::set<juce::Component*> watched;
    {
        const std::lock_guard<std::mutex> guard (record->mutex);
        // The set is emptied under the lock and walked without it, so no listener call is made
        // while the mutex is held.
        watched.swap (record->watched);
    }

    for (auto* component : watched)
        component->removeComponentListener (this);
}

int OffThreadTouchChecker::getOffThreadTouches() const
{
    return record->count.load();
}

juce::String OffThreadTouchChecker::describeTouches() const
{
    const std::lock_guard<std::mutex> guard (record->mutex);
    return record->touches.joinIntoString ("\n");
}

void OffThreadTouchChecker::watch (juce::Component& component)
{
    {
        const std::lock_guard<std::mutex> guard (record->mutex);

        // A component met again is left alone, so repeated children changes do not replace its
        // image or walk its subtree again.
        if (! record->watched.insert (&component).second)
            return;
    }

    // The component takes ownership of the image, which stays in place after the checker is gone.
    component.setCachedComponentImage (new RecordingImage (component, record));
    component.addComponentListener (this);

    for (auto* child : component.getChildren())
        watch (*child);
}

void OffThreadTouchChecker::touched (juce::Component& component, const char* what)
{
    record->note (component, what);
}

void OffThreadTouchChecker::componentMovedOrResized (juce::Component& c, bool, bool)
{
    touched (c, "bounds");
}

void OffThreadTouchChecker::componentVisibilityChanged (juce::Component& c)
{
    touched (c, "visibility");
}

// Children added on the message thread are watched too.
void OffThreadTouchChecker::componentChildrenChanged (juce::Component& c)
{
    touched (c, "children");

    // A child added on another thread is picked up at the parent's next children change on the
    // message thread.
    if (onMessageThread())
        for (auto* child : c.getChildren())
            watch (*child);
}

void OffThreadTouchChecker::componentNameChanged (juce::Component& c)
{
    touched (c, "name");
}

void OffThreadTouchChecker::componentParentHierarchyChanged (juce::Component& c)
{
    touched (c, "parent");
}

void OffThreadTouchChecker::componentBeingDeleted (juce::Component& c)
{
    // touched() may lock the mutex itself, and it is not recursive, so this call has to come
    // before the guard.
    touched (c, "deleted");
    const std::lock_guard<std::mutex> guard (record->mutex);
    // Forgotten here so that the destructor does not reach a deleted component.
    record->watched.erase (&c);
}
} // namespace pyx::test

/*
 * Reduces a component's visibility and peer callbacks to one notification, sent only when
 * isShowing() has changed. Both callbacks end in check(), which compares the current state with
 * the last one stored.
 */
#include "ui/controls/meters/ComponentVisibilityWatcher.h"

namespace orvane::utils
{
class ComponentVisibilityWatcher::Pimpl : public juce::ComponentMovementWatcher
{
public:
    Pimpl (ComponentVisibilityWatcher& watcher, juce::Component& componentToWatch)
        : juce::ComponentMovementWatcher (&componentToWatch),
          owner (watcher),
          lastShowing (componentToWatch.isShowing())
    {
    }

    ~Pimpl() override = default;

    using juce::ComponentMovementWatcher::componentMovedOrResized;
    using juce::ComponentMovementWatcher::componentVisibilityChanged;
    void componentMovedOrResized (bool, bool) override {}
    void componentPeerChanged() override { check(); }
    void componentVisibilityChanged() override { check(); }

private:
    void check()
    {
        auto* watched = getComponent();

        // The base class returns null once the watched component has been deleted.
        if (watched == nullptr)
            return;

        const auto showing = watched->isShowing();

        if (showing != lastShowing)
        {
            // Stored before the call, so a callback that triggers another check is compared with
            // the new state and not reported twice.
            lastShowing = showing;
            owner.componentShowingChanged (*watched, showing);
        }
    }

    ComponentVisibilityWatcher& owner;
    bool lastShowing;
};

ComponentVisibilityWatcher::ComponentVisibilityWatcher (juce::Component& component)
    : pimpl (std::make_unique<Pimpl> (*this, component))
{
}

ComponentVisibilityWatcher::~ComponentVisibilityWatcher() = default;
} // namespace orvane::utils

#include "ui/controls/meters/ComponentVisibilityWatcher.h"

namespace orvane::utils
{
class ComponentVisibilityWatcher::Pimpl : public juce::ComponentMovementWatcher
{
public:
    Pimpl (ComponentVisibilityWatcher& watcher, juce::Component& component)
        : juce::ComponentMovementWatcher (&component),
          owner (watcher),
          lastShowing (component.isShowing())
    {
    }

    ~Pimpl() override = default;

    using juce::ComponentMovementWatcher::componentMovedOrResized;
    void componentMovedOrResized (bool, bool) override {}
    void componentPeerChanged() override { check(); }
    void componentVisibilityChanged() override { check(); }

private:
    void check()
    {
        auto* component = getComponent();

        if (component == nullptr)
            return;

        const auto showing = component->isShowing();

        if (showing != lastShowing)
        {
            lastShowing = showing;
            owner.componentShowingChanged (*component, showing);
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

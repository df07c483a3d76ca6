/*
 * Listens for a menu window's deletion and marks the area under it for repainting in the process's
 * other desktop windows.
 */
#include "ui/controls/lookandfeel/MenuWindowRepaint.h"

namespace pyx::menus
{
namespace
{
class CoveredAreaRepaint : public juce::ComponentListener
{
public:
    void componentBeingDeleted (juce::Component& window) override
    {
        window.removeComponentListener (this);
        // Read while the window still has its bounds; screen coordinates let each window below
        // convert the area to its own.
        const auto covered = window.getScreenBounds();
        auto& desktop = juce::Desktop::getInstance();

        for (int i = 0; i < desktop.getNumComponents(); ++i)
            if (auto* below = desktop.getComponent (i); below != &window)
                below->repaint (below->getLocalArea (nullptr, covered));
    }
};
} // namespace

void repaintBelowWhenDeleted (juce::Component& menuWindow)
{
    static CoveredAreaRepaint repaint; // holds no state: one serves every window
    menuWindow.addComponentListener (&repaint);
}
} // namespace pyx::menus

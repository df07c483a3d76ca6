/*
 * Mirrors visibility both ways between itself and the dialog: each handler sets the other side,
 * and the exchange ends because setVisible() notifies only when the state really changes.
 */
#include "presets/browser/PyxSavePresetContainer.h"

PyxSavePresetContainer::PyxSavePresetContainer (juce::Component& d) : dialog (d)
{
    setName ("PyxSavePresetContainer");
    setInterceptsMouseClicks (true, true);
    addChildComponent (dialog);
    dialog.addComponentListener (this);
}

PyxSavePresetContainer::~PyxSavePresetContainer()
{
    dialog.removeComponentListener (this);
}

void PyxSavePresetContainer::visibilityChanged()
{
    dialog.setVisible (isVisible());
}

void PyxSavePresetContainer::componentVisibilityChanged (juce::Component& component)
{
    setVisible (component.isVisible());
}

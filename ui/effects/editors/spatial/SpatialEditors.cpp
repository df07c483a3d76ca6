/*
 * Pairs the disperser's and the dimension expander's module types with their editor types in the
 * module editor factory, each editor taking its own module by reference.
 */
#include "ui/effects/editors/spatial/SpatialEditors.h"

#include "effects/rack/ModuleEditorFactory.h"
#include "ui/effects/editors/spatial/DisperserFxModuleEditor.h"
#include "ui/effects/editors/spatial/Pyxv2dimensionExpanderAudioProcessorEditor.h"

namespace pyx::fx
{
void registerSpatialEditors()
{
    pyx::effects::registerModuleEditor<DisperserFxModule, DisperserFxModuleEditor>();
    pyx::effects::registerModuleEditor<Pyxv2dimensionExpanderAudioProcessor, Pyxv2dimensionExpanderAudioProcessorEditor>();
}
} // namespace pyx::fx

/*
 * Pairs the convolution module's class with its editor class, then creates the shared impulse
 * index if need be and asks it for a scan.
 */
#include "ui/effects/editors/convolution/ConvolutionEditors.h"

#include "effects/rack/ModuleEditorFactory.h"
#include "ui/effects/editors/convolution/ConvolutionEditor.h"
#include "ui/effects/editors/convolution/ImpulseFileIndex.h"

namespace pyx::fx
{
void registerConvolutionEditors()
{
    pyx::effects::registerModuleEditor<ConvolutionAudioProcessor, ConvolutionEditor>();
    ImpulseFileIndex::getInstance()->refresh();
}
} // namespace pyx::fx

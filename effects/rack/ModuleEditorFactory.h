#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <typeindex>

class EffectModule;

// Where effect modules get their editors from. The editors belong to the user
// interface, which registers one maker per module class (ui/effects/editors/
// ModuleEditors.cpp); a module asks here through EffectModule::hasEditor and
// createEditor, so the rack never includes an editor. A module class without
// a maker has no editor, and the slot panel edits it on its control knobs.
//
// The user interface registers on the message thread, where the slot panel
// asks; the table is guarded, so a question from elsewhere is safe too.
namespace pyx::effects
{
using ModuleEditorMaker = std::function<juce::AudioProcessorEditor* (EffectModule&)>;

// Makes the editors of the modules whose class is exactly moduleClass; a
// second maker for a class replaces the first.
void registerModuleEditor (std::type_index moduleClass, ModuleEditorMaker maker);

// Registers Editor (constructed from a Module&) for the module class Module.
template <typename Module, typename Editor>
void registerModuleEditor()
{
    registerModuleEditor (typeid (Module),
                          [] (EffectModule& module) -> juce::AudioProcessorEditor*
                          { return new Editor (static_cast<Module&> (module)); });
}

// True when a maker is registered for the module's class.
bool hasModuleEditor (const EffectModule& module);

// A new editor on the module (the caller owns it), or null without a maker.
juce::AudioProcessorEditor* createModuleEditor (EffectModule& module);
} // namespace pyx::effects

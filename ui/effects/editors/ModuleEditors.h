#pragma once

// The effect modules' editors, one folder per module family under
// ui/effects/editors/. Each family registers its editors with the rack's
// editor factory (effects/rack/ModuleEditorFactory.h) by module class.
namespace pyx::fx
{
// Registers every family's editors, once per process; the slot panel calls it
// before it hosts a module. Message thread.
void registerModuleEditors();
} // namespace pyx::fx

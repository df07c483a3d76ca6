// PyxEditor: the stack that holds the large note-editor pages, and their
// share of each skin load.

#include "ui/editor/PyxEditor.h"

#include "core/plugin/Folders.h"
#include "ui/notes/arpeggiator/ArpEditor.h"

void PyxEditor::addArpQordStack()
{
    arpQordStack = std::make_unique<ComponentsVerticalStack>();
    arpQordStack->setName ("arpQordCombo");
    addChildComponent (*arpQordStack);

    auto page = std::make_unique<ArpEditor> (*processor.arp, getPresetsFolder().getChildFile ("Arp Presets"));
    arpPage = page.get();
    arpSlot = std::make_unique<PyxSlotComponent> ("arp", page.release(), processor.ArpOnOff);
    arpSlot->setName ("arpEditor");
    arpSlot->addChangeListener (this);
    arpQordStack->addPanel (arpSlot.get());
}

void PyxEditor::skinNoteEditors (bool hd)
{
    arpPage->applySkinLayout (skin.getSubLayoutFile (skin.arpFolder), hd, uiScale);
}

#pragma once

#include "ui/controls/lookandfeel/PyxLookAndFeel.h"
#include "ui/editor/PyxEditor.h"

// The editor look-and-feel that all open editors of the process share. The
// first editor creates it and makes it the framework's default, so pop-up
// menus, alerts and bubbles are drawn by it too; the last editor to close
// deletes it. Created and deleted on the message thread, under a spin lock.
class PyxEditor::DefaultLookAndFeel : public PyxLookAndFeel
{
public:
    DefaultLookAndFeel();
    ~DefaultLookAndFeel() override;

    // One editor's reference: the first creates the instance, the last release deletes it.
    static DefaultLookAndFeel* acquire();
    static void release();
};

/*
 * Turns effect type numbers into names, menu entries and skin layout files. The name table is read
 * through one bounds-checked function, so a type outside it becomes an empty name, which the menu
 * leaves out.
 */
#include "ui/effects/slot/FxTypeMenu.h"

#include "effects/rack/EffectTypes.h"
#include "ui/skin/SkinData.h"
#include "ui/skin/SkinFiles.h"

namespace pyx::fx
{
namespace
{
struct Category
{
    const char* heading;
    std::initializer_list<int> types;
};

// The numbers index effectTypeNames. Their order here is the order on the menu, and a type in no
// list isn't offered.
const Category categories[] {
    { "REVERB AND DELAYS", { 3, 4, 5, 6, 19, 26, 27 } },
    { "DISTORTION", { 7, 8, 10, 11, 12, 13, 14 } },
    { "MODULATION", { 1, 2, 24 } },
    { "DYNAMIC", { 16, 18, 20, 21, 22, 23 } },
    { "OTHER", { 9, 15, 25 } },
};
} // namespace

juce::String getEffectTypeName (int type)
{
    return pyx::effects::isEffectType (type) ? juce::String (effectTypeNames[type]) : juce::String();
}

juce::String getEffectTypeName (const FxModule& slot)
{
    return getEffectTypeName (slot.getAnnouncedEffectType());
}

juce::String getEffectDisplayName (const FxModule& slot)
{
    return getEffectTypeName (slot).toUpperCase();
}

juce::String layoutKeyOf (const juce::String& typeName)
{
    return typeName.removeCharacters (" -_.");
}

void fillTypeMenu (juce::ComboBox& box)
{
    // JUCE keeps item id 0 for no selection, hence type + 1: type 26 gets id 27, and whoever reads
    // the box must subtract 1 again.
    box.addItem (getEffectTypeName (0).toUpperCase(), 1);

    for (const auto& category : categories)
    {
        juce::PopupMenu menu;

        for (auto type : category.types)
            if (const auto text = getEffectTypeName (type).toUpperCase(); text.isNotEmpty())
                menu.addItem (type + 1, text);

        box.getRootMenu()->addSubMenu (category.heading, menu);
    }
}

juce::File getEffectLayoutFile (const SkinData& skin, const juce::String& typeName)
{
    // A key the skin doesn't list gives an empty folder, and the path is then the effect folder
    // itself.
    const auto folder = skin.fxLayoutFolders.getValue (layoutKeyOf (typeName), {});
    return pyx::skin::getSkinSubLayoutFile (skin.skinName, folder.isEmpty() ? skin.fxFolder
                                                                            : skin.fxFolder + "/" + folder);
}
} // namespace pyx::fx

/*
 * Applies a skin's XML layout to a component tree, matching entries to components by name.
 * applyLayoutToChildren() gathers the indexed entries, the folders and the scale in one
 * LayoutContext, and applyLayoutRecursive() carries it down the tree. Each matched child gets its
 * image, then its bounds, then its text colour, before its own children are visited.
 * setComponentSkinImage() is where an image meets the concrete control type. The root itself is
 * never looked up; only what lies below it is.
 */
#include "ui/skin/LayoutApplier.h"

#include "ui/controls/keyboard/OrvaneKeyboardComponent.h"
#include "ui/controls/parameters/ParamButton.h"
#include "ui/controls/parameters/ParamComboBox.h"
#include "ui/controls/strips/StripImageButton.h"
#include "ui/controls/strips/StripImageSlider.h"
#include "ui/skin/ImageBasedComponent.h"
#include "ui/skin/SkinFiles.h"
#include "ui/skin/SkinImages.h"

#include <cmath>
#include <map>
#include <unordered_map>

namespace
{
const juce::Identifier placedBySkinProperty { "placedBySkin" };
const juce::Identifier imageTagProperty { "imageTag" };

// A layout's entries by name and by parent and name, the first entry of each
// as the file lists them, so that the walk looks each component up at once.
class EntryIndex
{
public:
    explicit EntryIndex (const juce::XmlElement& layout)
    {
        for (auto* entry : layout.getChildIterator())
        {
            const auto& name = entry->getStringAttribute ("name");
            // emplace() leaves an existing key alone, which is what makes the first of several
            // equal entries win. The maps hold pointers into the layout, so the XML must outlive
            // the index.
            byName.emplace (name, entry);
            byParentAndName.emplace (std::pair { entry->getStringAttribute ("parent"), name }, entry);
        }
    }

    // The entry naming the component inside the parent's name when there is
    // one, else the first entry of the component's name.
    const juce::XmlElement* find (const juce::String& name, const juce::String& parentName) const
    {
        // Say "gain" is listed first for parent "A" and then for "B". A lookup inside "B" finds
        // the second entry; inside "C", or inside a parent without a name, it falls back to the
        // first.
        if (parentName.isNotEmpty())
            if (const auto inParent = byParentAndName.find ({ parentName, name }); inParent != byParentAndName.end())
                return inParent->second;

        const auto named = byName.find (name);
        return named != byName.end() ? named->second : nullptr;
    }

private:
    std::unordered_map<juce::String, const juce::XmlElement*> byName;
    std::map<std::pair<juce::String, juce::String>, const juce::XmlElement*> byParentAndName;
};

// What one application of a layout needs at every level of the walk.
struct LayoutContext
{
    EntryIndex entries;
    juce::File imageFolder;
    juce::File skinRoot;
    SkinImages& images;
    bool hd;
    float scale;

    juce::File resolve (const juce::String& path) const
    {
        return pyx::skin::resolveInsideSkin (imageFolder, path, skinRoot);
    }

    LoadedSkinImage load (const juce::String& path) const
    {
        // A path that resolves to no file yields an empty result, which callers recognise by
        // image.isValid().
        const auto file = resolve (path);
        return file == juce::File() ? LoadedSkinImage {} : images.load (file, hd);
    }
};

// The attribute holding the path is "source" unless the component names another in its imageTag
// property. With no path, or an image that cannot be read, the component keeps what it has.
void applyImage (juce::Component& child, const juce::XmlElement& entry, const LayoutContext& context)
{
    const auto tag = child.getProperties().getWithDefault (imageTagProperty, "source").toString();
    const auto path = entry.getStringAttribute (tag);

    if (path.isEmpty())
        return;

    if (const auto loaded = context.load (path); loaded.image.isValid())
        setComponentSkinImage (child, loaded.image, loaded.variant, entry.getBoolAttribute ("hasDisabledImages"),
                               context.scale);
}

// An attribute that names no image gives none; one that names an image that
// cannot be read keeps the key's image.
void loadKeyImage (juce::Image& target, bool& variant, const juce::XmlElement& entry, const char* attribute,
                   const LayoutContext& context)
{
    const auto path = entry.getStringAttribute (attribute);

    if (path.isEmpty())
    {
        target = {};
        variant = false;
        return;
    }

    if (const auto loaded = context.load (path); loaded.image.isValid())
    {
        target = loaded.image;
        variant = loaded.variant;
    }
}

void applyKeyboardImages (OrvaneKeyboardComponent& keyboard, const juce::XmlElement& entry,
                          const LayoutContext& context)
{
    // One flag serves all three black keys. It starts from the present value, so images that
    // cannot be read leave it unchanged, while each key that loads or has no attribute overwrites
    // it.
    bool variant = keyboard.blackKeysHighResolution;
    loadKeyImage (keyboard.blackKeyLeftImage, variant, entry, "blackKeyLeft", context);
    loadKeyImage (keyboard.blackKeyCenterImage, variant, entry, "blackKeyCenter", context);
    loadKeyImage (keyboard.blackKeyRightImage, variant, entry, "blackKeyRight", context);
    keyboard.blackKeysHighResolution = variant;
    keyboard.blackKeyScale = context.scale;

    static constexpr const char* whiteKeys[] = { "whiteKeyA", "whiteKeyB", "whiteKeyC", "whiteKeyD",
                                                 "whiteKeyE", "whiteKeyF", "whiteKeyG" };
    variant = keyboard.whiteKeysHighResolution;

    // The index is shared with the names above, so whiteKeyImages must not hold more than seven
    // images.
    for (size_t i = 0; i < keyboard.whiteKeyImages.size(); ++i)
        loadKeyImage (keyboard.whiteKeyImages[i], variant, entry, whiteKeys[i], context);

    keyboard.whiteKeysHighResolution = variant;
    keyboard.whiteKeyScale = context.scale;

    // The first white key sets the width for the keyboard: an "@2" image 40 pixels wide at scale
    // 1.5 gives 0.5 × 1.5 × 40 = 30. Without an image the width is 0 and the keyboard keeps its
    // present one.
    const auto keyWidth = (variant ? 0.5f : 1.0f) * context.scale * (float) keyboard.whiteKeyImages[0].getWidth();

    if (keyWidth > 0.0f)
        keyboard.setKeyWidth (keyWidth);

    // Only a valid image replaces these two; unlike the keys above, they are not cleared here.
    for (auto [attribute, target] : { std::pair { "firstKey", &keyboard.firstKeyImage },
                                      std::pair { "lastKey", &keyboard.lastKeyImage } })
        if (const auto loaded = context.load (entry.getStringAttribute (attribute)); loaded.image.isValid())
            *target = loaded.image;

    keyboard.repaint();
}

void applyBounds (juce::Component& child, const juce::XmlElement& entry, juce::Point<int> offset, float scale)
{
    // The offset arrives already scaled and is added afterwards: x = 10 at scale 1.5 with offset 4
    // gives 15 + 4 = 19.
    const auto x = scaleSkinValue (readSkinCoordinate (entry, "x", -1), scale) + offset.x;
    const auto y = scaleSkinValue (readSkinCoordinate (entry, "y", -1), scale) + offset.y;
    const auto w = scaleSkinValue (readSkinCoordinate (entry, "w"), scale);
    const auto h = scaleSkinValue (readSkinCoordinate (entry, "h"), scale);

    if (x >= 0 && y >= 0 && w > 0 && h > 0)
    {
        // Set before setBounds(), which may call the child's resized() at once, so that code run
        // from there already sees isPlacedBySkin() as true.
        child.getProperties().set (placedBySkinProperty, true);
        child.setBounds (x, y, w, h);
    }
}

void applyTextColour (juce::Component& child, const juce::XmlElement& entry)
{
    const auto text = entry.getStringAttribute ("textcolour");

    if (text.isEmpty())
        return;

    // The digits are read as ARGB, so the alpha has to be written out: "ffff8000" is an opaque
    // orange, while "ff8000" has alpha 0.
    const auto colour = juce::Colour ((juce::uint32) text.getHexValue32());
    child.setColour (juce::ComboBox::textColourId, colour);
    child.setColour (juce::Label::textColourId, colour);
    child.setColour (juce::TextEditor::textColourId, colour);

    // This control wraps a combo box of its own, and colours set on the wrapper are not looked up
    // by the inner box.
    if (auto* box = dynamic_cast<ParamComboBox*> (&child))
    {
        box->getComboBox().setColour (juce::Label::textColourId, colour);
        box->getComboBox().setColour (juce::ComboBox::textColourId, colour);
    }
}

void applyLayoutRecursive (juce::Component& component, const LayoutContext& context, juce::Point<int> offset)
{
    auto* parent = &component;

    // A viewport's content sits in its viewed component, so the walk continues there, with that
    // component's name as the parent name and without the offset.
    if (auto* viewport = dynamic_cast<juce::Viewport*> (parent); viewport != nullptr && viewport->getViewedComponent())
    {
        parent = viewport->getViewedComponent();
        offset = {};
    }

    const auto count = parent->getNumChildComponents();

    for (int i = 0; i < count; ++i)
    {
        auto* child = parent->getChildComponent (i);

        // A child without a name is skipped together with everything below it. A named child
        // without an entry is still walked through, with no offset.
        if (child == nullptr || child->getName().isEmpty())
            continue;

        const auto* entry = context.entries.find (child->getName(), parent->getName());

        if (entry == nullptr)
        {
            applyLayoutRecursive (*child, context, {});
            continue;
        }

        if (auto* keyboard = dynamic_cast<OrvaneKeyboardComponent*> (child))
            applyKeyboardImages (*keyboard, *entry, context);
        else
            applyImage (*child, *entry, context);

        // The order matters. An ImageBasedComponent sizes itself to its image, so explicit bounds
        // must follow the image. Setting bounds can run the child's resized(), which may place its
        // own children, so they are visited last and their entries prevail.
        applyBounds (*child, *entry, offset, context.scale);
        applyTextColour (*child, *entry);

        applyLayoutRecursive (*child, context,
                              { scaleSkinValue (readSkinCoordinate (*entry, "offsetX"), context.scale),
                                scaleSkinValue (readSkinCoordinate (*entry, "offsetY"), context.scale) });
    }
}
} // namespace

bool isPlacedBySkin (const juce::Component& component)
{
    return component.getProperties().contains (placedBySkinProperty);
}

int scaleSkinValue (int value, float scale)
{
    // In the default rounding mode halves go to the even neighbour: 5 at scale 0.5 is 2.5 and
    // becomes 2, while 7 gives 3.5 and becomes 4.
    return (int) std::nearbyint ((float) value * scale);
}

int readSkinCoordinate (const juce::XmlElement& entry, const char* attribute, int fallback)
{
    // Read as a number of any size, then cut to the whole part, as an integer
    // attribute reads ("4.9" is 4), without overflowing on long digit runs.
    const auto value = entry.getDoubleAttribute (attribute, (double) fallback);
    const auto limit = (double) maxSkinCoordinate;
    // NaN would slip through the comparisons in jlimit(), and converting it to int is undefined,
    // so it is caught first.
    return std::isnan (value) ? 0 : (int) juce::jlimit (-limit, limit, value);
}

void applyLayoutToChildren (juce::Component& root, const juce::XmlElement& layout, const juce::File& imageFolder,
                            SkinImages& images, int hdFlag, float scale)
{
    // Any scale above 1 asks for the "@2" images even when the flag is 0. The context borrows the
    // layout and the image store and lives only for this call.
    const LayoutContext context { EntryIndex (layout), imageFolder, pyx::skin::findSkinRoot (imageFolder), images,
                                  hdFlag != 0 || scale > 1.0f, scale };
    applyLayoutRecursive (root, context, {});
}

LoadedSkinImage loadSkinImage (const juce::File& file, bool hd)
{
    if (hd)
    {
        const auto variant = file.getSiblingFile (file.getFileNameWithoutExtension() + "@2" + file.getFileExtension());

        if (variant.existsAsFile())
            return { pyx::skin::loadImageFile (variant), true };
    }

    return { pyx::skin::loadImageFile (file), false };
}

void setComponentSkinImage (juce::Component& component, const juce::Image& image, bool variant,
                            bool hasDisabledImages, float scale)
{
    // The first matching type takes the image, and a component of none of these types is left
    // alone. The scale reaches only panels and strip sliders, and the disabled-frames flag only
    // strip sliders.
    if (auto* panel = dynamic_cast<ImageBasedComponent*> (&component))
        panel->setSkinImage (image, variant, scale);
    else if (auto* button = dynamic_cast<StripImageButton*> (&component))
        button->setStripImage (image, variant);
    else if (auto* paramButton = dynamic_cast<ParamButton*> (&component))
    {
        if (auto* inner = dynamic_cast<StripImageButton*> (&paramButton->getButton()))
            inner->setStripImage (image, variant);
    }
    else if (auto* imageComponent = dynamic_cast<juce::ImageComponent*> (&component))
    {
        if (imageComponent->getImage() != image)
            imageComponent->setImage (image);
    }
    else if (auto* slider = dynamic_cast<StripImageSlider*> (&component))
    {
        slider->stripImage = image;
        slider->highResolution = variant;
        slider->imageScale = scale;
        slider->hasDisabledFrames = hasDisabledImages;
    }
}

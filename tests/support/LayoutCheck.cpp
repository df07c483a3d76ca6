/*
 * Checks a component tree for layout faults and a skin's layout file for image faults, giving each
 * fault as a line of text, so an empty list means none was found. checkLayout walks the visible
 * components recursively, testing bounds, overlaps and whether text fits. checkSkinImages goes the
 * other way, from the layout's entries to the components they place and the image files they name.
 * Both collect faults and carry on, so one run reports many; only a layout file that does not
 * parse ends the check at once.
 */
#include "support/LayoutCheck.h"

#include "ui/controls/parameters/ParamButton.h"
#include "ui/controls/strips/StripImageButton.h"
#include "ui/controls/strips/StripImageSlider.h"
#include "ui/controls/numbers/NumberSliderLookAndFeel.h"

namespace pyx::test
{
namespace
{
juce::String describe (const juce::Component& c)
{
    return "\"" + c.getName() + "\" " + c.getBounds().toString();
}

// Overlaps are judged only between components that pass this; an unnamed one could not be listed
// as an exception.
bool isShownNamed (const juce::Component& c)
{
    return c.isVisible() && c.getName().isNotEmpty();
}

// How many lines the words of text take, wrapped at width; 0 when a word
// alone is wider.
int wrappedLines (const juce::Font& font, const juce::String& text, float width)
{
    // Words are placed greedily. With a width of 100, a space of 5 and words of 40, 50 and 30, the
    // first two make 95 and stay together; the third would make 130, so it starts a second line
    // and the result is 2.
    int lines = 1;
    float line = 0.0f;

    for (const auto& word : juce::StringArray::fromTokens (text, " ", ""))
    {
        const auto wordWidth = font.getStringWidthFloat (word);

        // A word cannot be broken, so no number of lines would help; the caller takes 0 as not
        // fitting.
        if (wordWidth > width)
            return 0;

        // The space counts only between words, so the first word on a line is measured alone.
        const auto extended = line > 0.0f ? line + font.getStringWidthFloat (" ") + wordWidth : wordWidth;
        line = extended <= width ? extended : wordWidth;
        lines += extended <= width ? 0 : 1;
    }

    return lines;
}

// A label fits on one line, or, when it is tall enough, wrapped into several.
juce::String labelFault (juce::Label& label)
{
    const auto text = label.getText();

    if (text.isEmpty())
        return {};

    const auto font = label.getLookAndFeel().getLabelFont (label);
    const auto border = label.getBorderSize();
    const auto width = font.getStringWidthFloat (text) + (float) border.getLeftAndRight();
    const auto height = font.getHeight() + (float) border.getTopAndBottom();
    // The half pixel, here and in the comparisons below, keeps fractional font measures from
    // failing a text that fits to the pixel.
    const auto innerWidth = (float) (label.getWidth() - border.getLeftAndRight()) + 0.5f;
    const auto lines = wrappedLines (font, text, innerWidth);

    // One line must fit the height in either case; then the text fits the width or its wrapped
    // lines fit the height. With a font height of 14 and borders of 1 above and below, two lines
    // need 30, so a label 30 high passes and one 29 high does not.
    if (height <= (float) label.getHeight() + 0.5f
        && (width <= (float) label.getWidth() + 0.5f
            || (lines > 0 && (float) lines * font.getHeight() + (float) border.getTopAndBottom()
                                 <= (float) label.getHeight() + 0.5f)))
        return {};

    return "label " + describe (label) + " cannot show \"" + text + "\" (" + juce::String (width, 1) + " x "
           + juce::String (height, 1) + " needed)";
}

// A button's text fits on its one line in the font the look-and-feel draws it in.
juce::String buttonTextFault (juce::TextButton& button)
{
    const auto text = button.getButtonText();

    if (text.isEmpty())
        return {};

    const auto font = button.getLookAndFeel().getTextButtonFont (button, button.getHeight());
    const auto width = font.getStringWidthFloat (text);

    if (width <= (float) button.getWidth() + 0.5f && font.getHeight() <= (float) button.getHeight() + 0.5f)
        return {};

    // An unnamed button would be hard to find from the message, so its parent is described
    // instead, if it has one. The size at the end is still the button's own.
    const auto& named = button.getName().isNotEmpty() || button.getParentComponent() == nullptr
                            ? static_cast<juce::Component&> (button)
                            : *button.getParentComponent();
    return "button text of " + describe (named) + " cannot show \"" + text + "\" (" + juce::String (width, 1) + " x "
           + juce::String (font.getHeight(), 1) + " needed, " + juce::String (button.getWidth()) + " x "
           + juce::String (button.getHeight()) + " there)";
}

// Checks the children of parent and everything below them, adding to faults. window stays the same
// down the recursion, as the outer limit that bounds are compared with.
void checkTree (juce::Component& window, juce::Component& parent, const LayoutExceptions& exceptions,
                juce::StringArray& faults)
{
    const auto& children = parent.getChildren();
    // What a viewport shows scrolls past its edges by design.
    const auto* viewport = dynamic_cast<juce::Viewport*> (parent.getParentComponent());
    const auto scrolls = viewport != nullptr && viewport->getViewedComponent() != nullptr
                         && viewport->getViewedComponent()->getParentComponent() == &parent;

    for (int i = 0; i < children.size(); ++i)
    {
        auto& child = *children[i];

        // Leaves out the hidden child's whole subtree too, so pages that are not showing are not
        // checked.
        if (! child.isVisible())
            continue;

        // Unnamed children skip the bounds and overlap tests, but their text and their own
        // children are still checked below.
        if (child.getName().isNotEmpty())
        {
            if (child.getBounds().isEmpty())
                faults.add (describe (child) + " is shown with no size");
            else if (scrolls)
                continue;
            else if (! parent.getLocalBounds().contains (child.getBounds()))
                faults.add (describe (child) + " reaches outside \"" + parent.getName() + "\"");
            else if (! window.getLocalBounds().contains (window.getLocalArea (&parent, child.getBounds())))
                faults.add (describe (child) + " reaches outside the window");

            // Starting after i reports each overlapping pair once. Only siblings are compared, as
            // their bounds share the parent's coordinates. Components that merely touch at an edge
            // do not intersect.
            for (int j = i + 1; j < children.size(); ++j)
            {
                auto& other = *children[j];

                if (! isShownNamed (other) || ! child.getBounds().intersects (other.getBounds()))
                    continue;

                // getName returns a copy: the pair holds the names themselves.
                const auto a = child.getName(), b = other.getName();
                // The smaller name goes first, so the pair is found whichever sibling comes first
                // in the tree: "Volume" and "Pan" are both times looked up as "Pan", "Volume". An
                // intended overlap must be listed in that order to match.
                const auto pair = b < a ? std::pair { b, a } : std::pair { a, b };

                // A name in overlays may lie over any sibling, while an intended overlap excuses
                // just that one pair.
                if (! exceptions.overlays.contains (child.getName()) && ! exceptions.overlays.contains (other.getName())
                    && exceptions.intendedOverlaps.count ({ pair.first, pair.second }) == 0)
                    faults.add (describe (child) + " overlaps " + describe (other));
            }
        }

        if (auto* label = dynamic_cast<juce::Label*> (&child))
            if (const auto fault = labelFault (*label); fault.isNotEmpty())
                faults.add (fault);

        if (auto* button = dynamic_cast<juce::TextButton*> (&child))
            if (const auto fault = buttonTextFault (*button); fault.isNotEmpty())
                faults.add (fault);

        // Scrolled content reaches past its viewport by design: it is checked
        // within itself.
        if (auto* viewport = dynamic_cast<juce::Viewport*> (&child))
        {
            // The content takes the place of the window, so its children are measured against its
            // full size and not the part in view.
            if (auto* content = viewport->getViewedComponent())
                checkTree (*content, *content, exceptions, faults);

            // The viewport's own children, such as its scroll bars, are not walked.
            continue;
        }

        checkTree (window, child, exceptions, faults);
    }
}

// Hidden components count as well, unlike in checkTree. The parent's own name is not collected.
void collectNames (juce::Component& parent, juce::StringArray& names)
{
    for (auto* child : parent.getChildren())
    {
        names.addIfNotAlreadyThere (child->getName());
        collectNames (*child, names);
    }
}

// Searches depth first, so a match deep inside an earlier child wins over a later direct child.
// The parent itself is not tested, and null means no match.
juce::Component* findNamed (juce::Component& parent, const juce::String& name)
{
    for (auto* child : parent.getChildren())
    {
        if (child->getName() == name)
            return child;

        if (auto* found = findNamed (*child, name))
            return found;
    }

    return nullptr;
}

// Whether a control shows the skin's image: strip buttons (also inside a
// ParamButton) and strip sliders, except those drawn as numbers or as a
// threshold marker (the look-and-feel's "threshold" property). Image
// components may stay empty on purpose (their titles lie on a background).
bool takesSkinImage (juce::Component* component)
{
    // A null component passes through the casts as null and gives false at the end.
    if (auto* paramButton = dynamic_cast<ParamButton*> (component))
        component = &paramButton->getButton();

    if (auto* slider = dynamic_cast<StripImageSlider*> (component))
        return dynamic_cast<NumberSliderLookAndFeel*> (&slider->getLookAndFeel()) == nullptr
               && ! (bool) slider->getProperties()["threshold"];

    return dynamic_cast<StripImageButton*> (component) != nullptr;
}

// The component a layout entry places: the one of its name under the parent
// it names, else the first of its name.
juce::Component* findPlaced (juce::Component& root, const juce::XmlElement& entry)
{
    const auto name = entry.getStringAttribute ("name");
    const auto parent = entry.getStringAttribute ("parent");

    // Only direct children of the named parent count. If that parent is not found or has no such
    // child, the search falls back to the whole tree.
    if (parent.isNotEmpty())
        if (auto* owner = root.getName() == parent ? &root : findNamed (root, parent))
            for (auto* child : owner->getChildren())
                if (child->getName() == name)
                    return child;

    return findNamed (root, name);
}

juce::File variantOf (const juce::File& file)
{
    return file.getSiblingFile (file.getFileNameWithoutExtension() + "@2" + file.getFileExtension());
}

// The frame layout the control that shows the image needs: square frames
// for a strip slider; for a strip button, the skin's off and on rows, one
// frame each, as the button cuts them.
juce::String frameFault (juce::Component* control, const juce::Image& image, bool hasDisabledImages)
{
    if (auto* paramButton = dynamic_cast<ParamButton*> (control))
        control = &paramButton->getButton();

    // A linear slider's image is its thumb alone; rotary ones hold frames.
    if (auto* slider = dynamic_cast<StripImageSlider*> (control); slider != nullptr && slider->isRotary())
    {
        // With disabled images, two frames lie side by side, so a frame is half the width: an
        // image 80 wide has frames of 40, and its height must be a multiple of 40. The test for
        // zero comes first because an image 1 wide would give a frame of 0 and a division by it.
        const int frame = hasDisabledImages ? image.getWidth() / 2 : image.getWidth();

        if (frame <= 0 || image.getHeight() % frame != 0)
            return "holds no whole square frames";
    }
    else if (auto* button = dynamic_cast<StripImageButton*> (control))
    {
        // The frame size is compared with this image and not the plain one, which may be half its
        // size. A held image of 60 x 40 needs frames of 60 x 20.
        const auto& held = button->getStripImage(); // the variant the button shows

        if (image.getHeight() % 2 != 0 || button->getFrameWidth() != held.getWidth()
            || button->getFrameHeight() * 2 != held.getHeight())
            return "is not cut by its button into an off and an on row ("
                   + juce::String (button->getFrameWidth()) + " x " + juce::String (button->getFrameHeight()) + ")";
    }

    // Linear sliders and other kinds of control end here too, with no demand on their frames.
    return {};
}
} // namespace

juce::StringArray checkLayout (juce::Component& window, const LayoutExceptions& exceptions)
{
    juce::StringArray faults;
    checkTree (window, window, exceptions, faults);
    return faults;
}

// Gives the wanted names that no component below root has, in the order asked. Names must match in
// case.
juce::StringArray findMissingComponents (juce::Component& root, const juce::StringArray& names)
{
    juce::StringArray present, missing;
    collectNames (root, present);

    for (const auto& name : names)
        if (! present.contains (name))
            missing.add (name);

    return missing;
}

// Only the images of "comp" entries are checked, each for being there in both scales, for matching
// sizes and, for "source", for its frames.
juce::StringArray checkSkinImages (juce::Component& root, const juce::File& layoutFile)
{
    static const juce::StringArray imageAttributes { "source", "image", "blackKeyLeft", "blackKeyCenter",
                                                     "blackKeyRight", "whiteKeyA", "whiteKeyB", "whiteKeyC",
                                                     "whiteKeyD", "whiteKeyE", "whiteKeyF", "whiteKeyG",
                                                     "firstKey", "lastKey" };
    juce::StringArray faults;
    const auto layout = juce::parseXML (layoutFile);

    if (layout == nullptr)
        return { layoutFile.getFullPathName() + " does not parse" };

    for (auto* entry : layout->getChildIterator())
    {
        // Only component entries name images; fonts name their files too.
        if (! entry->hasTagName ("comp"))
            continue;

        const auto name = entry->getStringAttribute ("name");
        auto* control = findPlaced (root, *entry);
        // A control may name, in its "imageTag" property, the attribute that holds its image;
        // without one it is "source".
        const auto tag = control != nullptr ? control->getProperties().getWithDefault ("imageTag", "source").toString()
                                            : juce::String ("source");

        // An entry whose component is not found gives no fault here, but the images it names are
        // still checked below.
        if (takesSkinImage (control) && entry->getStringAttribute (tag).isEmpty())
            faults.add ("\"" + name + "\" is placed without an image");

        for (const auto& attribute : imageAttributes)
        {
            const auto value = entry->getStringAttribute (attribute);

            if (value.isEmpty())
                continue;

            const auto what = "\"" + entry->getStringAttribute ("name") + "\" " + attribute + " " + value;
            // Image paths are taken relative to the layout file's folder.
            const auto file = layoutFile.getSiblingFile (value);
            const auto plain = juce::ImageFileFormat::loadFrom (file);
            const auto variant = juce::ImageFileFormat::loadFrom (variantOf (file));

            if (! plain.isValid() || ! variant.isValid())
            {
                faults.add (what + ": missing at scale 1 or \"@2\"");
                // The size and frame tests need both images, so they are skipped.
                continue;
            }

            // A plain image of 40 x 80 needs a variant of exactly 80 x 160.
            if (variant.getWidth() != 2 * plain.getWidth() || variant.getHeight() != 2 * plain.getHeight())
                faults.add (what + ": \"@2\" is not twice the size");

            // The other attributes are not tested for frames.
            if (attribute == "source")
                if (const auto fault = frameFault (findNamed (root, entry->getStringAttribute ("name")), plain,
                                                   entry->getBoolAttribute ("hasDisabledImages"));
                    fault.isNotEmpty())
                    faults.add (what + ": " + fault);
        }
    }

    return faults;
}
} // namespace pyx::test

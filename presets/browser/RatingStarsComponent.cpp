/*
 * Draws five stars and turns a click into a star number, both from the same StarSlots geometry, so
 * the hit areas match the painted slots. show() sets the row that a later click reports.
 */
#include "presets/browser/RatingStarsComponent.h"

namespace
{
// Each star's slot in a cell: a sixth of the width less the gaps, the first
// half a slot in.
struct StarSlots
{
    // Integer arithmetic: a cell 100 wide gives slots of (100 - 5) / 6 = 15 and a first left edge
    // of 7, so star 1 covers x 7 to 21, x 22 is a gap and star 2 starts at 23. Below a width of 11
    // the slots are 0 wide and no x hits a star.
    explicit StarSlots (int cellWidth)
        : width ((cellWidth - RatingStarsComponent::numStars) / (RatingStarsComponent::numStars + 1)),
          firstLeft (juce::jmin (cellWidth, width / 2))
    {
    }

    int leftOf (int star) const { return firstLeft + (star - 1) * (width + 1); }

    const int width, firstLeft;
};

juce::Path starShape (juce::Rectangle<float> area)
{
    juce::Path star;
    star.addStar ({}, 5, 20.0f, 50.0f);
    star.applyTransform (star.getTransformToScaleToFit (area, true));
    return star;
}
} // namespace

RatingStarsComponent::RatingStarsComponent()
{
    setName ("ratingStars");
}

RatingStarsComponent::~RatingStarsComponent() = default;

int RatingStarsComponent::starAt (int x, int cellWidth)
{
    const StarSlots slots (cellWidth);

    for (int star = 1; star <= numStars; ++star)
        if (x >= slots.leftOf (star) && x < slots.leftOf (star) + slots.width)
            return star;

    return 0;
}

void RatingStarsComponent::show (int newRow, int newRating)
{
    // Unchanged cells skip the repaint.
    if (newRow == row && newRating == rating)
        return;

    row = newRow;
    rating = newRating;
    repaint();
}

void RatingStarsComponent::paint (juce::Graphics& g)
{
    const StarSlots slots (getWidth());
    const auto height = getHeight();

    for (int star = 1; star <= numStars; ++star)
    {
        g.setColour (star <= rating ? juce::Colours::white : juce::Colours::white.withAlpha ((juce::uint8) 0x33));
        g.fillPath (starShape (juce::Rectangle<int> (slots.leftOf (star), 0, slots.width, height)
                                   .toFloat()
                                   .reduced (0.0f, (float) height * 0.2f)));
    }
}

void RatingStarsComponent::mouseDown (const juce::MouseEvent& e)
{
    if (const auto star = starAt (e.x, getWidth()); star > 0 && onStarClicked != nullptr)
        onStarClicked (row, star);
}

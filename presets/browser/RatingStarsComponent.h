#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// The rating cell of one row of the preset table: five stars, the lit ones
// up to the rating. A click on a star is the cell's own: it tells which row
// and star, and never reaches the row (so it neither selects nor loads the
// preset).
class RatingStarsComponent : public juce::Component
{
public:
    static constexpr int numStars = 5;

    RatingStarsComponent();
    ~RatingStarsComponent() override;

    // The star (1..5) under x in a cell of that width, 0 between stars.
    static int starAt (int x, int cellWidth);

    void show (int row, int rating);
    int getRow() const noexcept { return row; }

    std::function<void (int row, int star)> onStarClicked;

    void paint (juce::Graphics& g) override;
    void mouseDown (const juce::MouseEvent& e) override;

private:
    int row = -1, rating = 0;
};

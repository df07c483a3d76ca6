#pragma once

// A zone's play window and loop in sample frames of its sample (length
// frames): the window runs from start to end, the loop from loopStart to end.
// The zone's parameters keep start and end as shares of the whole sample and
// the loop start as a share of the window (0 at start, 1 at end); the edits
// below keep start <= loopStart < end <= length, so a typed value that would
// cross another marker moves that marker or is pulled back instead.
struct SampleRegion
{
    int length = 1;
    int start = 0;
    int loopStart = 0;
    int end = 1;

    // From the parameters' normalised values; a window of no width puts the
    // loop start at its start.
    static SampleRegion fromParameters (int length, float start, float end, float relativeLoopStart);

    float getStartShare() const noexcept { return (float) start / (float) length; }
    float getEndShare() const noexcept { return (float) end / (float) length; }
    // The loop start as a share of the window; 0 for a window of no width.
    float getRelativeLoopStart() const noexcept;
    int getLoopLength() const noexcept { return end - loopStart; }

    // A typed start beyond the end lands one frame before it; the loop start
    // follows a start that passes it.
    SampleRegion withStart (int frames) const noexcept;
    // The loop start stays inside start .. end - 1.
    SampleRegion withLoopStart (int frames) const noexcept;
    // An end typed below the loop start takes the loop start there, one frame
    // before the end; an end stays after the start and inside the sample.
    SampleRegion withEnd (int frames) const noexcept;
    // Moves the loop to begin at frames, keeping its length, no earlier than
    // the start and no later than the sample allows.
    SampleRegion withLoopPosition (int frames) const noexcept;
};

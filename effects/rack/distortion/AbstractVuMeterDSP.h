#pragma once

#include <atomic>

// The audio side of a level meter: a feeder on the audio thread hands it
// samples, and a display polls the published reading on the message thread.
// The readings are the only data both threads touch, and they are atomic.
class AbstractVuMeterDSP
{
public:
    virtual ~AbstractVuMeterDSP() = default;

    virtual void prepare (double newSampleRate) { sampleRate = (float) newSampleRate; }
    virtual void reset() = 0;

    // Turns the published envelope into levelDb; message thread.
    virtual void updateReadouts() = 0;

    // Audio thread.
    virtual void process (const float* samples, int count) noexcept = 0;
    virtual void processSample (float x) noexcept = 0;
    virtual void endOfBlock() noexcept = 0;

    std::atomic<bool> over { false };        // a sample above full scale was seen; a click clears it
    std::atomic<float> levelDb { -200.0f };  // the published reading
    float sampleRate = 0.0f;
};

#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

#include <atomic>
#include <memory>

// What the two kinds of decoded table (wavetables and sample tables) have in
// common: the file they were asked for (read through the process's shared
// audio formats), the file they loaded and their loaded flag.
//
// A table is decoded once, on the wavetable loader thread, and never written
// afterwards; readers on other threads hold a counted reference and read it
// without a lock once it reports loaded.
class DecodedTable : public juce::ReferenceCountedObject
{
public:
    // The largest amount of memory one decoded table may take. A file whose
    // decoded form would need more fails to load instead of exhausting the
    // process's memory; no real table comes near it.
    static constexpr juce::int64 maximumTableBytes = juce::int64 (1) << 30;

    explicit DecodedTable (const juce::File& requestedFile);
    ~DecodedTable() override;

    // The file that was asked for.
    const juce::File& getFile() const noexcept { return file; }
    // The file that loaded; empty until a load succeeds and after a failure.
    juce::File getLoadedFile() const;
    bool isLoaded() const noexcept { return loaded.load(); }
    // True once a load has ended without a table.
    bool hasFailed() const noexcept { return failed.load(); }

    // True when a table of numFloats floats stays within maximumTableBytes.
    static bool fitsInTableMemory (juce::int64 numFloats) noexcept;

    // Decoded samples are kept within this magnitude (+12 dB over full scale).
    static constexpr float maximumSampleMagnitude = 4.0f;

    // Makes decoded samples safe to play: samples that are not finite become
    // 0, the others are kept within ±maximumSampleMagnitude.
    static void makePlayable (float* samples, int count) noexcept;

protected:
    // A reader for the file when pyx::audiofiles::open accepts it.
    std::unique_ptr<juce::AudioFormatReader> openReader();

    void setLoadedFile (const juce::File& newFile);
    void setLoaded (bool isNowLoaded) noexcept { loaded.store (isNowLoaded); }
    // Ends a load without a table: no loaded file, not loaded, failed.
    void setFailed();

private:
    const juce::File file;
    juce::File loadedFile;
    mutable juce::SpinLock loadedFileLock;
    std::atomic<bool> loaded { false };
    std::atomic<bool> failed { false };

    JUCE_DECLARE_NON_COPYABLE (DecodedTable)
};

#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_core/juce_core.h>

#include <array>
#include <atomic>
#include <memory>

class Parameter;
class ParameterManager;

/** Lets MIDI continuous controllers drive parameters: at most one parameter
    per controller number, MIDI learn, and the map as XML (inside the plug-in
    state and as map files).

    The 128 slots and the learn target are atomic pointers, so the audio
    thread (handleController) never takes a lock and never sees a half-written
    slot; everything else runs on the message thread. */
class MidiControlMap
{
public:
    static constexpr int numControllers = 128;
    /** Largest map file read: a full map is a few kilobytes. */
    static constexpr juce::int64 maxMapFileBytes = 1024 * 1024;

    /** The manager resolves parameter names when a map is loaded; it must outlive the map. */
    explicit MidiControlMap (ParameterManager& manager);

    /** The product name that map documents must carry to be accepted; empty accepts any. */
    void setName (const juce::String& productName) { name = productName; }
    const juce::String& getName() const noexcept { return name; }

    /** Moves p to the controller (-1 removes its controller); the parameter
        that held that controller loses it. Returns p's previous controller, or -1. */
    int assign (Parameter* p, int controller);
    /** The lowest controller number holding p, or -1. */
    int getController (const Parameter* p) const;
    /** The parameter assigned to a controller number, or null. */
    Parameter* getParameter (int controller) const;

    /** Starts learning p: the next controller moved takes it. The assignments
        at the start of a learning session are kept for endLearn (false). */
    void beginLearn (Parameter* p);
    /** Stops learning; keep=false restores the assignments from before learning. */
    void endLearn (bool keep);
    /** True while a parameter is being learned. */
    bool isLearning() const noexcept { return learnTarget.load() != nullptr; }
    /** The parameter being learned, or null. */
    Parameter* getLearnTarget() const noexcept { return learnTarget.load(); }

    /** Audio thread: applies one controller message (value / 127 as the
        parameter's normalised value) and performs learning. Other messages
        are ignored. No allocation, no lock. */
    void handleController (const juce::MidiMessage& controllerMessage) noexcept;

    /** The map as a "MidiControlMap" element with one "assign" child per used controller. */
    std::unique_ptr<juce::XmlElement> createXml() const;
    /** Replaces the assignments from a map element. Returns false, changing
        nothing, for a missing element, a foreign tag or another product's map. */
    bool loadFromXml (const juce::XmlElement* element);

    /** Loads a map file; false (nothing changed) when it is unreadable or refused. */
    bool loadFromFile (const juce::File& file);
    /** Loads a map document's text as loadFromFile does (refused when larger
        than maxMapFileBytes, too deep or declaring anything). */
    bool loadFromText (const juce::String& text);
    /** Writes the map file, replacing any existing one. False when it could not be written. */
    bool saveToFile (const juce::File& file) const;

    /** The map file extension of a product: "." + code + "ccmap", in lower case. */
    static juce::String getFileExtension (const juce::String& productCode);

private:
    int findSlotOf (const Parameter* p) const noexcept;

    ParameterManager& manager;
    juce::String name;
    std::array<std::atomic<Parameter*>, numControllers> assignments {};
    std::atomic<Parameter*> learnTarget { nullptr };
    // Bumped by beginLearn and endLearn, so the audio thread notices a new
    // learning session even when it learns the same parameter again.
    std::atomic<int> learnSession { 0 };
    std::array<Parameter*, numControllers> learnBackup {};

    // Touched only by handleController on the audio thread.
    Parameter* learnSeen = nullptr;
    int learnSeenSession = 0;
    int learnSlot = -1;
    Parameter* displaced = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MidiControlMap)
};

/*
 * Routes MIDI controller numbers to parameters through an array of atomic slot pointers that the
 * audio thread reads and, while learning, rewrites. The message thread assigns controllers, starts
 * and ends learning, and loads or saves the map as XML. learnSession tells the audio thread that a
 * session began or ended, which resets its private record of the learning slot and of the
 * parameter pushed out. Loading resolves parameters by name through the manager and refuses
 * foreign documents before touching any slot.
 */
#include "plugin/MidiControlMap.h"

#include "content/SafeFileWriter.h"
#include "content/UntrustedText.h"
#include "parameters/Parameter.h"
#include "parameters/ParameterManager.h"

MidiControlMap::MidiControlMap (ParameterManager& managerToUse) : manager (managerToUse)
{
    for (auto& slot : assignments)
        slot.store (nullptr);
}

// A linear scan, so the lowest controller holding p wins; a null p finds nothing.
int MidiControlMap::findSlotOf (const Parameter* p) const noexcept
{
    if (p == nullptr)
        return -1;
    for (int i = 0; i < numControllers; ++i)
        if (assignments[(size_t) i].load() == p)
            return i;
    return -1;
}

// With p on CC 7, assign (p, 10) empties slot 7 and puts p in slot 10, so whatever held 10 loses
// it; 7 is returned.
int MidiControlMap::assign (Parameter* p, int controller)
{
    if (p == nullptr || controller < -1 || controller >= numControllers)
        return -1;

    const int previous = findSlotOf (p);
    if (previous == controller)
        return previous;
    if (previous != -1)
        assignments[(size_t) previous].store (nullptr);
    if (controller != -1)
        assignments[(size_t) controller].store (p);
    return previous;
}

int MidiControlMap::getController (const Parameter* p) const
{
    return findSlotOf (p);
}

Parameter* MidiControlMap::getParameter (int controller) const
{
    return juce::isPositiveAndBelow (controller, numControllers) ? assignments[(size_t) controller].load() : nullptr;
}

void MidiControlMap::beginLearn (Parameter* p)
{
    // Switching to another parameter while learning keeps the first backup:
    // cancelling must return to the map as it was before any learning.
    if (learnTarget.load() == nullptr)
        for (size_t i = 0; i < learnBackup.size(); ++i)
            learnBackup[i] = assignments[i].load();
    learnSession.fetch_add (1);
    learnTarget.store (p);
}

void MidiControlMap::endLearn (bool keep)
{
    // Ending when nothing is being learned does nothing, so the backup is only restored for a
    // session that ran.
    if (learnTarget.exchange (nullptr) == nullptr)
        return;
    // Bumped so the audio thread drops its record of the finished session.
    learnSession.fetch_add (1);
    if (! keep)
        for (size_t i = 0; i < learnBackup.size(); ++i)
            assignments[i].store (learnBackup[i]);
}

void MidiControlMap::handleController (const juce::MidiMessage& message) noexcept
{
    if (! message.isController())
        return;

    const int controller = message.getControllerNumber();
    if (! juce::isPositiveAndBelow (controller, numControllers))
        return;

    auto* target = learnTarget.load();
    const int session = learnSession.load();
    if (target != learnSeen || session != learnSeenSession)
    {
        // A parameter displaced in an earlier session belongs to that session's
        // outcome (kept or restored); it must not be put back in this one.
        learnSeen = target;
        learnSeenSession = session;
        learnSlot = findSlotOf (target);
        displaced = nullptr;
    }

    // Say target T is on CC 5 and CC 9, holding Q, moves: slot 5 gets back what was displaced
    // (null at first), slot 9 takes T, and Q is remembered; if CC 12 moves next, Q returns to slot
    // 9.
    if (target != nullptr && controller != learnSlot)
    {
        // While learning only the controller moved last holds the target; the
        // parameter it pushed out gets its controller back when it moves on.
        if (learnSlot != -1)
            assignments[(size_t) learnSlot].store (displaced);
        displaced = assignments[(size_t) controller].exchange (target);
        learnSlot = controller;
    }

    // A controller value of 64 becomes 64 / 127, about 0.504.
    if (auto* parameter = assignments[(size_t) controller].load())
        parameter->setNormalisedValue ((float) message.getControllerValue() / 127.0f, true);
}

std::unique_ptr<juce::XmlElement> MidiControlMap::createXml() const
{
    auto element = std::make_unique<juce::XmlElement> ("MidiControlMap");
    element->setAttribute ("name", name);
    for (int i = 0; i < numControllers; ++i)
    {
        // Empty controllers are not written, and parameters are stored by name rather than by
        // index.
        if (auto* parameter = assignments[(size_t) i].load())
        {
            auto* entry = element->createNewChildElement ("assign");
            entry->setAttribute ("CC", i);
            entry->setAttribute ("param", parameter->getName());
        }
    }
    return element;
}

bool MidiControlMap::loadFromXml (const juce::XmlElement* element)
{
    if (element == nullptr || ! (element->hasTagName ("MidiControlMap") || element->hasTagName ("MidiCCMap")))
        return false;

    // The match is case-insensitive against the name or the application attribute; an empty own
    // name accepts any document.
    const bool nameMatches = name.isEmpty() || element->getStringAttribute ("name").equalsIgnoreCase (name)
                             || element->getStringAttribute ("application").equalsIgnoreCase (name);
    if (! nameMatches)
        return false;

    // Slots are cleared only once the document is accepted; entries naming unknown or
    // menu-disabled parameters are then skipped.
    for (auto& slot : assignments)
        slot.store (nullptr);

    for (auto* entry : element->getChildWithTagNameIterator ("assign"))
    {
        auto* parameter = manager.getParameter (entry->getStringAttribute ("param"));
        if (parameter == nullptr || ! manager.isParameterMenuEnabled (*parameter))
            continue;

        // A missing CC attribute reads as 0; because entries go through assign, a later entry for
        // the same parameter moves it to the later controller.
        const int controller = entry->getIntAttribute ("CC", 0);
        if (juce::isPositiveAndBelow (controller, numControllers))
            assign (parameter, controller);
    }
    return true;
}

bool MidiControlMap::loadFromFile (const juce::File& file)
{
    // Map files come from anywhere (shared, downloaded): they take the path
    // for outside XML, which reads regular files only, never opens another
    // file and never recurses without bound.
    return loadFromText (UntrustedText::fromFile (file, maxMapFileBytes));
}

bool MidiControlMap::loadFromText (const juce::String& text)
{
    const auto document = UntrustedText::parseXml (text, false, { maxMapFileBytes });
    return document != nullptr && loadFromXml (document.get());
}

bool MidiControlMap::saveToFile (const juce::File& file) const
{
    return SafeFileWriter::replaceWithXml (file, createXml()->toString(), { maxMapFileBytes }).wasOk();
}

juce::String MidiControlMap::getFileExtension (const juce::String& productCode)
{
    // For example, the code "ABC" gives ".abcccmap".
    return ("." + productCode + "ccmap").toLowerCase();
}

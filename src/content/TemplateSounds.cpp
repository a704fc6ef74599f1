/*
 * Synthesises the template's effect sounds and hands them to a board. NotesFor turns an event name
 * into a few notes, Synth renders them into clips, and AddTemplateSounds stores each clip in the
 * member that the event table names. The clips live in a function-local static, so they are
 * rendered for the first board and reused by later ones. The player is created when no
 * AudioManager instance exists yet.
 */
#include "content/TemplateSounds.h"

#include <string>
#include <vector>

#include "engine/audio/Synth.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "morvane/AudioManager.h"
#include "morvane/SoundsManagerForTemplate.h"

namespace content {

namespace {

using engine::Synth;
using Wave = Synth::Wave;

// Pitches are MIDI note numbers. A toMidi of 0 means a steady pitch and is written as an end
// frequency of 0; any other value makes the note glide, as 67 to 74 does for the jump.
Synth::Note N(float start, float duration, int midi, float volume, Wave wave = Wave::Sine, int toMidi = 0) {
    Synth::Note n;
    n.start = start;
    n.duration = duration;
    n.frequency = Synth::Midi(midi);
    n.endFrequency = toMidi ? Synth::Midi(toMidi) : 0.0f;
    n.volume = volume;
    n.wave = wave;
    return n;
}

// Short and soft: pieces jump and land many times a second during a merge.
std::vector<Synth::Note> NotesFor(const std::string& event) {
    if (event == "Stack_Appear")
        return {N(0, 0.08f, 72, 0.25f, Wave::Triangle), N(0.06f, 0.1f, 79, 0.2f, Wave::Triangle)};
    if (event == "Stack_Match") return {N(0, 0.09f, 84, 0.22f), N(0.02f, 0.09f, 91, 0.12f)};
    if (event == "Stack_StartedToJump") return {N(0, 0.06f, 67, 0.12f, Wave::Sine, 74)};
    if (event == "Stack_Jumped") return {N(0, 0.05f, 60, 0.18f, Wave::Triangle, 55)};
    if (event == "Stack_Selected") return {N(0, 0.05f, 76, 0.2f, Wave::Triangle)};
    if (event == "Stack_Moved") return {N(0, 0.08f, 64, 0.22f, Wave::Triangle, 57)};
    if (event == "Stack_Clickable_FailedMatch")
        return {N(0, 0.09f, 52, 0.18f, Wave::Square), N(0.1f, 0.12f, 48, 0.18f, Wave::Square)};
    if (event == "Stack_LockIn_Match")
        return {N(0, 0.05f, 45, 0.3f, Wave::Noise), N(0.02f, 0.15f, 57, 0.25f, Wave::Triangle)};
    // The notes overlap a little, starting at 0, 0.08 and 0.16 with the first two 0.1 long, so the
    // chord rises without gaps.
    if (event == "Grid_Unlocked")
        return {N(0, 0.1f, 72, 0.25f), N(0.08f, 0.1f, 76, 0.25f), N(0.16f, 0.18f, 79, 0.25f)};
    if (event == "Grid_FailedToUnlock") return {N(0, 0.18f, 50, 0.22f, Wave::Saw, 45)};
    if (event == "Button_Pressed") return {N(0, 0.06f, 69, 0.25f, Wave::Square)};
    if (event == "Button_Dealing") return {N(0, 0.05f, 81, 0.12f, Wave::Noise)};
    if (event == "Level_Won")
        return {N(0, 0.14f, 72, 0.3f), N(0.12f, 0.14f, 76, 0.3f), N(0.24f, 0.14f, 79, 0.3f),
                N(0.36f, 0.4f, 84, 0.3f)};
    if (event == "Level_Failed")
        return {N(0, 0.2f, 67, 0.3f, Wave::Triangle), N(0.18f, 0.2f, 63, 0.3f, Wave::Triangle),
                N(0.36f, 0.5f, 60, 0.3f, Wave::Triangle)};
    if (event == "Slices_Filled") return {N(0, 0.1f, 79, 0.25f), N(0.07f, 0.2f, 86, 0.2f)};
    if (event == "Slices_PieceMoved") return {N(0, 0.05f, 70, 0.14f, Wave::Triangle)};
    if (event == "Key_Clicked") return {N(0, 0.04f, 88, 0.2f, Wave::Square)};
    if (event == "Key_Unlocked")
        return {N(0, 0.05f, 60, 0.25f, Wave::Noise), N(0.05f, 0.12f, 83, 0.22f), N(0.12f, 0.2f, 88, 0.2f)};
    // An event with no entry still gets a short beep, so a new table row is audible before it has
    // notes of its own.
    return {N(0, 0.05f, 69, 0.2f)};
}

}  // namespace

Morvane::SoundsManagerForTemplate* AddTemplateSounds(engine::GameObject& boardRoot) {
    // Reuses a table already on the root, so a second call refreshes its clips instead of adding
    // another component.
    auto* table = boardRoot.GetComponent<Morvane::SoundsManagerForTemplate>();
    if (!table) table = boardRoot.AddComponent<Morvane::SoundsManagerForTemplate>();
    // Made once per run; every board shares the same buffers.
    static std::vector<engine::AudioClipPtr> clips;
    const auto& entries = Morvane::SoundsManagerForTemplate::Table();
    if (clips.empty())
        for (const auto& e : entries)
            clips.push_back(Synth::Render(std::string("Template_") + e.event, NotesFor(e.event)));
    // The clips were filled in table order, so index i pairs a clip with its event; the table must
    // not change length or order during a run.
    for (size_t i = 0; i < entries.size(); ++i) (table->*entries[i].clip) = clips[i];

    if (!Morvane::AudioManager::Instance()) {
        engine::GameObject* player = boardRoot.engine().CreateGameObject("AudioManager");
        auto* audio = player->AddComponent<Morvane::AudioManager>();
        audio->soundEffectSource = player;
        audio->soundEffects = clips;
    }
    return table;
}

}  // namespace content

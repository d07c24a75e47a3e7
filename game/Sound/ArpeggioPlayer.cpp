/*
 * Chooses the next note to play and hands its clip name to SoundManager. In chord mode the music's
 * position selects the chord and noteCounter the note within it; plain mode walks one list with
 * arpegCounter. Empty lists log a warning and leave the counters alone.
 */
#include "game/Sound/ArpeggioPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "game/Sound/SoundManager.h"

namespace Sparkwell::Sound {

int ArpeggioPlayer::ChordSlot(float playbackTime, float musicLength, int chordCount) {
    // Written as a negated comparison so that a NaN length is rejected too.
    if (chordCount <= 0 || !(musicLength > 0.0f) || !std::isfinite(musicLength) ||
        !std::isfinite(playbackTime))
        return 0;
    // With 32 s of music and 8 chords a slot lasts 4 s, so 9 s gives floor(2.25), slot 2. Clamping
    // happens before the cast, since converting an out-of-range double to int is undefined.
    const double slot =
        std::floor(static_cast<double>(playbackTime) / (static_cast<double>(musicLength) / chordCount));
    // A position reported at the very end of the clip still belongs to the last chord.
    return static_cast<int>(std::clamp(slot, 0.0, static_cast<double>(chordCount - 1)));
}

int ArpeggioPlayer::CurrentChordSlot() const {
    const int count = static_cast<int>(chords.size());
    SoundManager* manager = SoundManager::Instance();
    engine::AudioSource* music = manager ? manager->musicSource.get() : nullptr;
    // Without a track (music off since start-up) the first chord keeps the notes consonant.
    if (!music || !music->clip) return 0;
    return ChordSlot(music->time(), music->clip->length(), count);
}

void ArpeggioPlayer::PlayKey() {
    if (useChords) {
        if (chords.empty()) {
            engine::Log::Warning("ArpeggioPlayer: no chords to play");
            return;
        }
        chordIndex = CurrentChordSlot();
        const Chord& chord = chords[static_cast<std::size_t>(chordIndex)];
        if (chord.notes.empty()) {
            engine::Log::Warning("ArpeggioPlayer: chord " + chord.name + " has no notes");
            return;
        }
        // The counter carries over when the chord changes. After five notes of a six-note chord it
        // is 5, which a five-note chord wraps to 0.
        if (noteCounter < 0 || noteCounter >= static_cast<int>(chord.notes.size())) noteCounter = 0;
        SoundManager::PlaySound(chord.notes[static_cast<std::size_t>(noteCounter)]);
        ++noteCounter;
        return;
    }
    if (notes.empty()) {
        engine::Log::Warning("ArpeggioPlayer: no notes to play");
        return;
    }
    if (arpegCounter < 0 || arpegCounter >= static_cast<int>(notes.size())) arpegCounter = 0;
    SoundManager::PlaySound(notes[static_cast<std::size_t>(arpegCounter)]);
    ++arpegCounter;
}

}  // namespace Sparkwell::Sound

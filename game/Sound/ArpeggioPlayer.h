#pragma once
#include <string>
#include <vector>

#include "game/Singletons/SingletonLoad.h"
#include "game/Sound/Chord.h"

namespace Sparkwell::Sound {

// Plays the next note of the chord under the music's playback position each time a block lights,
// so chains of lit blocks sound like an arpeggio over the background music.
class ArpeggioPlayer : public Singletons::SingletonLoad<ArpeggioPlayer> {
public:
    bool useChords = true;
    std::vector<Chord> chords;
    int chordIndex = 0;
    int prevChordIndex = 0;
    int noteCounter = 0;
    int arpegCounter = 0;
    int dir = -1;
    // Note clip names of the plain mode (useChords off).
    std::vector<std::string> notes;

    // The counters advance even when sound is switched off.
    void PlayKey();

    // Slot of the chord sounding at `playbackTime` of music `musicLength` seconds long, split into
    // `chordCount` equal slots; 0 when there is no music to follow.
    static int ChordSlot(float playbackTime, float musicLength, int chordCount);

private:
    int CurrentChordSlot() const;
};

}  // namespace Sparkwell::Sound

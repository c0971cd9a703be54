#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/audio/audio_clip.h"
#include "engine/core/result.h"

namespace engine {

// Builds clips from short hand-written descriptions, so the game ships no sound files. A
// description is one sound; every sound is an object with a "kind":
//
//   {"kind": "tone",  "wave": "sine", "frequency": "A5", "duration": 0.1}
//   {"kind": "sweep", "wave": "triangle", "from": 880, "to": "E6", "duration": 0.08}
//   {"kind": "noise", "duration": 0.05, "lowpass": 1200, "seed": 7}
//   {"kind": "sequence", "tempo": 480, "wave": "triangle", "beats": 1,
//    "notes": ["C5", "E5", {"note": "G5", "beats": 2, "volume": 0.8}, "rest",
//              {"note": ["C4", "E4", "G4"], "beats": 4}],
//    "repeat": 2}
//   {"kind": "layers", "layers": [{"kind": "tone", ...}, {"kind": "noise", "at": 0.1, ...}]}
//
// Fields every sound takes:
//   "volume"   linear gain from 0 to 1 (default 1).
//   "envelope" {"attack": s, "decay": s, "sustain": 0..1, "release": s}: rises from silence over
//              attack, falls to the sustain level over decay, and fades out over the last release
//              seconds. Missing fields default to attack 0.005, decay 0, sustain 1, release 0.01.
//              Tones, sweeps, noise and each note of a sequence get that default envelope even
//              without the field, so nothing starts or ends with a click; layers get none.
//   "lowpass"  cutoff in Hz of a gentle low-pass filter over the sound (takes the edge off
//              noise and buzzy waves).
//   "at"       start time in seconds inside "layers" (silence before it anywhere else).
//
// Waves: sine (default), triangle, square, saw. Frequencies are Hz or note names: a letter A-G,
// an optional # or b, an octave from -1 to 9 ("A4" is 440 Hz, "C#5", "Bb3"). A sequence plays its
// notes one after another, each lasting "beats" (the sequence's "beats", default 1) at "tempo"
// beats per minute; a note is a name, a number of Hz, "rest", or an object with "note" (one
// pitch, a list of pitches played together at an even share of the volume, or "rest"), "beats"
// and "volume". "repeat" plays the notes that many times; the clip ends exactly on the last beat,
// so a looping tune wraps in time.
//
// A finished clip never peaks above full scale: a louder mix is scaled down as a whole.
class ClipSynth {
  public:
    static constexpr double MaxSeconds = 60.0;

    // Fails with a message naming the offending field when the description makes no clip.
    static Result<std::shared_ptr<AudioClip>> Build(const nlohmann::json& description,
                                                    const std::string& name);

    // Hz of a note name; false when the text is not one.
    static bool NoteFrequency(const std::string& note, double& hz);
};

}  // namespace engine

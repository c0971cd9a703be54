#include "engine/audio/clip_synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <numbers>
#include <vector>

#include "engine/reflect/object_reader.h"

namespace engine {
namespace {

using nlohmann::json;

constexpr double Rate = AudioClip::SampleRate;
constexpr double Nyquist = Rate / 2.0;
constexpr const char* Kinds = "one of tone, sweep, noise, sequence, layers";
constexpr const char* Waves = "one of sine, triangle, square, saw";
// The 22050 here and in other messages is Nyquist written by hand; it matches only while
// AudioClip::SampleRate is 44100, so a new rate means editing the texts too.
constexpr const char* FrequencyText = "a number of Hz below 22050 or a note name like \"A4\"";

enum class Wave { Sine, Triangle, Square, Saw };

// Times are in seconds and sustain is a gain. The defaults also fill in for fields an "envelope"
// object leaves out, because ReadEnvelope overwrites only what it finds.
struct Envelope {
    double attack = 0.005;
    double decay = 0.0;
    double sustain = 1.0;
    double release = 0.01;
};

// One step of a sequence; several pitches make a chord. Its length stays in beats until Sequence
// applies the tempo.
struct Note {
    std::vector<double> hz;  // empty for a rest
    double beats = 1.0;
    double volume = 1.0;
};

// Quotes the offending JSON in a message, cut to at most 40 characters (37 plus three dots) so
// that a large array or object does not swamp it.
std::string Show(const json& value) {
    std::string text = value.dump();
    if (text.size() > 40) {
        text = text.substr(0, 37) + "...";
    }
    return text;
}

// Rounds to the nearest sample: at 44100 per second, 0.1 s gives 4410 and 0.0125 s (551.25) gives
// 551. The input must not be negative, since the result is unsigned; the range checks on the
// fields see to that.
std::size_t Frames(double seconds) {
    return static_cast<std::size_t>(std::llround(seconds * Rate));
}

// Corrects the jump of a saw or square wave so that it does not alias into a harsh fizz.
double PolyBlep(double t, double dt) {
    // t is the phase from 0 to 1 and dt the phase step per sample. Only phases within one step of
    // the wrap are touched: the result climbs from -1 at t = 0 to 0 at t = dt, and from 0 at 1 -
    // dt to 1 at the wrap. Pitches below Nyquist keep dt under 0.5, so the two ranges cannot
    // overlap.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// Glides exponentially from `from` to `to`: equal times cover equal musical intervals.
std::vector<float> Oscillate(Wave wave, double from, double to, std::size_t frames) {
    std::vector<float> out(frames);
    // Summed step by step instead of computed from i, so a changing pitch bends the wave without a
    // jump. It is wrapped to stay below 1 after each sample, which the wave formulas and PolyBlep
    // rely on.
    double phase = 0.0;
    for (std::size_t i = 0; i < frames; ++i) {
        // From 440 to 880 Hz the halfway sample is at about 622 Hz, not 660. i stays below frames,
        // so the glide stops just short of `to`.
        const double hz =
            from == to ? from : from * std::pow(to / from, static_cast<double>(i) / frames);
        const double dt = hz / Rate;
        double value = 0.0;
        switch (wave) {
            case Wave::Sine:
                value = std::sin(2.0 * std::numbers::pi * phase);
                break;
            case Wave::Triangle:
                // Shifted to start at zero like the sine, rising.
                value = 4.0 * std::abs(std::fmod(phase + 0.75, 1.0) - 0.5) - 1.0;
                break;
            case Wave::Square:
                // A square jumps up at phase 0 and down at 0.5, so the correction is added for the
                // first edge and subtracted, shifted by half a cycle, for the second.
                value = (phase < 0.5 ? 1.0 : -1.0) + PolyBlep(phase, dt) -
                        PolyBlep(std::fmod(phase + 0.5, 1.0), dt);
                break;
            case Wave::Saw:
                // At phase 0 the raw saw is -1 and the correction is -1, which gives 0: the fall
                // from 1 to -1 passes through the middle.
                value = 2.0 * phase - 1.0 - PolyBlep(phase, dt);
                break;
        }
        out[i] = static_cast<float>(value);
        phase += dt;
        phase -= std::floor(phase);
    }
    return out;
}

// White noise from a 32-bit xorshift generator, so a given seed yields the same samples on each
// run.
std::vector<float> Noise(std::size_t frames, std::uint32_t seed) {
    std::vector<float> out(frames);
    // Zero is a fixed point of xorshift and would give a constant -1, so seed 0 is swapped for a
    // nonzero state.
    std::uint32_t state = seed != 0 ? seed : 0x9E3779B9u;
    for (float& sample : out) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // The top 24 bits divided by 2^23 span 0 to just under 2, so samples run from -1 to just
        // below 1.
        sample = static_cast<float>((state >> 8) / 8388608.0 - 1.0);
    }
    return out;
}

// Multiplies the samples in place by a gain curve: a linear rise to 1, a linear fall to sustain, a
// hold, then a linear release counted back from the end of the buffer.
void ApplyEnvelope(std::vector<float>& samples, const Envelope& envelope) {
    const double n = static_cast<double>(samples.size());
    if (samples.empty()) {
        return;
    }
    const double attack = envelope.attack * Rate;
    const double decay = envelope.decay * Rate;
    const double sustain = envelope.sustain;
    // The gain at position i before any release. With an attack or decay of 0 the matching test
    // fails, so neither division can be by zero.
    const auto level = [&](double i) {
        if (i < attack) {
            return i / attack;
        }
        i -= attack;
        if (i < decay) {
            return 1.0 - (1.0 - sustain) * i / decay;
        }
        return sustain;
    };
    // The fade starts from wherever the envelope is when it begins, so a release longer than the
    // sound still ends in silence without a jump; the last sample is exactly zero.
    const double releaseStart = std::max(0.0, n - envelope.release * Rate);
    const double releaseFrom = level(releaseStart);
    // For 1000 samples and a release of 441, the fade starts at 559 and spans 440 steps: sample
    // 559 still has the full starting level and sample 999 has 0. The floor of 1 avoids a division
    // by zero when the sound is a single sample.
    const double releaseSpan = std::max(1.0, n - 1.0 - releaseStart);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double x = static_cast<double>(i);
        const double gain = x < releaseStart || envelope.release <= 0.0
                                ? level(x)
                                : releaseFrom * std::max(0.0, n - 1.0 - x) / releaseSpan;
        samples[i] = static_cast<float>(samples[i] * gain);
    }
}

// Two gentle one-pole stages: soft enough not to ring, steep enough to tame white noise.
void LowPass(std::vector<float>& samples, double cutoff) {
    // The share of the remaining distance each stage covers per sample, about 0.157 for 1200 Hz at
    // 44100 samples per second. A positive cutoff keeps it between 0 and 1, so a stage never
    // overshoots its input.
    const double a = 1.0 - std::exp(-2.0 * std::numbers::pi * cutoff / Rate);
    double first = 0.0;
    double second = 0.0;
    for (float& sample : samples) {
        first += a * (sample - first);
        second += a * (first - second);
        sample = static_cast<float>(second);
    }
}

// Adds without clipping, growing `out` with silence when `in` reaches past its end. Sums may
// exceed 1; ClipSynth::Build deals with that once the whole clip is mixed.
void MixInto(std::vector<float>& out, const std::vector<float>& in, std::size_t offset,
             double gain) {
    if (out.size() < offset + in.size()) {
        out.resize(offset + in.size(), 0.0f);
    }
    for (std::size_t i = 0; i < in.size(); ++i) {
        out[offset + i] += static_cast<float>(in[i] * gain);
    }
}

using Reader = ObjectReader<json>;

// The fields each kind of sound takes besides those every sound takes.
struct SoundKind {
    const char* name;
    std::vector<std::string> own;
};

const std::vector<SoundKind>& SoundKinds() {
    static const std::vector<SoundKind> kinds = {
        {"tone", {"wave", "frequency", "duration"}},
        {"sweep", {"wave", "from", "to", "duration"}},
        {"noise", {"duration", "seed"}},
        {"sequence", {"tempo", "wave", "notes", "beats", "repeat"}},
        {"layers", {"layers"}},
    };
    return kinds;
}

// A reader of the object at `where` ("clip.layers[1]"), a `noun` that takes the fields of
// `lists`: any other is refused as one it does not take.
Reader FieldsOf(const json& node, const std::string& where, const std::string& noun,
                std::initializer_list<std::vector<std::string>> lists, std::string& error) {
    std::string takes;
    for (const std::vector<std::string>& list : lists) {
        for (const std::string& field : list) {
            takes += (takes.empty() ? "" : ", ") + field;
        }
    }
    Reader reader(node,
                  {[where](const std::string& key, const std::string& expected, const json& got) {
                       return where + ": \"" + key + "\" must be " + expected + ", not " +
                              Show(got);
                   },
                   [where](const std::string& key, const std::string& expected) {
                       return where + ": \"" + key + "\" is missing: give " + expected;
                   },
                   [where, noun, takes](const std::string& key, const std::string&) {
                       return where + ": unknown field \"" + key + "\" in " + noun + " (it takes " +
                              takes + ")";
                   }},
                  error);
    for (const std::vector<std::string>& list : lists) {
        for (const std::string& field : list) {
            reader.Find(field);
        }
    }
    return reader;
}

class Synth {
  public:
    std::string error;

    bool Sound(const json& node, const std::string& where, std::vector<float>& out) {
        if (!node.is_object()) {
            return Fail(where,
                        std::string("a sound is an object with a \"kind\", not ") + Show(node));
        }
        if (!node.contains("kind")) {
            return Fail(where, std::string("\"kind\" is missing (") + Kinds + ")");
        }
        const json& kind = node["kind"];
        const std::string name = kind.is_string() ? kind.get<std::string>() : std::string();
        const auto& kinds = SoundKinds();
        const auto found = std::find_if(kinds.begin(), kinds.end(),
                                        [&](const SoundKind& k) { return name == k.name; });
        if (found == kinds.end()) {
            if (!kind.is_string()) {
                return Fail(where,
                            std::string("\"kind\" must be ") + Kinds + ", not " + Show(kind));
            }
            return Fail(where, "unknown kind " + Show(kind) + " (" + Kinds + ")");
        }
        Reader fields = FieldsOf(node, where, "a " + name,
                                 {found->own, {"volume", "envelope", "lowpass", "at"}}, error);
        fields.Allow({"kind"});

        double volume = 1.0;
        double lowpass = 0.0;
        double at = 0.0;
        Envelope envelope;
        const bool hasEnvelope = node.contains("envelope");
        if (!fields.Number("volume", {0.0, 1.0}, "a gain from 0 to 1", volume) ||
            !fields.Number("at", {0.0, ClipSynth::MaxSeconds}, "a time in seconds from 0 to 60",
                           at) ||
            (hasEnvelope && !ReadEnvelope(node["envelope"], where + ".envelope", envelope))) {
            return false;
        }
        if (node.contains("lowpass") &&
            !Frequency(fields, "lowpass", lowpass, false, /*noteNames=*/false)) {
            return false;
        }
        // Catches typos ("duraton") that would otherwise fall back to a default without a word.
        if (!fields.NoOtherKeys()) {
            return false;
        }

        bool shaped = true;
        bool ok = false;
        if (name == "tone") {
            ok = Tone(fields, out);
        } else if (name == "sweep") {
            ok = Sweep(fields, out);
        } else if (name == "noise") {
            ok = NoiseBurst(fields, out);
        } else if (name == "sequence") {
            ok = Sequence(fields, where, envelope, out);
            shaped = false;  // its envelope shapes each note instead
        } else {
            ok = Layers(node, where, out);
            shaped = hasEnvelope;
        }
        if (!ok) {
            return false;
        }
        if (shaped) {
            ApplyEnvelope(out, envelope);
        }
        if (lowpass > 0.0) {
            LowPass(out, lowpass);
        }
        if (volume != 1.0) {
            for (float& sample : out) {
                sample = static_cast<float>(sample * volume);
            }
        }
        if (at > 0.0) {
            out.insert(out.begin(), Frames(at), 0.0f);
        }
        return true;
    }

  private:
    bool Fail(const std::string& where, const std::string& message) {
        error = where + ": " + message;
        return false;
    }

    // Accepts Hz strictly between 0 and Nyquist, or a note name where allowed. It sets no error,
    // so the caller has to word one, and hz may have been overwritten even when it returns false.
    bool Pitch(const json& value, double& hz, bool noteNames) {
        if (value.is_number()) {
            hz = value.get<double>();
            return hz > 0.0 && hz < Nyquist;
        }
        return noteNames && value.is_string() &&
               ClipSynth::NoteFrequency(value.get<std::string>(), hz);
    }

    bool Frequency(Reader& fields, const char* key, double& hz, bool required,
                   bool noteNames = true) {
        const char* what = noteNames ? FrequencyText : "a number of Hz between 0 and 22050";
        const json* value = fields.Find(key);
        if (value == nullptr) {
            return !required || fields.Missing(key, what);
        }
        return Pitch(*value, hz, noteNames) || fields.Wrong(key, what, *value);
    }

    bool ReadWave(Reader& fields, Wave& wave) {
        int index = static_cast<int>(Wave::Sine);
        if (!fields.Choice("wave", {"sine", "triangle", "square", "saw"}, Waves, index)) {
            return false;
        }
        wave = static_cast<Wave>(index);
        return true;
    }

    bool Duration(Reader& fields, double& seconds) {
        return fields.Number("duration", {0.0, ClipSynth::MaxSeconds},
                             "a number of seconds from 0 to 60", seconds, true);
    }

    // A whole number of `range`, as a number of that range said in words by `what`.
    bool Whole(Reader& fields, const char* key, NumberRange range, const char* what, double& out) {
        if (!fields.Number(key, range, what, out)) {
            return false;
        }
        return out == std::floor(out) || fields.Wrong(key, what, fields.object()[key]);
    }

    bool ReadEnvelope(const json& node, const std::string& where, Envelope& envelope) {
        if (!node.is_object()) {
            return Fail(where,
                        "an envelope is an object {\"attack\", \"decay\", \"sustain\", "
                        "\"release\"}, not " +
                            Show(node));
        }
        Reader fields = FieldsOf(node, where, "an envelope",
                                 {{"attack", "decay", "sustain", "release"}}, error);
        const NumberRange minute{0.0, 60.0};
        const char* seconds = "a number of seconds from 0 to 60";
        return fields.NoOtherKeys() && fields.Number("attack", minute, seconds, envelope.attack) &&
               fields.Number("decay", minute, seconds, envelope.decay) &&
               fields.Number("sustain", {0.0, 1.0}, "a level from 0 to 1", envelope.sustain) &&
               fields.Number("release", minute, seconds, envelope.release);
    }

    bool Tone(Reader& fields, std::vector<float>& out) {
        Wave wave;
        double hz = 0.0;
        double seconds = 0.0;
        if (!ReadWave(fields, wave) || !Frequency(fields, "frequency", hz, true) ||
            !Duration(fields, seconds)) {
            return false;
        }
        out = Oscillate(wave, hz, hz, Frames(seconds));
        return true;
    }

    bool Sweep(Reader& fields, std::vector<float>& out) {
        Wave wave;
        double from = 0.0;
        double to = 0.0;
        double seconds = 0.0;
        if (!ReadWave(fields, wave) || !Frequency(fields, "from", from, true) ||
            !Frequency(fields, "to", to, true) || !Duration(fields, seconds)) {
            return false;
        }
        out = Oscillate(wave, from, to, Frames(seconds));
        return true;
    }

    bool NoiseBurst(Reader& fields, std::vector<float>& out) {
        double seconds = 0.0;
        double seed = 1.0;
        if (!Duration(fields, seconds) || !Whole(fields, "seed", {0.0, 4294967295.0},
                                                 "a whole number from 0 to 4294967295", seed)) {
            return false;
        }
        out = Noise(Frames(seconds), static_cast<std::uint32_t>(seed));
        return true;
    }

    bool ReadNote(const json& value, const std::string& where, double beats, Note& note) {
        note.beats = beats;
        const auto pitches = [&](const json& pitch) {
            if (pitch.is_string() && pitch.get<std::string>() == "rest") {
                return true;
            }
            const json list = pitch.is_array() ? pitch : json::array({pitch});
            if (list.empty()) {
                return false;
            }
            for (const json& one : list) {
                double hz = 0.0;
                if (!Pitch(one, hz, true)) {
                    return false;
                }
                note.hz.push_back(hz);
            }
            return true;
        };
        const char* what =
            "a note name like \"C5\", a number of Hz below 22050, \"rest\", a list "
            "of those played together, or {\"note\", \"beats\", \"volume\"}";
        if (!value.is_object()) {
            return pitches(value) ||
                   Fail(where, std::string("a note must be ") + what + ", not " + Show(value));
        }
        Reader fields = FieldsOf(value, where, "a note", {{"note", "beats", "volume"}}, error);
        if (!fields.NoOtherKeys()) {
            return false;
        }
        if (!value.contains("note")) {
            return Fail(where, "\"note\" is missing");
        }
        if (!pitches(value["note"])) {
            return fields.Wrong("note", what, value["note"]);
        }
        return fields.Number("beats", {0.0, 1000.0}, "a number of beats from 0 to 1000",
                             note.beats) &&
               fields.Number("volume", {0.0, 1.0}, "a gain from 0 to 1", note.volume);
    }

    // "\"notes\" must be a list of one or more notes, not 3": the list `key` of `node`, or the
    // fault of its not being one.
    const json* List(const json& node, const std::string& where, const char* key,
                     const char* items) {
        if (node.contains(key) && node[key].is_array() && !node[key].empty()) {
            return &node[key];
        }
        // Built by appends: GCC 12 at -O3 takes `"\"" + std::string(key)` for an overlapping
        // copy (GCC bug 105329, a false -Wrestrict in std::string).
        std::string message = "\"";
        message += key;
        message += "\" must be a list of one or more ";
        message += items;
        if (node.contains(key)) {
            message += ", not " + Show(node[key]);
        }
        Fail(where, message);
        return nullptr;
    }

    bool Sequence(Reader& fields, const std::string& where, const Envelope& envelope,
                  std::vector<float>& out) {
        Wave wave;
        double tempo = 0.0;
        double beats = 1.0;
        double repeat = 1.0;
        if (!ReadWave(fields, wave) ||
            !fields.Number("tempo", {1.0, 6000.0}, "beats per minute from 1 to 6000", tempo,
                           true) ||
            !fields.Number("beats", {0.0, 1000.0}, "a number of beats from 0 to 1000", beats) ||
            !Whole(fields, "repeat", {1.0, 1000.0}, "a whole number from 1 to 1000", repeat)) {
            return false;
        }
        const json* list = List(fields.object(), where, "notes", "notes");
        if (list == nullptr) {
            return false;
        }
        std::vector<Note> notes;
        double total = 0.0;
        for (std::size_t i = 0; i < list->size(); ++i) {
            Note note;
            if (!ReadNote((*list)[i], where + ".notes[" + std::to_string(i) + "]", beats, note)) {
                return false;
            }
            total += note.beats;
            notes.push_back(std::move(note));
        }
        const double secondsPerBeat = 60.0 / tempo;
        const double seconds = total * repeat * secondsPerBeat;
        if (seconds > ClipSynth::MaxSeconds) {
            return Fail(where, "the notes last " + std::to_string(seconds) +
                                   " s; a clip lasts at most 60 s");
        }
        out.assign(Frames(seconds), 0.0f);
        // Note edges fall on whole beats counted from the start, so rounding never piles up.
        double beat = 0.0;
        for (int r = 0; r < static_cast<int>(repeat); ++r) {
            for (const Note& note : notes) {
                const std::size_t start = Frames(beat * secondsPerBeat);
                beat += note.beats;
                const std::size_t end = std::min(out.size(), Frames(beat * secondsPerBeat));
                if (note.hz.empty() || end <= start) {
                    continue;
                }
                for (double hz : note.hz) {
                    std::vector<float> tone = Oscillate(wave, hz, hz, end - start);
                    ApplyEnvelope(tone, envelope);
                    MixInto(out, tone, start, note.volume / note.hz.size());
                }
            }
        }
        return true;
    }

    bool Layers(const json& node, const std::string& where, std::vector<float>& out) {
        const json* list = List(node, where, "layers", "sounds");
        if (list == nullptr) {
            return false;
        }
        out.clear();
        for (std::size_t i = 0; i < list->size(); ++i) {
            std::vector<float> layer;
            if (!Sound((*list)[i], where + ".layers[" + std::to_string(i) + "]", layer)) {
                return false;
            }
            if (layer.size() > Frames(ClipSynth::MaxSeconds)) {
                return Fail(where, "layer " + std::to_string(i) +
                                       " ends after 60 s; a clip lasts at most 60 s");
            }
            MixInto(out, layer, 0, 1.0);
        }
        return true;
    }
};

}  // namespace

// Turns a name into a MIDI number and then into equal-tempered Hz, with A4 = 69 = 440 Hz. "Bb3" is
// semitone 11 - 1 = 10, so 12 * 4 + 10 = 58 and about 233.1 Hz. Letters must be capitals; a small
// b is only the flat sign.
bool ClipSynth::NoteFrequency(const std::string& note, double& hz) {
    static constexpr int Semitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    if (note.size() < 2 || note[0] < 'A' || note[0] > 'G') {
        return false;
    }
    int semitone = Semitones[note[0] - 'A'];
    std::size_t i = 1;
    if (note[i] == '#' || note[i] == 'b') {
        // May leave the range 0 to 11, which simply crosses the octave: "Cb4" gives 59, the same
        // as "B3".
        semitone += note[i] == '#' ? 1 : -1;
        ++i;
    }
    const std::string octaveText = note.substr(i);
    // Allows only -1 and the single digits, so std::stoi below cannot throw.
    if (octaveText != "-1" &&
        (octaveText.size() != 1 || octaveText[0] < '0' || octaveText[0] > '9')) {
        return false;
    }
    const int octave = std::stoi(octaveText);
    const int midi = 12 * (octave + 1) + semitone;
    hz = 440.0 * std::pow(2.0, (midi - 69) / 12.0);
    return hz < Nyquist;
}

Result<std::shared_ptr<AudioClip>> ClipSynth::Build(const nlohmann::json& description,
                                                    const std::string& name) {
    Synth synth;
    std::vector<float> samples;
    if (!synth.Sound(description, "clip", samples)) {
        return Fail(synth.error);
    }
    // Catches what the field checks cannot see, such as a start delay added to a sound that was
    // within the limit by itself.
    if (samples.size() > Frames(MaxSeconds)) {
        return Fail("clip: lasts " + std::to_string(samples.size() / Rate) +
                    " s; a clip lasts at most 60 s");
    }
    // Scaling by the peak keeps the balance between the parts, where clipping would distort: a mix
    // peaking at 1.6 is divided by 1.6. Quieter clips are left as they are, and silence, with a
    // peak of 0, never reaches the division.
    float peak = 0.0f;
    for (float sample : samples) {
        peak = std::max(peak, std::abs(sample));
    }
    if (peak > 1.0f) {
        for (float& sample : samples) {
            sample /= peak;
        }
    }
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->samples = std::move(samples);
    return clip;
}

}  // namespace engine

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/mixer.h"

namespace {

constexpr int Voices = 32;
// 10 ms of sound at 48 kHz, the buffer a phone's audio callback asks for.
constexpr int Frames = 480;
constexpr double TargetMilliseconds = 0.3;

engine::AudioClipPtr Clip(int seed) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = "Voice";
    clip->samples.resize(engine::AudioClip::SampleRate);
    unsigned state = 12345u + static_cast<unsigned>(seed);
    for (float& sample : clip->samples) {
        state = state * 1664525u + 1013904223u;
        sample = static_cast<float>(state >> 8) / static_cast<float>(1u << 24) * 0.1f - 0.05f;
    }
    return clip;
}

// Half the voices are looping main clips, half one-shots over them, spread over the game's two
// groups as music and effects would be.
void BM_MixerMixes32Voices(benchmark::State& state) {
    engine::Mixer mixer;
    if (!mixer.AddGroup("Music") || !mixer.AddGroup("Effects")) {
        state.SkipWithError("the mixer refused the game's groups");
        return;
    }
    std::vector<engine::Mixer::SourceId> sources;
    // Built once: making a second of noise inside the loop would be timed as mixing.
    std::vector<engine::AudioClipPtr> oneShots;
    for (int i = 0; i < Voices / 2; ++i) {
        oneShots.push_back(Clip(100 + i));
        const engine::Mixer::SourceId id = mixer.CreateSource(i % 2 == 0 ? "Music" : "Effects");
        mixer.SetClip(id, Clip(i));
        mixer.SetLoop(id, true);
        mixer.SetVolume(id, 0.5f);
        mixer.Play(id);
        mixer.PlayOneShot(id, oneShots.back());
        sources.push_back(id);
    }
    std::vector<float> out(static_cast<std::size_t>(Frames) * engine::Mixer::Channels);
    int rendered = 0;
    for (auto _ : state) {
        mixer.Render(out.data(), Frames);
        benchmark::DoNotOptimize(out.data());
        // Keep the one-shots sounding so every pass mixes all 32 voices.
        if (++rendered * Frames > engine::AudioClip::SampleRate / 2) {
            rendered = 0;
            for (std::size_t i = 0; i < sources.size(); ++i) {
                mixer.Stop(sources[i]);
                mixer.Play(sources[i]);
                mixer.PlayOneShot(sources[i], oneShots[i]);
            }
        }
    }
    state.counters["target_ms"] = TargetMilliseconds;
    // Time per 10 ms buffer over the target: below 1 meets it.
    state.counters["of_target"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * TargetMilliseconds * 1e-3,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MixerMixes32Voices)->Unit(benchmark::kMillisecond);

}  // namespace

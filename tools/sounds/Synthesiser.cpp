/*
 * Renders a recipe's notes into 16-bit samples and wraps samples in a WAV header. Each note is
 * computed sample by sample, as a sum of decaying sines or as filtered noise, shaped by an
 * envelope and added to a shared track of doubles. Only when all notes are in is the track folded
 * for a loop and converted to integers.
 */
#include "tools/sounds/Synthesiser.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace zandrel::sounds {
namespace {

constexpr double pi = std::numbers::pi;
// Scales each note before mixing, to leave room for chords: three notes at a peak of 1 add up to
// 0.9.
constexpr double noteLevel = 0.3;

struct Partial {
    double ratio;
    double level;
    double decay; ///< Per second.
};

struct Timbre {
    std::vector<Partial> partials; ///< None: filtered noise.
    double attack;
    double release;
};

// Attack and release are in seconds. Those of a pad or swish depend on the note's length: a pad
// held for 0.4 seconds rises over 0.2, not 0.5.
Timbre timbreOf(const Note& note) {
    switch (note.instrument) {
    case Instrument::Bell: return {{{1, 0.8, 5}, {2, 0.25, 7}, {3.01, 0.12, 11}, {4.2, 0.06, 16}}, 0.002, 0.7};
    case Instrument::Marimba: return {{{1, 1, 11}, {4, 0.22, 35}, {9.8, 0.05, 70}}, 0.002, 0.3};
    case Instrument::Pluck:
        return {{{1, 0.7, 3.5}, {2, 0.35, 5}, {3, 0.2, 8}, {4, 0.1, 12}, {5, 0.05, 16}}, 0.004, 0.5};
    case Instrument::Pad: return {{{1, 0.35, 0}, {1.004, 0.25, 0}, {2, 0.08, 0}}, std::min(0.5, note.length / 2), 0.6};
    case Instrument::Beep: return {{{1, 0.7, 0}, {3, 0.07, 0}}, 0.006, 0.04};
    case Instrument::Drum: return {{{1, 1.2, 16}, {1.6, 0.3, 40}, {2.3, 0.15, 60}}, 0.001, 0.15};
    case Instrument::Swish: return {{}, note.length * 0.6, note.length * 0.5};
    case Instrument::Tick: break;
    }
    return {{}, 0.001, 0.01};
}

// The level rises linearly over the attack, stays until the note's length is over, then falls as a
// square: halfway through the release it is a quarter. Ticks also die away from their start.
double envelope(const Note& note, const Timbre& timbre, double time) {
    const double rise = std::min(1.0, time / timbre.attack);
    const double fall = std::clamp(1 - (time - note.length) / timbre.release, 0.0, 1.0);
    const double damping = note.instrument == Instrument::Tick ? std::exp(-time * 90) : 1;
    return rise * fall * fall * damping;
}

/// White noise through a band-pass filter that follows the note's pitch.
class Noise {
public:
    double next(double hertz) {
        const double white = 2.0 * static_cast<double>(random_()) / std::minstd_rand::max() - 1;
        // The cap at a sixth of the sample rate keeps the tuning at 1 or below, since 2 * sin(pi /
        // 6) is 1; the feedback filter could become unstable at higher values.
        const double tuning = 2 * std::sin(pi * std::min(hertz, sampleRate / 6.0) / sampleRate);
        low_ += tuning * band_;
        band_ += tuning * (white - low_ - 0.9 * band_);
        return 1.3 * band_;
    }

private:
    std::minstd_rand random_;
    double low_ = 0;
    double band_ = 0;
};

double tone(const Timbre& timbre, double hertz, double phase, double time) {
    double value = 0;
    for (const auto& partial : timbre.partials) {
        // A partial at or above half the sample rate would alias to a false lower pitch, so it is
        // left out. For a bell at 3000 Hz the partial at 12600 Hz is dropped and the one at 9030
        // Hz stays.
        if (hertz * partial.ratio < sampleRate / 2.0) {
            value += partial.level * std::exp(-partial.decay * time) * std::sin(phase * partial.ratio);
        }
    }
    return value;
}

std::size_t samplesIn(double seconds) {
    return static_cast<std::size_t>(std::lround(seconds * sampleRate));
}

void mix(std::vector<double>& track, const Note& note, Noise& noise) {
    const Timbre timbre = timbreOf(note);
    const auto first = samplesIn(note.start);
    const auto count = samplesIn(note.length + timbre.release);
    // The track grows to hold the release, so it may run past the recipe's length.
    track.resize(std::max(track.size(), first + count));
    double phase = 0;
    for (std::size_t index = 0; index < count; ++index) {
        const double time = static_cast<double>(index) / sampleRate;
        const double hertz = std::lerp(note.fromHertz, note.toHertz, std::min(1.0, time / note.length));
        // Phase is summed step by step because the pitch may change within the note; the product
        // of pitch and time would bend a slide wrongly.
        phase += 2 * pi * hertz / sampleRate;
        const double value = timbre.partials.empty() ? noise.next(hertz) : tone(timbre, hertz, phase, time);
        track[first + index] += noteLevel * note.gain * envelope(note, timbre, time) * value;
    }
}

void appendLittleEndian(std::string& bytes, std::size_t value, int width) {
    for (int byte = 0; byte < width; ++byte) {
        bytes.push_back(static_cast<char>(value >> (8 * byte)));
    }
}

} // namespace

std::vector<std::int16_t> synthesise(const Recipe& recipe) {
    const auto length = std::max<std::size_t>(1, samplesIn(recipe.length));
    std::vector<double> track(length);
    // The generator starts from its default seed for each recipe, which makes the noise
    // repeatable. Its state carries on from note to note.
    Noise noise;
    for (const auto& note : recipe.notes) {
        mix(track, note, noise);
    }
    if (recipe.loop) {
        // The modulo lets a tail longer than the loop wrap round more than once. The length is at
        // least 1, so it never divides by zero.
        for (auto index = length; index < track.size(); ++index) {
            track[index % length] += track[index];
        }
        track.resize(length);
    }
    std::vector<std::int16_t> samples(track.size());
    // tanh rounds off the peaks of loud chords, which would otherwise clip.
    std::ranges::transform(track, samples.begin(),
                           [](double value) { return static_cast<std::int16_t>(std::tanh(value) * 32000); });
    return samples;
}

std::string waveFile(const std::vector<std::int16_t>& samples) {
    const auto dataBytes = samples.size() * 2;
    std::string bytes = "RIFF";
    // The RIFF size leaves out its own 8-byte header: 4 bytes for "WAVE", 24 for the format block
    // and 8 for the data header make 36.
    appendLittleEndian(bytes, 36 + dataBytes, 4);
    bytes += "WAVEfmt ";
    appendLittleEndian(bytes, 16, 4); // Size of the format block.
    appendLittleEndian(bytes, 1, 2);  // Uncompressed.
    appendLittleEndian(bytes, 1, 2);  // Channels.
    appendLittleEndian(bytes, sampleRate, 4);
    appendLittleEndian(bytes, sampleRate * 2, 4); // Bytes a second.
    appendLittleEndian(bytes, 2, 2);              // Bytes a sample.
    appendLittleEndian(bytes, 16, 2);             // Bits a sample.
    bytes += "data";
    appendLittleEndian(bytes, dataBytes, 4);
    for (const auto sample : samples) {
        appendLittleEndian(bytes, static_cast<std::uint16_t>(sample), 2);
    }
    return bytes;
}

} // namespace zandrel::sounds

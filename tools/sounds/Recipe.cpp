/*
 * Parses recipe text into lists of timed notes. Each line either starts a recipe or adds voices to
 * the latest one; voices are split at bars, then into words, and their steps become notes with a
 * start, a length and a pitch. Voices of one recipe sound together, since each counts time from
 * its own start, and the recipe lasts as long as the longest. Faults are thrown as plain messages
 * from the helpers and gain their line number in the outermost function.
 */
#include "tools/sounds/Recipe.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <map>
#include <sstream>
#include <stdexcept>

#include <fmt/format.h>

namespace zandrel::sounds {
namespace {

constexpr double longestSound = 120;

// Empty parts in the middle are kept, but getline yields none after a final separator: "a||b"
// gives three parts, "a|" one and an empty text none. Line numbers depend on the empty parts being
// kept.
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::istringstream stream(text);
    for (std::string part; std::getline(stream, part, separator);) {
        parts.push_back(part);
    }
    return parts;
}

std::vector<std::string> words(const std::string& text) {
    std::istringstream stream(text);
    return {std::istream_iterator<std::string>(stream), std::istream_iterator<std::string>()};
}

// The whole text must be a number, so "1s" fails. The range test is written as a negation so that
// it also refuses NaN, which from_chars accepts.
double number(std::string_view text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || !(value >= 0 && value <= longestSound)) {
        throw std::runtime_error(fmt::format("\"{}\" is not a number from 0 to {}", text, longestSound));
    }
    return value;
}

Instrument instrument(const std::string& name) {
    static const std::map<std::string, Instrument> known = {
        {"bell", Instrument::Bell},   {"marimba", Instrument::Marimba}, {"pluck", Instrument::Pluck},
        {"pad", Instrument::Pad},     {"beep", Instrument::Beep},       {"drum", Instrument::Drum},
        {"swish", Instrument::Swish}, {"tick", Instrument::Tick}};
    const auto found = known.find(name);
    if (found == known.end()) {
        throw std::runtime_error(fmt::format("\"{}\" is not an instrument", name));
    }
    return found->second;
}

/// "A4" is 440; "F#5" and "Bb3" are a semitone above and below their letters.
double hertz(std::string_view pitch) {
    // The index of a letter is its semitone above C, with spaces standing for the black keys: C is
    // 0, E 4, F 5 and A 9. "F#5" is therefore 5 + 1 = 6, and 440 * 2^(5 - 4 + (6 - 9) / 12) is
    // about 740.
    constexpr std::string_view scale = "C D EF G A B";
    const bool altered = pitch.size() == 3 && (pitch[1] == '#' || pitch[1] == 'b');
    if ((pitch.size() != 2 && !altered) || scale.find(pitch[0]) == std::string_view::npos) {
        throw std::runtime_error(fmt::format("\"{}\" is not a note", pitch));
    }
    const double alteration = altered ? (pitch[1] == '#' ? 1 : -1) : 0;
    const double semitone = static_cast<double>(scale.find(pitch[0])) + alteration;
    return 440 * std::exp2(number(pitch.substr(pitch.size() - 1)) - 4 + (semitone - 9) / 12);
}

// Adds one note for each pitch of a chord, all with the start, length and gain of the note passed
// in. "A4>A5+C4" gives a slide from 440 to 880 and a steady C4.
void addChord(std::vector<Note>& notes, const std::string& chord, Note note) {
    for (const auto& pitch : split(chord, '+')) {
        const auto slide = pitch.find('>');
        note.fromHertz = hertz(pitch.substr(0, slide));
        note.toHertz = slide == std::string::npos ? note.fromHertz : hertz(pitch.substr(slide + 1));
        notes.push_back(note);
    }
}

void addVoice(Recipe& recipe, const std::vector<std::string>& tokens) {
    if (tokens.size() == 1 && tokens[0] == "loop") {
        recipe.loop = true;
        return;
    }
    if (tokens.size() < 3) {
        throw std::runtime_error("a voice is an instrument, the seconds of one step, and notes");
    }
    Note note{.instrument = instrument(tokens[0]), .length = number(tokens[1])};
    int rounds = 1;
    std::vector<std::string> steps;
    // Options may stand anywhere among the steps and still apply to the whole voice, because no
    // note is made until all tokens are read.
    for (auto token = tokens.begin() + 2; token != tokens.end(); ++token) {
        const std::string value = token->substr(token->find('=') + 1);
        if (token->starts_with("gain=")) {
            note.gain = number(value);
        } else if (token->starts_with("at=")) {
            note.start = number(value);
        } else if (token->starts_with("repeat=")) {
            rounds = static_cast<int>(number(value));
        } else {
            steps.push_back(*token);
        }
    }
    // Index of the first note of the step now sounding; the notes from there to the end are what
    // "~" lengthens. A rest moves it to the end, so "~" after "-" only passes time. With steps of
    // 0.5 seconds, "A4 ~ - C5" holds A4 from 0 to 1, rests, starts C5 at 1.5 and ends at 2.
    auto sounding = recipe.notes.size();
    for (int round = 0; round < rounds; ++round) {
        for (const auto& step : steps) {
            if (step == "~") {
                for (auto held = sounding; held < recipe.notes.size(); ++held) {
                    recipe.notes[held].length += note.length;
                }
            } else {
                sounding = recipe.notes.size();
                if (step != "-") {
                    addChord(recipe.notes, step, note);
                }
            }
            note.start += note.length;
        }
    }
    recipe.length = std::max(recipe.length, note.start);
    if (recipe.length <= 0 || recipe.length > longestSound) {
        throw std::runtime_error(fmt::format("a sound lasts more than 0 and at most {} seconds", longestSound));
    }
}

void addLine(std::vector<Recipe>& recipes, const std::string& line) {
    const auto first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos || line[first] == '#') {
        return;
    }
    // A line that begins with a bar continues the latest recipe, and the bar takes the place of
    // the colon as the point after which voices are read.
    const bool continues = line[first] == '|' && !recipes.empty();
    const auto head = continues ? first : line.find(':');
    if (head == std::string::npos) {
        throw std::runtime_error("a recipe starts with a file name and a colon");
    }
    if (!continues) {
        recipes.push_back({.name = line.substr(first, head - first)});
    }
    for (const auto& voice : split(line.substr(head + 1), '|')) {
        addVoice(recipes.back(), words(voice));
    }
}

} // namespace

std::vector<Recipe> parseRecipes(std::string_view text) {
    std::vector<Recipe> recipes;
    int lineNumber = 0;
    for (const auto& line : split(std::string(text), '\n')) {
        ++lineNumber;
        try {
            addLine(recipes, line);
        } catch (const std::runtime_error& error) {
            throw std::runtime_error(fmt::format("line {}: {}", lineNumber, error.what()));
        }
    }
    return recipes;
}

} // namespace zandrel::sounds

#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zandrel::sounds {

enum class Instrument { Bell, Marimba, Pluck, Pad, Beep, Drum, Swish, Tick };

struct Note {
    Instrument instrument = Instrument::Bell;
    double start = 0;  ///< Seconds.
    double length = 0; ///< Seconds for which it is held; struck instruments ring on afterwards.
    double fromHertz = 0;
    double toHertz = 0; ///< Differs from `fromHertz` in a slide.
    double gain = 1;
};

struct Recipe {
    std::string name;
    std::vector<Note> notes;
    double length = 0; ///< Seconds to the end of the last step.
    bool loop = false; ///< What rings on past the end is mixed into the start, so that it repeats without a seam.
};

/// Reads the text of a ".sounds" file (docs/resources.md). Throws std::runtime_error naming the faulty line.
std::vector<Recipe> parseRecipes(std::string_view text);

} // namespace zandrel::sounds

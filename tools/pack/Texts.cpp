/*
 * Merges JSON fragments into one table of texts in which each key must have its partner in the
 * other language. The first pass gathers the keys and the second checks the pairs, since a partner
 * may stand in a later fragment. Faults from both passes are thrown together, so one run shows
 * them all.
 */
#include "tools/pack/Texts.h"

#include "engine/io/Json.h"

namespace zandrel::pack {
namespace {

constexpr std::string_view hindiSuffix = "_hi";

struct Text {
    std::string text;
    std::string file;
};

// Works both ways: "title" gives "title_hi", and "title_hi" gives "title".
std::string otherLanguage(const std::string& key) {
    return key.ends_with(hindiSuffix) ? key.substr(0, key.size() - hindiSuffix.size()) : key + std::string(hindiSuffix);
}

} // namespace

std::string mergeTexts(const std::map<std::string, std::string>& fragments) {
    std::map<std::string, Text> texts;
    std::vector<std::string> faults;
    for (const auto& [file, source] : fragments) {
        std::string error = "not a JSON object";
        const auto fragment = Json::parse(source, &error).value_or(Json());
        if (!fragment.isObject()) {
            faults.push_back(fmt::format("{}: {}", file, error));
        }
        for (const auto& [key, value] : fragment.members()) {
            // The first fragment to name a key keeps it. A value that is no string is entered as
            // empty text, so its partner is not reported as unpaired too.
            const auto& first = texts.try_emplace(key, Text{value.text().value_or(""), file}).first->second;
            if (!value.isString()) {
                faults.push_back(fmt::format("{}: \"{}\" is not a text", file, key));
            } else if (first.text != value.text()) {
                faults.push_back(fmt::format("{}: \"{}\" has another text in {}", file, key, first.file));
            }
        }
    }

    Json::Object table;
    for (const auto& [key, entry] : texts) {
        if (!texts.contains(otherLanguage(key))) {
            faults.push_back(fmt::format("{}: \"{}\" lacks its \"{}\"", entry.file, key, otherLanguage(key)));
        }
        table.emplace_back(key, entry.text);
    }
    if (!faults.empty()) {
        throw std::runtime_error(fmt::to_string(fmt::join(faults, "\n")));
    }
    return Json::object(std::move(table)).dump(1);
}

} // namespace zandrel::pack

/*
 * Turns text keys into texts of the current language, using one shared table parsed from a JSON
 * file. The table loads itself on the first lookup and again when the resource generation moves,
 * so callers need no set-up. Missing keys come back unchanged; tr also records them in a set that
 * a reload does not empty.
 */
#include "foundation/Language.h"

#include "engine/core/Singleton.h"
#include "engine/io/Files.h"
#include "engine/io/ParsedFiles.h"
#include "foundation/BracedFile.h"
#include "foundation/Preferences.h"

#include <unordered_map>

namespace zandrel {
namespace {

constexpr std::string_view verbatimPrefix = "MESSAGE_";

constexpr const char* tableFile = "public/translate.json";

class TranslationTable : public Singleton<TranslationTable> {
public:
    using Texts = std::unordered_map<std::string, std::string>;

    void load() {
        // Noted along with the read, so that find does not load again until the generation next
        // moves.
        generation_ = files().generation();
        texts_ = parsedFiles().get<Texts>("translations", [](ParsedFiles::Sources& sources) {
            sources.add(tableFile);
            Texts texts;
            const auto table = readBracedFile(tableFile);
            if (!table) {
                log::warn("[WARN] load Language error!!!");
                return texts;
            }
            for (const auto& [key, value] : table->members()) {
                if (value.isString()) {
                    texts[key] = *value.text();
                }
            }
            return texts;
        });
    }

    std::optional<std::string> find(const std::string& entry) {
        // generation_ starts empty, which equals no number, so the first lookup loads the table
        // before texts_ is dereferenced.
        if (generation_ != files().generation()) {
            load();
        }
        const auto found = texts_->find(entry);
        return found == texts_->end() ? std::nullopt : std::optional(found->second);
    }

    std::set<std::string> missing;

private:
    std::shared_ptr<const Texts> texts_;
    std::optional<unsigned> generation_;
};

// Both languages share one table: "ok" is looked up as "ok" in English and as "ok_hi" otherwise.
std::string entryOf(std::string_view key) {
    return std::string(key) + (preferences().bLanguageEn ? "" : "_hi");
}

std::optional<std::string> lookUp(std::string_view key) {
    if (key.starts_with(verbatimPrefix)) {
        return std::string(key.substr(verbatimPrefix.size()));
    }
    return TranslationTable::getInstance().find(entryOf(key));
}

} // namespace

std::string tr(std::string_view key) {
    if (auto text = lookUp(key)) {
        return std::move(*text);
    }
    // insert reports true only for a new entry, so a missing key is logged once however often it
    // is asked for.
    if (TranslationTable::getInstance().missing.insert(entryOf(key)).second) {
        log::warn("no text for the key \"{}\"", entryOf(key));
    }
    return std::string(key);
}

const std::set<std::string>& missingTextKeys() {
    return TranslationTable::getInstance().missing;
}

bool isTextKey(std::string_view key) {
    return TranslationTable::getInstance().find(std::string(key)).has_value();
}

void ExternalFun::loadGameLanguage() {
    TranslationTable::getInstance().load();
}

std::string ExternalFun::getGameLanguage(std::string_view keyword) {
    // A key that lacks only its Hindi text is our omission, whoever asks for it.
    return isTextKey(keyword) ? tr(keyword) : lookUp(keyword).value_or(std::string(keyword));
}

} // namespace zandrel

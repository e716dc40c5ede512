#pragma once

#include "engine/layout/Layout.h"

#include <array>
#include <map>

namespace zandrel::layout {

using AttributeMap = std::map<std::string, std::string, std::less<>>;

/// One element of a layout file.
struct Element {
    std::string tag;
    AttributeMap attributes;
    std::vector<Element> children;
    /// "file:line"
    std::string origin;
    /// Whether the looks of its states have been tried on a node it built: each element of a kept layout tries them
    /// once.
    mutable bool statesTried = false;
    /// Whether its layout's root says that the layout's literal texts are the fixed texts of its screen, shown as they
    /// stand in every language (`fixedTexts="true"`).
    bool fixedTexts = false;

    [[nodiscard]] std::string get(std::string_view name) const;
    /// Throws a LayoutError that says where the element stands.
    [[noreturn]] void fail(std::string_view problem) const;
};

/// `file` names the text in messages.
Element parseXml(std::string_view xml, std::string_view file);
std::vector<std::string> words(std::string_view text);

/// Reads an element's attributes as typed values and keeps count of them, so that a misspelt one is an error.
class Attributes {
public:
    explicit Attributes(const Element& element);

    [[nodiscard]] const Element& element() const { return element_; }
    std::optional<std::string> text(std::string_view name);
    std::string required(std::string_view name);
    std::optional<float> number(std::string_view name);
    std::optional<bool> flag(std::string_view name);
    std::optional<Length> length(std::string_view name);
    /// One number for both, or x and y.
    std::optional<Vec2> pair(std::string_view name);
    /// One number for all sides; vertical and horizontal; or top, right, bottom and left.
    std::optional<Spacing> spacing(std::string_view name);

    template <typename T>
    std::optional<T> choice(std::string_view name, std::initializer_list<std::pair<std::string_view, T>> choices) {
        const auto value = text(name);
        if (!value) {
            return std::nullopt;
        }
        std::string known;
        for (const auto& [word, meaning] : choices) {
            if (word == *value) {
                return meaning;
            }
            known += (known.empty() ? "one of " : ", ") + std::string(word);
        }
        reject(name, known);
    }

    /// Reads with a parser that throws on a faulty text.
    template <typename Parse>
    auto parsed(std::string_view name, Parse parse) -> std::optional<decltype(parse(""))> {
        const auto value = text(name);
        try {
            return value ? std::optional(parse(*value)) : std::nullopt;
        } catch (const std::runtime_error& error) {
            reject(name, fmt::format("valid: {}", error.what()));
        }
    }
    /// The attributes that begin with `prefix`, without it.
    AttributeMap prefixed(std::string_view prefix);
    /// The same, as an element of their own.
    Element group(std::string_view prefix);

    [[noreturn]] void reject(std::string_view name, std::string_view expected) const;
    /// Throws for an attribute that nothing has read.
    void finish() const;

private:
    /// An attribute that the element has.
    struct Entry {
        const std::string* name;
        const std::string* value;
        bool read = false;
    };
    /// Up to four, and a fifth that stands for all the rest: no reader takes more than four.
    struct Numbers {
        std::array<float, 5> values{};
        std::size_t count = 0;
    };

    Entry* entry(std::string_view name);
    Numbers numbers(std::string_view name);

    const Element& element_;
    std::vector<Entry> entries_;
    /// A bit for each length and first letter that a name of the element has. Building a node asks for some sixty
    /// names, most of which it lacks: this turns most of them away without a comparison.
    std::uint64_t kinds_ = 0;
};

} // namespace zandrel::layout

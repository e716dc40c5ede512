#pragma once

#include "engine/scene/Stage.h"
#include "sandbox/core/CommandLine.h"

namespace zandrel::drive {

/// What a command points at: `name`, `outer/inner`, `row[2]/claim`, `"Text"`, `panel/"₹1*"` or `@960,540`.
class Target {
public:
    static Target read(sandbox::CommandLine& line);
    static Target parse(std::string_view text);

    /// Only for the form `@x,y`, which matches no node.
    const std::optional<Vec2>& point() const { return point_; }
    /// The shown nodes that it names, the frontmost first.
    std::vector<Node*> matches(const Stage& stage) const;
    /// Those of them that are on the screen.
    std::vector<Node*> visibleMatches(const Stage& stage) const;
    /// The frontmost on the screen. Throws NotYet when there is none.
    Node& require(const Stage& stage) const;
    const std::string& written() const { return written_; }

private:
    struct Step {
        std::string name;
        /// From 1, in drawing order.
        std::optional<std::size_t> ordinal;
    };

    static Step parseStep(const std::string& text);

    std::string written_;
    std::vector<Step> steps_;
    std::optional<std::string> text_;
    std::optional<Vec2> point_;
};

/// Whether `pattern` is all of `text`, where "*" stands for any characters.
bool matchesPattern(std::string_view text, std::string_view pattern);

} // namespace zandrel::drive

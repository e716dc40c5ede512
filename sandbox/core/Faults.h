#pragma once

#include "engine/io/Json.h"

#include <initializer_list>

namespace zandrel::sandbox {

/// A way in which a server departs from its usual behaviour.
struct Fault {
    enum class Kind { Silent, Delay, Refuse, Answer, Patch, Split, Join };

    Kind kind = Kind::Silent;
    /// The name of a server, a message or a web action, or a web path.
    std::string subject;
    /// Delay: seconds. Split: the bytes of the first piece. Answer on the web: the HTTP status.
    double amount = 0;
    /// Refuse: the reason. Answer: the name of the message, or the body on the web.
    std::string text;
    /// Answer and Patch: the fields.
    Json fields;
    /// How often it still strikes; without a value, always.
    std::optional<std::int64_t> times;
};

class Faults {
public:
    void add(Fault fault) { faults_.push_back(std::move(fault)); }
    /// The faults of that kind for any of the subjects, the oldest first. Each counts as having struck.
    std::vector<Fault> takeAll(Fault::Kind kind, std::initializer_list<std::string_view> subjects);
    /// As takeAll, but only the newest.
    std::optional<Fault> take(Fault::Kind kind, std::initializer_list<std::string_view> subjects);
    /// Removes those of one subject, or all when it is empty.
    void clear(std::string_view subject);
    Fault* newest() { return faults_.empty() ? nullptr : &faults_.back(); }
    std::size_t size() const { return faults_.size(); }

private:
    static bool strike(Fault& fault, Fault::Kind kind, std::initializer_list<std::string_view> subjects);

    std::vector<Fault> faults_;
};

} // namespace zandrel::sandbox

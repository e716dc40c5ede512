/*
 * Picks out the faults that apply to an event and counts down their strikes. Taking is what
 * counts: takeAll spends a strike of each match, take only one of the newest match.
 */
#include "sandbox/core/Faults.h"

namespace zandrel::sandbox {

std::vector<Fault> Faults::takeAll(Fault::Kind kind, std::initializer_list<std::string_view> subjects) {
    std::vector<Fault> struck;
    for (auto& fault : faults_) {
        if (strike(fault, kind, subjects)) {
            struck.push_back(fault);
        }
    }
    return struck;
}

std::optional<Fault> Faults::take(Fault::Kind kind, std::initializer_list<std::string_view> subjects) {
    for (auto fault = faults_.rbegin(); fault != faults_.rend(); ++fault) {
        if (strike(*fault, kind, subjects)) {
            return *fault;
        }
    }
    return std::nullopt;
}

void Faults::clear(std::string_view subject) {
    std::erase_if(faults_, [subject](const Fault& fault) { return subject.empty() || fault.subject == subject; });
}

bool Faults::strike(Fault& fault, Fault::Kind kind, std::initializer_list<std::string_view> subjects) {
    // A fault without a count passes, as an empty optional never equals 0. A spent one stays in
    // the list but no longer matches.
    if (fault.kind != kind || fault.times == 0 || std::ranges::find(subjects, fault.subject) == subjects.end()) {
        return false;
    }
    if (fault.times) {
        --*fault.times;
    }
    return true;
}

} // namespace zandrel::sandbox

#pragma once

#include "engine/core/Signal.h"
#include "protocol/MessageType.h"

#include <deque>
#include <string>

namespace zandrel::sandbox {

/// The latest packets and web requests, one line each with its secrets hidden, and what the client did wrong:
///
///     login SUB_MB_GET_ONLINE {wKindID:57}
///     web GET /WS/NewMoblieInterface.ashx action=getgamelist t=1741588200000
class Journal {
public:
    struct Entry {
        Sender sender;
        std::string line;
    };

    void record(Sender sender, std::string line);
    /// The lines that hold each blank-separated piece of `pattern` as whole words. Quotes do not count.
    std::vector<std::string> find(std::string_view pattern, Sender sender = Sender::Client) const;
    std::size_t count(std::string_view pattern, Sender sender = Sender::Client) const {
        return find(pattern, sender).size();
    }
    const std::deque<Entry>& entries() const { return entries_; }
    void forget() { entries_.clear(); }

    /// Notes a message that no sound client sends. It fails the journey or test that does not take it.
    void flag(std::string what);
    std::vector<std::string> takeFlags() { return std::exchange(flags_, {}); }

    Signal<const Entry&> onEntry;

private:
    std::deque<Entry> entries_;
    std::vector<std::string> flags_;
};

} // namespace zandrel::sandbox

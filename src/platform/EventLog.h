#pragma once

// Nothing in this build pushes entries or asks for a report. What would is a module that notes what it does with
// pushLog and, after an error, sends the latest entries to `crashReportUrl` with reportLog.

#include "engine/core/Singleton.h"
#include "engine/io/Json.h"

#include <deque>
#include <string>

namespace zandrel {

/// Keeps the latest event texts in memory and uploads them on request, as after an error.
class EventLog : public Singleton<EventLog> {
public:
    /// Once the list is full, each entry pushes out the oldest and carries the time whatever `withTime` says.
    void pushLog(const std::string& text, bool withTime);
    /// Moves the entries to a dated file and uploads it. The file is deleted once the server has it.
    void reportLog();

private:
    std::deque<Json> entries_;
};

} // namespace zandrel

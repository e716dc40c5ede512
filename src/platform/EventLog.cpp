#include "platform/EventLog.h"

#include "engine/io/Files.h"
#include "engine/io/HttpClient.h"
#include "foundation/Settings.h"
#include "platform/PlatformUser.h"

namespace zandrel {
namespace {

constexpr std::size_t capacity = 401;

} // namespace

void EventLog::pushLog(const std::string& text, bool withTime) {
    const bool full = entries_.size() >= capacity;
    auto& entry = entries_.emplace_back();
    if (withTime || full) {
        entry.set("time", wallClock().localTime().format("%Y-%m-%d %H:%M:%S"));
    }
    entry.set("log", text);
    if (full) {
        entries_.pop_front();
    }
}

void EventLog::reportLog() {
    const auto now = wallClock().localTime();
    const auto time = now.format("%H-%M-%S");
    const auto file = Path(files().writablePath()) / "eventlog" / now.format("%Y-%m-%d") / (time + ".json");
    const auto report = entries_.empty() ? Json::object() : Json::array({entries_.begin(), entries_.end()});
    if (!writeFile(file, report.dump())) {
        return;
    }
    entries_.clear();

    HttpCall upload;
    upload.url = fmt::format("{}/reportCrash?userId={}&fileName={}", settings().crashReportUrl,
                             PlatformUser::currentAccount().value_or(PlatformAccount{}).dwUserID, time);
    upload.uploads.push_back({"file", file, "application/octet-stream"});
    http().send(std::move(upload), [file](const HttpResponse& response) {
        if (response.ok()) {
            removeFile(file);
        }
    });
}

} // namespace zandrel

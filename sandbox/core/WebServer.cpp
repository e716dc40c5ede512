/*
 * Answers the client's HTTP calls and journals both calls and replies. receive parses a request
 * and applies the faults that drop or delay it; answer applies those that replace, refuse or patch
 * the reply; usualAnswer picks the registered handler by action name or by path. Replies go out
 * through afterSaving, so when the sandbox keeps a save they wait for it.
 */
#include "sandbox/core/WebServer.h"

#include "engine/io/Encoding.h"
#include "sandbox/core/Sandbox.h"

#include <cctype>

namespace zandrel::sandbox {
namespace {

using Kind = Fault::Kind;

constexpr int notFound = 404;
constexpr int serverError = 500;
constexpr std::size_t maxJournalledValue = 200;

WebCall parseCall(const ServedRequest& request) {
    WebCall call{request, Json::parse(request.body).value_or(Json())};
    const auto type = request.headers.find("content-type");
    const bool isForm = !call.params.isObject() && type != request.headers.end() &&
                        type->second.starts_with("application/x-www-form-urlencoded");
    // The "&" keeps the last query field apart from the first form field: "a=1" and "b=2" parse as
    // "a=1&b=2". A body that is already a JSON object is not read as a form, whatever its content
    // type.
    for (const auto& [name, value] : parseQuery(request.query + "&" + (isForm ? request.body : ""))) {
        call.params.set(name, value);
    }
    return call;
}

// Matches parts of a name in any case: "userPwd" is lowered to "userpwd", which contains "pwd".
bool isSecret(std::string name) {
    std::ranges::transform(name, name.begin(), [](unsigned char c) { return std::tolower(c); });
    return std::ranges::any_of(std::array{"pass", "pwd", "sign", "token"},
                               [&](const char* part) { return name.find(part) != std::string::npos; });
}

std::string describe(const WebCall& call) {
    auto line = fmt::format("{} {} {}", WebServer::name, call.method, call.path);
    for (const auto& [name, value] : call.params.members()) {
        const auto text = isSecret(name) ? "***" : value.text().value_or(value.dump());
        line += fmt::format(" {}={}", name, text.substr(0, maxJournalledValue));
    }
    return line;
}

} // namespace

Json success(Json data) {
    return Json::object({{"code", 1}, {"msg", ""}, {"data", std::move(data)}});
}

Json failure(std::string_view message) {
    return Json::object({{"code", 0}, {"msg", message}});
}

WebServer::WebServer(Sandbox& sandbox, std::uint16_t port)
    : sandbox_(sandbox), server_(sandbox.reactor(), port, std::bind_front(&WebServer::receive, this)) {}

void WebServer::action(const std::string& action, Action handler) {
    actions_[action] = std::move(handler);
}

void WebServer::extend(const std::string& action, std::function<void(const WebCall&, Json&)> extension) {
    extensions_.emplace(action, std::move(extension));
}

void WebServer::route(const std::string& path, Route handler) {
    routes_[path] = std::move(handler);
}

void WebServer::receive(const ServedRequest& request, HttpServer::Respond respond) {
    auto call = parseCall(request);
    // The client joins addresses without minding a doubled slash.
    call.path.erase(
        std::unique(call.path.begin(), call.path.end(), [](char a, char b) { return a == '/' && b == '/'; }),
        call.path.end());
    const auto subject = call.path == apiPath ? call.text("action") : call.path;
    sandbox_.journal().record(Sender::Client, describe(call));
    if (sandbox_.faults().take(Kind::Silent, {name, subject})) {
        return;
    }
    // Copies what it needs, since a delayed reply runs after receive has returned. The handler
    // runs inside it, so with a delay of 3 it sees and changes the sandbox's state 3 seconds
    // later, not on arrival.
    const auto reply = [this, call, subject, respond] {
        const auto answered = answer(call, subject);
        sandbox_.journal().record(Sender::Server, fmt::format("{} {} {}", name, subject, answered.status));
        onReplied.emit(subject, answered);
        sandbox_.afterSaving([respond, answered] { respond(answered); });
    };
    if (const auto delay = sandbox_.faults().take(Kind::Delay, {name, subject})) {
        sandbox_.after(delay->amount, reply);
    } else {
        reply();
    }
}

// A canned answer wins over a refusal, and neither runs the handler. A canned amount of 503
// becomes the HTTP status; a refusal keeps the default status and carries code 0 in its body.
ServedReply WebServer::answer(const WebCall& call, const std::string& subject) {
    auto& faults = sandbox_.faults();
    if (const auto canned = faults.take(Kind::Answer, {name, subject})) {
        return {static_cast<int>(canned->amount), canned->text};
    }
    if (const auto refusal = faults.take(Kind::Refuse, {name, subject})) {
        return {.body = failure(refusal->text).dump()};
    }
    try {
        auto reply = usualAnswer(call);
        for (const auto& patch : faults.takeAll(Kind::Patch, {subject})) {
            // Each patch works on the body the one before it left; the status stays as the handler
            // set it.
            reply.body = Json::parse(reply.body).value_or(Json()).merge(patch.fields).dump();
        }
        return reply;
    } catch (const std::exception& error) {
        sandbox_.journal().flag(fmt::format("{} {}: {}", name, subject, error.what()));
        return {.status = serverError};
    }
}

ServedReply WebServer::usualAnswer(const WebCall& call) {
    if (call.path == apiPath) {
        const auto action = call.text("action");
        auto reply = hasAction(action) ? actions_.at(action)(call) : failure("unknown action");
        // The code is checked before each step, so an extension that turns the reply into a
        // failure stops those after it.
        for (auto [next, end] = extensions_.equal_range(action); next != end && reply["code"] == Json(1); ++next) {
            next->second(call, reply);
        }
        return {.body = reply.dump()};
    }
    // In falling order a path comes before each of its prefixes.
    for (const auto& [path, handler] : routes_) {
        // A route ending in "/" takes everything below it, others only an exact match: "/a/" takes
        // "/a/b" but not "/a".
        if (path.ends_with('/') ? call.path.starts_with(path) : call.path == path) {
            return handler(call);
        }
    }
    return {.status = notFound};
}

} // namespace zandrel::sandbox

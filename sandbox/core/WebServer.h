#pragma once

#include "engine/core/Signal.h"
#include "engine/io/Json.h"
#include "sandbox/core/HttpServer.h"

namespace zandrel::sandbox {

class Sandbox;

struct WebCall : ServedRequest {
    /// The query's pairs as texts, with those of a form body or the members of a JSON body.
    Json params;

    /// Empty when absent.
    std::string text(std::string_view name) const { return params[name].text().value_or(""); }
};

/// The web API's replies: `code` 1 with `data`, and `code` 0 with `msg`.
Json success(Json data = Json::object());
Json failure(std::string_view message);

/// The one HTTP port: the web API's actions, and every other path. Commands know it as "web".
class WebServer {
public:
    static constexpr std::string_view name = "web";
    static constexpr std::string_view apiPath = "/WS/NewMoblieInterface.ashx";

    using Action = std::function<Json(const WebCall&)>;
    using Route = std::function<ServedReply(const WebCall&)>;

    WebServer(Sandbox& sandbox, std::uint16_t port);

    /// "http://127.0.0.1:PORT"
    std::string url() const { return server_.url(); }
    std::uint16_t port() const { return server_.port(); }

    /// Answers "action=`action`" on the API's path. A later handler replaces an earlier one.
    void action(const std::string& action, Action handler);
    /// Lets a module add its share to the successful replies of an action that another module answers.
    void extend(const std::string& action, std::function<void(const WebCall&, Json& reply)> extension);
    /// Answers one path, or every path below it when it ends in "/". The longest match wins.
    void route(const std::string& path, Route handler);

    bool hasAction(const std::string& action) const { return actions_.contains(action); }
    void setDown(bool down) { server_.setAccepting(!down); }

    /// Every reply as it goes out, with its subject: the action on the API's path, otherwise the path.
    Signal<const std::string&, const ServedReply&> onReplied;

private:
    void receive(const ServedRequest& request, HttpServer::Respond respond);
    ServedReply answer(const WebCall& call, const std::string& subject);
    ServedReply usualAnswer(const WebCall& call);

    Sandbox& sandbox_;
    std::map<std::string, Action> actions_;
    std::multimap<std::string, std::function<void(const WebCall&, Json&)>> extensions_;
    std::map<std::string, Route, std::greater<>> routes_;
    HttpServer server_;
};

} // namespace zandrel::sandbox

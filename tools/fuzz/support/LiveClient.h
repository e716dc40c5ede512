#pragma once

#include "protocol/MessageType.h"
#include "tools/drive/Driver.h"

namespace zandrel::fuzz {

/// Where the client should stand before input is fed to it, and which server feeds it.
struct Post {
    /// A steps file under tests/journeys that brings a fresh client there.
    std::string steps;
    /// A steps file that brings back to the post a client that has lost its link and found no new one, from where
    /// that left it; none when only a fresh client will do.
    std::string rejoin;
    /// A target that shows where the rejoining steps begin. The back key is pressed until it shows.
    std::string rejoinFrom;
    /// How the player leaves, before the back key is tried, a screen that has lost its server and that the back key
    /// does not leave, and comes back to a link if it can; none where the back key serves. It throws a CommandError
    /// where it cannot.
    std::function<void(drive::Driver&)> leave;
    /// A shorter way from there back to the post, tried before the rejoining steps. It throws a CommandError where
    /// it cannot go on.
    std::function<void(drive::Driver&)> reseat;
    /// What a player does after each input where a screen waits for them alone, such as a button that the back key
    /// does not press. It throws a CommandError where it cannot.
    std::function<void(drive::Driver&)> answer;
    /// A target that shows while the client may make a new link by itself; none when it may wherever it is.
    std::string relinksAt;
    /// The sandbox's server whose links carry the input: "login", "game" or "lottery"; none for input that goes
    /// straight into the client.
    std::string server;
    /// The scenario to play the steps in.
    std::string scenario = "default";
    /// How long the client is given to make a new link by itself, once bad input has cost it the old one.
    double reconnectSeconds = 15;
};

/// The whole client and a sandbox, brought to a post once and kept for as many inputs as it survives. Bad input may
/// well end the link or send the player elsewhere: then the next input finds the client's new link, or a fresh client.
class LiveClient {
public:
    explicit LiveClient(Post post);

    /// The client, at its post.
    drive::Driver& driver();
    /// Sends the input from the post's server, lets the client handle it for a fifth of a second, and sees that it is
    /// sound. The first byte chooses the form: raw bytes on the stream, or a body for one of `messages` (chosen by the
    /// second byte), as sent or zero-filled to the declared size. `before`, if any, is what the player or the client
    /// does at the post just before the input comes, such as sending the request that it answers.
    void feedPacket(ByteView input, MessageTable messages, const std::function<void(drive::Driver&)>& before = {});
    /// Answers the client's next request for the web API's `action` with `body`, makes the client ask with `ask`, and
    /// lets it handle the reply.
    void feedReply(std::string_view action, std::string_view body, const std::function<void()>& ask);
    /// A journey's command. One that cannot be carried out leaves the client where bad input has put it: the next
    /// input then finds a fresh one.
    void run(std::string_view command);
    /// Lets the client go: the next input finds a fresh one at the post.
    void discard() { driver_.reset(); }

private:
    /// Whether the client has a link to the post's server, or makes one within `reconnectSeconds`.
    bool awaitLink();
    /// Whether the shorter way, or else the rejoining steps, bring the client back to a link.
    bool rejoin();
    /// Whether the post's shorter way back brings the client to a link.
    bool reseat();
    /// Whether the client, started again, comes back to a link by itself or by rejoining.
    bool restart();
    void pressBack();
    /// Whether `target` is on the screen now.
    bool shows(const std::string& target);
    std::vector<sandbox::Link*> links();

    Post post_;
    std::unique_ptr<drive::Driver> driver_;
};

/// The one client of this fuzzer, made at the first call. It is never destroyed: the libraries below it end before a
/// static object would.
LiveClient& clientAt(const Post& post);

/// Whether the node of that name is shown. Throws a CommandError when the client is not running.
bool shows(drive::Driver& driver, std::string_view name);

/// The folder of the project's sources, for its journeys.
Path sourceFolder();

} // namespace zandrel::fuzz

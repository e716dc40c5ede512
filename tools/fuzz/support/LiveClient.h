#pragma once

#include "protocol/MessageType.h"
#include "tools/drive/Driver.h"

namespace zandrel::fuzz {

/// Where the client should stand before input is fed to it, and which server feeds it.
struct Post {
    /// A steps file under tests/journeys that brings a fresh client there.
    std::string steps;
    /// The sandbox's server whose links carry the input: "login", "game" or "lottery"; none for input that goes
    /// straight into the client.
    std::string server;
    /// The scenario to play the steps in.
    std::string scenario = "default";
};

/// The whole client and a sandbox, brought to a post once and kept for as many inputs as it survives. Bad input may
/// well end the link or send the player elsewhere: then the next input finds a fresh client.
class LiveClient {
public:
    explicit LiveClient(Post post);

    /// The client, at its post.
    drive::Driver& driver();
    /// Sends the input from the post's server, lets the client handle it for half a second, and sees that it is still
    /// sound. The first byte chooses the form: raw bytes on the stream, or a body for one of `messages` (chosen by the
    /// second byte), as sent or zero-filled to the declared size.
    void feedPacket(ByteView input, MessageTable messages);
    /// A journey's command. One that cannot be carried out leaves the client where bad input has put it: the next
    /// input then finds a fresh one.
    void run(std::string_view command);

private:
    std::vector<sandbox::Link*> links();

    Post post_;
    std::unique_ptr<drive::Driver> driver_;
};

/// The one client of this fuzzer, made at the first call. It is never destroyed: the libraries below it end before a
/// static object would.
LiveClient& clientAt(const Post& post);

/// The folder of the project's sources, for its journeys.
Path sourceFolder();

} // namespace zandrel::fuzz

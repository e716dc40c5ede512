#pragma once

#include "engine/core/Signal.h"
#include "protocol/MessageType.h"
#include "sandbox/core/Link.h"

#include <map>

namespace zandrel::sandbox {

class Sandbox;

/// One port that speaks enciphered packets. It journals both directions and applies the faults that commands set.
class PacketServer {
public:
    using Handler = std::function<void(Link&, InputStream&)>;

    PacketServer(Sandbox& sandbox, std::string name, std::uint16_t port);

    Sandbox& sandbox() const { return sandbox_; }
    const std::string& name() const { return name_; }
    std::uint16_t port() const { return listener_.port(); }

    /// Gives the journal and the commands these messages' names and fields.
    void addMessages(MessageTable table);
    MessageTable messages() const { return messages_; }

    /// A later handler replaces an earlier one. A packet too short for its handler is flagged; one with no handler is
    /// only journalled.
    void on(std::uint16_t main, std::uint16_t sub, Handler handler);
    template <typename Record>
    void on(std::uint16_t main, std::uint16_t sub, std::function<void(Link&, const Record&)> handler) {
        on(main, sub, [handler = std::move(handler)](Link& link, InputStream& packet) {
            Record record{};
            wire::readValue(packet, record, "", 0);
            handler(link, record);
        });
    }
    /// How the `refuse` command turns a request down.
    void onRefuse(std::function<void(Link&, InputStream&, const std::string& reason)> handler) {
        refuse_ = std::move(handler);
    }

    /// The open links, the oldest first.
    std::vector<Link*> links() const;
    std::vector<Link*> linksOf(std::uint32_t userId) const;
    void cutLinks();
    /// While down, it has no links and refuses new ones.
    void setDown(bool down);

    Signal<Link&> onOpened;
    /// Before the handler or any fault, for every packet.
    Signal<Link&, InputStream> onPacket;
    /// Whichever side closed.
    Signal<Link&> onClosed;
    /// Every packet that goes out, header and body, as the client is to read it: after the faults that change or
    /// swallow it, before the ones that cut it up.
    Signal<ByteView> onSent;

private:
    friend class Link;

    void accept(std::unique_ptr<TcpStream> stream);
    void receive(Link& link, Bytes frame);
    void handle(Link& link, InputStream packet);
    /// Handles the link's waiting packets that are due, and waits for the next.
    void handleWaiting(Link& link);
    /// The bytes to send for `packet`, unless a fault swallows it.
    std::optional<Bytes> prepare(const OutPutStream& packet);
    std::string nameOf(const InputStream& packet, Sender sender) const;
    void record(const InputStream& packet, Sender sender);

    Sandbox& sandbox_;
    std::string name_;
    std::vector<MessageType> messages_;
    std::map<std::pair<std::uint16_t, std::uint16_t>, Handler> handlers_;
    std::function<void(Link&, InputStream&, const std::string&)> refuse_;
    std::vector<std::unique_ptr<Link>> links_;
    TcpListener listener_;
};

} // namespace zandrel::sandbox

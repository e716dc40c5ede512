/*
 * Runs one simulated server: it takes each frame a link has read, lets the faults act on it, and
 * calls the handler registered for its main and sub numbers. receive journals the frame, may drop
 * or delay it, and passes it to handle, which may answer or refuse it in the handler's place.
 * Replies go back through Link::send, which has prepare drop, patch and journal them.
 */
#include "sandbox/core/PacketServer.h"

#include "sandbox/core/Sandbox.h"

namespace zandrel::sandbox {
namespace {

using Kind = Fault::Kind;

Bytes bytesOf(const OutPutStream& packet) {
    return {packet.build().begin(), packet.build().end()};
}

// Decodes the body, lays the patch over it and builds the packet anew. The type needs a decoder,
// which prepare checks.
Bytes patched(const Bytes& original, const MessageType& type, const Json& patch) {
    InputStream input(original);
    Json fields = type.body.decode(input).merge(patch);
    // The merge drops a field patched to null; named as null, an optional one at the end is left off the body.
    for (const auto& [name, value] : patch.members()) {
        if (value.isNull()) {
            fields.set(name, nullptr);
        }
    }
    auto packet = type.make(fields);
    // Bytes that the decoder left unread follow unchanged.
    packet.pushbytes(input.readbytes(input.remaining()));
    return bytesOf(packet);
}

} // namespace

PacketServer::PacketServer(Sandbox& sandbox, std::string name, std::uint16_t port)
    : sandbox_(sandbox), name_(std::move(name)),
      listener_(sandbox.reactor(), port, [this](std::unique_ptr<TcpStream> stream) { accept(std::move(stream)); }) {}

void PacketServer::addMessages(MessageTable table) {
    messages_.insert(messages_.end(), table.begin(), table.end());
}

void PacketServer::on(std::uint16_t main, std::uint16_t sub, Handler handler) {
    handlers_[{main, sub}] = std::move(handler);
}

std::vector<Link*> PacketServer::links() const {
    std::vector<Link*> open;
    for (const auto& link : links_) {
        if (link->isOpen()) {
            open.push_back(link.get());
        }
    }
    return open;
}

std::vector<Link*> PacketServer::linksOf(std::uint32_t userId) const {
    auto found = links();
    std::erase_if(found, [userId](const Link* link) { return link->userId != userId; });
    return found;
}

void PacketServer::cutLinks() {
    // Closing leaves the Link object in links_, so the copied pointers stay valid even if a
    // listener closes another link meanwhile.
    std::ranges::for_each(links(), &Link::close);
}

void PacketServer::setDown(bool down) {
    listener_.setAccepting(!down);
    if (down) {
        cutLinks();
    }
}

void PacketServer::accept(std::unique_ptr<TcpStream> stream) {
    // Closed links are dropped here rather than in close, so a link can close while its own
    // methods still run.
    std::erase_if(links_, [](const auto& link) { return !link->isOpen(); });
    sandbox_.journal().record(Sender::Client, name_ + " connect");
    onOpened.emit(*links_.emplace_back(std::make_unique<Link>(*this, std::move(stream))));
}

// The journal and onPacket come before the faults, so they see even a packet that is then dropped.
void PacketServer::receive(Link& link, Bytes frame) {
    const InputStream packet(frame);
    const auto message = nameOf(packet, Sender::Client);
    record(packet, Sender::Client);
    onPacket.emit(link, packet);
    if (sandbox_.faults().take(Kind::Silent, {name_, message})) {
        return;
    }
    const auto delay = sandbox_.faults().take(Kind::Delay, {name_, message});
    if ((delay && delay->subject == name_) || !link.waiting_.empty()) {
        // The whole server is slow: it handles the link's packets in the order they came, and one that comes after the
        // slowness has ended still waits for those before it.
        const double now = sandbox_.timers().now();
        double due = now + (delay ? delay->amount : 0);
        if (!link.waiting_.empty()) {
            // Not before the last in the queue: if that is due at 12, a packet that comes at 10.5
            // without a delay is due at 12 too.
            due = std::max(due, link.waiting_.back().first);
        }
        link.waiting_.emplace_back(due, std::move(frame));
        // Only the first needs to start the timer; handleWaiting sets it again while packets
        // remain.
        if (link.waiting_.size() == 1) {
            handleWaiting(link);
        }
    } else if (delay) {
        // One request answered late, while those after it are answered as they come.
        sandbox_.after(delay->amount, whileAlive(link, [this, &link, frame] { handle(link, InputStream(frame)); }));
    } else {
        handle(link, packet);
    }
}

void PacketServer::handleWaiting(Link& link) {
    const double wait = std::max(0.0, link.waiting_.front().first - sandbox_.timers().now());
    link.waitingTimer_ = sandbox_.timers().after(wait, [this, &link] {
        // Those due at the same moment go together; a timer may come a rounding error early.
        constexpr double sameMoment = 1e-6;
        // Checked anew each round, since handling a packet can close the link.
        while (link.isOpen() && !link.waiting_.empty() &&
               link.waiting_.front().first <= sandbox_.timers().now() + sameMoment) {
            const Bytes frame = std::move(link.waiting_.front().second);
            link.waiting_.pop_front();
            handle(link, InputStream(frame));
        }
        if (link.isOpen() && !link.waiting_.empty()) {
            handleWaiting(link);
        }
    });
}

void PacketServer::handle(Link& link, InputStream packet) {
    const auto message = nameOf(packet, Sender::Client);
    try {
        // Goes before a refusal and the handler, so neither runs. The answer passes through
        // prepare like any other packet, and can itself be patched or silenced.
        if (const auto answer = sandbox_.faults().take(Kind::Answer, {message})) {
            link.send(findMessage(messages_, answer->text)->make(answer->fields));
        } else if (const auto refusal = sandbox_.faults().take(Kind::Refuse, {name_, message})) {
            refuse_ ? refuse_(link, packet, refusal->text) : link.close();
        } else if (const auto found = handlers_.find({packet.getmain(), packet.getsub()}); found != handlers_.end()) {
            found->second(link, packet);
        }
    } catch (const std::exception& error) {
        // An exception stops at its packet and becomes a flag, so the frames after it are still
        // handled.
        sandbox_.journal().flag(fmt::format("{} {}: {}", name_, message, error.what()));
    }
}

std::optional<Bytes> PacketServer::prepare(const OutPutStream& packet) {
    auto bytes = bytesOf(packet);
    const auto message = nameOf(InputStream(bytes), Sender::Server);
    // Unlike an incoming packet, one silenced here never reaches the journal.
    if (sandbox_.faults().take(Kind::Silent, {name_, message})) {
        return std::nullopt;
    }
    const auto* type = findMessage(messages_, packet.getmain(), packet.getsub(), Sender::Server);
    if (type && type->body.decode) {
        // Oldest first, each on the result of the one before, so where two patch the same field
        // the newer wins. A type without a decoder leaves its patches unspent.
        for (const auto& patch : sandbox_.faults().takeAll(Kind::Patch, {message})) {
            bytes = patched(bytes, *type, patch.fields);
        }
    }
    record(InputStream(bytes), Sender::Server);
    onSent.emit(bytes);
    return bytes;
}

std::string PacketServer::nameOf(const InputStream& packet, Sender sender) const {
    const auto* type = findMessage(messages_, packet.getmain(), packet.getsub(), sender);
    // A packet in no table goes by its numbers, such as "100/2", and a fault can name it that way.
    return type ? std::string(type->name) : fmt::format("{}/{}", packet.getmain(), packet.getsub());
}

void PacketServer::record(const InputStream& packet, Sender sender) {
    sandbox_.journal().record(sender, name_ + " " + describePacket(messages_, packet, sender));
}

} // namespace zandrel::sandbox

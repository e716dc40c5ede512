#pragma once

#include "engine/core/Anchor.h"
#include "net/SessionOutcome.h"
#include "net/SocketError.h"
#include "protocol/InputStream.h"
#include "protocol/OutPutStream.h"

namespace zandrel {

class SessionManager;

/// One conversation with the server on one port. `SessionManager` makes it and keeps it until the anchor that owns
/// it ends: a view, when it starts to leave the screen. From then on it is dying: it hears nothing, sends nothing and
/// reports nothing, so its callback may capture that view. A pointer to it stays harmless for as long as anyone holds
/// it.
///
/// What a session tells its owner is a variant of its own (`ReportingSession`); this base only knows whether it has
/// an owner to tell, and that it tells of a closed connection.
class Session : public std::enable_shared_from_this<Session> {
public:
    /// A class that hides this with `true` has one object, which moves from one game server to the next.
    static constexpr bool reusable = false;

    explicit Session(SessionManager& manager);
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
    virtual ~Session();

    /// Changes each time a reusable session is handed out.
    std::uint64_t getId() const { return id_; }
    /// The server's port.
    std::uint16_t getConnectionId() const { return port_; }

    /// The view to which a subclass sends notices of its own. Null once that view has gone.
    void setViewFrame(Anchor* view);
    Anchor* getViewFrame() const;

    /// Ties the session's life to `view`, in place of any earlier view, and revives it; one that has ended leaves it
    /// dying. Null changes nothing.
    Session& addTo(Anchor* view);
    /// Ties the session's life to `view` in place of its present one, keeping its owner and what it waits for: for
    /// an answer that must still be read if the first view goes before it comes. Null, or a dying session, changes
    /// nothing.
    void moveTo(Anchor* view);
    /// Makes the session dying. An owner that ends a session by hand calls this and then `unsubscribe`.
    void onClean();
    /// Forgets the view and the callback and leaves the manager. The connection stays open.
    void unsubscribe();
    bool isDie() const;

    /// Asks for the connection: `onConnectCompeleted` runs at once if it is up, or else when it comes up.
    void init();
    bool isWaitNotify() const { return waiting_; }
    /// Whether this session was told of an active connection, and of no closure since.
    bool onConnectionIsActive() const { return connectionActive_; }
    /// Whether the port has an active connection, whoever asked for it.
    bool isSocketServer() const;
    /// False only when dying. With the link down a login packet is held for a while and a game packet is dropped.
    bool sendSocketData(const OutPutStream& packet);
    /// Closes the connection, but only if the making of this session opened it.
    virtual void onCloseSocket();
    /// Closes a game server's connection, whoever opened it, and runs `onInitData`.
    void disconnectSession();

    /// The connection that `init` asked for is up: the place to send the pending request.
    virtual void onConnectCompeleted() {}
    /// Every packet of the port, newest session first, each with a reader of its own. True keeps it from the rest.
    virtual bool onSocketEvent(std::uint16_t /*main*/, std::uint16_t /*sub*/, InputStream& /*body*/) { return false; }
    /// A packet that `onSocketEvent` let pass, with a reader of its own, before the older sessions are offered it:
    /// where a kind of session takes what belongs to each of its kind, whatever the class above handles. True keeps it.
    virtual bool onSocketEventPassed(std::uint16_t /*main*/, std::uint16_t /*sub*/, InputStream& /*body*/) {
        return false;
    }
    /// The connection failed; `SessionClosed` follows. The base keeps the error's text as the text of that report.
    virtual void onSocketError(const SocketError& error) { errorMsg_ = error.message; }
    /// The port's connection came up, whether or not this session waited for it.
    virtual void onConnectSucc() {}
    /// These two run, in this order, when a reusable session is handed out again.
    virtual void onInitData() {}
    virtual void OnResetGameEngine() {}

protected:
    bool hasCallback() const { return hasOwner() && !isDie(); }
    /// Whether an owner listens. A session with no outcomes of its own has none.
    [[nodiscard]] virtual bool hasOwner() const { return false; }
    virtual void forgetOwner() {}
    /// Tells the owner that the connection closed, with the kept text of its failure.
    virtual void reportClosed(std::string /*text*/) {}
    /// `init`, or straight to `onConnectCompeleted` when the session already has its connection.
    void connectIfNeeded();

private:
    void anchorTo(Anchor& view);
    void onAnchorEnd();
    friend class SessionManager;

    void notifyComplete();
    void onConnectionErrorClose(const SocketError& error);
    void onConnectionClose();

    Weak<SessionManager> manager_;
    std::uint64_t id_ = 0;
    std::uint16_t port_ = 0;
    Weak<Anchor> viewFrame_;
    /// Heard first, so that the session ends before the view's own exit hooks run.
    Anchor::Tie tie_;
    bool anchored_ = false;
    bool waiting_ = false;
    bool dying_ = false;
    bool connectionActive_ = false;
    std::string errorMsg_;
};

} // namespace zandrel

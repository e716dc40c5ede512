/*
 * Takes one link to a server from opening to closing and tells its owner about each change of
 * state and each packet. Events wait in the client until dispatchNetEvent delivers them through
 * onSocketCallBack. A failed connect, a lost link and a failed write share one path, which reports
 * the error and then closes. Handlers run in the middle of these steps and may close the
 * connection, so the code reads state_ again after a report.
 */
#include "net/Connection.h"

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/io/KeyValueStore.h"
#include "foundation/ClientConfig.h"
#include "foundation/Servers.h"
#include "foundation/Settings.h"
#include "platform/ErrorReport.h"
#include "platform/EventClientTrack.h"

#include <fmt/format.h>

namespace zandrel {

namespace {

/// Keeps one busy connection from stalling the frame.
constexpr std::size_t eventsPerTurn = 64;

} // namespace

Connection::Connection(Handlers handlers) : handlers_(std::move(handlers)) {}

void Connection::onCreateSocket(const std::string& host, std::uint16_t port) {
    host_ = host;
    port_ = port;
    client_.open(host, port, [this](const TcpEvent& event) {
        if (!guarded("socket event", [&] { onSocketCallBack(event); })) {
            ExternalFun::reportCash("SOCKET_PACKET_ERROR " + clientConfig().lastCmd1);
        }
    });
}

void Connection::dispatchNetEvent() {
    // A handler may drop the owner's last reference; without this one the client would be
    // destroyed while it is still dispatching.
    const auto self = shared_from_this();
    client_.dispatch(eventsPerTurn);
}

void Connection::onSocketCallBack(const TcpEvent& event) {
    switch (event.kind) {
    case TcpEvent::Kind::Packet: onPacket(event.packet); break;
    case TcpEvent::Kind::ConnectAnswer:
        if (event.status == 0) {
            onConnected();
        } else {
            onSocketError({fmt::format("connection failed ,errno: {}", event.status), socketErrorCode(event)});
        }
        break;
    case TcpEvent::Kind::ConnectionLost:
        onSocketError({fmt::format("connection stopped unexpectedly,errno: {}", event.status), socketErrorCode(event)});
        break;
    }
}

void Connection::onConnected() {
    log::debug("{}:{} is connected", host_, port_);
    auto& servers = yl::servers();
    store().setInteger("ServerIndex", servers.CURRENT_INDEX);
    servers.CURLINKCOUNT = 1;
    servers.LAST_LINK_INDEX = servers.CURRENT_INDEX;
    EventClientTrack::record(servers.CURRENT_INDEX == 1 ? ClientPoint::SOCKET_CONNECT_SUCC_NO_ENCRYPT_FIRST
                                                        : ClientPoint::SOCKET_CONNECT_SUCC_NO_ENCRYPT_SECOND,
                             fmt::format("{}|{}", host_, port_));
    // Started before any state is reported, so that the first packet a handler sends is already
    // enciphered.
    client_.startCipher(
        makeChannelCipher(toCipherBlock(settings().channelKey), toCipherBlock(settings().channelVector)));

    setSocketState(ConnectionState::Connect);
    // The report of Connect may have closed the connection; raising it to Active then would revive
    // a closed link. The check below does the same for the report of Active.
    if (state_ == ConnectionState::Connect) {
        setSocketState(ConnectionState::Active);
    }
    if (state_ == ConnectionState::Active) {
        handlers_.onConnectCompeleted();
    }
}

void Connection::onPacket(ByteView packet) {
    const InputStream in(packet);
    // Noted before the handler runs, so that the error report in onCreateSocket names the packet
    // that failed.
    clientConfig().lastCmd1 = fmt::format("mainCMD:{},subCMD:{}", in.getmain(), in.getsub());
    log::debug("port {} sent {}", port_, clientConfig().lastCmd1);
    handlers_.onSocketEvent(in);
}

bool Connection::sendSocketData(const OutPutStream& packet) {
    // Sending is refused in the Connect state too, so a handler must wait for Active.
    if (state_ != ConnectionState::Active) {
        return false;
    }
    if (client_.write(packet.build())) {
        return true;
    }
    // By the time false is returned, the owner has been told of both Error and Disconnect.
    onSocketError({"发送数据失败！"});
    return false;
}

void Connection::onSocketError(const SocketError& error) {
    const auto self = shared_from_this();
    log::debug("{}:{}: {}", host_, port_, error.message);
    EventClientTrack::record(ClientPoint::SOCKET_ERROR, fmt::format("{}|{}|{}", error.message, host_, port_));
    // If the handler closes the connection during this report, the onCloseSocket below finds it in
    // Disconnect and returns, so the closing is told once.
    setSocketState(ConnectionState::Error, error);
    onCloseSocket();
}

void Connection::onCloseSocket() {
    // Only Disconnect stops here: a connection still in Die is closed and reported as well.
    if (state_ == ConnectionState::Disconnect) {
        return;
    }
    const auto self = shared_from_this();
    client_.close();
    setSocketState(ConnectionState::Disconnect);
}

void Connection::setSocketState(ConnectionState state, const SocketError& error) {
    // Stored before the report, so that a handler that asks sees the new state. The handler may
    // change it again, so nothing here relies on it afterwards.
    state_ = state;
    handlers_.onSocketMessage(state, error);
}

} // namespace zandrel

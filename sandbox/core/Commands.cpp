#include "sandbox/core/Commands.h"

#include "engine/io/Encoding.h"
#include "sandbox/core/Sandbox.h"
#include "sandbox/core/Scenario.h"

namespace zandrel::sandbox {
namespace {

using Kind = Fault::Kind;

constexpr double maxAmount = 1e6;

std::vector<PacketServer*> serversNamed(Sandbox& sandbox, std::string_view name) {
    std::vector<PacketServer*> found;
    for (const auto& server : sandbox.servers()) {
        if (server->name() == name) {
            found.push_back(server.get());
        }
    }
    return found;
}

std::string readServerName(Sandbox& sandbox, CommandLine& line) {
    auto name = line.word();
    if (serversNamed(sandbox, name).empty()) {
        throw CommandError(fmt::format("no packet server '{}'", name));
    }
    return name;
}

std::vector<Link*> openLinks(const std::vector<PacketServer*>& servers) {
    std::vector<Link*> links;
    for (const auto* server : servers) {
        std::ranges::copy(server->links(), std::back_inserter(links));
    }
    if (links.empty()) {
        throw NotYet("the client is not connected to that server");
    }
    return links;
}

std::vector<PacketServer*> serversSpeaking(Sandbox& sandbox, std::string_view message) {
    std::vector<PacketServer*> found;
    for (const auto& server : sandbox.servers()) {
        if (findMessage(server->messages(), message)) {
            found.push_back(server.get());
        }
    }
    return found;
}

/// Throws when the message is unknown to `servers` or the fields do not fit it.
OutPutStream makePacket(const std::vector<PacketServer*>& servers, std::string_view message, const Json& fields) {
    const auto* type = servers.empty() ? nullptr : findMessage(servers.front()->messages(), message);
    if (!type) {
        throw CommandError(fmt::format("no message '{}'", message));
    }
    try {
        return type->make(fields);
    } catch (const std::logic_error& error) {
        throw CommandError(error.what());
    }
}

bool isWebSubject(Sandbox& sandbox, const std::string& subject) {
    return subject == WebServer::name || subject.starts_with('/') || sandbox.web().hasAction(subject);
}

/// A misspelt subject would never strike, and the journey would prove nothing.
std::string readSubject(Sandbox& sandbox, CommandLine& line) {
    auto subject = line.word();
    const bool isNumbered = subject.find('/') != std::string::npos;
    if (!isNumbered && !isWebSubject(sandbox, subject) && serversNamed(sandbox, subject).empty() &&
        serversSpeaking(sandbox, subject).empty()) {
        throw CommandError(fmt::format("'{}' is no server, message or web action", subject));
    }
    return subject;
}

double readAmount(CommandLine& line) {
    const double amount = line.number();
    if (amount < 0 || amount > maxAmount) {
        throw CommandError(fmt::format("{} is out of range", amount));
    }
    return amount;
}

Account& readAccount(Sandbox& sandbox, CommandLine& line) {
    if (!line.nextStartsWith('@')) {
        return sandbox.accounts().playerOrNewcomer();
    }
    const auto who = line.word();
    if (who == "@new") {
        return sandbox.accounts().newcomer();
    }
    auto* account = sandbox.accounts().find(Json(who.substr(1)).smallInteger().value_or(0));
    if (!account) {
        throw NotYet("no account " + who);
    }
    return *account;
}

void setAccountField(Sandbox& sandbox, CommandLine& line) {
    auto& account = readAccount(sandbox, line);
    auto json = account.toJson();
    const auto field = line.word();
    editMember(json, field) = line.value();
    auto changed = Account::fromJson(json);
    if (changed.score < 0 || changed.insure < 0) {
        throw CommandError("a balance cannot be negative");
    }
    std::vector<Posting> changes;
    if (account.userId != 0 && changed.score != account.score) {
        changes.push_back({changed, std::exchange(changed.score, account.score) - account.score, "set by command"});
    }
    if (account.userId != 0 && changed.insure != account.insure) {
        changes.push_back({changed, std::exchange(changed.insure, account.insure) - account.insure, "set by command",
                           Purse::SafeBox});
    }
    // Each change leads from one balance to another, neither of them below 0, so the ledger takes it.
    if (!sandbox.ledger().postAll(changes)) {
        throw CommandError("the ledger cannot take that balance");
    }
    account = std::move(changed);
}

void expectAccountField(Sandbox& sandbox, CommandLine& line) {
    auto json = readAccount(sandbox, line).toJson();
    const auto field = line.word();
    const Json& actual = editMember(json, field);
    if (const auto expected = line.value();
        actual != expected && (!actual.text() || actual.text() != expected.text())) {
        throw NotYet(fmt::format("{} is {}", field, actual.dump()));
    }
}

void setDown(Sandbox& sandbox, std::string_view subject, bool down) {
    if (subject.empty() || subject == WebServer::name) {
        sandbox.web().setDown(down);
    }
    for (const auto& server : sandbox.servers()) {
        if (subject.empty() || subject == server->name()) {
            server->setDown(down);
        }
    }
}

void addAnswer(Sandbox& sandbox, CommandLine& line) {
    Fault fault{Kind::Answer, readSubject(sandbox, line)};
    if (isWebSubject(sandbox, fault.subject)) {
        fault.amount = readAmount(line);
        fault.text = line.rest();
    } else {
        fault.text = line.word();
        fault.fields = line.value();
        makePacket(serversSpeaking(sandbox, fault.subject), fault.text, fault.fields);
    }
    sandbox.faults().add(std::move(fault));
}

void addPatch(Sandbox& sandbox, CommandLine& line) {
    Fault fault{.kind = Kind::Patch, .subject = readSubject(sandbox, line), .fields = line.value()};
    if (!fault.fields.isObject()) {
        throw CommandError("a JSON object must follow");
    }
    if (!isWebSubject(sandbox, fault.subject)) {
        makePacket(serversSpeaking(sandbox, fault.subject), fault.subject, fault.fields);
    }
    sandbox.faults().add(std::move(fault));
}

void limitFault(Sandbox& sandbox, std::int64_t times, CommandLine& line) {
    const auto before = sandbox.faults().size();
    sandbox.run(line.rest());
    if (times < 1 || sandbox.faults().size() <= before) {
        throw CommandError("a positive count and a command that sets a fault must follow");
    }
    sandbox.faults().newest()->times = times;
}

void addFaultCommands(Sandbox& sandbox) {
    auto& commands = sandbox.commands();
    auto& faults = sandbox.faults();
    commands.add("reply SUBJECT JSON", [&](CommandLine& line) { addPatch(sandbox, line); });
    commands.add("answer REQUEST MESSAGE [JSON] | answer WEB-SUBJECT STATUS [BODY]",
                 [&](CommandLine& line) { addAnswer(sandbox, line); });
    commands.add("refuse SUBJECT [TEXT]", [&](CommandLine& line) {
        faults.add({Kind::Refuse, readSubject(sandbox, line), 0, line.atEnd() ? "Refused" : line.text()});
    });
    commands.add("delay SUBJECT SECONDS", [&](CommandLine& line) {
        faults.add({Kind::Delay, readSubject(sandbox, line), readAmount(line)});
    });
    commands.add("silent SUBJECT", [&](CommandLine& line) { faults.add({Kind::Silent, readSubject(sandbox, line)}); });
    commands.add("split SERVER BYTES", [&](CommandLine& line) {
        faults.add({Kind::Split, readServerName(sandbox, line), readAmount(line)});
    });
    commands.add("join SERVER", [&](CommandLine& line) { faults.add({Kind::Join, readServerName(sandbox, line)}); });
    commands.add("once FAULT...", [&](CommandLine& line) { limitFault(sandbox, 1, line); });
    commands.add("times COUNT FAULT...", [&](CommandLine& line) { limitFault(sandbox, line.integer(), line); });
    commands.add("down SERVER", [&](CommandLine& line) {
        setDown(sandbox, line.accept(WebServer::name) ? std::string(WebServer::name) : readServerName(sandbox, line),
                true);
    });
    commands.add("restore [SUBJECT]", [&](CommandLine& line) {
        const auto subject = line.atEnd() ? "" : readSubject(sandbox, line);
        faults.clear(subject);
        setDown(sandbox, subject, false);
    });
}

/// A packet of `message` bent as a faulty or hostile server would: its body cut to N bytes, N bytes of 'A' added, its
/// header claiming a packet of N bytes, or every byte of its body set to N.
Bytes bentPacket(const OutPutStream& packet, std::string_view form, std::int64_t amount) {
    const auto built = packet.build();
    Bytes bytes(built.begin(), built.end());
    const auto setSize = [&](std::size_t size) {
        bytes[2] = static_cast<std::uint8_t>(size & 0xff);
        bytes[3] = static_cast<std::uint8_t>(size >> 8);
    };
    const auto body = bytes.size() - PacketHeader::size;
    if (amount < 0 || amount > 0xffff) {
        throw CommandError(fmt::format("{} is out of range", amount));
    }
    const auto count = static_cast<std::size_t>(amount);
    if (form == "cut") {
        bytes.resize(PacketHeader::size + std::min(count, body));
        setSize(bytes.size());
    } else if (form == "pad") {
        bytes.insert(bytes.end(), std::min(count, 0xffff - bytes.size()), std::uint8_t{'A'});
        setSize(bytes.size());
    } else if (form == "claim") {
        setSize(count);
    } else if (form == "fill" && count <= 0xff) {
        std::fill(bytes.begin() + PacketHeader::size, bytes.end(), static_cast<std::uint8_t>(count));
    } else {
        throw CommandError("cut, pad, claim or fill and a number must follow");
    }
    return bytes;
}

void addLinkCommands(Sandbox& sandbox) {
    auto& commands = sandbox.commands();
    commands.add("push MESSAGE [JSON]", [&](CommandLine& line) {
        const auto message = line.word();
        const auto servers = serversSpeaking(sandbox, message);
        const auto packet = makePacket(servers, message, line.value());
        for (auto* link : openLinks(servers)) {
            link->send(packet);
        }
    });
    commands.add("malformed MESSAGE cut|pad|claim|fill N [JSON]", [&](CommandLine& line) {
        const auto message = line.word();
        const auto form = line.word();
        const auto amount = line.integer();
        const auto servers = serversSpeaking(sandbox, message);
        const auto bytes = bentPacket(makePacket(servers, message, line.value()), form, amount);
        for (auto* link : openLinks(servers)) {
            link->sendBytes(bytes);
        }
    });
    commands.add("raw SERVER HEX", [&](CommandLine& line) {
        const auto servers = serversNamed(sandbox, readServerName(sandbox, line));
        auto digits = line.rest();
        std::erase(digits, ' ');
        const auto bytes = hexDecode(digits);
        if (!bytes) {
            throw CommandError("pairs of hexadecimal digits must follow");
        }
        for (auto* link : openLinks(servers)) {
            link->sendBytes({bytes->begin(), bytes->end()});
        }
    });
    commands.add("flood SERVER MEBIBYTES", [&](CommandLine& line) {
        const auto servers = serversNamed(sandbox, readServerName(sandbox, line));
        const auto mebibytes = line.integer();
        if (mebibytes < 1 || mebibytes > 64) {
            throw CommandError("from 1 to 64 mebibytes");
        }
        // Empty packets of a command that nobody speaks: the most packets for the bytes.
        const OutPutStream packet(0xffff, 0xffff);
        const auto one = packet.build();
        Bytes bytes;
        bytes.reserve(static_cast<std::size_t>(mebibytes) << 20);
        while (bytes.size() < static_cast<std::size_t>(mebibytes) << 20) {
            bytes.insert(bytes.end(), one.begin(), one.end());
        }
        for (auto* link : openLinks(servers)) {
            link->sendBytes(bytes);
        }
    });
    commands.add("freeze [SECONDS]", [&](CommandLine& line) {
        sandbox.freeze(line.atEnd() ? std::nullopt : std::optional(readAmount(line)));
    });
    commands.add("thaw", [&](CommandLine&) { sandbox.thaw(); });
    commands.add("cut SERVER", [&](CommandLine& line) {
        std::ranges::for_each(openLinks(serversNamed(sandbox, readServerName(sandbox, line))), &Link::close);
    });
}

} // namespace

void addCoreCommands(Sandbox& sandbox) {
    auto& commands = sandbox.commands();
    commands.add("account [@USER|@new] FIELD VALUE", [&](CommandLine& line) { setAccountField(sandbox, line); });
    commands.add("expect [@USER] FIELD VALUE", [&](CommandLine& line) { expectAccountField(sandbox, line); });
    commands.add("player NICKNAME", [&](CommandLine& line) {
        Account& other = sandbox.accounts().create();
        other.nickName = line.word();
        sandbox.console.emit(fmt::format("{} has the game id {}", other.nickName, other.gameId));
    });
    commands.add("set SETTING VALUE", [&](CommandLine& line) {
        const auto key = line.word();
        editMember(sandbox.clientSettings(), key) = line.value();
    });
    commands.add("scenario NAME", [&](CommandLine& line) { applyScenario(sandbox, line.word()); });
    addFaultCommands(sandbox);
    addLinkCommands(sandbox);
}

} // namespace zandrel::sandbox

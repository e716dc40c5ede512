#pragma once

#include "protocol/Codec.h"
#include "sandbox/core/Sandbox.h"

namespace zandrel::sandbox {

/// One player of a finished hand.
struct RecordedSeat {
    std::uint32_t userId = 0;
    std::uint32_t gameId = 0;
    std::string nickName;
    std::uint16_t faceId = 0;
    std::uint8_t gender = 0;
    std::uint16_t chair = 0;
    std::int64_t score = 0; ///< What the hand gave or took, in hundredths.

    /// Kept in the save, never sent: the texts have no width.
    static constexpr auto fields =
        descriptors(field("userId", &RecordedSeat::userId), field("gameId", &RecordedSeat::gameId),
                    field("nickName", &RecordedSeat::nickName, restOfBody), field("faceId", &RecordedSeat::faceId),
                    field("gender", &RecordedSeat::gender), field("chair", &RecordedSeat::chair),
                    field("score", &RecordedSeat::score));
};

/// A hand as its table hands it over once it has ended.
struct FinishedHand {
    std::uint16_t kindId = 0;
    std::string kindName;
    /// The room's number for a private table; 0 for a gold room, whose server id then stands in `serverId`.
    std::uint32_t privateRoomId = 0;
    std::uint16_t serverId = 0;
    std::uint32_t ownerId = 0; ///< Who created the private room.
    std::int32_t cellScore = 0;
    std::vector<RecordedSeat> seats;
    /// The round record file: each entry a sub command word and its record, with no header.
    Bytes file;
};

/// Writes a round record file one entry at a time.
class RoundFile {
public:
    RoundFile() = default;
    /// Goes on with a file written so far.
    explicit RoundFile(Bytes bytes) : bytes_(std::move(bytes)) {}

    /// An entry whose record the game's reader takes as empty.
    void add(std::uint16_t sub) { write(sub, {}); }
    template <typename... Records>
    void add(std::uint16_t sub, const Records&... records) {
        const OutPutStream packet = makePacket(0, 0, records...);
        write(sub, packet.build().subspan(PacketHeader::size));
    }
    [[nodiscard]] const Bytes& bytes() const { return bytes_; }

private:
    void write(std::uint16_t sub, std::span<const std::uint8_t> record);

    Bytes bytes_;
};

/// What a table needs of the record keeper.
class HandKeeper {
public:
    virtual void keep(const FinishedHand& hand) = 0;

protected:
    ~HandKeeper() = default;
};

/// The replay service: every finished hand is kept as a record, listed over the login connection, its rounds scored,
/// its file served on the web, and a playback code given on request. Private rooms are recorded as a series of rounds
/// under one GUID; a gold room's hands each stand alone.
class Records : public Module, public HandKeeper {
public:
    static constexpr std::string_view filePath = "/Mobile/MoblieVideoInfo.aspx";

    explicit Records(Sandbox& sandbox);

    void keep(const FinishedHand& hand) override;
    /// Every record with its files.
    void save() override;

    /// The rounds of one private room, or one hand of a gold room.
    struct Round {
        std::string videoNumber; ///< Six digits.
        int number = 1;          ///< From 1.
        std::int64_t endedAt = 0;
        std::vector<RecordedSeat> seats;

        static constexpr auto fields =
            descriptors(field("videoNumber", &Round::videoNumber, restOfBody), field("number", &Round::number),
                        field("endedAt", &Round::endedAt), field("seats", &Round::seats));
    };
    struct Record {
        std::string guid;
        std::uint16_t kindId = 0;
        std::string kindName;
        std::uint32_t roomId = 0; ///< Never 0.
        bool isPrivate = false;
        std::uint32_t ownerId = 0;
        std::int32_t cellScore = 0;
        std::int64_t createdAt = 0;
        std::vector<Round> rounds;
        std::uint32_t playbackCode = 0; ///< 0 until one is asked for.
        std::uint32_t sharedBy = 0;

        [[nodiscard]] bool hasPlayer(std::uint32_t userId) const;
        [[nodiscard]] std::int64_t totalOf(std::uint32_t userId) const;

        static constexpr auto fields =
            descriptors(field("guid", &Record::guid, restOfBody), field("kindId", &Record::kindId),
                        field("kindName", &Record::kindName, restOfBody), field("roomId", &Record::roomId),
                        field("isPrivate", &Record::isPrivate), field("ownerId", &Record::ownerId),
                        field("cellScore", &Record::cellScore), field("createdAt", &Record::createdAt),
                        field("rounds", &Record::rounds), field("playbackCode", &Record::playbackCode),
                        field("sharedBy", &Record::sharedBy));
    };

    /// The oldest first.
    [[nodiscard]] const std::vector<Record>& all() const { return records_; }
    [[nodiscard]] const Bytes* fileOf(std::string_view videoNumber) const;

private:
    void serveLists();
    void serveDetails();
    void serveCodes();
    void serveFiles();
    void addCommands();

    Record& recordFor(const FinishedHand& hand);
    /// The player's records of that kind, newest first.
    std::vector<const Record*> recordsOf(std::uint32_t userId, bool isPrivate) const;
    Record* byGuid(std::string_view guid);
    Record* byRoom(std::uint32_t roomId);
    Record* byCode(std::uint32_t code);
    Record* byVideoNumber(std::string_view videoNumber);
    std::uint32_t codeFor(Record& record, std::uint32_t sharer);
    void sendRows(Link& link, const std::vector<const Record*>& records) const;
    void sendDetails(Link& link, const Record* record) const;
    std::string newVideoNumber();
    std::string newGuid();

    Sandbox& sandbox_;
    std::vector<Record> records_;
    std::map<std::string, Bytes, std::less<>> files_;
    std::uint32_t nextVideoNumber_ = 100000;
    std::uint32_t nextCode_ = 100000;
    std::uint32_t nextGuid_ = 1;
};

} // namespace zandrel::sandbox

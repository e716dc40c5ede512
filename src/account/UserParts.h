#pragma once

// The parts of the user record, each reached on its own. A screen or a session includes this and the header of each
// part that it uses, and sees nothing else of the record; `GlobalUserItem` owns them all and keeps the operations that
// span several (the balance, the login's reset).

namespace zandrel {

class DailyGates;
class DeviceSettings;
class Offers;
class PlayerStanding;
class RequestSigner;
class RoomLookup;
class SavedLogin;
struct LoginState;
struct ProcessState;

/// What a logout clears: the account, the profile, the rooms, the game being entered.
LoginState& loginState();
/// What a logout leaves: the system configuration, the user type, the pop-up chain.
ProcessState& processState();
DeviceSettings& deviceSettings();
DailyGates& dailyGates();
Offers& offers();
const PlayerStanding& standing();
RoomLookup& roomLookup();
const RequestSigner& requestSigner();
SavedLogin& savedLogin();

} // namespace zandrel

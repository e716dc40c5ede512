// The recorded rounds of a replay, as the replay server's files hold them: read into messages by the game's replay
// script until the file ends or an entry is cut.
#include "games/rummy/play/GameVideoReplay.h"

#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zandrel;
    static rummy::GameVideoReplay script;
    InputStream buffer({data, size}, InputStream::Headerless{});
    std::size_t read = 0;
    while (const auto message = script.onReadMessage(buffer)) {
        // Every message takes at least its sub command's two bytes.
        if (++read > size / 2) {
            throw std::logic_error("more messages than the file has room for");
        }
        static_cast<void>(message);
    }
    return 0;
}

#pragma once

#include "engine/core/Singleton.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string_view>

namespace zandrel {

/// Lets testers capture the log in a file and send it with one tap. It opens only on the test channel.
class LogManager : public Singleton<LogManager> {
public:
    /// Opens the log and shows its buttons when this is a test-channel build.
    void requestUserLogStatus();
    /// Shows the report and clear buttons on the running scene, once, while the log is open. Not on the desktop.
    void createLogLayer();
    /// Uploads the log file.
    void openDocumentInResourceFolder();
    /// Deletes the file if this run has written to it.
    void cleanGameLog();
    void clearAllLog();
    /// Closes the file; the next line opens it again.
    void clear() { file_.close(); }

    [[nodiscard]] static std::filesystem::path getLogPath();
    /// When the current file was opened, in seconds since the epoch.
    static void setBeginTime(std::int64_t seconds);
    [[nodiscard]] static std::int64_t getBeginTime();

private:
    void append(std::string_view line);

    Subscription capture_;
    std::ofstream file_;
};

} // namespace zandrel

#pragma once

#include "tools/drive/Driver.h"

// docs/gallery.md tells how a screen joins the gallery.
namespace zandrel::gallery {

struct Options {
    /// Where the pictures go. With none, the screens are inspected but no picture is written.
    Path folder;
    Size windowSize = Stage::designSize;
    /// Hears how long the client's work took: see drive::DriverOptions.
    std::function<void(const drive::ClientWork&)> onWork;
    std::function<void(drive::ClientWork::Kind)> beforeWork;
};

enum class Language { English, Hindi };

/// A fresh client and sandbox in one language, for one entry. The client is open but not started.
class Session {
public:
    Session(const Options& options, Language language);

    drive::Driver& driver() { return driver_; }
    /// Journey commands, one a line. "include" finds files from tests/journeys.
    void run(std::string_view script);
    /// Enters a scene that holds only the night background.
    Node& emptyScene();
    /// Lets transitions end, writes NAME.en.png or NAME.hi.png, and notes what is wrong with the screen.
    void shot(const std::string& name);

    [[nodiscard]] int shotCount() const { return static_cast<int>(shots_.size()); }
    /// The names of the pictures taken, in order.
    [[nodiscard]] const std::vector<std::string>& shots() const { return shots_; }
    [[nodiscard]] const std::vector<std::string>& faults() const { return faults_; }

private:
    drive::Driver driver_;
    Path folder_;
    Language language_;
    std::vector<std::string> shots_;
    std::vector<std::string> faults_;
};

struct Entry {
    /// The file in screens/ that it comes from, without the extension.
    std::string area;
    std::string name;
    std::function<void(Session&)> show;
};

class Catalog {
public:
    /// An entry that takes no shot itself gets one, under its own name, when it returns.
    void add(std::string name, std::function<void(Session&)> show);
    void addArea(std::string area, void (*addEntries)(Catalog&));
    /// Each ".journey" file of the folder as one entry.
    void addJourneys(const Path& folder);

    /// The entries with these names or of these areas; all for no names. Throws for a name that is neither.
    [[nodiscard]] std::vector<Entry> select(const std::vector<std::string>& names) const;

private:
    std::string area_;
    std::vector<Entry> entries_;
};

/// Calls `addX` of every screens/X.cpp. The build writes it.
void addAllAreas(Catalog& catalog);

struct Rendered {
    std::vector<std::string> shots;
    std::vector<std::string> faults;
};

/// Shows an entry in one language, and tells which pictures it took and what went wrong.
Rendered render(const Entry& entry, const Options& options, Language language);

/// A file of the source tree.
Path sourcePath(std::string_view relative);

} // namespace zandrel::gallery

#pragma once

#include "engine/io/Disk.h"
#include "engine/scene/Node.h"
#include "foundation/AppContext.h"

namespace zandrel {

class Label;
class LoadingBar;
class Particles;

/// What one group of the grouped update fetches and removes. Listed paths are checked before anything is touched.
struct GroupPlan {
    struct Download {
        std::string folder; ///< Where the file belongs.
        std::string name;
        std::string url;
        std::string md5; ///< Empty for a file of a plain group, which is taken as it comes.
        /// As listed: no byte past it is fetched. None for a plain group's file, or a list that gives none.
        std::optional<std::int64_t> size;
    };

    std::vector<Download> downloads;
    std::vector<std::string> removals; ///< Files to delete once the group is fetched.
    /// Where the group's list is kept, and the list as it came: stored with the files. No path for none.
    std::string listFile{};
    std::string listText{};
};

/// Plans a group with a remote list: nothing when a listed path or name would leave `downpath`.
std::optional<GroupPlan> planListedGroup(const Json& oldList, const Json& newList, const std::string& downpath,
                                         const std::string& downurl);
/// Plans a group that carries its own files: nothing when one would leave the writable folder.
std::optional<GroupPlan> planPlainGroup(const std::vector<UpdateGroup::File>& files);

/// Puts a fetched group in place with its list, all of it or none of it: the download of index N waits in
/// `staging`/N. What the group replaces or removes, a folder standing where a file must go included, is first moved
/// aside; when any step fails, all of it is moved back and the new files taken away, so that the folder is as it
/// was. Its moves are recorded in `staging` (MoveRecord), so that a start after a kill amid them takes them back too.
bool applyGroup(const GroupPlan& plan, const Path& staging);

/// Fetches the application's update groups one after another with one progress bar, then enters the lobby scene.
/// A group's files are fetched aside and checked against their digests; only a whole group replaces what was there,
/// removes what its list dropped, and stores its list and version.
class ResUpdateScene final : public Node {
private:
    void ctor() override;
    void onEnterTransitionFinish() override;

    void start();
    void processGroup();
    void compareLists(UpdateGroup& group);
    void download();
    void onDownload(int main, int sub);
    void finishGroup();
    void succeed();
    void fail(const std::string& text);
    void setPercent(int percent);
    [[nodiscard]] std::string stagingFolder() const;

    Node* panel_ = nullptr;
    LoadingBar* bar_ = nullptr;
    Particles* trail_ = nullptr;
    Label* tips_ = nullptr;
    std::optional<std::size_t> groupIndex_;
    std::optional<GroupPlan> plan_;
    std::size_t fileIndex_ = 0;
    int retries_ = 0;
    Lifetime run_;
};

} // namespace zandrel

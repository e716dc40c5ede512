/*
 * Shows the watching-task layer for a single task.
 */
#include "account/GlobalUserItem.h"
#include "features/rewards/WatchingTaskLayer.h"
#include "tools/gallery/Gallery.h"

namespace zandrel::gallery {

void addWatchTask(Catalog& catalog) {
    catalog.add("watch-task", [](Session& session) {
        Node& scene = session.emptyScene();
        // The layer is given only the id 9, so the shared user record must hold that task first.
        user().tabUserTasks = {{.TaskId = 9, .TaskType = UserTask::watchType, .TaskAward = 500}};
        scene.add<WatchingTaskLayer>(9);
    });
}

} // namespace zandrel::gallery

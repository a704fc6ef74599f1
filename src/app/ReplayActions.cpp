/*
 * Gives the replay list its button actions, with one set of bodies compiled for the browser and
 * another for the desktop. In the browser both actions turn the replay file into a link value
 * through LinkValue and hand that to the page. On the desktop Watch starts a second process of
 * this program and keeps its pid so that a later call can reap it. Either way an action answers
 * through `done` with a line of text for the player, on failure as well as on success.
 */
#include "app/ReplayActions.h"

#include <string>
#include <utility>

#include "content/Replay.h"
#include "content/ReplayLink.h"
#include "content/ReplayList.h"
#include "engine/log/Log.h"
#include "engine/storage/InputFile.h"

#ifdef __EMSCRIPTEN__
#include "platform/web/WebDevice.h"
#else
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <vector>

// POSIX leaves this declaration to the program. Watch passes it on, so the new window runs with
// the same environment.
extern char** environ;
#endif

namespace app {

namespace {

using Done = std::function<void(const std::string&)>;

#ifdef __EMSCRIPTEN__

// The replay file as a link's value; empty (with the reason in `why`) when it cannot be one.
std::string LinkValue(const std::string& path, std::string& why) {
    std::string text;
    // The read is held to the replay size limit. A failed read returns the empty value, which both
    // callers take as failure and explain with `why`.
    if (engine::InputFile::Read(path, content::Replay::kMaxBytes, text, why) != engine::InputFile::Status::Ok)
        return {};
    try {
        return content::EncodeReplayLink(text);
    } catch (const content::ReplayLinkError& e) {
        why = e.what();
        return {};
    }
}

void Watch(const content::ReplayEntry& e, Done done) {
    std::string why;
    const std::string value = LinkValue(e.path, why);
    if (value.empty()) {
        done("This replay cannot be opened: " + why);
        return;
    }
    engine::WebOpenLink(std::string(content::ReplayLink::kFragmentKey), value);
    done("The replay plays in a new tab");
}

void Share(const content::ReplayEntry& e, Done done) {
    std::string why;
    const std::string value = LinkValue(e.path, why);
    if (value.empty()) {
        engine::Log::Warning("Replay not shared: " + why);
        done("This replay cannot be shared: " + why);
        return;
    }
    // The callback owns `done`, so it can still answer if the outcome arrives after Share has
    // returned.
    engine::WebShareLink(std::string(content::ReplayLink::kFragmentKey), value,
                         [done = std::move(done)](engine::ShareOutcome outcome) {
                             // The starting text is also the answer for Cancelled, whose case
                             // changes nothing.
                             const char* line = "Not shared";
                             switch (outcome) {
                                 case engine::ShareOutcome::Shared:
                                     line = "Replay shared";
                                     break;
                                 case engine::ShareOutcome::Copied:
                                     line = "Link copied: paste it to share the replay";
                                     break;
                                 case engine::ShareOutcome::Shown:
                                     line = "Copy the link from the box above the game";
                                     break;
                                 case engine::ShareOutcome::Cancelled:
                                     break;
                             }
                             engine::Log::Info(std::string("Replay share: ") + line);
                             done(line);
                         });
}

#else

// The windows opened so far: reaped when they close, so none lingers as a zombie.
std::vector<pid_t>& Children() {
    static std::vector<pid_t> pids;
    return pids;
}

void Reap() {
    auto& pids = Children();
    for (auto it = pids.begin(); it != pids.end();) {
        int status = 0;
        // With WNOHANG, 0 means the child is still running, so its pid stays for the next call. A
        // pid means it has ended and is now reaped, and -1 that it cannot be waited for; both
        // leave the list. With pids 10 and 11 and only 10 ended, 11 remains.
        if (waitpid(*it, &status, WNOHANG) != 0)
            it = pids.erase(it);
        else
            ++it;
    }
}

// This very program (not whatever "hexpile" the PATH finds, and still this one if its file was
// replaced by a new build since), given the file as one argument: no shell ever reads the path.
void Watch(const content::ReplayEntry& e, Done done) {
    Reap();
    // Named strings, because argv needs writable characters that stay in place until posix_spawn
    // returns.
    std::string self = "/proc/self/exe", name = "hexpile", play = "play", flag = "--replay", file = e.path;
    char* argv[] = {name.data(), play.data(), flag.data(), file.data(), nullptr};
    pid_t pid = 0;
    // posix_spawn returns the error number itself instead of setting errno, hence strerror(err)
    // below.
    const int err = posix_spawn(&pid, self.c_str(), nullptr, nullptr, argv, environ);
    if (err != 0) {
        engine::Log::Warning("Replay window not opened: " + std::string(std::strerror(err)));
        done("The replay cannot be opened: " + std::string(std::strerror(err)));
        return;
    }
    Children().push_back(pid);
    engine::Log::Info("Replay window opened: hexpile play --replay " + e.path);
    done("The replay plays in a window of its own");
}

#endif

}  // namespace

void InstallReplayActions() {
    content::ReplayActions actions;
    actions.watch = Watch;
#ifdef __EMSCRIPTEN__
    actions.share = Share;
#endif
    content::SetReplayActions(std::move(actions));
}

}  // namespace app

/*
 * Turns a replay's events, in their order, into sim actions, so that a recorded attempt can run as
 * a script.
 */
#include "app/ReplayScript.h"

#include "content/Replay.h"
#include "engine/input/InputState.h"
#include "engine/input/PlatformEvents.h"

namespace app {

SimScript ReplayToScript(const content::Replay& replay) {
    using K = content::ReplayEvent::Kind;
    SimScript script;
    script.source = "replay";
    int line = 0;
    for (const content::ReplayEvent& e : replay.events) {
        SimAction a;
        a.frame = e.step;
        a.line = ++line;
        switch (e.kind) {
            case K::Down:
                a.type = SimAction::Type::Down;
                break;
            case K::Move:
                a.type = SimAction::Type::Move;
                break;
            case K::Up:
            case K::Cancel:  // the sim has no cancel; a release at the same point is the nearest
                a.type = SimAction::Type::Up;
                break;
            case K::KeyDown:
            case K::KeyUp:
                a.type = e.kind == K::KeyDown ? SimAction::Type::KeyDown : SimAction::Type::KeyUp;
                // A key the engine has no counterpart for gives no action: `continue` goes on with
                // the next event of the loop, past the push_back below.
                if (auto k = engine::InputState::FromPlatformKey(static_cast<engine::PlatformKey>(e.key)))
                    a.key = *k;
                else
                    continue;
                break;
            case K::Reward:
                a.type = SimAction::Type::Custom;
                a.name = "game";
                a.argumentJson = R"({"adReward":true})";
                break;
        }
        a.from = SimTarget::At(e.x, e.y);
        a.touch = e.touch;
        script.actions.push_back(std::move(a));
    }
    return script;
}

}  // namespace app

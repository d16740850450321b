/*
 * Carries out parsed script commands one by one against the harness, handing background,
 * foreground and screenshot commands to the caller's hooks. Each input command also records the
 * frame it was queued on, so that after the script the caller can tell whether one more frame is
 * needed to deliver it.
 */
#include "app/script_player.hpp"

namespace cradle::app {

void ScriptPlayer::queued() {
    queuedInput_ = true;
    queuedAtFrame_ = harness_.director().frame();
}

bool ScriptPlayer::inputPending() const {
    // Input queued at frame 120 is pending while the counter still reads 120; a later `wait` moves
    // the counter on and clears it.
    return queuedInput_ && harness_.director().frame() == queuedAtFrame_;
}

std::optional<std::string> ScriptPlayer::play(const Script& script) {
    using Kind = ScriptCommand::Kind;
    for (const auto& command : script.commands) {
        // Checked before each command, since a `wait` or `drag` may itself end the run; stopping
        // here is no error.
        if (harness_.director().hasEnded()) break;
        const Vec2 at = command.from;
        switch (command.kind) {
            case Kind::Wait:
                harness_.wait(command.seconds);
                break;
            case Kind::Tap:
                harness_.tap(at.x, at.y);
                queued();
                break;
            case Kind::Down:
                harness_.down(at.x, at.y, command.finger);
                queued();
                break;
            case Kind::Move:
                harness_.move(at.x, at.y, command.finger);
                queued();
                break;
            case Kind::Up:
                harness_.up(at.x, at.y, command.finger);
                queued();
                break;
            case Kind::Cancel:
                harness_.cancel(at.x, at.y, command.finger);
                queued();
                break;
            case Kind::Drag:
                harness_.drag(command.from, command.to, command.seconds);
                // Noted after the drag has stepped its frames, so the frame recorded is the one it
                // finished on.
                queued();
                break;
            case Kind::Rub:
                harness_.rub(command.from, command.to, command.passes, command.seconds);
                queued();
                break;
            case Kind::BackKey:
                harness_.backKey();
                queued();
                break;
            case Kind::Background:
                if (hooks_.background) hooks_.background();
                break;
            case Kind::Foreground:
                if (hooks_.foreground) hooks_.foreground();
                break;
            case Kind::Shot:
                if (!hooks_.shot) break;
                // A failed shot abandons the remaining commands.
                if (auto error = hooks_.shot(command.file))
                    return locationOf(script, command) + ": shot " + command.file + ": " + *error;
                break;
        }
    }
    return {};
}

}  // namespace cradle::app

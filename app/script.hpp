// The script language of `cradle --script`: one command per line, `#` starts a comment.
//
// Parsing turns the whole text into commands before anything runs, so a bad line stops
// the run before it starts, with a message that names the line ("demo.script:7: unknown
// command 'tapp'"). Coordinates are window points (origin bottom-left); durations are
// game seconds.
//
//   wait S                     advance S seconds, in frames of 1/60 s
//   tap X Y                    touch down and up at (X, Y)
//   down|move|up|cancel X Y [ID]  one touch phase of finger ID (default 0)
//   drag X1 Y1 X2 Y2 [S]       down, one move per frame for S seconds (0.5), up
//   rub X1 Y1 X2 Y2 N [S]      down, N passes out and back, S seconds each (0.3), up
//   key back                   the back key
//   background | foreground    the application leaves / comes back to the foreground
//   shot NAME.png              draw the current frame into the shots folder
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/math.hpp"

namespace cradle::app {

struct ScriptCommand {
    enum class Kind {
        Wait,
        Tap,
        Down,
        Move,
        Up,
        Cancel,
        Drag,
        Rub,
        BackKey,
        Background,
        Foreground,
        Shot
    };
    Kind kind;
    int line = 0;        // 1-based line in the script
    Vec2 from{};         // tap, touch phases, drag and rub start
    Vec2 to{};           // drag and rub end
    int finger = 0;      // touch phases
    int passes = 0;      // rub
    double seconds = 0;  // wait; drag and rub (per pass)
    std::string file{};  // shot
};

struct Script {
    std::string source;  // the name messages use ("demo.script", "<stdin>")
    std::vector<ScriptCommand> commands;
};

struct ScriptError {
    std::string message;  // "source:line: what is wrong"
};

using ParsedScript = std::variant<Script, ScriptError>;

// `source` names the script in messages.
ParsedScript parseScript(std::string_view text, std::string_view source);

// Where a command came from, for messages: "demo.script:7".
std::string locationOf(const Script& script, const ScriptCommand& command);

}  // namespace cradle::app

// A screen's step chain as one table, and the one place where the current step changes.
//
// Each row is one step: its number, a readable name, what touch-down, touch-move and
// touch-up do in it (member functions of the screen, or nothing), its hand hint, what
// showing the hint also does (moving the invisible targets to where the step hits
// them), and the step it leads to. A hint step (`passesOnHint`) is one the screen's
// hand function passes through at once: showing its hint enters `next`.
//
// `StepMachine` owns no state but a reference to the step variable (the shared
// `Tool_Index`, or a field of the screen): `enter` is the only thing that writes it, and
// it tells the step observer, so a chain can be logged or traced. Touch handlers
// dispatch through the current row; tests walk the chain from the table.
//
// Tables are static data kept one row per line inside `// clang-format off`.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "shell/toolkit/hand_hint.hpp"

namespace cradle {

inline constexpr int kNoStep = -1;

template <class S>
struct Step {
    using Operation = void (S::*)();

    int id = kNoStep;
    const char* name = "";
    Operation down = nullptr;
    Operation move = nullptr;
    Operation up = nullptr;
    std::optional<HandHint> hint = std::nullopt;
    // Run when the hint is shown, before the hand moves.
    Operation onHint = nullptr;
    int next = kNoStep;
    bool passesOnHint = false;
};

// What the step observer hears each time a step is entered.
struct StepEntered {
    std::string screen;
    int from;
    int to;
    const char* name;
};
using StepObserver = std::function<void(const StepEntered&)>;
// Replaces the observer (empty: none); returns the previous one.
StepObserver setStepObserver(StepObserver observer);
void notifyStepEntered(const StepEntered& entered);

template <class S>
class StepMachine {
public:
    // `screen` owns the machine (it is a field of the screen); `variable` outlives it.
    StepMachine(S& screen, int& variable, std::span<const Step<S>> table)
        : screen_(screen), variable_(variable), table_(table) {}
    StepMachine(const StepMachine&) = delete;
    StepMachine& operator=(const StepMachine&) = delete;

    int current() const { return variable_; }
    std::span<const Step<S>> table() const { return table_; }

    const Step<S>* row(int id) const {
        for (const Step<S>& step : table_)
            if (step.id == id) return &step;
        return nullptr;
    }
    const Step<S>* currentRow() const { return row(variable_); }

    // The one writer of the step variable.
    void enter(int id) {
        int from = variable_;
        variable_ = id;
        const Step<S>* entered = row(id);
        notifyStepEntered({screen_.traits().className, from, id, entered ? entered->name : "?"});
    }
    // Enters the step the current one leads to (nothing when it leads nowhere).
    void advance() {
        const Step<S>* step = currentRow();
        if (step && step->next != kNoStep) enter(step->next);
    }

    // Run the current row's operation for that phase; false when it has none.
    bool touchDown() { return dispatch(&Step<S>::down); }
    bool touchMove() { return dispatch(&Step<S>::move); }
    bool touchUp() { return dispatch(&Step<S>::up); }

    // Shows the current row's hint: its `onHint`, the hand, and for a hint step the
    // entry of the step it passes to. False (nothing done) for a row without a hint.
    bool showHint() {
        const Step<S>* step = currentRow();
        if (!step || !step->hint) return false;
        if (step->onHint) (screen_.*(step->onHint))();
        screen_.showHint(*step->hint);
        if (step->passesOnHint) enter(step->next);
        return true;
    }

    // The steps from the table's first row, following `next`, until a step that leads
    // nowhere or back into the chain.
    std::vector<int> chain() const {
        std::vector<int> ids;
        if (table_.empty()) return ids;
        for (const Step<S>* step = &table_.front(); step; step = row(step->next)) {
            for (int seen : ids)
                if (seen == step->id) return ids;
            ids.push_back(step->id);
        }
        return ids;
    }

private:
    bool dispatch(typename Step<S>::Operation Step<S>::*phase) {
        const Step<S>* step = currentRow();
        if (!step || !(step->*phase)) return false;
        (screen_.*(step->*phase))();
        return true;
    }

    S& screen_;
    int& variable_;
    std::span<const Step<S>> table_;
};

}  // namespace cradle

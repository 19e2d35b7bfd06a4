#pragma once
// comp_parental-gate: a modal gate over a screen only a grown-up should pass. It asks a
// multiplication (two factors from 4 to 9) with four answer buttons; the right one dispatches
// "onComplete" on the gate, the close button, a touch on the backdrop or the back key "onCancel".
// The gate answers once: the first of those events wins and nothing follows it. The backdrop takes
// every touch and tap, so nothing beneath the gate can be reached through it.
#include <array>
#include <memory>
#include <vector>

#include "engine/core/handle.hpp"
#include "engine/display/display_object.hpp"
#include "engine/display/image.hpp"
#include "engine/display/shapes.hpp"
#include "engine/display/text.hpp"

namespace game {

class App;

class ParentalGate : public engine::Group {
public:
    static constexpr double kLockW = 538, kLockH = 366;
    static constexpr double kCancelMs = 100, kCloseMs = 50;
    static constexpr double kErrorFadeMs = 200, kErrorHoldMs = 400;

    /// One answer button: its background, number, error mark and value.
    struct Answer {
        std::shared_ptr<engine::Group> group;
        std::shared_ptr<engine::Image> background, error;
        std::shared_ptr<engine::Text> label;
        int value = 0;
    };
    /// A question: the factors and four different products, the right one among them.
    struct Question {
        int a = 0, b = 0;
        std::array<int, 4> answers{};
    };

    /// Builds the gate into `parent` and gives it; it listens for keys ahead of the screen below.
    static std::shared_ptr<ParentalGate> construct(App& app, engine::Group& parent);
    /// Draws a question from the engine's generator.
    static Question drawQuestion(App& app);

    /// Stops every listener and timer of the gate and removes its parts; the owner removes the gate.
    void clear();
    /// Removes the gate's listeners and timers when the gate goes without `clear`.
    void removeSelf() override;

    const Question& question() const { return question_; }
    bool resolved() const { return resolved_; }

    // Parts, for the owner and tests.
    std::shared_ptr<engine::RectShape> backdrop;
    std::shared_ptr<engine::Group> panel;
    std::shared_ptr<engine::Image> lock, closeButton;
    std::shared_ptr<engine::Text> questionText;
    std::shared_ptr<engine::Group> answerRow;
    std::array<Answer, 4> answers;

private:
    explicit ParentalGate(App& app) : app_(app) {}
    void build();
    void showQuestion(const Question& q);
    void onAnswer(std::size_t i);
    /// Dispatches `name` unless the gate has already answered.
    void resolve(const char* name);
    bool onKey(const engine::Event& e);

    App& app_;
    Question question_;
    bool resolved_ = false;
    bool showingWrong_ = false;
    bool backDown_ = false;
    engine::Scope scope_;  // listeners and timers
    engine::Scope answerListeners_;
};

}  // namespace game

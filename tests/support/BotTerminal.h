#pragma once

#include <string>

#include "console/ScriptedTerminal.h"

namespace kalvix {

// How a bot player answers the prompts.
struct BotChoices {
    char classLetter = 'A';
    char gender = 'M';
    char techChoice = 'T';  // at the Tech question
    // After each prepared sheet BACKSPACE starts the next character, until
    // this many have been prepared; then ESCAPE ends the run.
    int characters = 1;
    // Which of the races that may be chosen: the first (0), the second (1),
    // and so on round the list.
    int raceTurn = 0;
};

// A scripted terminal that plays the game like a player would: it reads each
// screen it is shown and answers the prompt it finds there, from the class
// menu to the prepared sheet, then strikes ESCAPE (or BACKSPACE for another
// character, as many as the choices say). It falls back to the keys
// queued by hand when they are there.
//
// The tests play with the program's own player (support/PlayedGame.h,
// playByProgram). This bot is for what that player does not do: keys struck
// by hand before it answers, several characters in one session, every
// screen it was shown kept (a ScriptedTerminal), a clock that the test sets
// and that moves at every reading; a test that takes it says which it needs.
class BotTerminal : public ScriptedTerminal {
  public:
    explicit BotTerminal(BotChoices choices = {}) : choices_(choices) {}

    void present(const Screen& screen) override;
    std::string waitKey() override;

    // Times the sheet stood prepared.
    int sheetsPrepared() const { return sheetsPrepared_; }

  private:
    std::string answer(const Screen& screen);

    BotChoices choices_;
    std::string next_;
    int sheetsPrepared_ = 0;
};

}  // namespace kalvix

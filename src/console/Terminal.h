#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "console/Prompt.h"
#include "console/Screen.h"

namespace kalvix {

// Thrown by a Terminal when no more keys can ever arrive: the real terminal
// was lost or the process was told to stop, or a test script ran out of keys.
// The driver turns it into the end of the run with the given exit status.
class TerminalClosed : public std::runtime_error {
  public:
    TerminalClosed(const std::string& why, int exitStatus)
        : std::runtime_error(why), exitStatus_(exitStatus) {}
    int exitStatus() const { return exitStatus_; }

  private:
    int exitStatus_;
};

// Where the screen model meets the outside world. A key text is one
// character, or a zero character followed by the PC scan code of an extended
// key (cursor up is "\0H", i.e. zero then 72).
//
// Before every wait for a key the console calls, in this order:
//   promptWaits(the prompt), present(the screen), then waitKey() or pollKey().
// So a terminal always knows which prompt the key it is asked for will
// answer, from the Prompt alone: a front end can show that prompt's keys, an
// automatic player can choose its key, neither reading the screen's text.
// When one wait reads an extended key in two halves (readKey), the second
// half is served without a call here. A key already waiting (keyWaiting) may
// be taken with promptWaits then pollKey, the screen not shown: a program
// acts on keys typed ahead first and shows the screen once, at the next wait
// that waits.
class Terminal {
  public:
    virtual ~Terminal() = default;

    // Told which prompt the next wait for a key belongs to. Terminals that
    // have no use for it keep this default, which does nothing.
    virtual void promptWaits(Prompt prompt) { (void)prompt; }
    // Whether this terminal shows the choices a prompt offers (the page's
    // buttons); when it does, the stages hand them over before the wait,
    // as a JSON object (its form: src/driver/PromptChoices.h), and
    // promptWaits follows. Terminals that have no use for them keep these
    // defaults, and the stages make none.
    virtual bool takesPromptData() { return false; }
    virtual void promptData(std::string_view json) { (void)json; }
    // Shows the screen; the console calls it before every wait for a key.
    virtual void present(const Screen& screen) = 0;
    // Blocks until a key arrives and returns its whole key text; never empty.
    virtual std::string waitKey() = 0;
    // Returns at once: the next key text, or an empty text when none waits.
    virtual std::string pollKey() = 0;
    // Returns at once: whether a key is already there (typed ahead, or in a
    // record being replayed), so that the next wait would not wait; pollKey
    // may still find only part of a key and return empty. Terminals that
    // cannot tell keep this default: none is.
    virtual bool keyWaiting() { return false; }
    virtual void beep() = 0;
    // Asked between keys that come from elsewhere (a replayed record's),
    // which never wait here: throws TerminalClosed when the process was told
    // to stop or the terminal was lost meanwhile, as the next wait would.
    // Terminals that nothing stops keep this default, which does nothing.
    virtual void checkStop() {}
};

}  // namespace kalvix

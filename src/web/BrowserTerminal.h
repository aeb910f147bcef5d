#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "console/Terminal.h"

namespace kalvix {

// The web page as a terminal: present() hands the cells to the page's grid,
// the keys are the page's keyboard events (mapped by keyTextOfBrowserKey),
// and a wait for a key hands control back to the browser (ASYNCIFY) until
// the page has one. The page is told each prompt by its name, for its key
// tray and its screen-reader line. The JavaScript side is web/terminal.js.
class BrowserTerminal : public Terminal {
  public:
    // What the page answers for a key when it wants another run at once:
    // waitKey and pollKey then end the run (TerminalClosed).
    static constexpr int anotherRunNumber = -2;

    void promptWaits(Prompt prompt) override;
    // The page shows the choices of a prompt as buttons (web/prompts.js).
    bool takesPromptData() override { return true; }
    void promptData(std::string_view json) override;
    void present(const Screen& screen) override;
    std::string waitKey() override;
    std::string pollKey() override;
    bool keyWaiting() override;
    void beep() override;

    // The run is over and left `screen`: the page shows it (a cleared screen
    // when the run ended that way, `kept` false) and offers to start again;
    // returns when the player asks for it.
    void ended(const Screen& screen, bool kept);
    // The sheet stands prepared: the page offers these files for download.
    void offerSheet(const std::string& textName, const std::string& text,
                    const std::string& jsonName, const std::string& json);

  private:
    // A key the page had queued, taken to answer keyWaiting; the next wait
    // or poll delivers it.
    std::string taken_;
    // The data handed over for the next prompt, and the prompt it went with
    // once that waited: a prompt that waits again (a key it ignores) keeps
    // its choices.
    std::string data_;
    bool dataFresh_ = false;
    std::optional<Prompt> dataPrompt_;
};

}  // namespace kalvix

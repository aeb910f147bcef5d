// The one file that talks to curses: the real terminal's set-up and
// tear-down, its drawing, and the waits for a key, which take the keys of
// TerminalInput and act on the signals that TerminalSignals records.
#include "terminal/CursesTerminal.h"

#include <curses.h>
#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "console/CodePage437.h"
#include "text/QuotedName.h"
#include "console/ScreenRender.h"
#include "keys/KeyCodes.h"
#include "terminal/Palette.h"
#include "terminal/ScreenChanges.h"
#include "terminal/TerminalAbilities.h"
#include "terminal/TerminalInput.h"
#include "terminal/TerminalOutput.h"
#include "terminal/TerminalPreferences.h"
#include "terminal/TerminalSignals.h"
#include "terminal/WindowSize.h"

namespace kalvix {

namespace {

static_assert(COLOR_BLACK == 0 && COLOR_RED == 1 && COLOR_GREEN == 2 && COLOR_YELLOW == 3 &&
                  COLOR_BLUE == 4 && COLOR_MAGENTA == 5 && COLOR_CYAN == 6 && COLOR_WHITE == 7,
              "the palette hands out ANSI colour numbers, which curses uses as they are");

// How long the end of the program waits for a terminal that takes no output
// (Ctrl-S, a stalled emulator) before it gives up on it.
constexpr auto restoreWait = std::chrono::seconds(1);

// The keyboard protocol with disambiguated escape codes: the query, which a
// terminal that speaks it answers and any other ignores; switching it on by
// pushing that mode on the terminal's stack of keyboard modes; popping it.
constexpr std::string_view keyboardQuery = "\x1b[?u";
constexpr std::string_view keyboardPush = "\x1b[>1u";
constexpr std::string_view keyboardPop = "\x1b[<u";

attr_t attributesOf(const TerminalStyle& style) {
    return (style.bold ? A_BOLD : A_NORMAL) | (style.blink ? A_BLINK : A_NORMAL) |
           (style.reverse ? A_REVERSE : A_NORMAL);
}

bool sameScreen(const Screen& a, const Screen& b) {
    return a.cells == b.cells && a.cursorRow == b.cursorRow && a.cursorColumn == b.cursorColumn;
}

}  // namespace

class CursesTerminal::Session {
  public:
    Session();
    ~Session();

    void present(const Screen& screen);
    std::string waitKey();
    std::string pollKey();
    bool keyWaiting() const { return input_->keyWaiting(); }
    void close(LeaveScreen leave);
    void beep();

  private:
    void openTerminal();
    void startCurses();
    void undoAll();

    // The program's terminal modes: keys one at a time without echo, RETURN
    // as CR, line feeds not turned into CR LF (as curses' cbreak, noecho and
    // nonl would set them on a terminal of its own).
    void takeModes();
    void giveModesBack();
    // Sends what is queued, waiting restoreWait at most; a terminal that
    // takes nothing by then gets only the restoring sequences, if it ever
    // reads again. Returns whether everything went out.
    bool flushBounded();

    void serviceSignals();
    void suspend();
    void resume();
    void updateSize();
    // Sends the whole screen again, as the terminal may show stray output.
    void redraw();
    // Takes the next decoded key; Ctrl-L is acted on here and never taken,
    // and so are the keys of the terminal's signals under the keyboard
    // protocol (which sends Ctrl-C as a key, not as the signal).
    std::optional<std::string> takeKey();
    int signalOfKey(const std::string& key) const;

    // The keyboard protocol, on a terminal that answered the query: on from
    // then on, off while the program is stopped and at every end.
    void startKeyboardProtocol();
    void stopKeyboardProtocol();
    // The sequences that give the terminal back, also to the fault handler.
    void setLeaveBytes(std::string bytes);

    // Waits up to `timeoutMs` (-1: no limit) for input or a signal.
    void waitForInput(int timeoutMs);
    // What the terminal sent has been read: its answer to the keyboard
    // protocol's query among it switches the protocol on.
    void afterInput();

    bool tooSmall() const { return LINES < minimumWindowRows || COLS < minimumWindowColumns; }
    void draw();
    void drawNotice();
    short pairFor(const TerminalStyle& style);
    void printKeptScreen();

    std::vector<std::function<void()>> undo_;
    std::FILE* tty_ = nullptr;
    int fd_ = -1;
    termios modesBefore_{};
    std::optional<TerminalOutput> output_;
    // The sequences that give the terminal back (attributes, cursor, main
    // screen), for a terminal that took too long to take the rest and for a
    // fault. Whatever else the program turns on in the terminal at start
    // belongs here with its undo, and in the normal end's output.
    std::string leaveBytes_;
    bool frozen_ = false;
    // The program's modes are on the terminal.
    bool modesTaken_ = false;
    bool keyboardQueried_ = false;
    bool keyboardOffered_ = false;
    bool keyboardOn_ = false;
    std::optional<TerminalSignals> signals_;
    std::optional<FaultRestore> faultRestore_;
    SCREEN* screen_ = nullptr;
    bool closed_ = false;

    ColourSupport colours_ = ColourSupport::None;
    bool unicode_ = false;
    bool alternateScreen_ = false;
    // Colour pair of each ANSI foreground (16) and background (8); -1: none yet.
    std::array<short, 16 * 8> pairs_{};
    short nextPair_ = 1;

    std::optional<TerminalInput> input_;

    // How a PC attribute shows: curses attributes and colour pair, worked out
    // the first time the attribute comes up and kept.
    struct CellLook {
        attr_t attributes = A_NORMAL;
        short pair = 0;
        bool known = false;
    };
    const CellLook& lookOf(Attribute attr);
    std::array<CellLook, 256> looks_{};
    // What each code-page-437 character shows as.
    std::array<wchar_t, 256> glyphs_{};

    // The screen the program presented last.
    Screen shown_{};
    bool haveShown_ = false;
    // It has not been drawn yet: a key was waiting when it was presented, so
    // the next wait that finds none draws it.
    bool stale_ = false;
    // The cells curses was last handed; only cells that differ from these
    // are handed to it again.
    Screen drawn_{};
    bool haveDrawn_ = false;
    // The terminal's picture may differ from what curses believes it shows
    // (after a resize, a suspension or the notice): send everything again.
    bool repaint_ = false;
};

CursesTerminal::Session::Session() {
    pairs_.fill(-1);
    try {
        openTerminal();
        try {
            signals_.emplace();
        } catch (const std::runtime_error& error) {
            throw NoTerminal(error.what());
        }
        undo_.push_back([this] { signals_.reset(); });
        startCurses();
    } catch (...) {
        undoAll();
        throw;
    }
}

CursesTerminal::Session::~Session() {
    try {
        close(LeaveScreen::Cleared);
    } catch (...) {
        // Nothing more can be done for a terminal that cannot be restored.
    }
}

void CursesTerminal::Session::openTerminal() {
    fd_ = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd_ < 0) {
        throw NoTerminal(std::string("no terminal to run on (/dev/tty: ") + std::strerror(errno) +
                         ")");
    }
    tty_ = fdopen(fd_, "r+");
    if (tty_ == nullptr) {
        ::close(fd_);
        throw NoTerminal(std::string("cannot use the terminal: ") + std::strerror(errno));
    }
    undo_.push_back([this] {
        // Keys typed for the program must not reach the shell.
        tcflush(fd_, TCIFLUSH);
        std::fclose(tty_);
    });
    if (tcgetattr(fd_, &modesBefore_) != 0) {
        throw NoTerminal(std::string("cannot use the terminal: ") + std::strerror(errno));
    }
    output_.emplace(fd_);
    undo_.push_back([this] { output_.reset(); });
    input_.emplace(fd_, escapeDelayMs(std::getenv("ESCDELAY")));
}

void CursesTerminal::Session::takeModes() {
    termios modes = modesBefore_;
    modes.c_lflag &= ~(ICANON | ECHO);
    modes.c_lflag |= NOFLSH;
    modes.c_iflag &= ~ICRNL;
    modes.c_oflag &= ~ONLCR;
    modes.c_cc[VMIN] = 1;
    modes.c_cc[VTIME] = 0;
    // At once: waiting for the output to drain could wait for ever.
    tcsetattr(fd_, TCSANOW, &modes);
    modesTaken_ = true;
}

void CursesTerminal::Session::giveModesBack() {
    // Once: the C library reads the modes before and after it sets them.
    if (modesTaken_) {
        tcsetattr(fd_, TCSANOW, &modesBefore_);
        modesTaken_ = false;
    }
}

bool CursesTerminal::Session::flushBounded() {
    if (!frozen_ && output_->flush(restoreWait)) {
        return true;
    }
    frozen_ = true;
    output_->abandon(leaveBytes_);
    return false;
}

void CursesTerminal::Session::setLeaveBytes(std::string bytes) {
    leaveBytes_ = std::move(bytes);
    if (faultRestore_) {
        faultRestore_->setLeaveBytes(leaveBytes_);
    }
}

namespace {

// A capability's string, empty where the terminal has none.
std::string capability(const char* name) {
    const char* value = tigetstr(name);
    return value != nullptr && value != reinterpret_cast<char*>(-1) ? value : "";
}

}  // namespace

void CursesTerminal::Session::startCurses() {
    // Curses starts drawing as it starts; a terminal that cannot show the
    // game is refused before that.
    const char* type = std::getenv("TERM");
    if (auto reason = unfitTerminalReason(type, lookUpTerminalAbilities(type, fd_))) {
        throw NoTerminal(*reason);
    }
    {
        const StartSizeForCurses size(fd_);
        screen_ = newterm(nullptr, output_->sink(), tty_);
    }
    if (screen_ == nullptr) {
        // The database knows the type (checked above), so it is not that.
        const std::optional<WindowSize> size = windowSizeOf(fd_);
        throw NoTerminal("the screen library could not start on terminal type " +
                         quotedName(type ? type : "") +
                         (size ? " in a window of " + std::to_string(size->columns) +
                                     " columns by " + std::to_string(size->rows) + " rows"
                               : std::string(" in a window of no known size")));
    }
    set_term(screen_);
    undo_.push_back([this] {
        if (!isendwin()) {
            endwin();
            flushBounded();
        }
        delscreen(screen_);
    });
    leaveBytes_ = capability("sgr0") + capability("cnorm") + capability("rmcup");
    takeModes();
    undo_.push_back([this] { giveModesBack(); });
    faultRestore_.emplace(fd_, modesBefore_, leaveBytes_);
    undo_.push_back([this] { faultRestore_.reset(); });

    // The modes are set above; these tell curses what they are. Keys are
    // read as bytes and decoded here, so curses' own key translation stays off.
    cbreak();
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    keypad(stdscr, FALSE);
    // Curses would stop an update half-way when keys are waiting.
    typeahead(-1);

    if (!colourRefused(std::getenv("NO_COLOR")) && has_colors() && start_color() == OK) {
        colours_ = COLORS >= 16 ? ColourSupport::Sixteen : ColourSupport::Eight;
    }
    const char* codeset = nl_langinfo(CODESET);
    unicode_ = codeset != nullptr && std::strcmp(codeset, "UTF-8") == 0;
    for (std::size_t c = 0; c < glyphs_.size(); ++c) {
        const auto ch = static_cast<unsigned char>(c);
        glyphs_[c] = unicode_ ? static_cast<wchar_t>(unicodeOfCp437(ch))
                              : static_cast<wchar_t>(asciiOfCp437(ch));
    }
    const char* enterCa = tigetstr("smcup");
    alternateScreen_ = enterCa != nullptr && enterCa != reinterpret_cast<char*>(-1) && *enterCa;
}

void CursesTerminal::Session::undoAll() {
    while (!undo_.empty()) {
        auto step = std::move(undo_.back());
        undo_.pop_back();
        step();
    }
}

void CursesTerminal::Session::close(LeaveScreen leave) {
    if (closed_) {
        return;
    }
    closed_ = true;
    // On the program's screen still: the terminal keeps a stack of keyboard
    // modes for each screen.
    stopKeyboardProtocol();
    if (!isendwin()) {
        if (leave == LeaveScreen::Cleared && !alternateScreen_) {
            // Without an alternate screen the program's screen is the shell's.
            werase(stdscr);
            wrefresh(stdscr);
        }
        endwin();
    }
    const bool flushed = flushBounded();
    // The kept screen is printed as text for the shell's modes.
    giveModesBack();
    if (flushed && leave == LeaveScreen::Kept && alternateScreen_ && haveShown_) {
        printKeptScreen();
        flushBounded();
    }
    undoAll();
}

// ---- signals ---------------------------------------------------------------

void CursesTerminal::Session::serviceSignals() {
    const PendingSignals pending = signals_->take();
    endOnPendingSignal();
    if (pending.suspend) {
        suspend();
    } else if (pending.resume) {
        resume();
    }
    if (pending.resize) {
        updateSize();
    }
}

void CursesTerminal::Session::suspend() {
    stopKeyboardProtocol();
    endwin();
    flushBounded();
    frozen_ = false;
    giveModesBack();
    signals_->stopHere();
    resume();
}

void CursesTerminal::Session::resume() {
    // Whoever had the terminal meanwhile may have changed its modes.
    takeModes();
    // The window may have changed size while the program was stopped.
    updateSize();
    if (keyboardOffered_) {
        startKeyboardProtocol();
    }
}

void CursesTerminal::Session::updateSize() {
    if (const std::optional<WindowSize> size = windowSizeOf(fd_)) {
        resize_term(size->rows, size->columns);
    }
    redraw();
}

void CursesTerminal::Session::redraw() {
    repaint_ = true;
    if (haveShown_) {
        draw();
    }
}

// ---- keys ------------------------------------------------------------------

void CursesTerminal::Session::waitForInput(int timeoutMs) {
    // Output still queued goes out as the terminal takes it, while keys and
    // signals are served as ever.
    const short events = POLLIN | (output_->wantsToWrite() ? POLLOUT : 0);
    std::array<pollfd, 2> fds{{{fd_, events, 0}, {signals_->wakeFd(), POLLIN, 0}}};
    if (poll(fds.data(), fds.size(), timeoutMs) <= 0) {
        return;
    }
    if ((fds[0].revents & POLLOUT) != 0) {
        output_->writeSome();
    }
    if ((fds[0].revents & ~POLLOUT) != 0) {
        input_->read();
        afterInput();
    }
}

void CursesTerminal::Session::afterInput() {
    if (input_->keys().offeredProtocol()) {
        keyboardOffered_ = true;
        startKeyboardProtocol();
    }
}

std::optional<std::string> CursesTerminal::Session::takeKey() {
    KeyDecoder& keys = input_->keys();
    while (keys.hasKey()) {
        std::string key = keys.takeKey();
        if (key.size() == 1 && key.front() == keycode::redraw) {
            redraw();
        } else if (const int signal = signalOfKey(key); signal != 0) {
            // As the terminal would have raised it; the wait acts on it next.
            raise(signal);
            return std::nullopt;
        } else {
            return key;
        }
    }
    return std::nullopt;
}

int CursesTerminal::Session::signalOfKey(const std::string& key) const {
    if (!keyboardOn_ || key.size() != 1 || (modesBefore_.c_lflag & ISIG) == 0) {
        return 0;
    }
    const auto ch = static_cast<cc_t>(key.front());
    const std::array<std::pair<int, int>, 3> signalKeys = {
        {{VINTR, SIGINT}, {VQUIT, SIGQUIT}, {VSUSP, SIGTSTP}}};
    for (const auto& [index, signal] : signalKeys) {
        if (modesBefore_.c_cc[index] == ch && ch != _POSIX_VDISABLE) {
            return signal;
        }
    }
    return 0;
}

void CursesTerminal::Session::startKeyboardProtocol() {
    if (keyboardOn_ || closed_ || isendwin()) {
        return;
    }
    // Popped at every end, before the rest of the way back; known to the
    // fault handler before the push can reach the terminal.
    if (!leaveBytes_.starts_with(keyboardPop)) {
        setLeaveBytes(std::string(keyboardPop) + leaveBytes_);
    }
    output_->send(keyboardPush);
    keyboardOn_ = true;
    input_->keys().useProtocol(true);
}

void CursesTerminal::Session::stopKeyboardProtocol() {
    if (!keyboardOn_) {
        return;
    }
    // With the bytes that leave the screen, in one write.
    output_->queue(keyboardPop);
    keyboardOn_ = false;
    input_->keys().useProtocol(false);
}

std::string CursesTerminal::Session::waitKey() {
    for (;;) {
        serviceSignals();
        input_->settle();
        if (tooSmall()) {
            input_->keys().discardKeys();
        } else if (auto key = takeKey()) {
            return *key;
        }
        if (stale_) {
            draw();
        }
        waitForInput(input_->waitLimitMs());
    }
}

std::string CursesTerminal::Session::pollKey() {
    serviceSignals();
    output_->writeSome();
    input_->readWaiting();
    afterInput();
    input_->settle();
    if (tooSmall()) {
        input_->keys().discardKeys();
        return {};
    }
    if (auto key = takeKey()) {
        return *key;
    }
    if (stale_) {
        draw();
    }
    return {};
}

// ---- screen ----------------------------------------------------------------

void CursesTerminal::Session::present(const Screen& screen) {
    if (!haveShown_ || repaint_ || !sameScreen(screen, shown_)) {
        shown_ = screen;
        haveShown_ = true;
        stale_ = true;
    }
    // Behind keys typed ahead (a paste, a key repeat) the screen would only
    // be overwritten at once: it is drawn at the first wait that waits.
    if (stale_ && !input_->keyWaiting()) {
        draw();
    }
}

const CursesTerminal::Session::CellLook& CursesTerminal::Session::lookOf(Attribute attr) {
    CellLook& look = looks_[attr.value];
    if (!look.known) {
        const TerminalStyle style = styleFor(attr, colours_);
        look = {attributesOf(style), pairFor(style), true};
    }
    return look;
}

short CursesTerminal::Session::pairFor(const TerminalStyle& style) {
    if (colours_ == ColourSupport::None) {
        return 0;
    }
    short& pair = pairs_[style.foreground * 8 + style.background];
    if (pair < 0) {
        // Pairs are handed out as colours come up: the program uses a handful,
        // and some terminals offer no more than 64.
        if (nextPair_ < COLOR_PAIRS && init_pair(nextPair_, static_cast<short>(style.foreground),
                                                 static_cast<short>(style.background)) == OK) {
            pair = nextPair_++;
        } else {
            pair = 0;
        }
    }
    return pair;
}

void CursesTerminal::Session::draw() {
    if (!output_->roomForUpdate()) {
        // The terminal takes no output now: the screen is drawn once it has
        // taken what waits, with whatever changed meanwhile.
        stale_ = true;
        return;
    }
    stale_ = false;
    if (tooSmall()) {
        drawNotice();
        return;
    }
    // After a repaint request curses' picture is blank: every cell goes again.
    const bool everything = repaint_ || !haveDrawn_;
    if (repaint_) {
        werase(stdscr);
        clearok(curscr, TRUE);
        repaint_ = false;
    }
    const auto changes = changesBetween(drawn_, shown_);
    const int rows = std::min(Screen::rows, LINES);
    std::array<cchar_t, Screen::columns> line{};
    for (int row = 1; row <= rows; ++row) {
        RowChange change = changes[static_cast<std::size_t>(row - 1)];
        if (everything) {
            change = {1, Screen::columns};
        } else if (change.none()) {
            continue;
        }
        for (int column = change.firstColumn; column <= change.lastColumn; ++column) {
            const Cell& cell = shown_.at(row, column);
            const CellLook& look = lookOf(cell.attr);
            const std::array<wchar_t, 2> text = {glyphs_[cell.ch], L'\0'};
            setcchar(&line[column - change.firstColumn], text.data(), look.attributes, look.pair,
                     nullptr);
        }
        // Copies the cells without moving the cursor, so the last cell of the
        // window never scrolls it.
        mvwadd_wchnstr(stdscr, row - 1, change.firstColumn - 1, line.data(),
                       change.lastColumn - change.firstColumn + 1);
    }
    drawn_ = shown_;
    haveDrawn_ = true;
    wmove(stdscr, std::min(shown_.cursorRow, rows) - 1, shown_.cursorColumn - 1);
    wrefresh(stdscr);
    output_->collect();
    // Asked once the first screen is out, and never waited for: a terminal
    // that does not answer keeps the escape delay.
    if (!keyboardQueried_) {
        keyboardQueried_ = true;
        output_->send(keyboardQuery);
    }
}

void CursesTerminal::Session::drawNotice() {
    werase(stdscr);
    const std::vector<std::string> lines = smallWindowNotice(COLS, LINES);
    for (std::size_t row = 0; row < lines.size(); ++row) {
        mvwaddstr(stdscr, static_cast<int>(row), 0, lines[row].c_str());
    }
    wmove(stdscr, 0, 0);
    clearok(curscr, TRUE);
    wrefresh(stdscr);
    output_->collect();
    repaint_ = true;
}

namespace {

// Curses hands attribute changes one character at a time to a plain function.
std::string* keptOutput = nullptr;

int appendToKeptOutput(int c) {
    keptOutput->push_back(static_cast<char>(c));
    return c;
}

}  // namespace

// The kept screen leaves out what shows nothing: blanks on black at the end
// of a row and blank rows at the bottom.
void CursesTerminal::Session::printKeptScreen() {
    class KeptColours final : public CellColours {
      public:
        explicit KeptColours(Session& session) : session_(session) {}
        void cell(Attribute attr, std::string& out) override {
            const TerminalStyle style = styleFor(attr, session_.colours_);
            if (style != current_) {
                keptOutput = &out;
                vid_puts(attributesOf(style), session_.pairFor(style), nullptr, appendToKeptOutput);
                current_ = style;
            }
        }
        // Back to the terminal's own colours before the line ends, so that
        // a scroll does not paint the new line.
        void rowEnd(std::string& out) override {
            keptOutput = &out;
            vid_puts(A_NORMAL, 0, nullptr, appendToKeptOutput);
            current_.reset();
        }

      private:
        Session& session_;
        std::optional<TerminalStyle> current_;
    };
    KeptColours colours(*this);
    const std::string text = renderScreen(
        shown_, {.glyphs = unicode_ ? RenderOptions::Glyphs::Utf8 : RenderOptions::Glyphs::Ascii,
                 .trim = RenderOptions::Trim::BlankCells,
                 .colours = &colours});
    keptOutput = nullptr;
    output_->send(text);
}

void CursesTerminal::Session::beep() {
    // Behind output the terminal does not take, a beep would sound late.
    if (output_->roomForUpdate()) {
        ::beep();
        output_->collect();
    }
}

// ---- the public face -------------------------------------------------------

CursesTerminal::CursesTerminal() : session_(std::make_unique<Session>()) {}

CursesTerminal::~CursesTerminal() = default;

void CursesTerminal::present(const Screen& screen) {
    session_->present(screen);
}

std::string CursesTerminal::waitKey() {
    return session_->waitKey();
}

std::string CursesTerminal::pollKey() {
    return session_->pollKey();
}

bool CursesTerminal::keyWaiting() {
    return session_->keyWaiting();
}

void CursesTerminal::beep() {
    session_->beep();
}

void CursesTerminal::checkStop() {
    endOnPendingSignal();
}

void CursesTerminal::close(LeaveScreen leave) {
    session_->close(leave);
}

}  // namespace kalvix

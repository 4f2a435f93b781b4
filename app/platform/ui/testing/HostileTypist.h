#ifndef PLATFORM_UI_TESTING_HOSTILETYPIST_H
#define PLATFORM_UI_TESTING_HOSTILETYPIST_H

// The hostile typist (header only; include it from test code): one text into every text box of a
// window at once, then each command button, toolbar button and menu command pressed as a user
// does it, by mouse clicks (a menu command on its menu-bar entry and on its item in the drop-down
// that opened), the window opened afresh where a command closed it. A command fails when its
// handler throws (the dispatch's backstop catches it) or leaves the window unusable (disabled, or a
// modal window or pop-up still open); how long it takes is no verdict. Message boxes and file
// dialogs are answered by script: any box is accepted and recorded, a file dialog is cancelled; a
// modal window or pop-up a command opens is closed from a timer (No to a window's question before it
// closes, when Cancel kept it open). A command whose modal window refuses to close time after time,
// or that is still running at the hang backstop, fails the test and its modal windows are hidden past
// their close handlers; a command that does not return within twice the backstop (its handler
// spinning without events) ends the program with its name, so that no run hangs.

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "platform/ui/Dispatch.h"
#include "platform/ui/testing/GuiTest.h"
#include "platform/ui/testing/UserInput.h"

#include "HangBackstop.h"

namespace plat::testing {

// The texts the typist puts into the boxes.
inline const std::vector<std::string>& HostileTexts() {
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> t{"1e999",
                                   "-1e999",
                                   "2e38",
                                   "-2e38",
                                   "1e-46",
                                   "nan",
                                   "inf",
                                   "12,5",
                                   "",
                                   "abc",
                                   "-",
                                   ".",
                                   std::string(400, '9')};
        std::string long10k;
        while (long10k.size() < 10000)
            long10k += "1234567.9,";
        t.push_back(long10k.substr(0, 10000));
        return t;
    }();
    return texts;
}

// A short name for a text in a test's name ("400 digits" and the like for the long ones).
inline std::string HostileTextName(const std::string& text) {
    if (text.size() > 100)
        return std::to_string(text.size()) + " characters";
    return text.empty() ? "empty" : text;
}

class HostileTypist {
public:
    // open: the window, opened afresh when it is not shown (a fresh program: the caller's fixture
    // made it so).
    // boxes, files: the scripted services of the test, which from now on answer whatever comes.
    // beforeFill: what the test does to the window before each filling of its boxes (a grid
    // cell's editor opened, so that the text goes into the cell too).
    HostileTypist(ScriptedMessageBoxes& boxes, ScriptedFileDialogs& files, std::function<QWidget*()> open,
                  std::function<void(QWidget*)> beforeFill = {})
        : open_(std::move(open)), beforeFill_(std::move(beforeFill)), boxes_(boxes),
          freeze_([this] { return pressing_; }) {
        boxes.OnUnexpected = [](const MessageBoxRequest&) {};
        files.OnUnexpected = [](const std::string&) {};
        QObject::connect(&closer_, &QTimer::timeout, [this] { Tick(); });
        closer_.start(20);
    }

    // Runs every command of the window with the text in all its boxes; the problems found.
    std::vector<std::string> Run(const std::string& text) {
        problems_.clear();
        QPointer<QWidget> window = Open();
        const std::size_t count = Commands(window).size();
        for (std::size_t i = 0; i < count && !stuck_; ++i) {
            if (!window || !window->isVisible())
                window = Open();
            if (beforeFill_)
                beforeFill_(window);
            Fill(window, text);
            const std::vector<Command> commands = Commands(window);
            if (i >= commands.size())
                break;
            const Command& c = commands[i];
            if (!c.enabled())
                continue;
            Press(c, window);
        }
        return problems_;
    }

private:
    struct Command {
        std::string name;
        std::function<bool()> enabled;
        std::function<bool()> press; // false: the command could not be reached
    };

    // A command is stuck (a modal loop that no close ends) when its modal windows have refused this
    // many closes, or, whatever its loop, when it is still running at the hang backstop: the test
    // fails and the typist breaks out, so that it does not hang. A window that asks before it closes
    // takes two.
    static constexpr int kRefusedClosesWhenStuck = 50;

    // The window opened, with what its handlers do meanwhile (a load, an activation, a first redraw)
    // watched as a command's are.
    QWidget* Open() {
        const int failures = HandlerFailures();
        QWidget* window = open_();
        QApplication::processEvents();
        if (HandlerFailures() != failures)
            problems_.push_back("opening the window: a handler threw: " + LastBox());
        return window;
    }

    void Press(const Command& c, QWidget* window) {
        const int failures = HandlerFailures();
        pressing_ = c.name;
        refusedCloses_ = 0;
        freeze_.Arm();
        start_ = std::chrono::steady_clock::now();
        const bool reached = c.press();
        freeze_.Disarm();
        QApplication::processEvents();
        pressing_.clear();
        if (stuck_)
            return;
        if (!reached)
            problems_.push_back(c.name + ": cannot be reached by the mouse");
        if (HandlerFailures() != failures)
            problems_.push_back(c.name + ": the handler threw: " + LastBox());
        if (QApplication::activeModalWidget() != nullptr)
            problems_.push_back(c.name + ": a modal window stays open");
        if (window && window->isVisible() && !window->isEnabled())
            problems_.push_back(c.name + ": the window is left disabled");
    }

    // Every 20 ms: the pop-up or modal window on top is closed (not the typist's own drop-downs on
    // the way to a menu command); a command that is stuck is ended.
    void Tick() {
        if (stuck_) {
            BreakOut();
            return;
        }
        if (!pressing_.empty() && std::chrono::steady_clock::now() - start_ > backstop::kLimit) {
            Stuck("still running after " + std::to_string(backstop::kLimit.count()) + " minutes");
            return;
        }
        if (navigating_)
            return;
        if (QWidget* popup = QApplication::activePopupWidget()) {
            popup->close();
        } else if (QPointer<QWidget> modal = QApplication::activeModalWidget()) {
            const std::size_t asked = boxes_.Shown().size();
            modal->close();
            if (!modal || !modal->isVisible())
                return;
            // A window that asks before it closes and stays for the scripted Cancel (a "Save
            // changes?") is answered No the next time, as by a user who means to leave.
            if (boxes_.Shown().size() > asked)
                boxes_.Expect(boxes_.Shown().back().prompt, vbNo);
            if (++refusedCloses_ >= kRefusedClosesWhenStuck)
                Stuck("closed " + std::to_string(kRefusedClosesWhenStuck) + " times in vain");
        }
    }

    // The command being pressed fails as stuck, naming the modal window on top, and the typist
    // breaks out of it.
    void Stuck(const std::string& why) {
        std::string problem = pressing_ + ": " + why;
        if (QWidget* top = QApplication::activeModalWidget())
            problem += ", window \"" + top->objectName().toStdString() + "\" will not close";
        problems_.push_back(problem);
        stuck_ = true;
        BreakOut();
    }

    // Ends the stuck command's loops one by one: the modal window on top hidden past its close
    // handlers (a window of the program through its form, which ends its loop), and once none is
    // left, whatever loop still runs.
    void BreakOut() {
        if (pressing_.empty())
            return;
        QWidget* top = QApplication::activeModalWidget();
        if (top == nullptr) {
            QCoreApplication::exit(1);
            return;
        }
        for (Form* form : LoadedForms()) {
            if (form->Window() == top) {
                form->Hide();
                return;
            }
        }
        top->hide();
    }

    static void Fill(QWidget* window, const std::string& text) {
        const QString t = QString::fromStdString(text);
        for (QLineEdit* edit : window->findChildren<QLineEdit*>())
            if (edit->isVisible() && edit->isEnabled() && !edit->isReadOnly())
                edit->setText(t);
    }

    // The menu commands below `actions`, each chosen by mouse clicks along its path of captions.
    void Actions(QMenuBar* bar, const QList<QAction*>& actions, const std::vector<QPointer<QAction>>& chain,
                 const std::vector<std::string>& path, std::vector<Command>& out) {
        for (QAction* a : actions) {
            if (a->isSeparator())
                continue;
            std::vector<QPointer<QAction>> to = chain;
            to.emplace_back(a);
            std::vector<std::string> captions = path;
            captions.push_back(a->text().toStdString());
            if (a->menu() != nullptr) {
                Actions(bar, a->menu()->actions(), to, captions, out);
                continue;
            }
            std::string name = "menu";
            for (const std::string& caption : captions)
                name += "/" + caption;
            QPointer<QMenuBar> on(bar);
            out.push_back({name,
                           [to] {
                               for (const QPointer<QAction>& p : to)
                                   if (!p || !p->isEnabled() || !p->isVisible())
                                       return false;
                               return true;
                           },
                           [this, on, captions] {
                               navigating_ = true;
                               const bool clicked =
                                   on && ClickMenu(*on, captions, [this] { navigating_ = false; });
                               navigating_ = false;
                               return clicked;
                           }});
        }
    }

    std::vector<Command> Commands(QWidget* window) {
        std::vector<Command> out;
        for (QPushButton* b : window->findChildren<QPushButton*>()) {
            QPointer<QPushButton> p(b);
            out.push_back({"button " + b->text().toStdString(),
                           [p] { return p && p->isVisible() && p->isEnabled(); },
                           [p] {
                               QTest::mouseClick(p, Qt::LeftButton);
                               return true;
                           }});
        }
        for (QToolButton* b : window->findChildren<QToolButton*>()) {
            QPointer<QToolButton> p(b);
            out.push_back(
                {"tool " + b->toolTip().toStdString(),
                 [p] { return p && p->isVisible() && p->isEnabled() && p->defaultAction() != nullptr; },
                 [p] {
                     QTest::mouseClick(p, Qt::LeftButton);
                     return true;
                 }});
        }
        if (QMenuBar* bar = window->findChild<QMenuBar*>())
            Actions(bar, bar->actions(), {}, {}, out);
        return out;
    }

    std::string LastBox() {
        const auto& shown = boxes_.Shown();
        return shown.empty() ? std::string() : shown.back().prompt;
    }

    // Ends the test program when a command has not returned within twice the hang backstop (a handler
    // that spins, so that the stuck command's break-out never runs): the test fails instead of hanging.
    class FreezeGuard {
    public:
        explicit FreezeGuard(std::function<std::string()> pressing)
            : pressing_(std::move(pressing)), thread_([this](std::stop_token stop) { Watch(stop); }) {}
        ~FreezeGuard() {
            thread_.request_stop();
            changed_.notify_all();
        }
        FreezeGuard(const FreezeGuard&) = delete;
        FreezeGuard& operator=(const FreezeGuard&) = delete;

        void Arm() { Set(true); }
        void Disarm() { Set(false); }

    private:
        void Set(bool armed) {
            {
                const std::lock_guard lock(mutex_);
                armed_ = armed;
                ++generation_;
                name_ = armed ? pressing_() : std::string();
            }
            changed_.notify_all();
        }
        void Watch(const std::stop_token& stop) {
            std::unique_lock lock(mutex_);
            while (!stop.stop_requested()) {
                const unsigned generation = generation_;
                if (!armed_) {
                    changed_.wait(lock, stop, [&] { return generation_ != generation; });
                    continue;
                }
                if (!changed_.wait_for(lock, stop, 2 * backstop::kLimit,
                                       [&] { return generation_ != generation; }) &&
                    !stop.stop_requested()) {
                    std::fprintf(stderr, "hostile typist: %s froze the program\n", name_.c_str());
                    std::fflush(stderr);
                    std::_Exit(1);
                }
            }
        }
        std::function<std::string()> pressing_;
        std::mutex mutex_;
        std::condition_variable_any changed_;
        bool armed_ = false;
        unsigned generation_ = 0;
        std::string name_;
        std::jthread thread_;
    };

    std::function<QWidget*()> open_;
    std::function<void(QWidget*)> beforeFill_;
    ScriptedMessageBoxes& boxes_;
    QTimer closer_;
    std::vector<std::string> problems_;
    std::string pressing_;
    std::chrono::steady_clock::time_point start_;
    int refusedCloses_ = 0;
    bool navigating_ = false;
    bool stuck_ = false;
    FreezeGuard freeze_;
};

} // namespace plat::testing

#endif

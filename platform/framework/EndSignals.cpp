#include "platform/framework/EndSignals.h"

#include "platform/framework/MessageBox.h"

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QSessionManager>
#include <QSocketNotifier>
#include <QStringList>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

namespace framework {

namespace {

constexpr std::array<int, 3> kEndSignals{SIGTERM, SIGHUP, SIGINT};
// The pause between two looks at the windows and loops while the program ends.
constexpr int kTickMs = 25;
// How many looks a modal window that a close did not end gets before it is ended without its own say.
constexpr int kCloseTries = 40;

// The write end of the pipe, read by the handler; -1 while no object listens.
std::atomic<int> gWriteEnd{-1};
int gReadEnd = -1;
struct Previous {
    struct sigaction action {};
    bool replaced = false;
};
std::array<Previous, kEndSignals.size()> gPrevious;

// Async-signal-safe: one write of the signal's number; a full pipe loses nothing that matters (a signal is there).
extern "C" void OnEndSignal(int signal) {
    const int saved = errno;
    const int fd = gWriteEnd.load(std::memory_order_relaxed);
    if (fd >= 0) {
        const unsigned char byte = static_cast<unsigned char>(signal);
        [[maybe_unused]] const ssize_t written = ::write(fd, &byte, 1);
    }
    errno = saved;
}

void WriteLine(const QString& text) {
    const QByteArray bytes = text.toLocal8Bit();
    std::fprintf(stderr, "%s\n", bytes.constData());
    std::fflush(stderr);
}

// What a window says, for standard error: its title and its texts.
QString TextsOf(QWidget* window) {
    QStringList texts;
    if (!window->windowTitle().isEmpty())
        texts << window->windowTitle();
    for (const QLabel* label : window->findChildren<QLabel*>())
        if (label->isVisibleTo(window) && !label->text().trimmed().isEmpty())
            texts << DisplayedLines(label->text()).simplified();
    return texts.join(QStringLiteral(" | "));
}

} // namespace

QString EndSignalName(int signal) {
    switch (signal) {
    case SIGTERM:
        return QStringLiteral("SIGTERM");
    case SIGHUP:
        return QStringLiteral("SIGHUP");
    case SIGINT:
        return QStringLiteral("SIGINT");
    default:
        return QStringLiteral("signal %1").arg(signal);
    }
}

EndSignals::EndSignals(QString program, std::function<void()> quit)
    : mProgram(std::move(program)), mQuit(std::move(quit)) {
    int ends[2] = {-1, -1};
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) {
        WriteLine(QStringLiteral("%1: the end of the session cannot be watched: %2")
                      .arg(mProgram, QString::fromLocal8Bit(std::strerror(errno))));
        return;
    }
    gReadEnd = ends[0];
    gWriteEnd.store(ends[1]);
    mNotifier = new QSocketNotifier(gReadEnd, QSocketNotifier::Read, this);
    connect(mNotifier, &QSocketNotifier::activated, this, [this] { ReadPipe(); });
    mTimer = new QTimer(this);
    mTimer->setInterval(kTickMs);
    connect(mTimer, &QTimer::timeout, this, [this] { Tick(); });
    for (size_t i = 0; i < kEndSignals.size(); ++i) {
        struct sigaction current {};
        if (::sigaction(kEndSignals[i], nullptr, &current) != 0 || current.sa_handler == SIG_IGN)
            continue;
        struct sigaction action {};
        action.sa_handler = &OnEndSignal;
        sigemptyset(&action.sa_mask);
        // Calls that the signal interrupts go on, wherever a thread was.
        action.sa_flags = SA_RESTART;
        if (::sigaction(kEndSignals[i], &action, &gPrevious[i].action) == 0)
            gPrevious[i].replaced = true;
    }
}

EndSignals::~EndSignals() {
    for (size_t i = 0; i < kEndSignals.size(); ++i) {
        if (gPrevious[i].replaced) {
            struct sigaction ignore {};
            ignore.sa_handler = SIG_IGN;
            sigemptyset(&ignore.sa_mask);
            ::sigaction(kEndSignals[i], mEndsWithTheProcess ? &ignore : &gPrevious[i].action, nullptr);
        }
        gPrevious[i] = {};
    }
    const int writeEnd = gWriteEnd.exchange(-1);
    delete mNotifier;
    if (writeEnd >= 0)
        ::close(writeEnd);
    if (gReadEnd >= 0)
        ::close(gReadEnd);
    gReadEnd = -1;
    if (mReceived)
        SetMessageBoxHook(std::move(mPreviousHook));
}

void EndSignals::ReadPipe() {
    int first = 0;
    unsigned char bytes[16];
    for (;;) {
        const ssize_t count = ::read(gReadEnd, bytes, sizeof bytes);
        if (count <= 0)
            break;
        if (!first)
            first = bytes[0];
    }
    if (!first || mReceived)
        return;
    mReceived = first;
    mSince.start();
    WriteLine(QStringLiteral("%1: %2: quitting").arg(mProgram, EndSignalName(first)));
    // Nobody may be there to answer a box: what it would say goes to standard error.
    mPreviousHook = SetMessageBoxHook([program = mProgram](const QString& text) {
        WriteLine(QStringLiteral("%1: %2").arg(program, DisplayedLines(text)));
    });
    // What would be lost is kept first.
    Keep();
    mTimer->start();
    Tick();
}

void EndSignals::Keep() {
    if (!mKeep)
        return;
    // A failure to keep is said, and the end goes on.
    try {
        for (const QString& line : mKeep())
            WriteLine(QStringLiteral("%1: %2").arg(mProgram, line));
    } catch (const std::exception& e) {
        WriteLine(QStringLiteral("%1: %2").arg(mProgram, QString::fromLocal8Bit(e.what())));
    }
}

void EndSignals::AnswerSessionSaveRequests(std::function<bool()> ask) {
    mAsk = std::move(ask);
    auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!application)
        return;
    connect(
        application, &QGuiApplication::commitDataRequest, this,
        [this](QSessionManager& manager) {
            const bool mayAsk = manager.allowsInteraction();
            const bool mayEnd = AnswerSessionSaveRequest(mayAsk);
            if (mayAsk)
                manager.release();
            if (!mayEnd)
                manager.cancel();
        },
        Qt::DirectConnection);
}

bool EndSignals::AnswerSessionSaveRequest(bool mayAsk) {
    if (mayAsk)
        return !mAsk || mAsk();
    Keep();
    return true;
}

void EndSignals::Tick() {
    QWidget* front = QApplication::activePopupWidget();
    if (!front)
        front = QApplication::activeModalWidget();
    if (front)
        Dismiss(front);
    if (!mInMainLoop || mQuitRun)
        return;
    // The quit runs from the main loop, once what the signal interrupted (a measuring window's run, a box) has
    // returned: it puts the displays back after the run has put back its own.
    const bool bounded = mSince.elapsed() >= kLoopBoundMs;
    if (!bounded && (front || QThread::currentThread()->loopLevel() > 1))
        return;
    mQuitRun = true;
    mQuit();
}

void EndSignals::Dismiss(QWidget* window) {
    mClosed.removeAll(QPointer<QWidget>());
    if (!mClosed.contains(window)) {
        mClosed.append(window);
        mDismissTries = 0;
        const QString texts = TextsOf(window);
        if (!texts.isEmpty())
            WriteLine(QStringLiteral("%1: closed unanswered: %2").arg(mProgram, texts));
        window->close();
        return;
    }
    // A window that keeps itself open through its close, or comes back to the front after the question its close
    // asked, ends without its own say.
    if (++mDismissTries < kCloseTries)
        return;
    mDismissTries = 0;
    if (auto* dialog = qobject_cast<QDialog*>(window))
        dialog->done(QDialog::Rejected);
    else
        window->hide();
}

} // namespace framework

/*
 * Shows how far a transfer has come, with a bar, a percentage line and a Cancel button. The
 * constructor builds and shows the window; after that SetValue updates bar and line together from
 * the received and total counts. Cancel and Escape take the same path: the callback given to
 * SetSocket runs, then the window closes.
 */
#include "common/dialogs/Progress.h"

#include "common/dialogs/DialogServices.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>

#include <algorithm>
#include <cmath>
#include <limits>

Progress::Progress(QWidget* parent) : QWidget(parent, Qt::Window) {
    Layout();
    CreateControls();
    Event_Open();
    show();
}

void Progress::Layout() {
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(600, 140);
}

void Progress::CreateControls() {
    m_Progress = new QProgressBar(this);
    m_Progress->setObjectName(QStringLiteral("m_Progress"));
    m_Progress->setGeometry(85, 35, 430, 20);
    m_Progress->setRange(0, 100);
    m_Progress->setValue(0);
    m_Progress->setTextVisible(false);

    m_Status = new QLabel(DialogServices::Text().update, this);
    m_Status->setObjectName(QStringLiteral("m_Status"));
    m_Status->setGeometry(85, 67, 430, 20);
    // The line stands on the window's dark background: the shared text grey keeps it legible.
    QPalette palette = m_Status->palette();
    palette.setColor(QPalette::WindowText, DialogServices::GetCustomTextColor());
    m_Status->setPalette(palette);

    m_Cancel = new QPushButton(DialogServices::Text().cancel, this);
    m_Cancel->setObjectName(QStringLiteral("m_Cancel"));
    m_Cancel->setGeometry(500, 100, 80, 20);
    m_Cancel->setAutoDefault(false);
    connect(m_Cancel, &QPushButton::clicked, this, &Progress::m_Cancel_Action);
}

void Progress::Event_Open() {
    if (autoFillBackground())
        setAutoFillBackground(false);
    setWindowTitle(DialogServices::WindowTitle());
}

void Progress::paintEvent(QPaintEvent*) {
    QPainter g(this);
    Event_Paint(g);
}

void Progress::Event_Paint(QPainter& g) {
    g.fillRect(0, 0, width() + 1, height() + 1, DialogServices::GetCustomBackColor());
}

void Progress::SetSocket(Socket socket) { mSock = std::move(socket); }

// Rounds down, so 999 of 1000 still reads 99. A total of zero or less gives 0 instead of a
// division by zero.
int64_t Progress::Percentage(int64_t received, int64_t total) {
    if (total <= 0)
        return 0;
    return static_cast<int64_t>(std::floor(static_cast<double>(received) / static_cast<double>(total) * 100.0));
}

void Progress::SetValue(int64_t received, int64_t total) {
    m_Status->setText(DialogServices::Text().update + QLatin1Char(' ') + QString::number(Percentage(received, total)) +
                      QStringLiteral(" / 100"));
    if (total <= 0) {
        // A range of 0 to 0 would turn the bar into a busy indicator, so an unknown total shows an
        // empty bar of 100 steps.
        m_Progress->setRange(0, 100);
        m_Progress->setValue(0);
        return;
    }
    // The bar counts in int; larger transfers are shown in proportion.
    const int64_t limit = std::numeric_limits<int>::max();
    // The added 1 makes the scaled total fit an int. A total of 5000000000 gives 2 + 1 = 3 and a
    // range up to 1666666666; 2500000000 received then stands at 833333333.
    const int64_t scale = total > limit ? total / limit + 1 : 1;
    const int64_t value = std::clamp<int64_t>(received, 0, total) / scale;
    // The range goes first because QProgressBar ignores a value outside its current range.
    m_Progress->setRange(0, static_cast<int>(total / scale));
    m_Progress->setValue(static_cast<int>(value));
}

void Progress::m_Cancel_Action() {
    // The callback is optional and runs while the window still exists. It must not delete the
    // window directly, since close follows.
    if (mSock)
        mSock();
    close();
}

void Progress::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        m_Cancel->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

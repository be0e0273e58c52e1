/*
 * Runs the maintenance window: buttons that open the program's folders, and two that put the
 * preferences file or the display records out of use by renaming them. CheckStartupKey opens it
 * when the Control key is down. Most actions follow one path: Busy puts stars in both labels, the
 * work runs, and its code lands in the status label, 0 for success. A star left in the status
 * means the action stopped before it had a code.
 */
#include "calibrator/state/windows/Utility.h"

#include "calibrator/core/CMSSupport.h"
#include "calibrator/core/Utils.h"
#include "calibrator/state/App.h"
#include "calibrator/state/UtilsErrorDialog.h"
#include "calibrator/texts/STRs.h"
#include "common/prefs/PreferencesUtils.h"
#include "common/records/DisplayInfo.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QUrl>

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <stdio.h>

namespace {

// While set, it takes the place of the modal loop in ShowModal.
Utility::ShowHook gShowHook;

const QString kCompany = QStringLiteral("Corvane");

QLabel* MakeLabel(QWidget* parent, const QString& text, int left, int top, int width, int height,
                  Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(left, top, width, height);
    label->setAlignment(alignment);
    // Plain text keeps a path that contains markup characters from being read as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    label->setAttribute(Qt::WA_TranslucentBackground);
    label->setStyleSheet(QStringLiteral("color: rgb(154,154,154); background: transparent;"));
    return label;
}

QPushButton* MakeButton(QWidget* parent, const QString& text, int left, int top, int width, int height) {
    auto* button = new QPushButton(text, parent);
    button->setGeometry(left, top, width, height);
    // Push buttons in a QDialog are auto-default unless told otherwise. Turned off, pressing
    // Return can't set off a button, which matters for the two marked Delete.
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

// Shows the application icon as its backdrop.
class IconCanvas : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        const QImage icon = App::GetVireoIcon();
        if (icon.isNull())
            return;
        QPainter painter(this);
        // The image is stretched to the canvas, 64 by 64 here, whatever its own size.
        painter.drawImage(rect(), icon);
    }
};

} // namespace

// Hands back the hook it replaces, so a caller can put that one back afterwards.
Utility::ShowHook Utility::SetShowHook(ShowHook hook) {
    ShowHook previous = std::move(gShowHook);
    gShowHook = std::move(hook);
    return previous;
}

void Utility::ShowModal(Utility& window) {
    if (gShowHook) {
        // No show event comes on this path, so the opening step is run by hand; the hook then sees
        // the window with its title and empty labels.
        window.Event_Open();
        gShowHook(window);
        window.hide();
        return;
    }
    window.exec();
}

Utility::Utility(QWidget* parent) : QDialog(parent) {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(540, 294);
    setModal(true);

    ScreenTitle = MakeLabel(this, QStringLiteral("open folder containing application"), 112, 14, 408, 20);
    m_OpenAppFolder = MakeButton(this, QStringLiteral("Open"), 20, 13, 80, 22);
    StaticText2 = MakeLabel(this, QStringLiteral("Status:"), 20, 253, 80, 20, Qt::AlignRight | Qt::AlignVCenter);
    // This text and that of m_Info are placeholders, cleared by Event_Open before the window is
    // used.
    m_Status = MakeLabel(this, QStringLiteral("Status"), 112, 253, 169, 20);
    m_OpenPrefFolder = MakeButton(this, QStringLiteral("Open"), 20, 46, 80, 22);
    StaticText3 = MakeLabel(this, QStringLiteral("open folder containing preferences"), 112, 47, 408, 20);
    m_OpenColorFolder = MakeButton(this, QStringLiteral("Open"), 20, 79, 80, 22);
    StaticText4 = MakeLabel(this, QStringLiteral("open folder containing profiles"), 112, 80, 408, 20);
    m_DoneButton = MakeButton(this, QStringLiteral("Done"), 440, 252, 80, 22);
    m_DeletePrefs = MakeButton(this, QStringLiteral("Delete"), 20, 112, 80, 22);
    StaticText5 = MakeLabel(this, QStringLiteral("delete the preferences file"), 112, 113, 408, 20);
    StaticText6 = MakeLabel(this, QStringLiteral("delete the display information"), 112, 146, 408, 20);
    m_DeleteDisplayInfo = MakeButton(this, QStringLiteral("Delete"), 20, 145, 80, 22);
    m_Info =
        MakeLabel(this, QStringLiteral("Information\nInformation"), 112, 212, 408, 28, Qt::AlignLeft | Qt::AlignTop);
    StaticText7 = MakeLabel(this, QStringLiteral("Info:"), 20, 216, 80, 20, Qt::AlignRight | Qt::AlignVCenter);
    Canvas1 = new IconCanvas(this);
    Canvas1->setGeometry(456, 14, 64, 64);
    Canvas1->setFocusPolicy(Qt::NoFocus);

    connect(m_OpenAppFolder, &QPushButton::clicked, this, &Utility::m_OpenAppFolder_Action);
    connect(m_OpenPrefFolder, &QPushButton::clicked, this, &Utility::m_OpenPrefFolder_Action);
    connect(m_OpenColorFolder, &QPushButton::clicked, this, &Utility::m_OpenColorFolder_Action);
    connect(m_DoneButton, &QPushButton::clicked, this, &Utility::m_DoneButton_Action);
    connect(m_DeletePrefs, &QPushButton::clicked, this, &Utility::m_DeletePrefs_Action);
    connect(m_DeleteDisplayInfo, &QPushButton::clicked, this, &Utility::m_DeleteDisplayInfo_Action);
}

void Utility::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    Event_Open();
}

void Utility::Event_Open() {
    // Runs once for each window object. Hiding and showing the window again keeps the texts of the
    // last action.
    if (mOpened)
        return;
    mOpened = true;
    // The paint event paints the background.
    setAutoFillBackground(false);
    setWindowTitle(Utils::GetApplicationName(false) + QLatin1Char(' ') + Utils::GetApplicationVersion());
    m_Info->clear();
    m_Status->clear();
    update();
}

void Utility::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    Event_Paint(painter);
}

void Utility::Event_Paint(QPainter& g) { g.fillRect(0, 0, width() + 1, height() + 1, App::GetCustomBackColor()); }

void Utility::closeEvent(QCloseEvent* event) {
    Event_Close();
    event->accept();
}

// Hiding a QDialog ends its exec loop, so this is also what lets ShowModal return. The Done button
// relies on the same effect.
void Utility::Event_Close() { hide(); }

void Utility::m_DoneButton_Action() { hide(); }

void Utility::Busy() {
    m_Info->setText(QStringLiteral("*"));
    m_Status->setText(QStringLiteral("*"));
}

// Turns the yes or no of the desktop into the status code: 0 when the request was accepted, 1 when
// it was refused.
int Utility::ShowFolder(const QString& path) {
    // The desktop's file browser, asked through the desktop services: no command line is built from the path.
    return App::OpenURL(QUrl::fromLocalFile(path)) ? 0 : 1;
}

void Utility::m_OpenAppFolder_Action() {
    Busy();
    const QString folder = QCoreApplication::applicationDirPath();
    if (folder.isEmpty())
        return;
    m_Status->setText(QString::number(ShowFolder(folder)));
}

void Utility::m_OpenPrefFolder_Action() {
    Busy();
    const QDir folder =
        PreferencesUtils::GetFolderItemForPreferencesFolder(kCompany, Utils::GetApplicationNameForPrefsFolder());
    // Nothing to open: the star of Busy stays as the status.
    if (!folder.exists())
        return;
    m_Status->setText(QString::number(ShowFolder(folder.absolutePath())));
}

void Utility::m_OpenColorFolder_Action() {
    Busy();
    // A missing profile folder is told in the error dialog.
    const CMSSupport::ErrorReport report = [](const QString& text, int64_t code, const QString& where,
                                              const QString& name) {
        Utils::DisplayError(text, code, where, name, false, 6);
    };
    QFileInfo folder;
    QString message;
    int64_t code = CMSSupport::GetColorDirectory(folder, message, false, report);
    // A code of 0 with an empty path opens nothing, and the status then shows 0.
    if (code == 0 && !folder.filePath().isEmpty()) {
        code = ShowFolder(folder.absoluteFilePath());
        // The second folder is tried only after the first was opened, so the status tells the
        // first failure and a later step can't cover it.
        if (code == 0) {
            // Emptied so that the first folder's path can't pass for an answer to the second
            // request.
            folder = QFileInfo();
            code = CMSSupport::GetColorDirectory(folder, message, true, report);
            if (code == 0 && !folder.filePath().isEmpty())
                code = ShowFolder(folder.absoluteFilePath());
        }
    }
    m_Status->setText(QString::number(code));
}

// Puts an item out of use without destroying it: it stays in the same folder under its old name
// followed by the moment of the press, and can be renamed back by hand.
void Utility::RenameOutOfUse(const std::optional<QFileInfo>& item) {
    const QDateTime now = QDateTime::currentDateTime();
    Busy();
    if (!item || item->filePath().isEmpty())
        return;
    const QString path = item->absoluteFilePath();
    m_Info->setText(QStringLiteral("Delete ") + path);
    QString name = item->fileName() + QLatin1Char(' ') + now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // Changes the name in place. The colons of the time go, so a press at 10:15:30 gives a name
    // that ends in 101530.
    Utils::ValidateFileName(name);
    const QString target = item->absoluteDir().filePath(name);
    // The file system's own error code; an existing item of the new name is never replaced.
    const QByteArray from = QFile::encodeName(path);
    const QByteArray to = QFile::encodeName(target);
    int code = 0;
    // The kernel checks for the new name and renames in one step. A taken name gives EEXIST and
    // leaves both items as they were.
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) != 0) {
        // Saved at once, since the file checks below may change errno.
        code = errno;
        // File systems without the no-replace form: test, then rename.
        if (code == EINVAL || code == ENOSYS) {
            // QFileInfo::exists follows links, so a link whose target is gone reads as missing.
            // The link test makes it count as an item, here and for the new name.
            if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink())
                code = ENOENT;
            else if (QFileInfo::exists(target) || QFileInfo(target).isSymLink())
                code = EEXIST;
            else
                code = std::rename(from.constData(), to.constData()) == 0 ? 0 : errno;
        }
    }
    m_Status->setText(QString::number(code));
}

void Utility::m_DeletePrefs_Action() {
    RenameOutOfUse(PreferencesUtils::GetFolderItemForPreferencesFile(
        kCompany, Utils::GetApplicationNameForPrefsFolder(), STRs::IDS_PrefsFileName()));
}

// The folder is renamed as a whole, so the records inside stay together and unchanged.
void Utility::m_DeleteDisplayInfo_Action() { RenameOutOfUse(QFileInfo(DisplayInfo::GetRecordFolder().absolutePath())); }

namespace App {

void CheckStartupKey() {
    if (!ControlKeyDown())
        return;
    DoBeep();
    // Lives on the stack, as ShowModal returns only once the window is done with. The caller waits
    // here until then.
    Utility window;
    Utility::ShowModal(window);
}

} // namespace App

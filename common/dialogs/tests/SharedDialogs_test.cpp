#include "common/controls/BetterLookingButton.h"
#include "common/dialogs/AlertDialog.h"
#include "common/dialogs/DialogServices.h"
#include "common/dialogs/DisplayErrorDial.h"
#include "common/dialogs/HackWindow.h"
#include "common/dialogs/OKCancelDialog.h"
#include "common/dialogs/PageSetup.h"
#include "common/dialogs/StyledStaticText.h"
#include "common/dialogs/TeenyWindow.h"
#include "common/dialogs/TextPromptWindowModal.h"
#include "common/shell/ProgramShell.h"
#include "platform/display/DisplayServices.h"
#include "platform/framework/MessageBox.h"
#include "plugins/lutrix/Lutrix.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QUrl>

#include <gtest/gtest.h>

#include <ostream>
#include <utility>
#include <vector>

inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace {

QRgb Rgb(const QImage& image, int x, int y) { return image.pixel(x, y) & 0xFFFFFF; }

// Records where windows are placed, the opened addresses and the current display; gives a main window.
class SharedDialogs : public ::testing::Test {
protected:
    void SetUp() override {
        DialogServices::Services services;
        services.placeWindow = [this](QWidget*, uint32_t id, int64_t mode) { placed.emplace_back(id, mode); };
        services.currentDisplay = [this] { return currentDisplay; };
        services.openUrl = [this](const QUrl& url) {
            opened << url.toString();
            return true;
        };
        services.mainWindow = [this]() -> QWidget* { return mainExists ? &main : nullptr; };
        previous = DialogServices::Install(std::move(services));
    }
    void TearDown() override {
        AlertDialog::SetShowHook({});
        TextPromptWindowModal::SetShowHook({});
        DialogServices::Install(std::move(previous));
    }

    DialogServices::Services previous;
    std::vector<std::pair<uint32_t, int64_t>> placed;
    uint32_t currentDisplay = 0;
    QStringList opened;
    QWidget main;
    bool mainExists = false;
};

// Counts the paints a widget receives.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

class PlainWindow : public HackWindow {
public:
    PlainWindow() {
        resize(120, 80);
        Open();
    }
    int activations = 0;

protected:
    void Event_Activate() override { ++activations; }
};

void Settle() {
    for (int k = 0; k < 5; ++k) {
        QCoreApplication::processEvents();
        QTest::qWait(10);
    }
}

TEST_F(SharedDialogs, BaseWindowPaintsItsBackgroundAndRepaintsAfterReactivation) {
    PlainWindow window;
    EXPECT_FALSE(window.autoFillBackground());
    const QImage pixels = window.grab().toImage();
    for (const QPoint& at : {QPoint(0, 0), QPoint(119, 79), QPoint(60, 40)})
        EXPECT_EQ(Rgb(pixels, at.x(), at.y()), 0x2F2F2Fu) << at.x() << "," << at.y();

    // Before the main window exists only the window repaints; afterwards the main window does too. An
    // activation without a deactivation before it repaints nothing.
    QWidget other;
    main.resize(50, 50);
    main.show();
    window.show();
    other.show();
    for (bool withMain : {false, true}) {
        mainExists = withMain;
        QApplication::setActiveWindow(&window);
        Settle();
        QApplication::setActiveWindow(&other);
        Settle();
        EXPECT_TRUE(window.mLostFocus);
        PaintCounter windowPaints(&window), mainPaints(&main);
        const int before = window.activations;
        QApplication::setActiveWindow(&window);
        Settle();
        EXPECT_FALSE(window.mLostFocus);
        EXPECT_EQ(window.activations, before + 1);
        EXPECT_GE(windowPaints.paints, 1) << withMain;
        EXPECT_EQ(mainPaints.paints > 0, withMain);
    }
}

TEST_F(SharedDialogs, TeenyWindowIsATinyBareWindow) {
    TeenyWindow teeny;
    EXPECT_TRUE(teeny.isVisible());
    EXPECT_EQ(teeny.size(), QSize(10, 10));
    EXPECT_EQ(teeny.minimumSize(), QSize(10, 10));
    EXPECT_EQ(teeny.windowTitle(), "Untitled");
    EXPECT_TRUE(teeny.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_FALSE(teeny.autoFillBackground());
    EXPECT_TRUE(teeny.findChildren<QWidget*>().isEmpty());
}

TEST_F(SharedDialogs, AlertGeometryWithAndWithoutEnlargement) {
    const struct {
        int64_t enlarge;
        int height, rowTop, textHeight;
    } cases[] = {{0, 270, 232, 190}, {-5, 270, 232, 190}, {40, 310, 272, 230}};
    for (const auto& c : cases) {
        AlertDialog alert(QStringLiteral("Message"), false, true, QImage(), true, c.enlarge);
        EXPECT_TRUE(alert.isVisible());
        EXPECT_EQ(alert.size(), QSize(580, c.height)) << c.enlarge;
        EXPECT_EQ(alert.AlertCanvas()->geometry(), QRect(30, 26, 72, 72));
        EXPECT_EQ(alert.AlertText()->geometry(), QRect(124, 26, 428, c.textHeight)) << c.enlarge;
        EXPECT_EQ(alert.OKButton()->geometry(), QRect(453, c.rowTop, 99, 20)) << c.enlarge;
        EXPECT_EQ(alert.CancelButton()->geometry(), QRect(330, c.rowTop, 99, 20)) << c.enlarge;
        EXPECT_EQ(alert.DontShowBox()->geometry(), QRect(14, c.rowTop, 20, 20)) << c.enlarge;
        EXPECT_EQ(alert.DontShowText()->geometry(), QRect(38, c.rowTop, 274, 20)) << c.enlarge;
        EXPECT_EQ(alert.DontShowText()->text(), "Don't show this again");
        EXPECT_EQ(alert.OKButton()->text(), "OK");
        EXPECT_FALSE(alert.autoFillBackground());
        const QImage pixels = alert.grab().toImage();
        EXPECT_EQ(Rgb(pixels, 579, c.height - 1), 0x2F2F2Fu);
    }
}

// The answers: OK, Cancel or Return; caption clicks flip the box; Escape ends nothing.
// Every kind of message box shows a text's carriage returns as line breaks, and an OK/Cancel box measures its
// growth on the lines it shows.
TEST_F(SharedDialogs, MessageBoxesBreakLinesOnCarriageReturns) {
    const QString text = QStringLiteral("To go on:\r\r\u2022 Click the button\r\r\u2022 Wait.\r");
    const QString shown = QStringLiteral("To go on:\n\n\u2022 Click the button\n\n\u2022 Wait.\n");
    AlertDialog alert(text, false, QImage(), true, 0);
    const QLabel* alertText = alert.findChild<QLabel*>(QStringLiteral("AlertText"));
    ASSERT_TRUE(alertText);
    EXPECT_EQ(alertText->text(), shown);
    DisplayErrorDial error;
    error.SetError(text, 0, QString(), QString());
    EXPECT_EQ(error.msg->text(), shown);
    QString seen;
    OKCancelDialog::SetShowHook([&](OKCancelDialog& box) {
        seen = box.m_Message->text();
        box.m_OK_Action();
    });
    OKCancelDialog::DoModal(text, false, QStringLiteral("Cancel"), QStringLiteral("OK"), false, QString(), 1, 0, 1);
    OKCancelDialog::SetShowHook({});
    EXPECT_EQ(seen, shown);
    // Forty one-word lines are taller than the box's message area: the box grows to them.
    QString lines;
    for (int i = 0; i < 40; ++i)
        lines += QStringLiteral("line\r");
    OKCancelDialog tall(lines);
    tall.m_Message->setText(framework::DisplayedLines(lines));
    tall.GrowToMessage();
    EXPECT_GT(tall.height(), 280);
}

TEST_F(SharedDialogs, AlertAnswers) {
    enum Form { NoBox, Box };
    // Escape and a close from the window system are Cancel, or OK where Cancel is not shown.
    enum End { OK, Cancel, Return, Escape, Close };
    const struct {
        Form form;
        bool showCancel, initialBox;
        int captionClicks;
        End end;
        bool didCancel, dontShow;
    } cases[] = {
        {NoBox, false, false, 0, OK, false, false},   {NoBox, false, false, 0, Return, false, false},
        {NoBox, true, false, 0, Cancel, true, false}, {Box, true, true, 0, Cancel, true, true},
        {Box, true, false, 1, OK, false, true},       {Box, true, false, 2, OK, false, false},
        {Box, false, true, 1, Return, false, false},  {NoBox, false, false, 0, Escape, false, false},
        {NoBox, true, false, 0, Escape, true, false}, {Box, true, true, 1, Escape, true, false},
        {NoBox, true, false, 0, Close, true, false},  {NoBox, false, false, 0, Close, false, false},
    };
    for (const auto& c : cases) {
        AlertDialog::SetShowHook([&](AlertDialog& alert) {
            EXPECT_EQ(alert.CancelButton()->isVisibleTo(&alert), c.showCancel);
            EXPECT_EQ(alert.DontShowBox()->isVisibleTo(&alert), c.form == Box);
            EXPECT_EQ(alert.DontShowText()->isVisibleTo(&alert), c.form == Box);
            for (int k = 0; k < c.captionClicks; ++k)
                QTest::mouseClick(alert.DontShowText(), Qt::LeftButton, {}, QPoint(5, 5));
            if (c.end == OK)
                QTest::mouseClick(alert.OKButton(), Qt::LeftButton);
            else if (c.end == Cancel)
                QTest::mouseClick(alert.CancelButton(), Qt::LeftButton);
            else if (c.end == Close)
                alert.close();
            else
                QTest::keyClick(&alert, c.end == Return ? Qt::Key_Return : Qt::Key_Escape);
        });
        std::unique_ptr<AlertDialog> alert =
            c.form == NoBox ? std::make_unique<AlertDialog>(QStringLiteral("Message"), c.showCancel, QImage(), false, 0)
                            : std::make_unique<AlertDialog>(QStringLiteral("Message"), c.initialBox, c.showCancel,
                                                            QImage(), false, 0);
        AlertDialog::ShowModal(*alert);
        EXPECT_FALSE(alert->isVisible());
        EXPECT_EQ(alert->DidCancel(), c.didCancel) << int(&c - cases);
        EXPECT_EQ(alert->DontShow(), c.dontShow) << int(&c - cases);
    }
}

// Every form centres on the main screen first; a positioning form then centres on its display, which is the
// main screen when there is no display object (the message is still shown).
TEST_F(SharedDialogs, AlertPlacement) {
    display::ActiveDisplay second;
    second.id = 42;
    const Lutrix secondary(second);
    using Placements = std::vector<std::pair<uint32_t, int64_t>>;
    currentDisplay = 7;
    {
        AlertDialog alert(QStringLiteral("m"), false, QImage(), false, 0);
        EXPECT_EQ(placed, (Placements{{0, 1}, {7, 1}}));
    }
    placed.clear();
    {
        AlertDialog alert(QStringLiteral("m"), false, false, QImage(), true, 0);
        EXPECT_EQ(placed, (Placements{{0, 1}}));
    }
    placed.clear();
    {
        AlertDialog alert(QStringLiteral("m"), &secondary, false, false, QImage(), false, 0);
        EXPECT_EQ(placed, (Placements{{0, 1}, {42, 1}}));
    }
    placed.clear();
    {
        AlertDialog alert(QStringLiteral("m"), nullptr, false, false, QImage(), false, 0);
        EXPECT_EQ(placed, (Placements{{0, 1}, {0, 1}}));
        EXPECT_TRUE(alert.isVisible());
        EXPECT_EQ(alert.AlertText()->text(), "m");
    }
}

TEST_F(SharedDialogs, TextPromptLayoutWithAndWithoutMask) {
    QImage icon(72, 72, QImage::Format_RGB32);
    icon.fill(Qt::red);
    const struct {
        const char* mask;
        QRect prompt, field;
        int points;
        bool centred;
    } cases[] = {{"", {123, 26, 375, 72}, {123, 110, 375, 22}, 13, false},
                 {"AAAA", {123, 26, 375, 55}, {158, 91, 305, 22}, 16, true}};
    for (const auto& c : cases) {
        currentDisplay = 3;
        placed.clear();
        TextPromptWindowModal prompt(QStringLiteral("Save As..."), QStringLiteral("Save Display Profile:"),
                                     QLatin1String(c.mask), QString(), icon, 64);
        EXPECT_TRUE(prompt.isVisible());
        EXPECT_EQ(prompt.windowTitle(), "Save As...");
        EXPECT_EQ(prompt.size(), QSize(525, 223));
        EXPECT_EQ(prompt.IconCanvas()->geometry(), QRect(30, 26, 72, 72));
        EXPECT_EQ(prompt.PromptText()->geometry(), c.prompt) << c.mask;
        EXPECT_EQ(prompt.ProfileNameText()->geometry(), c.field) << c.mask;
        EXPECT_EQ(prompt.ProfileNameText()->font().pointSize(), c.points);
        EXPECT_EQ(bool(prompt.ProfileNameText()->alignment() & Qt::AlignHCenter), c.centred);
        EXPECT_EQ(prompt.ProfileNameText()->inputMask().isEmpty(), *c.mask == 0);
        EXPECT_EQ(prompt.OKButton()->geometry(), QRect(392, 181, 99, 20));
        EXPECT_EQ(prompt.CancelButton()->geometry(), QRect(264, 181, 99, 20));
        EXPECT_EQ(placed, (std::vector<std::pair<uint32_t, int64_t>>{{3, 1}}));
        const QImage pixels = prompt.grab().toImage();
        EXPECT_EQ(Rgb(pixels, 524, 222), 0x2F2F2Fu);
        EXPECT_EQ(Rgb(pixels, 31, 27), 0xFF0000u);
    }
}

// The reply is the typed text after OK (Return) and empty after Cancel; Escape ends nothing; the field holds at
// most the limit.
TEST_F(SharedDialogs, TextPromptAnswers) {
    const QString seventy(70, QLatin1Char('n'));
    const struct {
        QString proposed;
        const char* typed;
        int end; // 0 OK, 1 Cancel, 2 Return
        bool cancelled;
        QString reply;
    } cases[] = {
        {QStringLiteral("Display-1"), "", 0, false, QStringLiteral("Display-1")},
        {QStringLiteral("Display-1"), " v2", 2, false, QStringLiteral("Display-1 v2")},
        {QString(), "", 0, false, QString()},
        {QStringLiteral("Display-1"), "edited", 1, true, QString()},
        {seventy, "xyz", 0, false, seventy.left(64)},
        {QString(64, QLatin1Char('m')), "", 0, false, QString(64, QLatin1Char('m'))},
    };
    for (const auto& c : cases) {
        TextPromptWindowModal::SetShowHook([&](TextPromptWindowModal& prompt) {
            QLineEdit* field = prompt.ProfileNameText();
            field->setFocus();
            field->end(false);
            QTest::keyClicks(field, QLatin1String(c.typed));
            QTest::keyClick(field, Qt::Key_Escape);
            EXPECT_TRUE(prompt.isVisible());
            if (c.end == 0)
                QTest::mouseClick(prompt.OKButton(), Qt::LeftButton);
            else if (c.end == 1)
                QTest::mouseClick(prompt.CancelButton(), Qt::LeftButton);
            else
                QTest::keyClick(field, Qt::Key_Return);
        });
        TextPromptWindowModal prompt(QStringLiteral("Save As..."), QStringLiteral("Name:"), QString(), c.proposed,
                                     QImage(), 64);
        EXPECT_EQ(prompt.ProfileNameText()->text(), c.proposed.left(64));
        TextPromptWindowModal::ShowModal(prompt);
        EXPECT_FALSE(prompt.isVisible());
        EXPECT_EQ(prompt.DidCancel(), c.cancelled) << c.proposed.toStdString() << c.typed;
        EXPECT_EQ(prompt.Reply(), c.reply) << c.proposed.toStdString() << c.typed;
    }
}

// Only absolute http and https addresses with a host and mailto addresses are opened.
TEST(LinkTextArea, OnlyWebAndMailAddressesOpen) {
    const struct {
        const char* text;
        bool opens;
    } cases[] = {
        {"http://example.org/update", true},
        {"HTTPS://Example.org/a?b=c", true},
        {"mailto:support@example.org", true},
        {"https://example.org/page.", true},
        {"ftp://example.org/file", false},
        {"file:///etc/passwd", false},
        {"FILE:///home/user/.ssh/id_rsa", false},
        {"javascript:alert(1)", false},
        {"data:text/html,<script>x</script>", false},
        {"/usr/bin/xterm", false},
        {"update/notes.html", false},
        {"//example.org/x", false},
        {"http:///nohost", false},
        {"https://exa mple.org", false},
        {"$(rm -rf ~)", false},
        {"mailto:", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StyledStaticText::OpenableAddress(QLatin1String(c.text)).has_value(), c.opens) << c.text;
}

// Addresses are styled wherever they occur (any letter case); a click opens the pressed link only when it is safe;
// styled text that is no address, and releases outside the control, open nothing.
TEST_F(SharedDialogs, LinkTextAreaStylesAndOpensLinks) {
    StyledStaticText area;
    area.resize(400, 200);
    area.show();
    area.setPlainText(QStringLiteral("See https://example.org/new and HTTPS://EXAMPLE.ORG/NEW, "
                                     "ftps://files.example.org or file:///etc/passwd\nmail mailto:help@example.org"));
    const QString text = area.toPlainText();
    const auto styledAt = [&](const QString& what, int from = 0) {
        const auto run = area.RunAt(text.indexOf(what, from));
        return run && area.IsLink(*run) && run->text == what;
    };
    EXPECT_TRUE(styledAt(QStringLiteral("https://example.org/new")));
    EXPECT_TRUE(styledAt(QStringLiteral("HTTPS://EXAMPLE.ORG/NEW,")));
    EXPECT_TRUE(styledAt(QStringLiteral("ftps://files.example.org")));
    EXPECT_TRUE(styledAt(QStringLiteral("mailto:help@example.org")));
    EXPECT_FALSE(styledAt(QStringLiteral("file:///etc/passwd")));
    EXPECT_EQ(area.textCursor().position(), text.size());
    EXPECT_FALSE(area.RunAt(-1).has_value());

    // Press on a character of a run, release inside the control.
    const auto click = [&](int offset, QPoint release = QPoint(10, 10)) {
        QTextCursor at(area.document());
        at.setPosition(offset);
        const QRect box = area.cursorRect(at);
        const QPoint press = area.viewport()->mapTo(&area, box.center() + QPoint(2, 0));
        ASSERT_TRUE(area.Event_MouseDown(press.x(), press.y()));
        ASSERT_EQ(area.mCharPos, offset);
        area.Event_MouseUp(release.x(), release.y());
    };
    click(int(text.indexOf(QStringLiteral("https://example.org/new"))) + 3);
    EXPECT_EQ(opened, QStringList{"https://example.org/new"});

    // Hovering a link gives it the hover colour and the pointing hand; it stays a link.
    {
        QTextCursor at(area.document());
        at.setPosition(int(text.indexOf(QStringLiteral("ftps:"))) + 2);
        const QPoint over = area.viewport()->mapTo(&area, area.cursorRect(at).center() + QPoint(2, 0));
        area.Event_MouseMove(over.x(), over.y());
        const auto run = area.RunAt(text.indexOf(QStringLiteral("ftps:")));
        ASSERT_TRUE(run && area.IsLink(*run));
        EXPECT_EQ(run->format.foreground().color(), area.URLHoverColor);
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::PointingHandCursor);
        EXPECT_TRUE(styledAt(QStringLiteral("ftps://files.example.org")));
    }
    click(int(text.indexOf(QStringLiteral("mailto:"))) + 2);
    click(int(text.indexOf(QStringLiteral("ftps:"))) + 2);
    click(int(text.indexOf(QStringLiteral("See"))) + 1);
    click(int(text.indexOf(QStringLiteral("https://example.org/new"))) + 3, QPoint(0, 10)); // on the edge
    EXPECT_EQ(opened, (QStringList{"https://example.org/new", "mailto:help@example.org"}));

    // Text underlined in the link colour by the caller counts as a link but is opened only when it is safe.
    area.setPlainText(QStringLiteral("javascript:alert(1) and relative/page.html"));
    for (const char* fake : {"javascript:alert(1)", "relative/page.html"}) {
        QTextCursor range(area.document());
        const int start = int(area.toPlainText().indexOf(QLatin1String(fake)));
        range.setPosition(start);
        range.setPosition(start + int(qstrlen(fake)), QTextCursor::KeepAnchor);
        QTextCharFormat look;
        look.setForeground(area.URLHoverColor);
        look.setFontUnderline(true);
        range.mergeCharFormat(look);
        const auto run = area.RunAt(start + 1);
        ASSERT_TRUE(run && area.IsLink(*run)) << fake;
        click(start + 1);
    }
    EXPECT_EQ(opened.size(), 2);

    // Closing gives back the cursor that was in force before.
    area.Event_Close();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

} // namespace

namespace {

// Without a printer of the system, a new printer starts on the locale's paper, carries the title it is given, and
// the page setup of a PDF printer is never the platform's page-setup dialog (which cannot serve it).
TEST(PageSetup, ANewPrinterTakesTheLocalesPaperAndItsTitle) {
    if (!QPrinterInfo::defaultPrinter().isNull())
        GTEST_SKIP() << "this machine has a default printer, whose paper comes first";
    const QLocale saved;
    const struct {
        QLocale locale;
        QPageSize::PageSizeId paper;
    } cases[] = {{QLocale::c(), QPageSize::A4},
                 {QLocale(QLocale::German, QLocale::Germany), QPageSize::A4},
                 {QLocale(QLocale::English, QLocale::UnitedStates), QPageSize::Letter},
                 {QLocale(QLocale::English, QLocale::UnitedKingdom), QPageSize::A4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale.name().toStdString());
        QLocale::setDefault(c.locale);
        QPrinter printer(QPrinter::HighResolution);
        App::PreparePrinter(printer, QStringLiteral("Report"));
        EXPECT_EQ(printer.pageLayout().pageSize().id(), c.paper);
        EXPECT_EQ(printer.docName(), QStringLiteral("Report"));
    }
    QLocale::setDefault(saved);
}

} // namespace

namespace {

// With no program to open a web address (no browser on the path), the user is told which address could not be
// opened, instead of the click doing nothing.
TEST(OpenWithDesktop, NoBrowserIsSaidWithTheAddress) {
    QTemporaryDir empty;
    ASSERT_TRUE(empty.isValid());
    const QByteArray path = qgetenv("PATH"), browser = qgetenv("BROWSER"), defaultBrowser = qgetenv("DEFAULT_BROWSER");
    qputenv("PATH", QFile::encodeName(empty.path()));
    qunsetenv("BROWSER");
    qunsetenv("DEFAULT_BROWSER");
    QStringList messages;
    const framework::MessageBoxHook previous =
        framework::SetMessageBoxHook([&](const QString& text, framework::MessageIcon) { messages << text; });
    EXPECT_FALSE(ProgramShell::OpenWithDesktop(QUrl(QStringLiteral("https://user:secret@example.org/page"))));
    framework::SetMessageBoxHook(previous);
    qputenv("PATH", path);
    if (!browser.isNull())
        qputenv("BROWSER", browser);
    if (!defaultBrowser.isNull())
        qputenv("DEFAULT_BROWSER", defaultBrowser);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(QStringLiteral("\"https://example.org/page\""))) << messages[0].toStdString();
    EXPECT_FALSE(messages[0].contains(QStringLiteral("secret")));
}

} // namespace

namespace {

// A program without an icon of its own still gives its prompts one: the plain emblem, never a null picture that the
// prompts would scale (and warn about).
TEST(DialogIcon, AProgramWithoutAnIconGetsTheEmblem) {
    DialogServices::Services services = DialogServices::Current();
    services.icon = [] { return QImage(); };
    const DialogServices::Services previous = DialogServices::Install(services);
    const QImage icon = DialogServices::Icon();
    DialogServices::Install(previous);
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(icon.size(), QSize(64, 64));
    EXPECT_NE(icon.pixelColor(32, 32).alpha(), 0);
}

} // namespace

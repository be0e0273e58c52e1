/*
 * Styles the addresses in a text as links and follows them with the mouse. A change of text runs
 * EvaluateCode, which colours and underlines each address; the mouse handlers later turn a point
 * into a character offset, the offset into a style run, and ask IsLink about that run. Press and
 * release work as a pair: the press stores the offset in mCharPos and the release opens the link
 * found there. Restyling counts as a text change in Qt, so mStyling is set around it to stop the
 * handlers from calling each other endlessly.
 */
#include "common/dialogs/StyledStaticText.h"

#include "common/dialogs/DialogServices.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>

StyledStaticText::StyledStaticText(QWidget* parent) : QTextEdit(parent) {
    // Without tracking, Qt sends move events only while a button is held, and hovering over a link
    // would go unnoticed.
    viewport()->setMouseTracking(true);
    connect(this, &QTextEdit::textChanged, this, &StyledStaticText::Event_TextChange);
}

// The qualified name says which version runs: in a destructor a subclass's override is already out
// of reach. The call takes back a cursor override that would otherwise outlive the control.
StyledStaticText::~StyledStaticText() { StyledStaticText::Event_Close(); }

std::optional<QUrl> StyledStaticText::OpenableAddress(const QString& linkText) {
    const QUrl url(linkText.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.isRelative())
        return std::nullopt;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) {
        if (url.host().isEmpty())
            return std::nullopt;
        return url;
    }
    if (scheme == QLatin1String("mailto")) {
        if (url.path().isEmpty() || !url.host().isEmpty())
            return std::nullopt;
        return url;
    }
    return std::nullopt;
}

void StyledStaticText::ColourRange(int start, int length, const QColor& colour, bool underline) {
    QTextCursor range(document());
    range.setPosition(start);
    range.setPosition(start + length, QTextCursor::KeepAnchor);
    QTextCharFormat look;
    look.setForeground(colour);
    if (underline)
        look.setFontUnderline(true);
    // Merging changes only the properties set in look, so recolouring a link without the underline
    // flag leaves its existing underline in place, which IsLink depends on.
    range.mergeCharFormat(look);
}

void StyledStaticText::EvaluateCode() {
    mStyling = true;
    // The plain text has one character for each document position, with block ends as line feeds,
    // so offsets found in it serve directly as cursor positions.
    const QString text = toPlainText();
    // Matches http, https, ftp, ftps and mailto in any case, each up to the next white space.
    static const QRegularExpression address(QStringLiteral("((ht|f)tps?://|mailto:)[\\S]+"),
                                            QRegularExpression::CaseInsensitiveOption);
    for (auto match = address.globalMatch(text); match.hasNext();)
        dict.insert(match.next().captured(0).toLower(), QStringLiteral("exists"));
    // The hash also keeps addresses from earlier texts, so this goes through all of them and
    // styles every occurrence in the current text. Searching without regard to case finds the
    // original spelling from the lower-case key.
    for (auto key = dict.constBegin(); key != dict.constEnd(); ++key) {
        const int length = int(key.key().size());
        for (qsizetype at = text.indexOf(key.key(), 0, Qt::CaseInsensitive); at >= 0;
             at = text.indexOf(key.key(), at + 1, Qt::CaseInsensitive))
            ColourRange(int(at), length, URLColor, true);
    }
    // Moving the cursor to the end also drops any selection.
    QTextCursor end(document());
    end.movePosition(QTextCursor::End);
    setTextCursor(end);
    mStyling = false;
}

std::optional<StyledStaticText::Run> StyledStaticText::RunAt(int64_t o) const {
    std::optional<Run> found;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextFragment piece = fragment.fragment();
            if (!piece.isValid())
                continue;
            // Runs come in document order, so the first one that starts beyond o ends the search.
            // With runs starting at 0 and 10, offset 9 gives the first run, and offsets 10 and 500
            // give the second.
            if (piece.position() > o)
                return found;
            found = Run{piece.position(), piece.text(), piece.charFormat()};
        }
    }
    return found;
}

bool StyledStaticText::IsLink(const Run& run) const {
    if (!run.format.fontUnderline())
        return false;
    const QColor colour = run.format.foreground().color();
    return colour.rgb() == URLColor.rgb() || colour.rgb() == URLHoverColor.rgb();
}

int64_t StyledStaticText::OffsetAt(int x, int y) const {
    // The nearest gap between characters, then the character whose box holds the point: a gap right of the
    // point belongs to the character before it.
    const QPoint inViewport = viewport()->mapFrom(this, QPoint(x, y));
    QTextCursor gap = cursorForPosition(inViewport);
    const int position = gap.position();
    // On the right half of character 7 the nearest gap is 8, which lies right of the point, so the
    // result is 7; on the left half the gap is already 7. At the start of a block the step back is
    // left out, as it would land on the end of the previous paragraph.
    if (position > 0 && !gap.atBlockStart() && cursorRect(gap).left() > inViewport.x())
        return position - 1;
    return position;
}

// Mouse events of a scroll area arrive in viewport coordinates, while the Event_ handlers work in
// those of the control; OffsetAt converts back.
QPoint StyledStaticText::ControlPoint(const QMouseEvent* event) const {
    return viewport()->mapTo(this, event->position().toPoint());
}

void StyledStaticText::SetApplicationCursor(Qt::CursorShape shape) {
    if (!QGuiApplication::instance())
        return;
    // Qt keeps override cursors on a stack. This control pushes one entry and afterwards only
    // changes it, so the single restore in Event_Close is enough.
    if (mCursorPushed) {
        QGuiApplication::changeOverrideCursor(QCursor(shape));
    } else {
        QGuiApplication::setOverrideCursor(QCursor(shape));
        mCursorPushed = true;
    }
}

void StyledStaticText::Event_Open() {
    setAcceptRichText(true);
    setReadOnly(true);
    setTabChangesFocus(true);
    setFrameShape(QFrame::NoFrame);
}

void StyledStaticText::Event_Close() {
    // The cursor in force before this control changed it comes back.
    if (mCursorPushed) {
        QGuiApplication::restoreOverrideCursor();
        mCursorPushed = false;
    }
}

void StyledStaticText::Event_TextChange() {
    if (!mStyling)
        EvaluateCode();
}

void StyledStaticText::Event_MouseEnter() { SetApplicationCursor(Qt::ArrowCursor); }

void StyledStaticText::Event_MouseMove(int x, int y) {
    if (x <= 0 || x >= width() || y <= 0 || y >= height())
        return;
    const std::optional<Run> run = RunAt(OffsetAt(x, y));
    if (!run)
        return;
    if (IsLink(*run)) {
        // Without the flag the colour change would run EvaluateCode, which would put URLColor back
        // at once and move the text cursor.
        mStyling = true;
        ColourRange(run->start, int(run->text.size()), URLHoverColor, false);
        mStyling = false;
        SetApplicationCursor(Qt::PointingHandCursor);
    } else {
        SetApplicationCursor(Qt::ArrowCursor);
    }
}

bool StyledStaticText::Event_MouseDown(int x, int y) {
    // Leaves the strip along the right edge to the base class while the scroll bar shows: at a
    // width of 300, x = 281 is passed on and x = 280 is handled here.
    if (verticalScrollBar()->isVisible() && x > width() - 20)
        return false;
    mCharPos = OffsetAt(x, y);
    SetApplicationCursor(Qt::ArrowCursor);
    return true;
}

void StyledStaticText::Event_MouseUp(int x, int y) {
    if (x <= 0 || x >= width() || y <= 0 || y >= height())
        return;
    // The run comes from where the button went down; the release point only has to lie inside the
    // control.
    const std::optional<Run> run = RunAt(mCharPos);
    if (!run || !IsLink(*run))
        return;
    if (const std::optional<QUrl> url = OpenableAddress(run->text))
        DialogServices::OpenUrl(*url);
}

void StyledStaticText::showEvent(QShowEvent* event) {
    QTextEdit::showEvent(event);
    // Show events recur each time the control is shown again, but the setup belongs to the first
    // one only.
    if (!mOpened) {
        mOpened = true;
        Event_Open();
    }
}

void StyledStaticText::enterEvent(QEnterEvent* event) {
    QTextEdit::enterEvent(event);
    Event_MouseEnter();
}

void StyledStaticText::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = ControlPoint(event);
    Event_MouseMove(at.x(), at.y());
    // The base class does not see the move, so dragging does not select text.
    event->accept();
}

void StyledStaticText::mousePressEvent(QMouseEvent* event) {
    const QPoint at = ControlPoint(event);
    mPressTaken = Event_MouseDown(at.x(), at.y());
    if (mPressTaken) {
        event->accept();
        return;
    }
    QTextEdit::mousePressEvent(event);
}

void StyledStaticText::mouseReleaseEvent(QMouseEvent* event) {
    // The release goes to whichever side took the press, so QTextEdit never gets half of a click.
    if (!mPressTaken) {
        QTextEdit::mouseReleaseEvent(event);
        return;
    }
    mPressTaken = false;
    const QPoint at = ControlPoint(event);
    Event_MouseUp(at.x(), at.y());
    event->accept();
}

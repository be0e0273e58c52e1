#pragma once

#include <QColor>
#include <QHash>
#include <QString>
#include <QTextCharFormat>
#include <QTextEdit>
#include <QUrl>

#include <cstdint>
#include <optional>

// A read-only styled text that finds web, file-transfer and mail addresses in its text, shows them as links
// (link colour and underline), turns the pointer into a pointing hand over a link and opens a clicked link
// outside the program. A link is known by its style alone: an underlined run in URLColor or URLHoverColor.
//
// The text may come from a server, so a clicked run is opened only when it parses as an absolute http or https
// address with a host, or a mailto address; everything else (file:, javascript:, data:, relative or malformed
// addresses, styled text that is no address) is refused. Addresses go to the program's address opener, never to
// a shell.
class StyledStaticText : public QTextEdit {
    Q_OBJECT
public:
    explicit StyledStaticText(QWidget* parent = nullptr);
    ~StyledStaticText() override;

    // The address a link's text stands for, or none when it must not be opened.
    static std::optional<QUrl> OpenableAddress(const QString& linkText);

    QColor URLColor = QColor(0x00, 0x80, 0xFF);
    QColor URLHoverColor = QColor(0x66, 0xFF, 0xFF);
    // The distinct link texts found so far, keyed case-insensitively (lower case); value "exists".
    QHash<QString, QString> dict;
    int64_t mCharPos = 0;

    // Finds and styles the links of the current text; run by every change of the text.
    void EvaluateCode();

    // A style run of the text: its start offset, its text and its format.
    struct Run {
        int start = 0;
        QString text;
        QTextCharFormat format;
    };
    // The run at character offset o: the last run that starts at or before o; none for an empty text or o < 0.
    std::optional<Run> RunAt(int64_t o) const;
    bool IsLink(const Run& run) const;

    virtual void Event_Open();
    virtual void Event_Close();
    virtual void Event_TextChange();
    virtual void Event_MouseEnter();
    virtual void Event_MouseMove(int x, int y);
    virtual bool Event_MouseDown(int x, int y);
    virtual void Event_MouseUp(int x, int y);

protected:
    void showEvent(QShowEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // The character offset under a point in the control's coordinates.
    int64_t OffsetAt(int x, int y) const;
    QPoint ControlPoint(const QMouseEvent* event) const;
    void SetApplicationCursor(Qt::CursorShape shape);
    void ColourRange(int start, int length, const QColor& colour, bool underline);

    bool mOpened = false;
    bool mStyling = false;
    bool mPressTaken = false;
    // Whether this control has put its own cursor over the application's, which closing takes away again.
    bool mCursorPushed = false;
};

/*
 * Gives a window the product picture as its backdrop and makes the labels that lie on it. Build
 * comes first and sets the plain background colour; Open then replaces it with the picture, either
 * as a palette brush or through an event filter that draws it at paint time. Which of the two was
 * used is recorded on the window itself, as a dynamic property or as a named child object, and
 * HasBackColor and Backdrop read their answers from there. Labels have to exist before Open runs,
 * because it recolours those it finds at that moment.
 */
#include "common/dialogs/SplashParts.h"

#include "common/dialogs/DialogServices.h"
#include "platform/framework/Resources.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>
#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPalette>

#include <algorithm>

namespace SplashParts {

namespace {

// Holds the picture of a window opened with AtOpen. While it is absent and there is no
// BackdropPainter, the window counts as still having its own colour.
const char* const kBackdropProperty = "splashBackdrop";

// Draws the window's picture under everything else it paints, making the picture at the first paint.
class BackdropPainter final : public QObject {
public:
    static constexpr const char* kName = "splashBackdropPainter";

    explicit BackdropPainter(QWidget* window) : QObject(window), mWindow(window) {
        // The class has no meta-object of its own, so PainterOf finds it by this name. As a child
        // of the window it lives exactly as long as the window needs it.
        setObjectName(QLatin1String(kName));
        window->installEventFilter(this);
    }

    const QImage& Backdrop() {
        // Made once and kept, so later paints and calls of Backdrop reuse the same image instead
        // of reading or drawing it again.
        if (mPicture.isNull())
            mPicture = Picture();
        return mPicture;
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        // The filter runs before the window's own paint handler, and the child labels paint after
        // both. The painter ends with this block, because two painters must not be active on one
        // widget at the same time.
        if (watched == mWindow && event->type() == QEvent::Paint) {
            QPainter painter(mWindow);
            painter.drawImage(0, 0, Backdrop());
        }
        // Letting the event through keeps the window's own painting and all its other handling
        // working.
        return false;
    }

private:
    QWidget* mWindow;
    QImage mPicture;
};

BackdropPainter* PainterOf(const QWidget* window) {
    return dynamic_cast<BackdropPainter*>(
        window->findChild<QObject*>(QLatin1String(BackdropPainter::kName), Qt::FindDirectChildrenOnly));
}

QImage DrawnPicture() {
    QImage picture(kWidth, kHeight, QImage::Format_RGB32);
    QPainter g(&picture);
    QLinearGradient shade(0, 0, kWidth, kHeight);
    shade.setColorAt(0, QColor(0x10, 0x1C, 0x2A));
    shade.setColorAt(1, QColor(0x2F, 0x2F, 0x2F));
    // Filled in bands of a few dozen rows: the raster engine hands a fill of many rows to its worker threads, and
    // starting them would cost more than this picture. Each pixel's colour depends on its place only, so the
    // picture is the same as from one fill.
    constexpr int kBandRows = 64;
    // With 249 rows the bands start at 0, 64, 128 and 192; the last one is cut to 249 - 192 = 57
    // rows.
    for (int top = 0; top < kHeight; top += kBandRows)
        g.fillRect(QRect(0, top, kWidth, std::min(kBandRows, kHeight - top)), shade);
    g.setPen(QColor(0x6F, 0xCD, 0xE4));
    QFont font;
    font.setPointSize(30);
    font.setBold(true);
    g.setFont(font);
    g.drawText(QRect(15, 30, kWidth - 30, 80), Qt::AlignLeft | Qt::AlignVCenter, QCoreApplication::applicationName());
    return picture;
}

} // namespace

QImage Picture() {
    const QString path = framework::ResourcesFolder() + QStringLiteral("/pictures/TqVantorAmplaSplash.png");
    if (QFileInfo(path).isFile()) {
        QImage picture(path);
        // A file that exists but cannot be decoded gives a null image and falls through to the
        // drawn picture. Scaling ignores the aspect ratio by default, so a file of other
        // proportions is stretched to fill the window.
        if (!picture.isNull())
            return picture.scaled(kWidth, kHeight);
    }
    return DrawnPicture();
}

QLabel* MakeLabel(QWidget* window, const QString& name, const QRect& place, int pointSize, const QString& text,
                  Qt::Alignment alignment, bool transparent, const QColor& layoutColor) {
    auto* label = new QLabel(text, window);
    label->setObjectName(name);
    label->setGeometry(place);
    QFont font = label->font();
    font.setPointSize(pointSize);
    font.setBold(false);
    label->setFont(font);
    label->setAlignment(alignment | Qt::AlignVCenter);
    label->setWordWrap(false);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    label->setAutoFillBackground(!transparent);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, layoutColor);
    palette.setColor(QPalette::Disabled, QPalette::WindowText, layoutColor);
    label->setPalette(palette);
    // Hiding the label explicitly means that showing the window does not reveal it; whoever needs
    // the notice has to show the label itself.
    label->setVisible(false);
    return label;
}

void Build(QWidget* window, const QColor& backColor) {
    window->setFixedSize(kWidth, kHeight);
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, backColor);
    window->setPalette(palette);
    window->setAutoFillBackground(true);
    // Setting an invalid QVariant removes a dynamic property, so HasBackColor answers true after
    // this as long as no painter is installed.
    window->setProperty(kBackdropProperty, QVariant());
}

void Open(QWidget* window, PictureTime when) {
    if (when == PictureTime::AtFirstPaint) {
        // Opening the window again must not add a second filter, which would draw the picture
        // twice per paint.
        if (!PainterOf(window))
            new BackdropPainter(window);
        window->setAutoFillBackground(false);
    } else {
        const QImage picture = Picture();
        QPalette palette = window->palette();
        palette.setBrush(QPalette::Window, QBrush(picture));
        window->setPalette(palette);
        window->setProperty(kBackdropProperty, picture);
    }
    window->setWindowTitle(DialogServices::WindowTitle());
    // The text colour of the dark interface.
    const QColor text(0xFF, 0xFE, 0xFE);
    // The search goes through nested children too, so labels inside containers also lose their
    // layout colour.
    for (QLabel* label : window->findChildren<QLabel*>()) {
        QPalette labelPalette = label->palette();
        labelPalette.setColor(QPalette::WindowText, text);
        labelPalette.setColor(QPalette::Disabled, QPalette::WindowText, text);
        label->setPalette(labelPalette);
    }
}

bool HasBackColor(const QWidget* window) {
    return !window->property(kBackdropProperty).isValid() && !PainterOf(window);
}

QImage Backdrop(const QWidget* window) {
    // The painter is asked first; with neither painter nor property the conversion below yields a
    // null image.
    if (BackdropPainter* painter = PainterOf(window))
        return painter->Backdrop();
    return window->property(kBackdropProperty).value<QImage>();
}

} // namespace SplashParts

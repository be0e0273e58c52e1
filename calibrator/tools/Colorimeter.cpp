#include "calibrator/tools/Colorimeter.h"

#include "calibrator/core/App.h"
#include "calibrator/core/Globals.h"
#include "calibrator/core/UtilsErrorDialog.h"
#include "calibrator/runs/AppJobs.h"
#include "calibrator/runs/PictureFormat.h"
#include "calibrator/texts/Tolva3_10_Strings.h"
#include "common/colour/ColorSpaces.h"
#include "platform/framework/Clock.h"
#include "plugins/probex/Probex.h"

#include <QApplication>
#include <QCloseEvent>
#include <QColorDialog>
#include <QGroupBox>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

namespace {

// The value boxes' text size in the layout.
constexpr int kValuePixels = 12;

QString Line(double value, const char* pattern, const char* suffix) {
    return PictureFormat::Format(value, QString::fromLatin1(pattern)) + QString::fromLatin1(suffix);
}

QString Lines(std::initializer_list<QString> lines) { return QStringList(lines).join(QLatin1Char('\n')); }

constexpr int kFormWidth = 801;
constexpr int kFormHeight = 576;

} // namespace

Colorimeter::Colorimeter(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Colorimeter"));
    setWindowTitle(Tolva3_10_Strings::IDS_Colorimeter());
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMaximizeButtonHint);
    setAttribute(Qt::WA_DeleteOnClose);
    resize(kFormWidth, kFormHeight);
    setMinimumSize(500, 400);
    setMaximumSize(3200, 3200);

    const QColor gray(154, 154, 154), light(188, 188, 188);
    auto group = [this](int left, int top, int width, int height) {
        auto* box = new QGroupBox(this);
        box->setGeometry(left, top, width, height);
        mRightAnchored.emplace_back(box, box->geometry());
        return box;
    };
    auto field = [this](QWidget* box, int left, const char* name) {
        auto* f = new QLineEdit(QStringLiteral("255"), box);
        f->setObjectName(QString::fromLatin1(name));
        f->setGeometry(left - 574, 46 - 33, 30, 18);
        f->setMaxLength(3);
        f->setValidator(new QIntValidator(0, 255, f));
        connect(f, &QLineEdit::textEdited, this, [this] { SetColor(); });
        return f;
    };
    QGroupBox* rgb = group(574, 33, 177, 40);
    m_RGB_R = field(rgb, 595, "m_RGB_R");
    m_RGB_G = field(rgb, 653, "m_RGB_G");
    AddLabel(rgb, 581 - 574, 13, 12, 18, QStringLiteral("R"), gray);
    m_RGB_B = field(rgb, 711, "m_RGB_B");
    AddLabel(rgb, 639 - 574, 13, 12, 18, QStringLiteral("G"), gray);
    AddLabel(rgb, 697 - 574, 13, 12, 18, QStringLiteral("B"), gray);

    auto valueBox = [&](int left, int top) {
        QGroupBox* box = group(left, top, 100, 74);
        QLabel* label = AddLabel(box, 4, 18, 90, 49, QString(), gray);
        label->setAlignment(Qt::AlignRight | Qt::AlignTop);
        QFont font(QStringLiteral("Monospace"));
        font.setStyleHint(QFont::Monospace);
        font.setPixelSize(kValuePixels); // the layout's points are pixels
        label->setFont(font);
        return label;
    };
    m_xyY = valueBox(681, 95);
    TakeReading = new QPushButton(Tolva3_10_Strings::IDS_TakeReading(), this);
    TakeReading->setObjectName(QStringLiteral("TakeReading"));
    TakeReading->setGeometry(585, 529, 190, 22);
    connect(TakeReading, &QPushButton::clicked, this, &Colorimeter::TakeReading_Action);
    m_XYZ = valueBox(575, 95);
    StaticText4 = AddLabel(this, 20, 538, 540, 18, Tolva3_10_Strings::IDS_Colorimeter_1(), gray);
    StaticText4->setAlignment(Qt::AlignCenter);
    m_Patch = new QWidget(this);
    m_Patch->setObjectName(QStringLiteral("m_Patch"));
    m_Patch->setGeometry(20, 20, 540, 518);
    m_Patch->setFocusPolicy(Qt::NoFocus);
    m_Patch->installEventFilter(this);
    m_Lab = valueBox(574, 191);
    m_Luv = valueBox(681, 191);
    m_Kelvin = valueBox(572, 287);
    m_fL = valueBox(681, 287);
    const std::array<std::tuple<int, int, int, const char*>, 7> captions{{{580, 16, 146, "RGB"},
                                                                          {581, 78, 93, "XYZ"},
                                                                          {687, 78, 93, "xyY"},
                                                                          {580, 174, 93, "Lab"},
                                                                          {686, 174, 93, "Luv"},
                                                                          {581, 270, 93, "Kelvin"},
                                                                          {687, 270, 93, "cd^m2"}}};
    for (const auto& [left, top, width, text] : captions) {
        QLabel* caption = AddLabel(this, left, top, width, 20, QString::fromLatin1(text), light);
        mRightAnchored.emplace_back(caption, caption->geometry());
    }
    setTabOrder(m_RGB_R, m_RGB_G);
    setTabOrder(m_RGB_G, m_RGB_B);
    setTabOrder(m_RGB_B, TakeReading);
    Event_Open();
}

Colorimeter::~Colorimeter() = default;

QLabel* Colorimeter::AddLabel(QWidget* parent, int left, int top, int width, int height, const QString& text,
                              QColor colour) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(left, top, width, height);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    return label;
}

void Colorimeter::Event_Open() {
    for (QLabel* box : {m_XYZ, m_xyY, m_Luv, m_Lab, m_Kelvin, m_fL})
        box->clear();
    TakeReading->setEnabled(false);
    fSensorNotSelected = true;
    // Asks the user to choose a sensor when none is present; an error (no sensor object) ends the opening.
    if (App::SensorIsSelected(true, 0)) {
        fSensorNotSelected = false;
        TakeReading->setEnabled(true);
    }
    UpdateControls();
}

void Colorimeter::Event_Activate() { UpdateControls(); }

void Colorimeter::UpdateControls() {
    const bool present = Globals::gSensor && Globals::gSensor->DeviceIsPresent();
    TakeReading->setEnabled(present && !fSensorNotSelected);
    TakeReading->setDefault(true);
}

int64_t Colorimeter::FieldValue(const QLineEdit* field) {
    const QString text = field->text().trimmed();
    int64_t value = 0;
    for (QChar c : text) {
        if (!c.isDigit())
            break;
        value = value * 10 + c.digitValue();
        if (value > 100000)
            break;
    }
    return value;
}

std::array<QString, 6> Colorimeter::ReadingTexts(const XYZColor& reading) {
    XYZColor d50;
    ColorSpaces::cmsD50_XYZ(d50);
    const double sum = reading.X + reading.Y + reading.Z;
    const double x = sum != 0.0 ? reading.X / sum : 0.0;
    const double y = sum != 0.0 ? reading.Y / sum : 0.0;
    const double Y = sum != 0.0 ? reading.Y : 0.0;
    const Types::LuvColor luv = ColorSpaces::XYZ2Luv(reading, d50);
    const Types::LabColor lab = ColorSpaces::XYZ2Lab(reading, d50);
    // Without luminance there is no colour temperature: the copy stays black, which has neither temperature nor
    // distance.
    XYZColor normalised;
    if (reading.Y != 0.0)
        normalised = XYZColor{reading.X / reading.Y, 1.0, reading.Z / reading.Y};
    const int64_t kelvin = ColorSpaces::XYZ2Kelvin(normalised);
    const double distance = ColorSpaces::CalculateDeltaAB(normalised, d50);
    return {Lines({Line(reading.X, "#0.000", " X"), Line(reading.Y, "#0.000", " Y"), Line(reading.Z, "#0.000", " Z")}),
            Lines({Line(x, "#0.000", " x"), Line(y, "#0.000", " y"), Line(Y, "#0.000", " Y")}),
            Lines({Line(luv.L, "#0.000", " L"), Line(luv.u, "#0.000", " u"), Line(luv.v, "#0.000", " v")}),
            Lines({Line(lab.L, "#0.000", " L"), Line(lab.a, "#0.000", " a"), Line(lab.b, "#0.000", " b")}),
            Lines({Line(double(kelvin), "#0", " K"), Line(distance, "#0.000", " dab")}),
            Line(reading.Y, "#0.00", " cd^m2 ")};
}

void Colorimeter::TakeReading_Action() {
    if (!Globals::gSensor || !Globals::gSensor->DeviceIsPresent())
        return;
    Probex& sensor = *Globals::gSensor;
    sensor.SetColor(FieldValue(m_RGB_R), FieldValue(m_RGB_G), FieldValue(m_RGB_B));
    XYZColor reading{0.0, 0.0, 0.0};
    QApplication::setOverrideCursor(Qt::WaitCursor);
    framework::Sleep(500);
    const int64_t result = sensor.ReadXYZ(reading, 0, 0);
    QApplication::restoreOverrideCursor();
    if (result != 0)
        Utils::DisplayStrError(Tolva3_10_Strings::IDS_Text22(), result,
                               QStringLiteral("Colorimeter.TakeReading.Action"), QStringLiteral("17"), false);
    const std::array<QString, 6> texts = ReadingTexts(reading);
    const std::array<QLabel*, 6> boxes{m_XYZ, m_xyY, m_Luv, m_Lab, m_Kelvin, m_fL};
    for (size_t i = 0; i < boxes.size(); ++i) {
        boxes[i]->setText(texts[i]);
        FitToText(boxes[i]);
    }
}

void Colorimeter::FitToText(QLabel* box) {
    // The value box takes the whole width of its frame; a text still wider gets a smaller font, so that no digit
    // is cut (the values stand right-aligned).
    if (QWidget* frame = box->parentWidget())
        box->setGeometry(4, box->y(), std::max(0, frame->width() - 8), box->height());
    const auto widest = [box] {
        int width = 0;
        for (const QString& line : box->text().split(QLatin1Char('\n')))
            width = std::max(width, box->fontMetrics().horizontalAdvance(line));
        return width;
    };
    QFont font = box->font();
    font.setPixelSize(kValuePixels);
    box->setFont(font);
    while (widest() > box->width() && font.pixelSize() > 8) {
        font.setPixelSize(font.pixelSize() - 1);
        box->setFont(font);
    }
}

void Colorimeter::SetColor() { m_Patch->repaint(); }

void Colorimeter::m_Patch_DoubleClick() {
    const QColor start(int(std::min<int64_t>(FieldValue(m_RGB_R), 255)),
                       int(std::min<int64_t>(FieldValue(m_RGB_G), 255)),
                       int(std::min<int64_t>(FieldValue(m_RGB_B), 255)));
    const QColor picked = QColorDialog::getColor(start, this);
    if (!picked.isValid())
        return;
    m_RGB_R->setText(QString::number(picked.red()));
    m_RGB_G->setText(QString::number(picked.green()));
    m_RGB_B->setText(QString::number(picked.blue()));
    SetColor();
}

bool Colorimeter::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_Patch) {
        if (event->type() == QEvent::Paint) {
            QPainter g(m_Patch);
            auto component = [](const QLineEdit* f) { return int(std::clamp<int64_t>(FieldValue(f), 0, 255)); };
            g.fillRect(m_Patch->rect(), QColor(component(m_RGB_R), component(m_RGB_G), component(m_RGB_B)));
            return true;
        }
        if (event->type() == QEvent::MouseButtonDblClick) {
            m_Patch_DoubleClick();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool Colorimeter::event(QEvent* event) {
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::WindowActivate)
        Event_Activate();
    return handled;
}

void Colorimeter::Event_Close() {
    if (Globals::gColorimeter == this)
        Globals::gColorimeter = nullptr;
}

void Colorimeter::closeEvent(QCloseEvent* event) {
    Event_Close();
    event->accept();
}

void Colorimeter::keyPressEvent(QKeyEvent* event) {
    if (!Globals::ProcessKeyDown(this, event->text()))
        QWidget::keyPressEvent(event);
}

void Colorimeter::paintEvent(QPaintEvent*) {
    QPainter g(this);
    g.fillRect(rect(), App::GetCustomBackColor());
}

void Colorimeter::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The patch follows all four edges, the right-hand column the right edge, Take Reading the bottom-right corner.
    const int dx = width() - kFormWidth, dy = height() - kFormHeight;
    m_Patch->setGeometry(20, 20, std::max(0, 540 + dx), std::max(0, 518 + dy));
    StaticText4->setGeometry(20, 538 + dy, std::max(0, 540 + dx), 18);
    TakeReading->move(585 + dx, 529 + dy);
    for (const auto& [control, place] : mRightAnchored)
        control->move(place.left() + dx, place.top());
}

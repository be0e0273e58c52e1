#pragma once

#include <QLabel>
#include <QPainter>
#include <QString>

// Fitting a translated caption into the room a window's fixed layout gives its label.
namespace Utils {

// The text measurement of a drawing context.
class TextGraphics {
public:
    virtual ~TextGraphics() = default;
    virtual void SetTextFont(const QString& name, double size, bool bold, bool italic, bool underline) = 0;
    // Width of the text set on one line.
    virtual double StringWidth(const QString& text) = 0;
    // Height of the text wrapped at the width.
    virtual double StringHeight(const QString& text, double wrapWidth) = 0;
    // Height of one line of the current font.
    virtual double TextHeight() = 0;
};

// The measurement of a painter; the font set here stays on the painter.
class PainterTextGraphics : public TextGraphics {
public:
    explicit PainterTextGraphics(QPainter& painter) : mPainter(painter) {}
    // "System" selects the platform's standard user-interface font.
    void SetTextFont(const QString& name, double size, bool bold, bool italic, bool underline) override;
    double StringWidth(const QString& text) override;
    double StringHeight(const QString& text, double wrapWidth) override;
    double TextHeight() override;

private:
    QPainter& mPainter;
};

// When the label's text is wider than the label on one line and, wrapped at the label's width, taller than the
// label, turns on word wrap and makes the label one line taller: upward when moveDown is false (its bottom edge
// stays), else its top moves down by a line. A StaticTextEX takes the controls it captions along by the same
// shift. Throws framework::NilObjectException without a context or a label.
void ExpandStaticText(TextGraphics* g, QLabel* label, bool moveDown = false);

} // namespace Utils

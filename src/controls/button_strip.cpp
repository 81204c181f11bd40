/*
 * Paints the flat button's five looks once into one image strip and hands out either the whole
 * strip or a copy of one cell. lookOf picks each cell's colours, drawCell paints one cell at its
 * offset, and drawStrip paints every cell over a white background. buttonStrip keeps the result in
 * a function-local static, so the strip is drawn on the first call and shared after that.
 * buttonStripCell cuts single cells out of that shared strip.
 */
#include "button_strip.h"

#include <QLinearGradient>
#include <QPainter>

namespace bd {

namespace {

// The corners of a cell are only 3 pixels square and are never stretched, so every curve and
// rim below stays inside them; rows and columns between the corners are kept uniform so that
// stretching the edges and the centre does not smear a detail.
constexpr QColor StripBackground(255, 255, 255);
constexpr QColor Outline(0, 60, 116);
constexpr QColor DisabledOutline(201, 199, 186);

struct CellLook
{
    QColor outline;
    QColor faceTop;
    QColor faceBottom;
    QColor outerRim; // invalid: no rim
    QColor innerRim;
};

// Any number other than 1 to 4 gets the normal look; only hover and focused have rims.
CellLook lookOf(int cell)
{
    switch (cell) {
    case 1: // pressed
        return {Outline, QColor(226, 225, 218), QColor(226, 225, 218), {}, {}};
    case 2: // disabled
        return {DisabledOutline, QColor(245, 244, 234), QColor(245, 244, 234), {}, {}};
    case 3: // hover
        return {Outline, QColor(255, 255, 255), QColor(236, 235, 230), QColor(230, 151, 0),
                QColor(253, 216, 137)};
    case 4: // focused
        return {Outline, QColor(255, 255, 255), QColor(236, 235, 230), QColor(105, 130, 238),
                QColor(188, 212, 246)};
    default: // normal
        return {Outline, QColor(255, 255, 255), QColor(214, 208, 197), {}, {}};
    }
}

void drawCell(QPainter &p, int cell)
{
    const CellLook look = lookOf(cell);
    const qreal w = ButtonStripCellWidth;
    const qreal h = ButtonStripCellHeight;

    p.save();
    // Each cell starts 18 pixels after the one before it, so cell 3 is drawn from x 54.
    p.translate(cell * ButtonStripCellWidth, 0);
    p.setRenderHint(QPainter::Antialiasing, true);

    QLinearGradient face(0, 1, 0, h - 1);
    face.setColorAt(0.0, look.faceTop);
    // At 0.8 the face takes the mean of top and bottom for each channel; for the normal look,
    // (255, 255, 255) and (214, 208, 197) give (234, 231, 226).
    face.setColorAt(0.8,
                    QColor((look.faceTop.red() + look.faceBottom.red()) / 2,
                           (look.faceTop.green() + look.faceBottom.green()) / 2,
                           (look.faceTop.blue() + look.faceBottom.blue()) / 2));
    face.setColorAt(1.0, look.faceBottom);
    p.setPen(Qt::NoPen);
    p.setBrush(face);
    p.drawRoundedRect(QRectF(0.5, 0.5, w - 1, h - 1), 2.5, 2.5);

    p.setBrush(Qt::NoBrush);
    if (look.outerRim.isValid()) {
        p.setPen(QPen(look.outerRim, 1));
        p.drawRoundedRect(QRectF(1.5, 1.5, w - 3, h - 3), 1.5, 1.5);
        // The inner rim is a plain rectangle on whole pixels and is drawn without antialiasing;
        // antialiasing is switched back on before the outline is drawn.
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(QPen(look.innerRim, 1));
        p.drawRect(QRect(2, 2, int(w) - 5, int(h) - 5));
        p.setRenderHint(QPainter::Antialiasing, true);
    }

    p.setPen(QPen(look.outline, 1));
    p.drawRoundedRect(QRectF(0.5, 0.5, w - 1, h - 1), 2.5, 2.5);
    p.restore();
}

QImage drawStrip()
{
    QImage strip(ButtonStripCellWidth * ButtonStripCellCount, ButtonStripCellHeight,
                 QImage::Format_RGB32);
    strip.fill(StripBackground);
    QPainter p(&strip);
    for (int cell = 0; cell < ButtonStripCellCount; ++cell)
        drawCell(p, cell);
    return strip;
}

} // namespace

const QImage &buttonStrip()
{
    static const QImage strip = drawStrip();
    return strip;
}

QImage buttonStripCell(int cell)
{
    if (cell < 0 || cell >= ButtonStripCellCount)
        return {};
    return buttonStrip().copy(cell * ButtonStripCellWidth, 0, ButtonStripCellWidth,
                              ButtonStripCellHeight);
}

} // namespace bd

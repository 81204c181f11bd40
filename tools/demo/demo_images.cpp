/*
 * Draws the demo launcher's pictures with QPainter and saves them into the dep folder. demoImages
 * lists each picture's control, file type and pixel size. drawDemoImages walks that list: it draws
 * the two logos directly at their own size on opaque images, and the eight icons through drawIcon,
 * which paints on a large transparent canvas and scales the result down. drawingFor maps an icon's
 * control name to its drawing function. The shared colours, the font helper and roundedCard, badge
 * and drawDeckMark give all the pictures one style, and each file is named
 * prefix_control.extension.
 */
#include "demo_images.h"

#include "core/text_file.h"

#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <filesystem>
#include <functional>

namespace bd::demo {

namespace {

// The page's own colours (the template's teal family) and one warm accent.
const QColor DeepTeal(0, 53, 68);
const QColor Teal(0, 92, 113);
const QColor LightTeal(86, 160, 176);
const QColor PaleTeal(214, 233, 237);
const QColor Amber(240, 160, 40);
const QColor DarkAmber(196, 112, 0);
const QColor Paper(255, 255, 255);

// Fonts are requested by family name; Qt substitutes another family when this one is missing, so
// the pictures can differ between machines.
const QString SansFamily = QStringLiteral("Liberation Sans");

// Icons are drawn on a 128-unit grid and scaled down, which anti-aliases 32-pixel pictures far
// better than drawing them at their final size.
constexpr int Grid = 128;

using Drawing = std::function<void(QPainter &)>;

// Every icon's coordinates refer to the 128-unit grid, and the result is scaled to size by size
// with smooth filtering. Painting happens on a premultiplied image, and the conversion to plain
// ARGB32 hands the saver straight alpha. Calling an empty draw throws std::bad_function_call, so
// each icon in demoImages needs a case in drawingFor.
QImage drawIcon(int size, const Drawing &draw)
{
    QImage big(Grid, Grid, QImage::Format_ARGB32_Premultiplied);
    big.fill(Qt::transparent);
    QPainter p(&big);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    draw(p);
    p.end();
    return big.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_ARGB32);
}

QFont sans(int pixelSize, bool bold)
{
    QFont f(SansFamily);
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    return f;
}

// The corner radius of 10 is in the painter's current units, so a card drawn under a scale or
// rotation keeps its rounding in proportion.
void roundedCard(QPainter &p, const QRectF &r, const QColor &fill, const QColor &edge, double edgeWidth)
{
    p.setPen(QPen(edge, edgeWidth));
    p.setBrush(fill);
    p.drawRoundedRect(r, 10, 10);
}

// Learning mode: an open book with a bookmark.
void drawBook(QPainter &p)
{
    // The cover is drawn first and the pages over it. Each page's outer edge, at 16 or 112, lies
    // inside the cover's 8 and 120, so a band of cover shows around the pages.
    p.setPen(Qt::NoPen);
    p.setBrush(Teal);
    QPainterPath cover;
    cover.moveTo(8, 36);
    cover.lineTo(64, 46);
    cover.lineTo(120, 36);
    cover.lineTo(120, 108);
    cover.lineTo(64, 118);
    cover.lineTo(8, 108);
    cover.closeSubpath();
    p.drawPath(cover);
    // One path serves both pages: left selects the control points mirrored about x = 64.
    const auto page = [&](bool left) {
        QPainterPath path;
        const double outer = left ? 16 : 112;
        path.moveTo(64, 40);
        path.cubicTo(left ? 48 : 80, 26, left ? 30 : 98, 24, outer, 28);
        path.lineTo(outer, 100);
        path.cubicTo(left ? 30 : 98, 96, left ? 48 : 80, 98, 64, 110);
        path.closeSubpath();
        p.setBrush(Paper);
        p.drawPath(path);
    };
    page(true);
    page(false);
    p.setPen(QPen(LightTeal, 4, Qt::SolidLine, Qt::RoundCap));
    // Four text lines per page, at y 46, 60, 74 and 88, each tilted 6 units toward the spine.
    for (int i = 0; i < 4; ++i) {
        const double y = 46 + i * 14;
        p.drawLine(QPointF(26, y - 4), QPointF(54, y + 2));
        p.drawLine(QPointF(74, y + 2), QPointF(102, y - 4));
    }
    p.setPen(Qt::NoPen);
    // The bookmark is drawn last, so it lies over the right page.
    p.setBrush(Amber);
    QPainterPath mark;
    mark.moveTo(84, 30);
    mark.lineTo(98, 28);
    mark.lineTo(98, 62);
    mark.lineTo(91, 54);
    mark.lineTo(84, 62);
    mark.closeSubpath();
    p.drawPath(mark);
}

// Certification mode: a rosette with a tick.
void drawRosette(QPainter &p)
{
    // The two ribbons are drawn first so that the star and the disc cover their tops.
    p.setPen(Qt::NoPen);
    p.setBrush(Teal);
    QPainterPath left;
    left.moveTo(42, 70);
    left.lineTo(26, 122);
    left.lineTo(44, 112);
    left.lineTo(54, 126);
    left.lineTo(66, 80);
    p.drawPath(left);
    QPainterPath right;
    right.moveTo(86, 70);
    right.lineTo(102, 122);
    right.lineTo(84, 112);
    right.lineTo(74, 126);
    right.lineTo(62, 80);
    p.setBrush(DeepTeal);
    p.drawPath(right);

    QPainterPath star;
    constexpr int Points = 16;
    // The 32 vertices alternate between radius 52 (even i) and 44 (odd i), stepping by pi/16
    // clockwise from straight up about (64, 54), which gives 16 points.
    for (int i = 0; i < 2 * Points; ++i) {
        const double a = M_PI * i / Points;
        const double r = (i % 2) ? 44 : 52;
        const QPointF pt(64 + r * std::sin(a), 54 - r * std::cos(a));
        i == 0 ? star.moveTo(pt) : star.lineTo(pt);
    }
    star.closeSubpath();
    p.setBrush(DarkAmber);
    p.drawPath(star);
    // The gradient's centre lies up and to the left of the disc's centre, which puts the highlight
    // there.
    QRadialGradient shine(QPointF(54, 42), 44);
    shine.setColorAt(0, QColor(255, 214, 120));
    shine.setColorAt(1, Amber);
    p.setBrush(shine);
    p.drawEllipse(QPointF(64, 54), 36, 36);
    p.setPen(QPen(Paper, 11, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    QPainterPath tick;
    tick.moveTo(46, 55);
    tick.lineTo(59, 68);
    tick.lineTo(83, 42);
    p.drawPath(tick);
}

// Flash cards: a fanned pair of cards, the front one asking.
void drawCards(QPainter &p)
{
    // save and restore keep each card's translate and rotate from leaking into the other. The back
    // card is drawn first, so the front one covers it.
    p.save();
    p.translate(64, 64);
    p.rotate(-14);
    roundedCard(p, QRectF(-50, -38, 92, 66), LightTeal, Teal, 5);
    p.restore();
    p.save();
    p.translate(64, 70);
    p.rotate(8);
    roundedCard(p, QRectF(-44, -34, 92, 66), Paper, Teal, 6);
    p.setPen(DarkAmber);
    p.setFont(sans(58, true));
    p.drawText(QRectF(-44, -34, 92, 66), Qt::AlignCenter, QStringLiteral("?"));
    p.restore();
}

// Score history: rising bars under a trend line.
void drawBars(QPainter &p)
{
    p.setPen(Qt::NoPen);
    // The bars stand on y = 118 at x 12, 39, 66 and 93, each 20 wide with 7 between. The base
    // strip from y 120 lies just under them.
    const double heights[] = {34, 56, 46, 82};
    const QColor shades[] = {LightTeal, Teal, LightTeal, DeepTeal};
    for (int i = 0; i < 4; ++i) {
        const double x = 12 + i * 27;
        p.setBrush(shades[i]);
        p.drawRoundedRect(QRectF(x, 118 - heights[i], 20, heights[i]), 3, 3);
    }
    p.setPen(QPen(Amber, 8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({QPointF(14, 70), QPointF(46, 46), QPointF(72, 58), QPointF(110, 16)}));
    p.setPen(Qt::NoPen);
    p.setBrush(Amber);
    p.drawEllipse(QPointF(110, 16), 9, 9);
    p.setBrush(DeepTeal);
    p.drawRect(QRectF(6, 120, 116, 5));
}

// A round badge with a white glyph: the small buttons of the title area.
void badge(QPainter &p, const QColor &colour)
{
    // The vertical gradient runs from the colour made 25% lighter at the top to the colour itself
    // at the bottom.
    QLinearGradient g(0, 8, 0, 120);
    g.setColorAt(0, colour.lighter(125));
    g.setColorAt(1, colour);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(QRectF(6, 6, 116, 116));
}

void drawOptions(QPainter &p)
{
    badge(p, Teal);
    const double ys[] = {40, 64, 88};
    // Each knob sits at its own x, so the three sliders show different settings.
    const double knobs[] = {78, 48, 70};
    for (int i = 0; i < 3; ++i) {
        p.setPen(QPen(Paper, 7, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(32, ys[i]), QPointF(96, ys[i]));
        p.setPen(QPen(Teal, 5));
        p.setBrush(Amber);
        p.drawEllipse(QPointF(knobs[i], ys[i]), 11, 11);
    }
}

void drawCategories(QPainter &p)
{
    badge(p, Teal);
    const double ys[] = {40, 64, 88};
    const QColor bullets[] = {Amber, Paper, Amber};
    for (int i = 0; i < 3; ++i) {
        p.setPen(Qt::NoPen);
        p.setBrush(bullets[i]);
        p.drawRoundedRect(QRectF(30, ys[i] - 8, 16, 16), 3, 3);
        p.setPen(QPen(Paper, 7, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(56, ys[i]), QPointF(98, ys[i]));
    }
}

void drawScores(QPainter &p)
{
    badge(p, Teal);
    p.setPen(Qt::NoPen);
    p.setBrush(Amber);
    QPainterPath cup;
    cup.moveTo(38, 32);
    cup.lineTo(90, 32);
    cup.cubicTo(90, 66, 78, 76, 64, 78);
    cup.cubicTo(50, 76, 38, 66, 38, 32);
    p.drawPath(cup);
    p.drawRect(QRectF(59, 76, 10, 14));
    p.drawRoundedRect(QRectF(44, 88, 40, 10), 3, 3);
    p.setPen(QPen(Amber, 6));
    p.setBrush(Qt::NoBrush);
    // drawArc takes angles in sixteenths of a degree, counterclockwise from three o'clock. The
    // left handle runs 180 degrees from the top through the left, and the right handle runs from
    // the bottom through the right.
    p.drawArc(QRectF(26, 36, 22, 24), 90 * 16, 180 * 16);
    p.drawArc(QRectF(80, 36, 22, 24), -90 * 16, 180 * 16);
}

void drawAbout(QPainter &p)
{
    badge(p, Teal);
    p.setPen(Qt::NoPen);
    p.setBrush(Paper);
    p.drawEllipse(QPointF(64, 36), 10, 10);
    p.drawRoundedRect(QRectF(55, 54, 18, 44), 5, 5);
}

// The brand's mark: three cards fanned like a deck, with a spark where they meet.
void drawDeckMark(QPainter &p, const QPointF &centre, double scale, const QColor &edge)
{
    // All the mark's coordinates are scaled by scale around centre. The save here is matched by
    // the restore at the end.
    p.save();
    p.translate(centre);
    p.scale(scale, scale);
    const struct
    {
        double angle;
        QColor fill;
    } cards[] = {{-34, LightTeal}, {-12, Teal}, {10, Paper}};
    // Fanned like a hand of cards: each turns about a point below the deck.
    const QPointF pivot(0, 40);
    for (const auto &c : cards) {
        p.save();
        p.translate(pivot);
        p.rotate(c.angle);
        p.translate(-pivot);
        roundedCard(p, QRectF(-22, -44, 44, 62), c.fill, edge, 3);
        p.restore();
    }
    // Two lines of "text" on the front card.
    p.save();
    // Uses the same pivot and 10-degree turn as the front card, so the lines sit on it.
    p.translate(pivot);
    p.rotate(10);
    p.translate(-pivot);
    p.setPen(QPen(LightTeal, 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(-12, -8), QPointF(12, -8));
    p.drawLine(QPointF(-12, 2), QPointF(4, 2));
    p.restore();
    // The spark: a dot with short rays, over the front card's corner.
    const QPointF spark(36, -44);
    p.setPen(QPen(DarkAmber, 4, Qt::SolidLine, Qt::RoundCap));
    // Eight rays at 45-degree steps, all starting at radius 13 and ending alternately at 23 and
    // 18.
    for (int i = 0; i < 8; ++i) {
        const double a = M_PI * i / 4;
        const double inner = 13, outer = i % 2 ? 18 : 23;
        p.drawLine(spark + QPointF(inner * std::cos(a), inner * std::sin(a)),
                   spark + QPointF(outer * std::cos(a), outer * std::sin(a)));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(Amber);
    p.drawEllipse(spark, 8, 8);
    p.restore();
}

QImage drawLogo(int width, int height)
{
    // RGB32 has no alpha, which matches the JPEG it is saved as. The fill that follows is needed
    // because a new QImage's pixels are uninitialised.
    QImage image(width, height, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // White at the top, so the logo melts into the page's white title area.
    p.fillRect(image.rect(), Paper);
    drawDeckMark(p, QPointF(70, 84), 0.95, DeepTeal);

    p.setPen(DeepTeal);
    p.setFont(sans(40, true));
    // The name and the tagline start just right of the mark and run to the right edge less a
    // margin, so a wider image gives them more room.
    p.drawText(QRectF(146, 26, width - 150, 50), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Brightdeck"));
    p.setPen(DarkAmber);
    p.setFont(sans(15, true));
    p.drawText(QRectF(149, 76, width - 150, 22), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("PRACTICE  \u00B7  LEARN  \u00B7  CERTIFY"));
    p.setPen(QPen(PaleTeal, 2));
    p.drawLine(QPointF(149, 104), QPointF(width - 16, 104));
    p.end();
    return image;
}

QImage drawAboutLogo(int width, int height, const QString &title)
{
    QImage image(width, height, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QLinearGradient sky(0, 0, width, height);
    sky.setColorAt(0, Teal);
    sky.setColorAt(1, DeepTeal);
    p.fillRect(image.rect(), sky);
    // Faint rings behind the mark: the "bright" of the name.
    p.setPen(QPen(QColor(255, 255, 255, 28), 10));
    p.setBrush(Qt::NoBrush);
    // Rings of radius 40, 74, 108, 142 and 176, centred on the mark's height. The larger rings run
    // past the image's edges.
    for (int r = 40; r < 200; r += 34)
        p.drawEllipse(QPointF(84, height / 2.0), r, r);
    drawDeckMark(p, QPointF(84, height / 2.0 + 16), 1.05, DeepTeal);

    p.setPen(Paper);
    p.setFont(sans(38, true));
    p.drawText(QRectF(158, 30, width - 164, 50), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Brightdeck"));
    p.setPen(QColor(255, 214, 140));
    p.setFont(sans(14, false));
    // The title word-wraps within this box, starting at its top.
    p.drawText(QRectF(161, 80, width - 167, 44), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, title);
    p.end();
    return image;
}

// Returns an empty Drawing for any other name.
Drawing drawingFor(const std::string &control)
{
    if (control == "imgLearningMode")
        return drawBook;
    if (control == "imgCertificationMode")
        return drawRosette;
    if (control == "imgFlashCards")
        return drawCards;
    if (control == "imgScoreHistory")
        return drawBars;
    if (control == "imgOptions")
        return drawOptions;
    if (control == "imgCategories")
        return drawCategories;
    if (control == "imgScores")
        return drawScores;
    if (control == "imgAbout")
        return drawAbout;
    return {};
}

} // namespace

const std::vector<LinkedImage> &demoImages()
{
    // Sizes are the controls' own (15 layout units to a pixel), so nothing is scaled on screen;
    // icons are icon files because only those keep the transparent corners.
    static const std::vector<LinkedImage> images = {
        {"imgLogo", "jpg", 423, 135},
        {"AboutLogo", "jpg", 384, 151},
        {"imgLearningMode", "ico", 32, 32},
        {"imgCertificationMode", "ico", 32, 32},
        {"imgFlashCards", "ico", 32, 32},
        {"imgScoreHistory", "ico", 32, 32},
        {"imgOptions", "ico", 32, 32},
        {"imgCategories", "ico", 32, 32},
        {"imgScores", "ico", 32, 32},
        {"imgAbout", "ico", 32, 32},
    };
    return images;
}

// The title arrives in the catalogue's single-byte code page and is converted to UTF-8 before
// QString takes it. The first failed save stops the loop and leaves the files already saved.
Status drawDemoImages(const std::string &depFolder, const std::string &prefix, const std::string &testTitle)
{
    for (const LinkedImage &img : demoImages()) {
        QImage image;
        // Dispatches on the control name: the two logos have their own full-size drawing
        // functions, and every other entry is drawn as an icon.
        if (img.control == "imgLogo")
            image = drawLogo(img.width, img.height);
        else if (img.control == "AboutLogo")
            image = drawAboutLogo(img.width, img.height, QString::fromStdString(cp1252ToUtf8(testTitle)));
        else
            image = drawIcon(img.width, drawingFor(img.control));
        const std::string path =
            (std::filesystem::path(depFolder) / (prefix + "_" + img.control + "." + img.extension)).string();
        // Only "jpg" selects JPEG; any other extension is saved as ICO, and the quality of 92 is
        // passed for every file.
        const char *format = img.extension == "jpg" ? "JPG" : "ICO";
        if (!image.save(QString::fromStdString(path), format, 92))
            return makeError(ErrorKind::Io, "cannot write " + path);
    }
    return {};
}

} // namespace bd::demo

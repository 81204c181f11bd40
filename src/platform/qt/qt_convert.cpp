/*
 * Converts between the model's values and Qt's: code-page text and file paths, classic file
 * filters, twips and pixels, colour values, fonts and mouse pointers. A system colour is looked up
 * in the desktop palette for five roles and otherwise in a fixed classic table, and that table
 * also supplies a whole widget palette. Font families go through a process-wide cache keyed by
 * lower-case name, which checks installed fonts and then a table of metric-compatible substitutes.
 * installClassicFonts adds extra font files, empties that cache so earlier lookups are redone, and
 * registers the same substitutes with Qt for fonts built elsewhere.
 */
#include "qt_convert.h"

#include "core/control_kind.h"
#include "core/picture.h"
#include "core/text_file.h"

#include <QApplication>
#include <QBitmap>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPixmap>

#include <cmath>

namespace bd {

QString pathToQt(std::string_view path)
{
    // Uses Qt's file-name decoding, not the code page, so a path keeps the file system's own
    // encoding.
    return QFile::decodeName(QByteArray(path.data(), qsizetype(path.size())));
}

std::string pathFromQt(const QString &path)
{
    return QFile::encodeName(path).toStdString();
}

QString toQt(std::string_view cp1252)
{
    return QString::fromStdString(cp1252ToUtf8(cp1252));
}

std::string fromQt(const QString &text)
{
    return utf8ToCp1252(text.toStdString());
}

QString qtFileFilter(std::string_view classic)
{
    // Parts alternate description and patterns, and the i + 1 bound drops a trailing description
    // with no patterns; an empty filter splits into one empty part, so no pair is made and Qt gets
    // an empty filter. Example: "JPEG (*.jpg)|*.jpg;*.jpeg" becomes "JPEG (*.jpg) (*.jpg *.jpeg)".
    const QStringList parts = toQt(classic).split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        // Qt separates patterns with spaces where the classic form uses semicolons; simplified
        // then trims and collapses the spaces.
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        filters << QStringLiteral("%1 (%2)").arg(parts[i], patterns.simplified());
    }
    return filters.join(QStringLiteral(";;"));
}

int twipsToPixels(double twips)
{
    // Rounds to the nearest whole pixel, halves away from zero.
    return int(std::lround(twips / TwipsPerPixel));
}

double pixelsToTwips(int pixels)
{
    // No rounding here, so pixels turned into twips and back through twipsToPixels give the same
    // count.
    return pixels * TwipsPerPixel;
}

namespace {

// The classic light palette by system colour index (scroll bar, desktop, active caption, ...,
// button face 15, gray text 17, button text 18, ...): what nearly every machine the launchers
// were designed on showed, and so what their designs were authored against.
constexpr QRgb ClassicSystemColors[] = {
    qRgb(212, 208, 200), qRgb(58, 110, 165),  qRgb(10, 36, 106),   qRgb(128, 128, 128), qRgb(212, 208, 200),
    qRgb(255, 255, 255), qRgb(0, 0, 0),       qRgb(0, 0, 0),       qRgb(0, 0, 0),       qRgb(255, 255, 255),
    qRgb(212, 208, 200), qRgb(212, 208, 200), qRgb(128, 128, 128), qRgb(10, 36, 106),   qRgb(255, 255, 255),
    qRgb(212, 208, 200), qRgb(128, 128, 128), qRgb(128, 128, 128), qRgb(0, 0, 0),       qRgb(212, 208, 200),
    qRgb(255, 255, 255), qRgb(64, 64, 64),    qRgb(212, 208, 200), qRgb(0, 0, 0),       qRgb(255, 255, 225),
    qRgb(0, 0, 0),       qRgb(0, 0, 128),     qRgb(166, 202, 240), qRgb(192, 192, 192), qRgb(10, 36, 106),
    qRgb(212, 208, 200),
};

// Table indices that the palette builder needs beyond the Sys* constants; each lies within the
// table's 31 entries.
constexpr int ClassicScrollBar = 0, ClassicHighlight = 13, ClassicHighlightText = 14, ClassicShadow = 16,
              ClassicHighlight3D = 20, ClassicDarkShadow = 21, ClassicLight3D = 22, ClassicInfoText = 23,
              ClassicInfoBackground = 24, ClassicHotLight = 26;

// Only five roles that have a direct Qt palette counterpart follow the desktop, gray text taken
// from the disabled text colour; every other index, such as highlight or tool tips, still comes
// from the classic table.
QColor desktopSystemColor(int index)
{
    const QPalette palette = QApplication::palette();
    switch (index) {
    case SysWindowBackground: return palette.color(QPalette::Base);
    case SysWindowText: return palette.color(QPalette::Text);
    case SysButtonFace: return palette.color(QPalette::Button);
    case SysButtonText: return palette.color(QPalette::ButtonText);
    case SysGrayText: return palette.color(QPalette::Disabled, QPalette::Text);
    default: break;
    }
    return classicSystemColor(index);
}

} // namespace

QColor classicSystemColor(int index)
{
    // Any index outside the 31 entries, negative ones included, gives black instead of reading
    // past the table.
    if (index >= 0 && index < int(std::size(ClassicSystemColors)))
        return QColor(ClassicSystemColors[index]);
    return QColor(Qt::black);
}

QPalette classicPalette()
{
    // Every role reads the classic table, so the result ignores the desktop palette; light and
    // bright text share the 3D highlight entry, dark and mid the shadow entry.
    const auto c = [](int index) { return QBrush(classicSystemColor(index)); };
    // window text, button, light, dark, mid, text, bright text, base, window
    QPalette p(c(SysButtonText), c(SysButtonFace), c(ClassicHighlight3D), c(ClassicShadow), c(ClassicShadow),
               c(SysWindowText), c(ClassicHighlight3D), c(SysWindowBackground), c(SysButtonFace));
    // These are the roles the nine-brush constructor takes no argument for, so they come from the
    // classic table too.
    p.setBrush(QPalette::Midlight, c(ClassicLight3D));
    p.setBrush(QPalette::Shadow, c(ClassicDarkShadow));
    p.setBrush(QPalette::Highlight, c(ClassicHighlight));
    p.setBrush(QPalette::HighlightedText, c(ClassicHighlightText));
    p.setBrush(QPalette::ToolTipBase, c(ClassicInfoBackground));
    p.setBrush(QPalette::ToolTipText, c(ClassicInfoText));
    p.setBrush(QPalette::Link, c(ClassicHotLight));
    p.setBrush(QPalette::AlternateBase, c(ClassicScrollBar));
    p.setBrush(QPalette::PlaceholderText, c(SysGrayText));
    // All three text roles share gray text when disabled.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setBrush(QPalette::Disabled, role, c(SysGrayText));
    return p;
}

QColor toQColor(int32_t color, SystemColourSource source)
{
    // The bytes run red low to blue high. Example: 0x0080FF gives red 255, green 128, blue 0.
    if (!isSystemColor(color))
        return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
    // For a system colour only the low byte counts, as the palette index.
    const int index = color & 0xFF;
    return source == SystemColourSource::Classic ? classicSystemColor(index) : desktopSystemColor(index);
}

namespace {

// The classic families and their metric-compatible stand-ins here, in order of preference.
const QList<QPair<QString, QStringList>> &classicSubstitutes()
{
    static const QList<QPair<QString, QStringList>> table{
        {QStringLiteral("Arial"), {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")}},
        {QStringLiteral("Arial Narrow"), {QStringLiteral("Liberation Sans Narrow"), QStringLiteral("Liberation Sans")}},
        {QStringLiteral("Verdana"), {QStringLiteral("DejaVu Sans")}},
        {QStringLiteral("Tahoma"), {QStringLiteral("DejaVu Sans")}},
        {QStringLiteral("Times New Roman"), {QStringLiteral("Liberation Serif")}},
        {QStringLiteral("Courier New"), {QStringLiteral("Liberation Mono")}},
    };
    return table;
}

// The family to ask for: the classic one when it is installed, else its first stand-in that
// is. Asked for a family it does not have, Qt first has fontconfig sort every font on the
// machine for fallbacks (about a millisecond per family) before it tries the substitutes.
QHash<QString, QString> &resolvedFamilies()
{
    static QHash<QString, QString> resolved;
    return resolved;
}

QString installedFamily(const QString &family)
{
    QHash<QString, QString> &resolved = resolvedFamilies();
    // Lower-casing lets "ARIAL" and "Arial" share one entry; the stored value keeps the spelling
    // of the first lookup when that family is installed.
    const QString key = family.toLower();
    if (const auto it = resolved.constFind(key); it != resolved.constEnd())
        return *it;
    QString found = family;
    if (!QFontDatabase::hasFamily(family)) {
        // Names are compared without regard to case, and in the matching entry the first installed
        // substitute wins: Arial becomes Liberation Sans, or DejaVu Sans when only that one is
        // installed.
        for (const auto &[classic, substitutes] : classicSubstitutes()) {
            if (classic.compare(family, Qt::CaseInsensitive) != 0)
                continue;
            for (const QString &substitute : substitutes) {
                if (QFontDatabase::hasFamily(substitute)) {
                    found = substitute;
                    break;
                }
            }
        }
    }
    // A family that is neither installed nor substitutable is cached as asked too, so the font
    // database is not queried again for it until installClassicFonts empties the cache.
    resolved.insert(key, found);
    return found;
}

} // namespace

QFont fontFor(const Control &control)
{
    FontValues values = control.fontValues();
    // A control without a FontSize property gets 8.25 points, whatever fontValues reported.
    if (!control.hasProperty("FontSize"))
        values.size = 8.25;
    return fontFor(values);
}

QFont fontFor(const FontValues &values)
{
    QFont font;
    const QString family = toQt(values.name);
    // Arial Black is a weight of Arial here: the metric-compatible family has no black face.
    const bool black = family.compare(QLatin1String("Arial Black"), Qt::CaseInsensitive) == 0;
    // An empty name falls back to Tahoma, which is resolved through the same cache.
    font.setFamily(installedFamily(black ? QStringLiteral("Arial") : family.isEmpty() ? QStringLiteral("Tahoma") : family));
    // Arial Black becomes Arial at Black weight, ignoring the bold flag. The pixel size follows as
    // points × 96 / 72: 8.25 points gives 11 pixels, 10 points gives 13.33, rounded to 13, never
    // below 1.
    font.setWeight(black ? QFont::Black : values.bold ? QFont::Bold : QFont::Normal);
    // Point sizes are laid out for 96 dots per inch, whatever the screen says.
    font.setPixelSize(std::max(1, int(std::lround(values.size * 96.0 / 72.0))));
    font.setItalic(values.italic);
    font.setUnderline(values.underline);
    font.setStrikeOut(values.strikethru);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

QCursor linkCursor()
{
    // Drawn once on the first call and kept in a function-local static; size and hot spot come
    // from LinkCursorSize and LinkCursorHotSpotX/Y.
    static const QCursor cursor = [] {
        // A pointing hand with its hot spot at the finger tip.
        QPixmap pix(LinkCursorSize, LinkCursorSize);
        pix.fill(Qt::transparent);
        QPainter p(&pix);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath hand;
        // The outline starts at the index finger's tip, runs down its right side over three
        // knuckle bumps, round the palm and thumb, and back up the finger's left side.
        hand.moveTo(11, 1);
        hand.cubicTo(13.5, 1, 14, 2, 14, 4);
        hand.lineTo(14, 11);
        hand.cubicTo(15, 9.5, 17.5, 9.5, 18, 11.5);
        hand.cubicTo(19, 10, 21.5, 10, 22, 12);
        hand.cubicTo(23, 11, 25.5, 11, 26, 13.5);
        hand.lineTo(26, 20);
        hand.cubicTo(26, 24, 24, 26, 23, 28);
        hand.lineTo(12, 28);
        hand.cubicTo(10, 25, 6, 21, 4.5, 18.5);
        hand.cubicTo(3.5, 16.5, 6, 15, 7.5, 16.5);
        hand.lineTo(9, 18);
        hand.lineTo(9, 4);
        hand.cubicTo(9, 2, 9.5, 1, 11, 1);
        hand.closeSubpath();
        p.setPen(QPen(Qt::black, 1.2));
        p.setBrush(Qt::white);
        p.drawPath(hand);
        // Three short strokes below the knuckle tops separate the folded fingers.
        p.drawLine(QPointF(14, 11), QPointF(14, 17));
        p.drawLine(QPointF(18, 11.5), QPointF(18, 17));
        p.drawLine(QPointF(22, 12), QPointF(22, 17));
        // Painting is finished before the pixmap is handed to QCursor.
        p.end();
        return QCursor(pix, LinkCursorHotSpotX, LinkCursorHotSpotY);
    }();
    return cursor;
}

QCursor cursorFor(const Control &control)
{
    // Any kind without a case gives the arrow, and so do 1 and 4; 5 and PointerSizeAll both give
    // the four-way arrow.
    switch (control.integer("MousePointer")) {
    case 1: return QCursor(Qt::ArrowCursor);
    case 2: return QCursor(Qt::CrossCursor);
    case 3: return QCursor(Qt::IBeamCursor);
    case 4: return QCursor(Qt::ArrowCursor);
    case 5: return QCursor(Qt::SizeAllCursor);
    case 6: return QCursor(Qt::SizeBDiagCursor);
    case 7: return QCursor(Qt::SizeVerCursor);
    case 8: return QCursor(Qt::SizeFDiagCursor);
    case 9: return QCursor(Qt::SizeHorCursor);
    case 10: return QCursor(Qt::UpArrowCursor);
    case PointerHourglass: return QCursor(Qt::WaitCursor);
    case 12: return QCursor(Qt::ForbiddenCursor);
    case 13: return QCursor(Qt::BusyCursor);
    case 14: return QCursor(Qt::WhatsThisCursor);
    case PointerSizeAll: return QCursor(Qt::SizeAllCursor);
    case PointerCustom: {
        // No MouseIcon picture gives the arrow, a picture with no bytes gives the drawn link hand,
        // and bytes Qt cannot decode give the arrow; a decoded image has its hot spot at its
        // top-left corner.
        const PicturePtr icon = control.get("MouseIcon").picture();
        if (!icon)
            return QCursor(Qt::ArrowCursor);
        if (icon->data.empty())
            return linkCursor();
        QPixmap pix;
        pix.loadFromData(reinterpret_cast<const uchar *>(icon->data.data()), uint(icon->data.size()));
        return pix.isNull() ? QCursor(Qt::ArrowCursor) : QCursor(pix, 0, 0);
    }
    default: return QCursor(Qt::ArrowCursor);
    }
}

void hintImageFormat(QImageReader &reader, std::string_view sourcePath)
{
    // Example: "pics/Logo.JPG" names the format "jpg"; a path without a suffix leaves the reader
    // guessing.
    const QByteArray suffix = QFileInfo(pathToQt(sourcePath)).suffix().toLower().toLatin1();
    if (suffix.isEmpty())
        return;
    reader.setFormat(suffix);
    // With auto-detection left on, the reader would still try other plug-ins when the named one
    // fails.
    reader.setAutoDetectImageFormat(false);
}

QStringList argumentList(int argc, char **argv)
{
    QStringList arguments;
    // argv[0], the program's own name, stays as the first entry, as QCommandLineParser expects.
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

QStringList classicFontFiles()
{
    // Wine ships Tahoma and the Marlett symbol font in a folder fontconfig does not search.
    const QDir wineFonts(QStringLiteral("/usr/share/wine/fonts"));
    QStringList files;
    // Only files present are listed, so without that folder the list is empty and no font files
    // are added.
    for (const char *file : {"tahoma.ttf", "tahomabd.ttf", "marlett.ttf"}) {
        const QString path = wineFonts.filePath(QLatin1String(file));
        if (QFile::exists(path))
            files << path;
    }
    return files;
}

void installClassicFonts()
{
    // Fonts are added before the cache is emptied, so the next resolution of a family can find
    // them.
    for (const QString &path : classicFontFiles())
        QFontDatabase::addApplicationFont(path);
    // A family looked up before it was installed is looked up again.
    resolvedFamilies().clear();
    // Fonts made elsewhere than fontFor (an editor's own font, say) find the stand-ins too.
    for (const auto &[classic, substitutes] : classicSubstitutes())
        QFont::insertSubstitutions(classic, substitutes);
}

} // namespace bd
